// Fuzz target: the document file reader over arbitrary bytes, read as the
// program opens a file: through the decompressing stream first, then plain.
// Whatever reads must write out and read back to the same file, and every
// page of it must lie within the page.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zstream.h>

#include "document/kalto_klt_file.h"
#include "io_fixture.h"
#include "page_bounds.h"

namespace {

std::string Written(KltFile& doc)
{
    ByteString s;
    StringOutput out(s);
    if (!doc.WriteXml(out))
        std::abort();
    return Str(s);
}

// A document that was read must survive writing and reading unchanged.
void CheckRoundTrip(KltFile& doc)
{
    if (!PageOutsideItsBounds(doc).empty())
        std::abort();
    std::string first = Written(doc);
    KltFile copy;
    if (!ReadFromString(copy, first) || Written(copy) != first)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxLogNull quiet;
    const char* bytes = reinterpret_cast<const char*>(data ? data : reinterpret_cast<const uint8_t*>(""));
    KltFile doc;
    {
        wxMemoryInputStream source(bytes, size);
        wxZlibInputStream unzip(source, wxZLIB_AUTO);
        StreamInput in(unzip, 1 << 22);
        if (doc.ReadXml(in))
            CheckRoundTrip(doc);
    }
    StringInput plain(std::string(bytes, size));
    if (doc.ReadXml(plain))
        CheckRoundTrip(doc);
    return 0;
}
