#include "translation/kalto_ptree.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "translation/kalto_ptree_block.h"

using namespace ptree_block;

namespace {

// Files up to this size are read whole: a user dictionary that another
// program truncates while it is mapped would raise SIGBUS on the next match.
const off_t kReadWholeLimit = 8 << 20;

const char kInvalidParameters[] = "Invalid match parameters";

}  // namespace

struct PtreeShortcuts;
struct PrefixFilter;

struct PtreeReader {
    const unsigned char* base;
    uint32_t size;
    uint32_t root;  // 0, or a node inside the block
    void* owned;    // malloc'ed copy of a file, or null
    void* mapping;  // mmap'ed view of the size bytes of a file, or null
    const char* matchedKey;
    const char* matchedValue;
    const char* lastError;
    // The last offset at which a stored key and the value after it both end
    // inside the block (the last NUL but one), or -1.
    int64_t lastPairStart;
    PtreeShortcuts* shortcuts;  // allocated at the first match, or null
    PrefixFilter* filter;       // given, or built at the first match or prefix question; or null
};

namespace {

int64_t LastPairStart(const unsigned char* base, uint32_t size)
{
    int nuls = 0;
    for (int64_t i = static_cast<int64_t>(size) - 1; i >= 0; --i) {
        if (base[i] == 0 && ++nuls == 2)
            return i;
    }
    return -1;
}

PtreeReader* NewReader(const unsigned char* base, uint32_t size)
{
    PtreeReader* r = new PtreeReader;
    r->base = base;
    r->size = size;
    r->owned = nullptr;
    r->mapping = nullptr;
    r->matchedKey = nullptr;
    r->matchedValue = nullptr;
    r->lastError = nullptr;
    r->shortcuts = nullptr;
    r->filter = nullptr;
    r->root = ReadU32(base + kRootOffset);
    r->lastPairStart = LastPairStart(base, size);
    return r;
}

// The header is sound and its root offset is 0 or names a node inside the block.
bool BlockIsSound(const unsigned char* base, size_t size, const char* title)
{
    if (size > UINT32_MAX)
        return false;
    uint32_t n = static_cast<uint32_t>(size);
    if (!HeaderMatches(base, n, title))
        return false;
    uint32_t root = ReadU32(base + kRootOffset);
    Node node;
    return root == 0 || ReadNode(base, n, root, node);
}

// Reads the whole file into a malloc'ed buffer; false on a read error. size
// receives the number of bytes actually read (the file may have shrunk).
bool ReadWhole(int fd, size_t expected, void*& buffer, size_t& size)
{
    unsigned char* data = static_cast<unsigned char*>(std::malloc(expected ? expected : 1));
    if (!data)
        return false;
    size_t done = 0;
    while (done < expected) {
        ssize_t got = read(fd, data + done, expected - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            std::free(data);
            return false;
        }
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    buffer = data;
    size = done;
    return true;
}

// Result of one descent with a fixed input length; unknown marks a kept
// descent not followed yet.
enum DescentResult { DESCENT_UNKNOWN, DESCENT_FOUND, DESCENT_FAILED, DESCENT_DAMAGED };

struct Descent {
    DescentResult result;
    uint32_t leaf;       // the matched node when found
    uint32_t parentBit;  // the bit of the node whose link failed
    uint32_t keyLength;  // of the matched key
};

// The nodes the last descent went down through. A descent with a shorter
// length reads the same key bits at every node that tests a bit inside the
// shorter key, so it can start again below the root. A descent that jumped
// over the nodes testing the first bits has them not recorded.
struct DescentPath {
    static const int kCapacity = 64;
    uint32_t offsets[kCapacity];  // nodes known to lie inside the block
    uint32_t bits[kCapacity];
    int depth;
    uint32_t skippedBits;  // every node before the first tests a bit below this
};

// Jumps are kept for the bits of the first two key bytes, and, in a table
// of places that each hold the jump of one value at a time, of the first
// three.
const uint32_t kJumpBits = 16;
const size_t kJumpCount = size_t(1) << kJumpBits;
const uint32_t kLongJumpBits = 24;
const int kLongJumpPlaceBits = 14;

struct LongJumpPlace {
    uint32_t bytes;  // the three key bytes, and 1 << 24 once the place is used
    uint32_t node;
    Descent exact;  // the whole descent over those three bytes alone, once known
};

// Longer keys (words of two characters or syllables and more) share their
// first six bytes often enough to keep those jumps too, in the same way.
const uint32_t kSixByteJumpBits = 48;
const int kSixByteJumpPlaceBits = 14;

struct SixByteJumpPlace {
    uint64_t bytes;  // the six key bytes, and 1 << 48 once the place is used
    uint32_t node;
};

}  // namespace

// What a reader learns of its block as keys come: the parts of descents that
// depend on the first key bytes alone are followed once.
struct PtreeShortcuts {
    // For each value of a key's first two bytes, where a descent over at
    // least two bytes leaves the nodes that test bits of those two bytes; 0
    // while unknown.
    uint32_t jumps[kJumpCount];
    LongJumpPlace longJumps[size_t(1) << kLongJumpPlaceBits];
    SixByteJumpPlace sixByteJumps[size_t(1) << kSixByteJumpPlaceBits];
    // For each first byte, the whole descent over that one byte.
    Descent oneByte[256];
};

namespace {

// Follows the input's bits from the path's node at from to the first link
// that is not downward, recording the nodes it reaches while the path has
// room; false when a node on the way lies outside the block.
bool Walk(const PtreeReader* h, DescentPath& path, int from, const unsigned char* key, int n, LeafLink& leaf)
{
    const unsigned char* base = h->base;
    uint32_t size = h->size;
    uint32_t offset = path.offsets[from];
    uint32_t bit = path.bits[from];
    path.depth = from + 1;
    for (;;) {
        leaf.parentBit = bit;
        leaf.target = ReadU32(base + offset + 2 + 4 * KeyBit(key, n, bit));
        if (leaf.target == 0)
            return true;
        if (leaf.target > size || size - leaf.target < kNodeSize)
            return false;
        uint32_t targetBit = ReadU16(base + leaf.target);
        if (targetBit <= bit)
            return true;
        offset = leaf.target;
        bit = targetBit;
        if (path.depth < DescentPath::kCapacity) {
            path.offsets[path.depth] = offset;
            path.bits[path.depth] = bit;
            ++path.depth;
        }
    }
}

// Where a descent with n bytes of the key may start on the recorded path:
// the deepest recorded node above which every node tests a bit inside the n
// bytes. Bits rise strictly along the path, and a retry starts again near
// its end, so the search runs from the end.
int ResumePoint(const DescentPath& path, int n)
{
    uint64_t limit = static_cast<uint64_t>(n) * 8;
    int i = path.depth - 1;
    while (i > 0 && path.bits[i - 1] >= limit)
        --i;
    return i;
}

// Descends from the path's node at from and compares the key found at the end with
// the first n input bytes.
Descent Descend(const PtreeReader* h, DescentPath& path, int from, const unsigned char* key, int n)
{
    Descent d = {DESCENT_DAMAGED, 0, 0, 0};
    LeafLink leaf;
    if (!Walk(h, path, from, key, n, leaf))
        return d;
    d.parentBit = leaf.parentBit;
    d.result = DESCENT_FAILED;
    if (leaf.target == 0)
        return d;
    // A key that is empty, or that or its value does not end inside the
    // block, is damage; otherwise both end inside it and the key is compared
    // byte by byte up to its NUL.
    uint32_t keyOffset = leaf.target + kNodeSize;
    if (static_cast<int64_t>(keyOffset) > h->lastPairStart || h->base[keyOffset] == 0) {
        d.result = DESCENT_DAMAGED;
        return d;
    }
    const unsigned char* stored = h->base + keyOffset;
    int keyLength = 0;
    while (keyLength < n && stored[keyLength] != 0 && stored[keyLength] == key[keyLength])
        ++keyLength;
    if (stored[keyLength] != 0)
        return d;  // longer than n bytes, or different
    d.result = DESCENT_FOUND;
    d.leaf = leaf.target;
    d.keyLength = static_cast<uint32_t>(keyLength);
    return d;
}

// A descent from start, the root or a node recorded on an earlier path (so a
// node inside the block).
Descent DescendFrom(const PtreeReader* h, uint32_t start, uint32_t skippedBits, const unsigned char* key, int n,
                    DescentPath& path)
{
    path.skippedBits = skippedBits;
    path.offsets[0] = start;
    path.bits[0] = ReadU16(h->base + start);
    return Descend(h, path, 0, key, n);
}

Descent DescendFromRoot(const PtreeReader* h, const unsigned char* key, int n, DescentPath& path)
{
    return DescendFrom(h, h->root, 0, key, n, path);
}

// A descent over the first one or three bytes reads no bit past them, so its
// outcome depends on those bytes alone: it is followed once and kept. Nothing
// of its path is kept, so a retry after a kept miss, always shorter, starts
// over from the shortcuts.
Descent KeptDescent(Descent& kept, const PtreeReader* h, uint32_t start, uint32_t skippedBits, const unsigned char* key,
                    int n, DescentPath& path)
{
    if (kept.result == DESCENT_UNKNOWN)
        return kept = DescendFrom(h, start, skippedBits, key, n, path);
    path.depth = 0;
    path.skippedBits = skippedBits;
    return kept;
}

PtreeShortcuts* Shortcuts(PtreeReader* h)
{
    if (!h->shortcuts)
        h->shortcuts = static_cast<PtreeShortcuts*>(std::calloc(1, sizeof(PtreeShortcuts)));
    return h->shortcuts;
}

// DescendOver below six bytes.
Descent DescendOverThree(PtreeReader* h, PtreeShortcuts* s, const unsigned char* key, int n, DescentPath& path)
{
    if (n == 1)
        return KeptDescent(s->oneByte[key[0]], h, h->root, 0, key, 1, path);
    LongJumpPlace* place = nullptr;
    uint32_t used = 0;
    if (n >= 3) {
        uint32_t bytes = static_cast<uint32_t>(key[0]) << 16 | static_cast<uint32_t>(key[1]) << 8 | key[2];
        used = bytes | 1u << 24;
        place = &s->longJumps[(bytes * 2654435761u) >> (32 - kLongJumpPlaceBits)];
        if (place->bytes == used) {
            return n == 3 ? KeptDescent(place->exact, h, place->node, kLongJumpBits, key, n, path)
                          : DescendFrom(h, place->node, kLongJumpBits, key, n, path);
        }
    }
    uint32_t& jump = s->jumps[key[0] << 8 | key[1]];
    Descent d = jump ? DescendFrom(h, jump, kJumpBits, key, n, path) : DescendFromRoot(h, key, n, path);
    jump = path.offsets[ResumePoint(path, 2)];
    if (place) {
        place->bytes = used;
        place->node = path.offsets[ResumePoint(path, 3)];
        place->exact.result = DESCENT_UNKNOWN;
        if (n == 3)
            place->exact = d;
    }
    return d;
}

// A descent over n bytes that starts at the deepest jump known for the key's
// first bytes. Its path holds the jumps of those bytes: the first node on it
// that tests a bit past them, or its last node when it ends before (a walk
// from there reads the same failing link again).
Descent DescendOver(PtreeReader* h, const unsigned char* key, int n, DescentPath& path)
{
    PtreeShortcuts* s = Shortcuts(h);
    if (!s)
        return DescendFromRoot(h, key, n, path);
    if (n < 6)
        return DescendOverThree(h, s, key, n, path);
    uint64_t bytes = 0;
    for (int i = 0; i < 6; ++i)
        bytes = bytes << 8 | key[i];
    uint64_t used = bytes | 1ull << 48;
    SixByteJumpPlace& place = s->sixByteJumps[(bytes * 0x9E3779B97F4A7C15ull) >> (64 - kSixByteJumpPlaceBits)];
    if (place.bytes == used)
        return DescendFrom(h, place.node, kSixByteJumpBits, key, n, path);
    Descent d = DescendOverThree(h, s, key, n, path);
    place.bytes = used;
    place.node = path.offsets[ResumePoint(path, 6)];
    return d;
}

// Visits the nodes that downward links reach from the root, a node as often
// as links lead to it; visit pushes the children to follow. False when visit
// refuses a node, or after more visits than nodes fit in the block: in a sound
// tree every node is the target of exactly one downward link, so links are
// then shared or looping.
template <class Visit>
bool WalkDownward(const PtreeReader* h, Visit visit)
{
    uint32_t budget = h->size / kMinNodeSize + 1;
    std::vector<uint32_t> pending(1, h->root);
    while (!pending.empty()) {
        uint32_t offset = pending.back();
        pending.pop_back();
        if (budget-- == 0 || !visit(offset, pending))
            return false;
    }
    return true;
}

// The first bytes of every key a descent can compare, and every whole key
// that short, hashed into a Bloom filter that keeps the bits of one entry in
// one word: one memory read says that no key begins with some bytes, or that
// none is as long. Keys and prefixes longer than kFilterDepth bytes are
// known only by their first kFilterDepth bytes.
const int kFilterDepth = 16;

}  // namespace

struct PrefixFilter {
    const uint64_t* words;  // a power of two of them; null when the filter could not be built
    uint64_t* built;        // the same words when allocated here, else null
    int shift;              // 64 less the bits that number the words
};

namespace {

const uint64_t kHashSeed = 0xCBF29CE484222325ull;

enum FilterEntryKind { BEGINS_KEY, IS_KEY };

// The hash of a prefix one byte longer than the one hashed in h.
uint64_t ExtendHash(uint64_t h, unsigned char byte)
{
    return (h ^ byte) * 0x100000001B3ull;
}

// The word and the three bits of an entry for the n bytes that hashed to h:
// one multiplication spreads the length and kind into the top half, which
// picks both.
struct FilterSlot {
    uint64_t word;  // its index
    uint64_t bits;
};

inline FilterSlot FilterEntry(const PrefixFilter& f, uint64_t h, int n, FilterEntryKind kind)
{
    uint64_t e = (h ^ (static_cast<uint64_t>(n) << 1 | kind)) * 0x9E3779B97F4A7C15ull;
    return {e >> f.shift, 1ull << (e >> 32 & 63) | 1ull << (e >> 38 & 63) | 1ull << (e >> 44 & 63)};
}

inline void FilterAdd(PrefixFilter& f, uint64_t h, int n, FilterEntryKind kind)
{
    FilterSlot slot = FilterEntry(f, h, n, kind);
    f.built[slot.word] |= slot.bits;
}

inline bool FilterMay(const PrefixFilter& f, uint64_t h, int n, FilterEntryKind kind)
{
    FilterSlot slot = FilterEntry(f, h, n, kind);
    return (f.words[slot.word] & slot.bits) == slot.bits;
}

// Calls entry(hash, length, kind) for each entry of a key (its bytes end at
// its NUL inside the block) while entry returns true; false once it returns
// false.
template <class Entry>
bool ForEachEntry(const unsigned char* key, Entry entry)
{
    uint64_t h = kHashSeed;
    int i = 0;
    for (; i < kFilterDepth && key[i]; ++i) {
        h = ExtendHash(h, key[i]);
        if (!entry(h, i + 1, BEGINS_KEY))
            return false;
    }
    return key[i] != 0 || entry(h, i, IS_KEY);
}

void AddKey(PrefixFilter& f, const unsigned char* key)
{
    ForEachEntry(key, [&f](uint64_t h, int n, FilterEntryKind kind) {
        FilterAdd(f, h, n, kind);
        return true;
    });
}

bool HoldsKey(const PrefixFilter& f, const unsigned char* key)
{
    return ForEachEntry(key, [&f](uint64_t h, int n, FilterEntryKind kind) { return FilterMay(f, h, n, kind); });
}

// The longest key that can begin the first n bytes of key, as far as the
// filter tells: no longer than the bytes some key may begin with, and of a
// length some key may have; n when keys may run past what the filter holds.
int FilterBound(const PrefixFilter& f, const unsigned char* key, int n)
{
    int depth = n < kFilterDepth ? n : kFilterDepth;
    uint64_t hashes[kFilterDepth + 1];
    uint64_t h = kHashSeed;
    // Any key the input begins with passes every question on its prefixes,
    // so asking only where a UTF-8 character ends still bounds the match.
    int limit = depth;
    for (int i = 0; i < depth;) {
        h = ExtendHash(h, key[i]);
        hashes[++i] = h;
        bool characterEnds = i == depth || (key[i] & 0xC0) != 0x80;
        if (characterEnds && !FilterMay(f, h, i, BEGINS_KEY)) {
            limit = i - 1;
            break;
        }
    }
    if (limit == kFilterDepth)
        return n;
    while (limit > 0 && !FilterMay(f, hashes[limit], limit, IS_KEY))
        --limit;
    return limit;
}

// Pushes the targets of the node's downward links and hands leaf the target
// of each other link; links that leave the block, which a descent reads as
// damage, are passed over.
template <class Leaf>
void FollowLinks(const PtreeReader* h, uint32_t offset, std::vector<uint32_t>& pending, Leaf leaf)
{
    uint32_t bit = ReadU16(h->base + offset);
    for (int side = 0; side < 2; ++side) {
        uint32_t target = ReadU32(h->base + offset + 2 + 4 * side);
        if (target == 0 || target > h->size || h->size - target < kNodeSize)
            continue;
        if (ReadU16(h->base + target) > bit)
            pending.push_back(target);
        else
            leaf(target);
    }
}

// Adds every key a descent can end at: the target of every link that is not
// downward from a node that downward links reach from the root. Links that
// leave the block and keys that do not end inside it are passed over, as a
// descent reads them as damage.
bool AddReachableKeys(const PtreeReader* h, PrefixFilter& f)
{
    return WalkDownward(h, [h, &f](uint32_t offset, std::vector<uint32_t>& pending) {
        FollowLinks(h, offset, pending, [h, &f](uint32_t target) {
            uint32_t keyOffset = target + kNodeSize;
            if (static_cast<int64_t>(keyOffset) <= h->lastPairStart)
                AddKey(f, h->base + keyOffset);
        });
        return true;
    });
}

// Whether given words hold the keys of the first nodes below the root, as
// the filter of this block does: words of another block, or written in
// another byte order, fail at once.
bool HoldsKeysNearTheRoot(const PtreeReader* h, const PrefixFilter& f)
{
    const int kNodesChecked = 32;
    int checked = 0;
    bool holds = true;
    WalkDownward(h, [&](uint32_t offset, std::vector<uint32_t>& pending) {
        uint32_t keyOffset = offset + kNodeSize;
        if (static_cast<int64_t>(keyOffset) <= h->lastPairStart && h->base[keyOffset] != 0)
            holds = HoldsKey(f, h->base + keyOffset);
        if (!holds || ++checked == kNodesChecked)
            return false;
        FollowLinks(h, offset, pending, [](uint32_t) {});
        return true;
    });
    return holds;
}

// The filter's size, set by the block's: about one word for every 64 bytes
// of it, and at least two (a shift by 64 would be undefined).
size_t FilterWordCount(const PtreeReader* h, int& shift)
{
    size_t count = 2;
    int bits = 1;
    while (count < h->size / 64) {
        count <<= 1;
        ++bits;
    }
    shift = 64 - bits;
    return count;
}

PrefixFilter* BuildFilter(const PtreeReader* h)
{
    PrefixFilter* f = new PrefixFilter;
    size_t count = FilterWordCount(h, f->shift);
    f->built = static_cast<uint64_t*>(std::calloc(count, sizeof(uint64_t)));
    if (f->built && !AddReachableKeys(h, *f)) {
        std::free(f->built);
        f->built = nullptr;
    }
    f->words = f->built;
    return f;
}

// The reader's filter, built at its first use; its words are null when it
// could not be built.
const PrefixFilter& Filter(PtreeReader* h)
{
    if (!h->filter)
        h->filter = BuildFilter(h);
    return *h->filter;
}

}  // namespace

PtreeReader* ptree_open_memory(const void* block, size_t size, const char* title)
{
    const unsigned char* base = static_cast<const unsigned char*>(block);
    if (!base || !BlockIsSound(base, size, title))
        return nullptr;
    return NewReader(base, static_cast<uint32_t>(size));
}

PtreeReader* ptree_open_file(const char* path, const char* title)
{
    if (!path)
        return nullptr;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
        static_cast<uint64_t>(st.st_size) > UINT32_MAX) {
        close(fd);
        return nullptr;
    }
    size_t size = static_cast<size_t>(st.st_size);
    void* owned = nullptr;
    void* mapping = nullptr;
    if (st.st_size <= kReadWholeLimit) {
        if (!ReadWhole(fd, size, owned, size))
            owned = nullptr;
    } else {
        mapping = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapping == MAP_FAILED)
            mapping = nullptr;
    }
    close(fd);
    const unsigned char* base = static_cast<const unsigned char*>(owned ? owned : mapping);
    if (!base || !BlockIsSound(base, size, title)) {
        std::free(owned);
        if (mapping)
            munmap(mapping, size);
        return nullptr;
    }
    PtreeReader* r = NewReader(base, static_cast<uint32_t>(size));
    r->owned = owned;
    r->mapping = mapping;
    return r;
}

