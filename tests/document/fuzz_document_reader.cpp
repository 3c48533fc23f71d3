// Fuzz target: the document file reader over arbitrary bytes, read as the
// program opens a file: through the decompressing stream first, then plain.
// Whatever reads must write out and read back to the same file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zstream.h>

#include "document/kalto_file.h"

namespace {

// Reads from memory; the reader learns of the end from a short read.
class MemoryInput final : public KltInput {
public:
    MemoryInput(const char* data, size_t size) : data_(data), size_(size), pos_(0) {}
    int Read(void* buffer, int n) override
    {
        size_t count = size_ - pos_ < static_cast<size_t>(n) ? size_ - pos_ : static_cast<size_t>(n);
        if (count > 0)
            std::memcpy(buffer, data_ + pos_, count);
        pos_ += count;
        return static_cast<int>(count);
    }

private:
    const char* data_;
    size_t size_;
    size_t pos_;
};

std::string Written(KltFile& doc)
{
    ByteString s;
    StringOutput out(s);
    if (!doc.WriteXml(out))
        std::abort();
    return std::string(s.Data(), static_cast<size_t>(s.Length()));
}

// A document that was read must survive writing and reading unchanged.
void CheckRoundTrip(KltFile& doc)
{
    std::string first = Written(doc);
    KltFile copy;
    MemoryInput in(first.data(), first.size());
    if (!copy.ReadXml(in) || Written(copy) != first)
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
    MemoryInput plain(bytes, size);
    if (doc.ReadXml(plain))
        CheckRoundTrip(doc);
    return 0;
}
