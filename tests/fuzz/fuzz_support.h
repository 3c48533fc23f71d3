// What the fuzz targets share: a promise that aborts the run when broken,
// toolkit assertions that abort it too, one scratch file per run, and an
// input split into the texts of several fields.
#ifndef KALTO_TESTS_FUZZ_FUZZ_SUPPORT_H
#define KALTO_TESTS_FUZZ_FUZZ_SUPPORT_H

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <wx/debug.h>
#include <wx/string.h>

#include "foundation/kalto_string.h"

inline void Require(bool promise)
{
    if (!promise)
        std::abort();
}

// An assertion of the toolkit is a finding like any other.
inline void AbortOnAssert(const wxString&, int, const wxString&, const wxString&, const wxString&)
{
    std::abort();
}

// One scratch file for the whole run, removed at exit.
struct ScratchFile {
    ScratchFile()
    {
        char pattern[] = "/tmp/kalto-fuzz-XXXXXX";
        int fd = mkstemp(pattern);
        Require(fd >= 0);
        close(fd);
        path = pattern;
    }
    ~ScratchFile() { std::remove(path.c_str()); }
    // Replaces the file's content by the bytes.
    void Write(const uint8_t* data, size_t size) const
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        Require(file && std::fwrite(data, 1, size, file) == size && std::fclose(file) == 0);
    }
    std::string path;
};

// The input split at 0x1E (the record separator) into field texts, at least
// count of them (missing ones empty).
inline std::vector<ByteString> SplitFields(const uint8_t* data, size_t size, size_t count)
{
    std::vector<ByteString> fields(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0x1E)
            fields.emplace_back();
        else
            fields.back().AppendChar(static_cast<char>(data[i]));
    }
    while (fields.size() < count)
        fields.emplace_back();
    return fields;
}

#endif