void ptree_close(PtreeReader* reader)
{
    if (!reader)
        return;
    std::free(reader->owned);
    std::free(reader->shortcuts);
    if (reader->filter) {
        std::free(reader->filter->built);
        delete reader->filter;
    }
    if (reader->mapping)
        munmap(reader->mapping, reader->size);
    delete reader;
}

int ptree_match(PtreeReader* h, const char* key, int length)
{
    if (!h)
        return 0;
    if (!key || length == 0) {
        h->lastError = kInvalidParameters;
        return 0;
    }
    if (length < 0)
        length = static_cast<int>(std::strlen(key));
    h->matchedKey = nullptr;
    h->matchedValue = nullptr;
    if (h->root == 0)
        return 0;
    const unsigned char* k = reinterpret_cast<const unsigned char*>(key);
    const PrefixFilter& filter = Filter(h);
    int n = filter.words ? FilterBound(filter, k, length) : length;
    if (n == 0)
        return 0;
    DescentPath path;
    Descent d = DescendOver(h, k, n, path);
    for (;;) {
        if (d.result == DESCENT_DAMAGED)
            return 0;
        if (d.result == DESCENT_FOUND) {
            const char* stored = reinterpret_cast<const char*>(h->base + d.leaf + kNodeSize);
            h->matchedKey = stored;
            h->matchedValue = stored + d.keyLength + 1;
            return static_cast<int>(d.keyLength);
        }
        // Every length above parentBit / 8 follows the same path to the same
        // failing link, so none of them can match either.
        int below = static_cast<int>(d.parentBit / 8);
        n = below < n ? below : n - 1;
        if (n <= 0)
            return 0;
        // A retry over at most three bytes may find its descent kept.
        if (n <= 3 || static_cast<uint64_t>(n) * 8 < path.skippedBits)
            d = DescendOver(h, k, n, path);
        else
            d = Descend(h, path, ResumePoint(path, n), k, n);
    }
}

