// Opens random bytes as a dictionary file and as a memory block and matches
// keys against them: a damaged block may miss, never read outside itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "translation/kalto_ptree.h"

namespace {

std::string ScratchPath()
{
    static std::string path;
    if (path.empty()) {
        char name[] = "/tmp/kalto_fuzz_ptree_XXXXXX";
        int fd = mkstemp(name);
        if (fd >= 0)
            close(fd);
        path = name;
        std::atexit([] { unlink(path.c_str()); });
    }
    return path;
}

void Probe(PtreeReader* reader, const uint8_t* data, size_t size)
{
    const char* fixed[] = {"a", "ab", "abc", "k1", "\xff\xfe", "libptree"};
    for (const char* key : fixed)
        ptree_match(reader, key, -1);
    // Pieces of the input itself reach the stored keys of a sound block.
    for (size_t at = 19; at + 1 < size; at += 7) {
        int n = static_cast<int>(size - at < 24 ? size - at : 24);
        const char* piece = reinterpret_cast<const char*>(data + at);
        int matched = ptree_match(reader, piece, n);
        if (matched > 0) {
            // The match must point at whole strings inside the block.
            volatile size_t lengths = std::strlen(ptree_matched_key(reader)) + std::strlen(ptree_matched_value(reader));
            (void)lengths;
            // and the prefix question must not refuse what a match found.
            if (!ptree_may_have_prefix(reader, piece, matched))
                std::abort();
        }
        ptree_may_have_prefix(reader, piece, n);
    }
    ptree_verify(reader);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> block(data, data + size);
    block.shrink_to_fit();
    if (PtreeReader* r = ptree_open_memory(block.data(), block.size(), nullptr)) {
        Probe(r, data, size);
        ptree_close(r);
    }
    std::string path = ScratchPath();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
    if (PtreeReader* r = ptree_open_file(path.c_str(), nullptr)) {
        Probe(r, data, size);
        ptree_close(r);
    }
    // A writer reusing the damaged file bounds its descent the same way.
    if (PtreeWriter* w = ptree_writer_open(path.c_str(), nullptr)) {
        ptree_insert(w, "ab", "x");
        ptree_insert(w, "k1", nullptr);
        ptree_writer_close(w);
    }
    return 0;
}
