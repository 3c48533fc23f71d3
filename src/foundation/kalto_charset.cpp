#include "foundation/kalto_charset.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <strings.h>

namespace {

// Big-5 (HKSCS) codes that the converter would not map to the character the
// user means; each is rewritten to the standard code of that character.
struct Big5Rewrite {
    unsigned short from;
    unsigned short to;
};

const Big5Rewrite kBig5Rewrites[] = {
    {0x8E69, 0xBAE6}, {0x8EAB, 0xBAFC}, {0x8EB4, 0xBFA6}, {0x8F57, 0xB5D7}, {0x8F69, 0xE3C8}, {0x8FCB, 0xBFCC},
    {0x8FCC, 0xB840}, {0x8FFE, 0xB05F}, {0x906D, 0xA0D4}, {0x907A, 0xF9D7}, {0x90DC, 0xC052}, {0x90F1, 0xC554},
    {0x91BF, 0xF1E3}, {0x92C8, 0xA05F}, {0x9B78, 0xC5F7}, {0x9C62, 0xC0E7}, {0x9DC4, 0xA9E4}, {0x9EAC, 0x8FED},
    {0xA1FE, 0xA241}, {0xFA5F, 0xADC5}, {0xFA66, 0xB0B0}, {0xFAD5, 0xADEB}, {0xFB48, 0x9DEF}, {0xFBF3, 0xC9DB},
    {0xFBF9, 0x9DFB}, {0xFC4F, 0xD8F4}, {0xFC6C, 0xA0DC}, {0xFCB9, 0xBCB5}, {0xFCE2, 0xB4B8}, {0xFDB8, 0xB4FC},
    {0xFDF1, 0xB54E}, {0xFE52, 0x9975}, {0xFE6F, 0xB7EC},
};

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
const size_t kIconvError = static_cast<size_t>(-1);
const size_t kMinimumOutput = 16;

bool IsBig5Hkscs(const char* name)
{
    return strcasecmp(name, "BIG5HKSCS") == 0 || strcasecmp(name, "BIG5-HKSCS") == 0;
}

bool StartsWithNoCase(const char* name, const char* prefix)
{
    return strncasecmp(name, prefix, std::strlen(prefix)) == 0;
}

// The smallest code unit of a character set: what to step over when the
// converter refuses input without consuming any of it.
size_t CodeUnitSize(const char* name)
{
    if (StartsWithNoCase(name, "UTF-32") || StartsWithNoCase(name, "UCS-4"))
        return 4;
    if (StartsWithNoCase(name, "UTF-16") || StartsWithNoCase(name, "UCS-2"))
        return 2;
    return 1;
}

// Walks the text as Big-5: bytes other than 0x81-0xFE stand alone, every other
// byte leads a two-byte code whatever follows it.
void RewriteBig5(ByteString& text)
{
    const int length = text.Length();
    unsigned char* bytes = reinterpret_cast<unsigned char*>(text.Resize(length));
    int pos = 0;
    while (pos < length) {
        const unsigned lead = bytes[pos];
        if (lead < 0x81 || lead == 0xFF) {
            ++pos;
            continue;
        }
        if (pos + 1 >= length)
            return;
        const unsigned code = lead << 8 | bytes[pos + 1];
        for (const Big5Rewrite& r : kBig5Rewrites) {
            if (r.from == code) {
                bytes[pos] = static_cast<unsigned char>(r.to >> 8);
                bytes[pos + 1] = static_cast<unsigned char>(r.to & 0xFF);
                break;
            }
        }
        pos += 2;
    }
}

// The C library's UTF-8 decoder still takes the old forms of values beyond
// U+10FFFF, and its encoder writes them back out. They are not UTF-8: drop each
// such lead byte with its continuation bytes.
void DropBeyondUnicode(ByteString& text)
{
    const int length = text.Length();
    unsigned char* bytes = reinterpret_cast<unsigned char*>(text.Resize(length));
    int kept = 0;
    int pos = 0;
    while (pos < length) {
        const unsigned b = bytes[pos];
        const bool beyond = b >= 0xF5 || (b == 0xF4 && pos + 1 < length && bytes[pos + 1] >= 0x90);
        if (!beyond) {
            bytes[kept++] = bytes[pos++];
            continue;
        }
        for (++pos; pos < length && (bytes[pos] & 0xC0) == 0x80; ++pos) {
        }
    }
    text.Resize(kept);
}

// Output of one conversion: grows by doubling, never beyond what a ByteString
// can hold.
class OutputBuffer {
public:
    ~OutputBuffer() { std::free(data_); }

    bool Allocate(size_t size)
    {
        data_ = static_cast<char*>(std::malloc(size));
        size_ = data_ ? size : 0;
        return data_ != nullptr;
    }