bool ptree_may_have_prefix(PtreeReader* h, const char* key, int length)
{
    if (!h || !key || h->root == 0)
        return false;
    if (length < 0)
        length = static_cast<int>(std::strlen(key));
    if (length == 0)
        return false;
    const PrefixFilter& filter = Filter(h);
    if (!filter.words)
        return true;
    const unsigned char* k = reinterpret_cast<const unsigned char*>(key);
    int n = length < kFilterDepth ? length : kFilterDepth;
    uint64_t hash = kHashSeed;
    for (int i = 0; i < n; ++i)
        hash = ExtendHash(hash, k[i]);
    return FilterMay(filter, hash, n, BEGINS_KEY);
}

const uint64_t* ptree_filter_words(PtreeReader* h, size_t* count)
{
    if (count)
        *count = 0;
    if (!h || h->root == 0)
        return nullptr;
    const PrefixFilter& filter = Filter(h);
    if (!filter.words)
        return nullptr;
    int shift;
    if (count)
        *count = FilterWordCount(h, shift);
    return filter.words;
}

bool ptree_use_filter_words(PtreeReader* h, const uint64_t* words, size_t count)
{
    int shift;
    if (!h || !words || h->filter || h->root == 0 || count != FilterWordCount(h, shift))
        return false;
    PrefixFilter* f = new PrefixFilter;
    f->words = words;
    f->built = nullptr;
    f->shift = shift;
    if (!HoldsKeysNearTheRoot(h, *f)) {
        delete f;
        return false;
    }
    h->filter = f;
    return true;
}

