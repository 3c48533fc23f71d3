// Fuzz target: clipboard XML from any program. A chain that is read must
// write out and read back to the same clipboard XML.
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "document/kalto_clipboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > INT_MAX)
        return 0;
    ByteString xml(reinterpret_cast<const char*>(data), static_cast<int>(size));
    DocNode* chain = DeserializeNodes(xml);
    if (!chain)
        return 0;
    if (chain->prev || chain->type == NODE_COLUMN)
        std::abort();
    ByteString first;
    SerializeNodes(first, chain);
    FreeNodeList(chain);
    // Empty phrases are not written, so a chain of nothing else, or one that
    // begins with a field once they are gone, reads back as none.
    DocNode* copy = DeserializeNodes(first);
    if (!copy)
        return 0;
    ByteString second;
    SerializeNodes(second, copy);
    FreeNodeList(copy);
    if (second != first)
        std::abort();
    return 0;
}
