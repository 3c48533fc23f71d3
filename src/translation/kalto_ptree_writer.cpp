#include "translation/kalto_ptree.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "translation/kalto_ptree_block.h"

using namespace ptree_block;

namespace {

// Slack added whenever the block must grow, so that a word list of a few
// thousand entries reallocates only a handful of times.
const uint32_t kGrowthSlack = 0x80000;

}  // namespace

struct PtreeWriter {
    int fd;               // the dictionary file, or -1 for a memory writer
    unsigned char* data;  // the block; bytes past length are slack
    uint32_t length;
    uint32_t capacity;
    bool failed;  // growth failed: nothing more is written
};

namespace {

// Makes room for bytes ending at end: the block grows to end plus the slack.
bool Reserve(PtreeWriter* w, uint64_t end)
{
    if (w->failed)
        return false;
    if (end <= w->capacity)
        return true;
    uint64_t capacity = end + kGrowthSlack;
    if (capacity > UINT32_MAX) {
        if (end > UINT32_MAX) {
            w->failed = true;
            return false;
        }
        capacity = UINT32_MAX;
    }
    void* grown = std::realloc(w->data, static_cast<size_t>(capacity));
    if (!grown) {
        w->failed = true;
        return false;
    }
    w->data = static_cast<unsigned char*>(grown);
    std::memset(w->data + w->capacity, 0, static_cast<size_t>(capacity - w->capacity));
    w->capacity = static_cast<uint32_t>(capacity);
    return true;
}

bool Append(PtreeWriter* w, const void* bytes, uint32_t n)
{
    if (!Reserve(w, static_cast<uint64_t>(w->length) + n))
        return false;
    std::memcpy(w->data + w->length, bytes, n);
    w->length += n;
    return true;
}

bool AppendString(PtreeWriter* w, const char* s)
{
    return Append(w, s, static_cast<uint32_t>(std::strlen(s)) + 1);
}

// Replaces the block by a fresh header: no root, the tag and the title.
bool WriteHeader(PtreeWriter* w, const char* title)
{
    unsigned char node[kNodeSize];
    WriteU16(node, kHeaderBit);
    WriteU32(node + 2, 0);
    WriteU32(node + 6, 0);
    w->length = 0;
    return Append(w, node, kNodeSize) && Append(w, kTag, kTagSize) && AppendString(w, title ? title : "");
}

PtreeWriter* NewWriter(int fd)
{
    PtreeWriter* w = new PtreeWriter;
    w->fd = fd;
    w->data = nullptr;
    w->length = 0;
    w->capacity = 0;
    w->failed = false;
    return w;
}

void FreeWriter(PtreeWriter* w)
{
    if (w->fd >= 0)
        close(w->fd);
    std::free(w->data);
    delete w;
}

// Loads an existing file into the block; false when it cannot be read.
bool LoadFile(PtreeWriter* w)
{
    struct stat st;
    if (fstat(w->fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > UINT32_MAX - 1)
        return false;
    uint32_t size = static_cast<uint32_t>(st.st_size);
    if (!Reserve(w, static_cast<uint64_t>(size) + 1))
        return false;
    while (w->length < size) {
        ssize_t got = pread(w->fd, w->data + w->length, size - w->length, w->length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        w->length += static_cast<uint32_t>(got);
    }
    return true;
}

// An existing dictionary is kept when its header is whole and its title matches.
bool CanReuse(const PtreeWriter* w, const char* title)
{
    return w->length > kTitleOffset && ReadU16(w->data) == kHeaderBit && HeaderMatches(w->data, w->length, title);
}

bool WriteAll(int fd, const unsigned char* data, uint32_t length)
{
    uint32_t done = 0;
    while (done < length) {
        ssize_t put = pwrite(fd, data + done, length - done, done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<uint32_t>(put);
    }
    return true;
}

// The stored key that the descent by key's bits reaches, or the empty string
// for an empty tree or a missing link; null when the descent meets a node or
// key outside the block.
const unsigned char* FindLeafKey(const PtreeWriter* w, const unsigned char* key, int n, long& storedLength)
{
    static const unsigned char empty[1] = {0};
    storedLength = 0;
    uint32_t root = ReadU32(w->data + kRootOffset);
    if (root == 0)
        return empty;
    LeafLink leaf;
    if (!FindLeaf(w->data, w->length, root, key, n, leaf))
        return nullptr;
    if (leaf.target == 0)
        return empty;
    storedLength = StringLength(w->data, w->length, leaf.target + kNodeSize);
    return storedLength < 0 ? nullptr : w->data + leaf.target + kNodeSize;
}

// The first bit at which two zero-padded keys differ; they must differ.
uint32_t CriticalBit(const unsigned char* a, long an, const unsigned char* b, long bn)
{
    long longest = an > bn ? an : bn;
    for (long i = 0; i < longest; ++i) {
        unsigned x = i < an ? a[i] : 0u;
        unsigned y = i < bn ? b[i] : 0u;
        unsigned diff = x ^ y;
        if (diff == 0)
            continue;
        uint32_t bit = static_cast<uint32_t>(i) * 8;
        for (unsigned mask = 0x80; !(diff & mask); mask >>= 1)
            ++bit;
        return bit;
    }
    return kHeaderBit;
}

// The link under which a node with bit critical belongs: the deepest link on
// key's path whose parent is the header or tests a lower bit. parent is the
// offset of that link's node (0 for the header) and side the child it uses.
bool FindInsertionLink(const PtreeWriter* w, const unsigned char* key, int n, uint32_t critical, uint32_t& parent,
                       int& side)
{
    parent = 0;
    side = 0;
    uint32_t parentBit = kHeaderBit;
    uint32_t target = ReadU32(w->data + kRootOffset);
    while (target != 0) {
        Node node;
        if (!ReadNode(w->data, w->length, target, node))
            return false;
        bool downward = parent == 0 || node.bit > parentBit;
        if (!downward || node.bit >= critical)
            return true;
        parent = target;
        parentBit = node.bit;
        side = KeyBit(key, n, node.bit);
        target = node.child[side];
    }
    return true;
}

}  // namespace

PtreeWriter* ptree_writer_open(const char* path, const char* title)
{
    if (!path || !*path)
        return nullptr;
    int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
    PtreeWriter* w = NewWriter(fd);
    if (!LoadFile(w) || (!CanReuse(w, title) && !WriteHeader(w, title))) {
        FreeWriter(w);
        return nullptr;
    }
    return w;
}

PtreeWriter* ptree_writer_open_memory(const char* title)
{
    PtreeWriter* w = NewWriter(-1);
    if (!WriteHeader(w, title)) {
        FreeWriter(w);
        return nullptr;
    }
    return w;
}

int ptree_insert(PtreeWriter* w, const char* key, const char* value)
{
    if (!w || !key || w->failed)
        return 0;
    size_t n = strnlen(key, PTREE_MAX_KEY_LENGTH + 1);
    if (n == 0 || n > PTREE_MAX_KEY_LENGTH)
        return 0;
    if (!value)
        value = "";
    const unsigned char* k = reinterpret_cast<const unsigned char*>(key);
    int keyLength = static_cast<int>(n);

    long storedLength;
    const unsigned char* stored = FindLeafKey(w, k, keyLength, storedLength);
    if (!stored)
        return 0;
    if (storedLength == keyLength && std::memcmp(stored, k, n) == 0)
        return 0;
    uint32_t critical = CriticalBit(k, keyLength, stored, storedLength);
    if (critical >= kHeaderBit)
        return 0;

    uint32_t parent;
    int side;
    if (!FindInsertionLink(w, k, keyLength, critical, parent, side))
        return 0;
    uint32_t linkOffset = parent + 2 + 4 * static_cast<uint32_t>(side);
    uint32_t oldLink = ReadU32(w->data + linkOffset);

    uint64_t end = static_cast<uint64_t>(w->length) + kNodeSize + n + 1 + std::strlen(value) + 1;
    if (!Reserve(w, end))
        return 0;
    uint32_t self = w->length;
    unsigned char node[kNodeSize];
    int bit = KeyBit(k, keyLength, critical);
    WriteU16(node, critical);
    WriteU32(node + 2, bit ? oldLink : self);
    WriteU32(node + 6, bit ? self : oldLink);
    Append(w, node, kNodeSize);
    AppendString(w, key);
    AppendString(w, value);
    WriteU32(w->data + linkOffset, self);
    return 1;
}

const unsigned char* ptree_writer_data(const PtreeWriter* w, uint32_t* length)
{
    if (length)
        *length = w ? w->length : 0;
    return w ? w->data : nullptr;
}

bool ptree_writer_close(PtreeWriter* w)
{
    if (!w)
        return true;
    bool ok = true;
    if (w->fd >= 0)
        ok = !w->failed && WriteAll(w->fd, w->data, w->length) && ftruncate(w->fd, w->length) == 0;
    FreeWriter(w);
    return ok;
}