const char* ptree_matched_key(const PtreeReader* reader)
{
    return reader ? reader->matchedKey : nullptr;
}

const char* ptree_matched_value(const PtreeReader* reader)
{
    return reader ? reader->matchedValue : nullptr;
}

const char* ptree_last_error(const PtreeReader* reader)
{
    return reader ? reader->lastError : nullptr;
}

bool ptree_verify(const PtreeReader* h)
{
    if (!h)
        return false;
    if (h->root == 0)
        return true;
    return WalkDownward(h, [h](uint32_t offset, std::vector<uint32_t>& pending) {
        Node node;
        if (!ReadNode(h->base, h->size, offset, node) || node.bit >= kHeaderBit)
            return false;
        uint32_t keyOffset = offset + kNodeSize;
        long keyLength = StringLength(h->base, h->size, keyOffset);
        if (keyLength <= 0 || keyLength > PTREE_MAX_KEY_LENGTH)
            return false;
        if (StringLength(h->base, h->size, keyOffset + static_cast<uint32_t>(keyLength) + 1) < 0)
            return false;
        const unsigned char* key = h->base + keyOffset;
        DescentPath path;
        Descent d = DescendFromRoot(h, key, static_cast<int>(keyLength), path);
        if (d.result != DESCENT_FOUND || d.leaf != offset)
            return false;
        for (uint32_t child : node.child) {
            Node target;
            if (child == 0)
                continue;
            if (!ReadNode(h->base, h->size, child, target))
                return false;
            if (target.bit > node.bit)
                pending.push_back(child);
        }
        return true;
    });
}
