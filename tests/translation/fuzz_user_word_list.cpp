// Reads random bytes as a user word list and builds both dictionaries from
// it: every line is taken or skipped, never misread, and the blocks written
// are sound and hold every key that was read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "translation/kalto_dictionary.h"
#include "translation/kalto_user_dictionary.h"

namespace {

void Check(const PtrArray<UserDictEntry>& map)
{
    PtreeWriter* writer = ptree_writer_open_memory(UserTextTitle);
    if (!InsertUserDictEntries(writer, map))
        std::abort();
    uint32_t length = 0;
    const unsigned char* data = ptree_writer_data(writer, &length);
    PtreeReader* reader = ptree_open_memory(data, length, nullptr);
    if (!reader || !ptree_verify(reader))
        std::abort();
    for (int i = 0; i < map.Count(); ++i) {
        const ByteString& key = map.At(i)->key;
        if (ptree_match(reader, key.Data(), key.Length()) != key.Length())
            std::abort();
    }
    ptree_close(reader);
    ptree_writer_close(writer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    FILE* stream = fmemopen(const_cast<uint8_t*>(data), size, "r");
    if (!stream)
        return 0;
    UserWordList list;
    ReadWordList(stream, list);
    std::fclose(stream);
    Check(list.brailleMap);
    Check(list.textMap);
    return 0;
}