    bool Grow()
    {
        if (size_ >= static_cast<size_t>(INT_MAX) / 2)
            return false;
        char* grown = static_cast<char*>(std::realloc(data_, size_ * 2));
        if (!grown)
            return false;
        data_ = grown;
        size_ *= 2;
        return true;
    }

    char* End() { return data_ + used_; }
    size_t Room() const { return size_ - used_; }
    void SetEnd(const char* end) { used_ = static_cast<size_t>(end - data_); }
    const char* Data() const { return data_; }
    size_t Used() const { return used_; }

private:
    char* data_ = nullptr;
    size_t size_ = 0;
    size_t used_ = 0;
};

// One iconv call into the free part of out; NULL input flushes the
// converter's pending state. Returns iconv's result with errno as iconv left it.
size_t ConvertStep(iconv_t cd, char** in, size_t* inLeft, OutputBuffer& out)
{
    char* end = out.End();
    size_t room = out.Room();
    size_t result = iconv(cd, in, inLeft, &end, &room);
    out.SetEnd(end);
    return result;
}

// What is stepped over where the converter refuses input: a code unit of
// the source set, or (kWholeUtf8Character) one UTF-8 character.
const size_t kWholeUtf8Character = 0;

// The bytes of the UTF-8 character at in: its lead byte and the continuation
// bytes that follow, at most four and never past the end.
size_t Utf8CharacterLength(const char* in, size_t left)
{
    size_t length = 1;
    while (length < left && length < 4 && (static_cast<unsigned char>(in[length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

// Runs all of source through cd. A full buffer grows and the call is repeated;
// input the converter refuses is skipped (one step of skipUnit when the
// converter made no progress), counted in skipped, and the rest still
// converted; an incomplete character at the very end is dropped and counted
// too. The final flush writes characters the converter holds back while it
// waits for a combining mark.
bool RunConverter(iconv_t cd, const ByteString& source, size_t skipUnit, OutputBuffer& out, int& skipped)
{
    char* in = const_cast<char*>(source.Data());
    size_t inLeft = static_cast<size_t>(source.Length());
    while (inLeft > 0) {
        const char* before = in;
        if (ConvertStep(cd, &in, &inLeft, out) != kIconvError)
            continue;
        if (errno == E2BIG) {
            if (!out.Grow())
                return false;
        } else if (errno == EILSEQ) {
            if (in == before) {
                size_t step = skipUnit == kWholeUtf8Character ? Utf8CharacterLength(in, inLeft) : skipUnit;
                size_t skip = step < inLeft ? step : inLeft;
                in += skip;
                inLeft -= skip;
                ++skipped;
            }
        } else if (errno == EINVAL) {
            ++skipped;
            break;
        } else {
            return false;
        }
    }
    while (ConvertStep(cd, nullptr, nullptr, out) == kIconvError) {
        if (errno != E2BIG || !out.Grow())
            return false;
    }
    return out.Used() <= static_cast<size_t>(INT_MAX - 2);
}

// Converts source from one set to another and stores the result in text only
// when the whole conversion succeeded; skipped counts the places of the
// source that were left out.
bool Convert(ByteString& text, const ByteString& source, const char* to, const char* from, size_t initialSize,
             size_t skipUnit, int& skipped)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == kNoConverter)
        return false;
    OutputBuffer out;
    skipped = 0;
    bool done = out.Allocate(initialSize < kMinimumOutput ? kMinimumOutput : initialSize) &&
                RunConverter(cd, source, skipUnit, out, skipped);
    iconv_close(cd);
    if (done)
        text.AssignBytes(out.Data(), static_cast<int>(out.Used()));
    return done;
}

}  // namespace

bool ConvertToUtf8(ByteString& text, const char* from)
{
    if (!from)
        return false;
    const bool big5 = IsBig5Hkscs(from);
    ByteString rewritten;
    if (big5) {
        rewritten = text;
        RewriteBig5(rewritten);
    }
    // UTF-8 needs at most four bytes for any character of the source sets.
    const size_t initialSize = static_cast<size_t>(text.Length()) * 4 + 1;
    int skipped = 0;
    if (!Convert(text, big5 ? rewritten : text, "UTF-8//IGNORE", from, initialSize, big5 ? 1 : CodeUnitSize(from),
                 skipped))
        return false;
    DropBeyondUnicode(text);
    return true;
}

bool ConvertFromUtf8(ByteString& text, const char* to, int* dropped)
{
    if (dropped)
        *dropped = 0;
    if (!to)
        return false;
    // The converter stops at each character the set cannot hold, which is
    // then stepped over whole and counted, so the caller can say how many
    // went.
    int skipped = 0;
    // Enough for Big-5 and GBK, where no character is longer than in UTF-8;
    // wider targets grow the buffer.
    if (!Convert(text, text, to, "UTF-8", static_cast<size_t>(text.Length()) + 1, kWholeUtf8Character, skipped))
        return false;
    if (dropped)
        *dropped = skipped;
    return true;
}
