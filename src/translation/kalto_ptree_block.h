// Layout of a prefix-tree block, shared by the reader and the writer. Every
// field is little-endian and unaligned; every read is checked against the
// block's length, so a damaged block can only give a miss.
#ifndef KALTO_TRANSLATION_KALTO_PTREE_BLOCK_H
#define KALTO_TRANSLATION_KALTO_PTREE_BLOCK_H

#include <cstdint>
#include <cstring>

namespace ptree_block {

const uint32_t kHeaderBit = 0xFFFF;
const uint32_t kNodeSize = 10;   // bit, child0, child1; the key follows
const uint32_t kRootOffset = 2;  // the header's child0
const uint32_t kTagOffset = 10;
const uint32_t kTitleOffset = 19;
const char kTag[] = "libptree";  // compared with its NUL
const uint32_t kTagSize = sizeof kTag;
// Smallest node: the fixed part, a one-byte key and two NULs.
const uint32_t kMinNodeSize = kNodeSize + 3;

inline uint32_t ReadU16(const unsigned char* p)
{
    unsigned char b[2];
    std::memcpy(b, p, 2);
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8;
}

inline uint32_t ReadU32(const unsigned char* p)
{
    unsigned char b[4];
    std::memcpy(b, p, 4);
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
}

inline void WriteU16(unsigned char* p, uint32_t v)
{
    unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::memcpy(p, b, 2);
}

inline void WriteU32(unsigned char* p, uint32_t v)
{
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::memcpy(p, b, 4);
}

// Bit i of a key of n bytes, counted from the most significant bit of the
// first byte; bits past the end read 0.
inline int KeyBit(const unsigned char* key, int n, uint32_t bit)
{
    if ((bit >> 3) >= static_cast<uint32_t>(n))
        return 0;
    return (key[bit >> 3] >> (7 - (bit & 7))) & 1;
}

struct Node {
    uint32_t bit;
    uint32_t child[2];
};

// Reads the fixed part of the node at offset; false when it does not lie
// wholly inside the first size bytes (or offset is 0, which is no node).
inline bool ReadNode(const unsigned char* base, uint32_t size, uint32_t offset, Node& node)
{
    if (offset == 0 || offset > size || size - offset < kNodeSize)
        return false;
    const unsigned char* p = base + offset;
    node.bit = ReadU16(p);
    node.child[0] = ReadU32(p + 2);
    node.child[1] = ReadU32(p + 6);
    return true;
}

// Length of the NUL-terminated string at offset, or -1 when its NUL does not
// lie inside the first size bytes.
inline long StringLength(const unsigned char* base, uint32_t size, uint32_t offset)
{
    if (offset >= size)
        return -1;
    const void* nul = std::memchr(base + offset, 0, size - offset);
    return nul ? static_cast<const unsigned char*>(nul) - (base + offset) : -1;
}

// Where the descent by a key's bits from the root ends: the first link that
// is not downward (target 0 when the link is missing) and the bit of the node
// that holds it.
struct LeafLink {
    uint32_t target;
    uint32_t parentBit;
};

// Follows the bits of key (n bytes) from the root node; false when a node on
// the way lies outside the block. Bits rise strictly on downward links, so the
// descent ends within 0xFFFF steps even in a damaged block.
inline bool FindLeaf(const unsigned char* base, uint32_t size, uint32_t root, const unsigned char* key, int n,
                     LeafLink& leaf)
{
    Node node;
    if (!ReadNode(base, size, root, node))
        return false;
    for (;;) {
        leaf.parentBit = node.bit;
        leaf.target = node.child[KeyBit(key, n, node.bit)];
        if (leaf.target == 0)
            return true;
        Node target;
        if (!ReadNode(base, size, leaf.target, target))
            return false;
        if (target.bit <= node.bit)
            return true;
        node = target;
    }
}

// True when the block starts with a header node carrying the tag and, when a
// title is given, that title; the header's bit is not required.
inline bool HeaderMatches(const unsigned char* base, uint32_t size, const char* title)
{
    if (size < kTitleOffset + 1 || std::memcmp(base + kTagOffset, kTag, kTagSize) != 0)
        return false;
    long titleLength = StringLength(base, size, kTitleOffset);
    if (titleLength < 0)
        return false;
    return !title || std::strcmp(reinterpret_cast<const char*>(base + kTitleOffset), title) == 0;
}

}  // namespace ptree_block

#endif
