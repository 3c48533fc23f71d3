/*
 * Splits, trims, cleans and converts byte strings, mostly in place or into a target the caller
 * passes. Utf8LeadLength tells how far a lead byte reaches and DecodeUtf8Bytes turns bytes into a
 * code point, with 0 as its failure value; the clean-up and UTF-16 code build on them. Clean-up
 * comes in two strengths: StripInvalidUtf8 looks at structure alone, while ValidateUtf8 and
 * StripIllFormedUtf8 share a stricter test that also refuses overlong forms and surrogates. The
 * trace flag is the only state kept between calls.
 */
#include "foundation/kalto_text.h"

#include <cstdarg>
#include <cstring>

namespace {

bool traceEnabled = false;

bool IsContinuation(unsigned char b)
{
    return b >= 0x80 && b <= 0xBF;
}

}  // namespace

// Judges the byte by range alone, so C0, C1 and F5 to FD count as leads although no well-formed
// character starts with them. WellFormedLength therefore tests its own narrower ranges.
int Utf8LeadLength(unsigned char b)
{
    if (b < 0x80)
        return 1;
    if (b <= 0xBF)
        return 0;
    if (b <= 0xDF)
        return 2;
    if (b <= 0xEF)
        return 3;
    if (b <= 0xF7)
        return 4;
    if (b <= 0xFB)
        return 5;
    if (b <= 0xFD)
        return 6;
    return 0;
}

// Empty pieces are kept: "a||b" split at "|" gives "a", "" and "b", and a separator at the very
// end adds an empty last piece. Null or empty text gives no pieces at all.
int SplitString(PtrArray<ByteString>& target, const char* text, const char* separator)
{
    target.Clear();
    // An empty separator must stop here: strstr would find it at start each time and the loop
    // would never advance.
    if (!text || !*text || !separator || !*separator)
        return 0;
    size_t sepLen = std::strlen(separator);
    const char* start = text;
    for (;;) {
        const char* hit = std::strstr(start, separator);
        if (!hit) {
            target.Add(new ByteString(start));
            break;
        }
        target.Add(new ByteString(start, static_cast<int>(hit - start)));
        start = hit + sepLen;
    }
    return target.Count();
}

// The target is emptied before the parts are read, so it must not be one of them. A null part adds
// no text but still gets its separator, which keeps the later parts in their positions.
void JoinStrings(ByteString& target, const PtrArray<ByteString>& parts, const char* separator)
{
    target.Clear();
    for (int i = 0; i < parts.Count(); ++i) {
        if (i > 0)
            target.InsertCString(target.Length(), separator);
        if (const ByteString* part = parts.At(i))
            target.Insert(target.Length(), *part);
    }
}

ByteString& TrimSpaces(ByteString& s)
{
    int lead = CountLeadingSpaces(s);
    // In an all-blank text the leading and trailing counts cover the same bytes, three and three
    // for three blanks, so it is emptied here rather than cut from both ends.
    if (lead == s.Length())
        return s.Clear();
    s.CutEnds(lead, CountTrailingSpaces(s));
    return s;
}

int CountLeadingSpaces(const ByteString& s)
{
    int n = 0;
    while (n < s.Length() && s.Data()[n] == ' ')
        ++n;
    return n;
}

int CountTrailingSpaces(const ByteString& s)
{
    int n = 0;
    while (n < s.Length() && s.Data()[s.Length() - 1 - n] == ' ')
        ++n;
    return n;
}

// Only ever adds blanks: with three at the end of model and one at the end of target, two are
// appended; a target with more keeps them.
void PadTrailingSpaces(ByteString& target, const ByteString& model)
{
    int missing = CountTrailingSpaces(model) - CountTrailingSpaces(target);
    if (missing <= 0)
        return;
    ByteString blanks(' ', missing);
    target.Insert(target.Length(), blanks);
}

// Returns the prefix length on a match, so the caller can step over it, and 0 otherwise. The
// length check comes before memcmp, so bytes needs no terminating NUL.
int MatchPrefix(const char* bytes, int length, const char* prefix)
{
    if (!bytes || length <= 0 || !prefix)
        return 0;
    int n = static_cast<int>(std::strlen(prefix));
    if (n == 0 || n > length || std::memcmp(bytes, prefix, static_cast<size_t>(n)) != 0)
        return 0;
    return n;
}

int FirstCandidateLength(const char* candidates)
{
    int n = 0;
    while (candidates[n] && candidates[n] != '\t' && candidates[n] != '|')
        ++n;
    return n;
}

void KeepFirstCandidate(ByteString& candidates)
{
    int n = FirstCandidateLength(candidates.Data());
    // A NUL at n means no separator was found, so the sole candidate stays as it is.
    if (candidates.Data()[n])
        candidates.Erase(n, -1);
}

void AppendUtf8(ByteString& out, unsigned int c)
{
    char bytes[4];
    int n;
    if (c < 0x80) {
        bytes[0] = static_cast<char>(c);
        n = 1;
    } else if (c < 0x800) {
        bytes[0] = static_cast<char>(0xC0 | (c >> 6));
        bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
        n = 2;
    } else if (c < 0x10000) {
        // For U+4E2D the three bytes are E0|4, 80|38 and 80|2D, that is E4 B8 AD.
        bytes[0] = static_cast<char>(0xE0 | (c >> 12));
        bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
        n = 3;
    } else {
        bytes[0] = static_cast<char>(0xF0 | (c >> 18));
        bytes[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes[3] = static_cast<char>(0x80 | (c & 0x3F));
        n = 4;
    }
    out.InsertBytes(out.Length(), bytes, n);
}

// Continuation bytes are masked, not checked, so a caller that needs them verified must do so
// first, as WellFormedLength does. A NUL byte also yields 0 and cannot be told from a failure.
unsigned int DecodeUtf8Bytes(const char* bytes, int n)
{
    if (!bytes || n <= 0)
        return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    unsigned int lead = p[0];
    if (lead < 0x80)
        return lead;
    struct Form {
        unsigned char mask, marker;
        int length;
        unsigned int minimum;
    };
    // The minimum is the smallest value that needs this many bytes.
    static const Form forms[] = {
        {0xE0, 0xC0, 2, 0x80},     {0xF0, 0xE0, 3, 0x800},     {0xF8, 0xF0, 4, 0x10000},
        {0xFC, 0xF8, 5, 0x200000}, {0xFE, 0xFC, 6, 0x4000000},
    };
    for (const Form& f : forms) {
        if ((lead & f.mask) != f.marker)
            continue;
        if (n < f.length)
            return 0;
        // The inverted mask leaves the payload bits of the lead: E4 B8 AD starts with 4, then
        // becomes 138 and 4E2D in hex.
        unsigned int value = lead & static_cast<unsigned char>(~f.mask);
        for (int i = 1; i < f.length; ++i)
            value = (value << 6) | (p[i] & 0x3F);
        // C1 81 decodes to 41 hex, below the two-byte minimum of 80, and is refused as overlong.
        return value < f.minimum ? 0 : value;
    }
    return 0;
}

unsigned int DecodeUtf8(const ByteString& s)
{
    return DecodeUtf8Bytes(s.Data(), s.Length());
}

// Compacts the buffer in place and returns the new length; no NUL is written after it.
int StripInvalidUtf8Buffer(char* bytes, int length)
{
    if (!bytes || length <= 0)
        return 0;
    unsigned char* p = reinterpret_cast<unsigned char*>(bytes);
    int in = 0;
    int out = 0;
    while (in < length) {
        int need = Utf8LeadLength(p[in]);
        if (need == 0) {
            ++in;
            continue;
        }
        // A sequence announced as longer than the rest ends the scan, and everything from its lead
        // byte on is dropped.
        if (need > length - in)
            break;
        int good = 1;
        while (good < need && IsContinuation(p[in + good]))
            ++good;
        // Skips the lead and the continuation bytes that did fit, then resumes at the byte that
        // broke the sequence: in E4 B8 41 the letter 41 survives.
        if (good < need) {
            in += good;
            continue;
        }
        std::memmove(p + out, p + in, static_cast<size_t>(need));
        out += need;
        in += need;
    }
    return out;
}

void StripInvalidUtf8(ByteString& s)
{
    if (s.Length() == 0)
        return;
    // Resize to the current length gives the writable block without changing it.
    char* data = s.Resize(s.Length());
    s.Resize(StripInvalidUtf8Buffer(data, s.Length()));
}

// CR LF and a lone CR each become one LF. Since out never passes in, the text can be rewritten
// over itself.
void UnifyLineEnds(ByteString& s)
{
    int len = s.Length();
    if (len == 0)
        return;
    char* d = s.Resize(len);
    int out = 0;
    for (int in = 0; in < len; ++in) {
        if (d[in] == '\r') {
            if (in + 1 < len && d[in + 1] == '\n')
                ++in;
            d[out++] = '\n';
        } else {
            d[out++] = d[in];
        }
    }
    s.Resize(out);
}

namespace {

// Bytes of the well-formed UTF-8 character at p (no overlong form, no
// surrogate, nothing above U+10FFFF), or 0 when there is none.
int WellFormedLength(const unsigned char* p, int remaining)
{
    const unsigned char b = p[0];
    if (b < 0x80)
        return 1;
    const int need = (b >= 0xC2 && b <= 0xDF) ? 2 : (b >= 0xE0 && b <= 0xEF) ? 3 : (b >= 0xF0 && b <= 0xF4) ? 4 : 0;
    if (need == 0 || need > remaining)
        return 0;
    for (int k = 1; k < need; ++k) {
        if (!IsContinuation(p[k]))
            return 0;
    }
    const unsigned int cp = DecodeUtf8Bytes(reinterpret_cast<const char*>(p), need);
    // A NUL byte has already returned 1 above, so 0 here can only mean an overlong form such as E0
    // 80 80.
    if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return 0;
    return need;
}

}  // namespace

void ValidateUtf8(ByteString& s)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.Data());
    const int len = s.Length();
    for (int i = 0; i < len;) {
        const int n = WellFormedLength(p + i, len - i);
        if (n == 0) {
            s.Clear();
            return;
        }
        i += n;
    }
}

void StripIllFormedUtf8(ByteString& s)
{
    const int len = s.Length();
    unsigned char* p = reinterpret_cast<unsigned char*>(s.Resize(len));
    int out = 0;
    for (int i = 0; i < len;) {
        const int n = WellFormedLength(p + i, len - i);
        if (n == 0) {
            // Advances one byte only, so a good character right after a bad lead is still found.
            ++i;
            continue;
        }
        std::memmove(p + out, p + i, static_cast<size_t>(n));
        out += n;
        i += n;
    }
    s.Resize(out);
}

// Conversion stops at the first NUL or undecodable sequence and returns what came before it.
std::u16string Utf8ToBstr(const ByteString& s)
{
    std::u16string out;
    const char* p = s.Data();
    int len = s.Length();
    for (int i = 0; i < len;) {
        int n = Utf8LeadLength(static_cast<unsigned char>(p[i]));
        // A stray or cut-off lead is tried as a single byte, which keeps the read inside the text
        // and decodes to 0, ending the loop.
        if (n == 0 || n > len - i)
            n = 1;
        unsigned int cp = DecodeUtf8Bytes(p + i, n);
        if (cp == 0)
            break;
        if (cp > 0x10FFFF) {
            out.push_back(0xFFFD);
        } else if (cp > 0xFFFF) {
            // U+1F600 leaves F600, whose upper ten bits 3D and lower ten bits 200 give D83D and
            // DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += n;
    }
    return out;
}

ByteString Utf8ToFileName(const ByteString& path)
{
    return path;
}

// A negative length means bytes is NUL-terminated. Control bytes and bytes from 7F up pass through
// unchanged, so multibyte characters already present survive.
ByteString ToFullWidth(const char* bytes, int length)
{
    ByteString out;
    if (!bytes)
        return out;
    if (length < 0)
        length = static_cast<int>(std::strlen(bytes));
    for (int i = 0; i < length; ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        char seq[3];
        if (b == 0x20) {
            seq[0] = '\xE3', seq[1] = '\x80', seq[2] = '\x80';
        } else if (b >= 0x21 && b <= 0x5F) {
            // "A" is 41 and becomes EF BC A1; from 60 on the last byte would pass BF, so the next
            // branch moves to EF BD and starts again at 80.
            seq[0] = '\xEF', seq[1] = '\xBC', seq[2] = static_cast<char>(b + 0x60);
        } else if (b >= 0x60 && b <= 0x7E) {
            seq[0] = '\xEF', seq[1] = '\xBD', seq[2] = static_cast<char>(b + 0x20);
        } else {
            out.AppendChar(static_cast<char>(b));
            continue;
        }
        out.InsertBytes(out.Length(), seq, 3);
    }
    return out;
}

int FullWidthToAscii(const char* bytes, int length)
{
    if (!bytes || length < 3)
        return -1;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    unsigned char a = p[0], b = p[1], c = p[2];
    if (a == 0xE3 && b == 0x80 && c == 0x80)
        return ' ';
    if (a == 0xEF && b == 0xBC && c >= 0x80 && c <= 0xBF)
        return c - 0x60;
    if (a == 0xEF && b == 0xBD && c >= 0x80 && c <= 0x9E)
        return c - 0x20;
    // Two vertical presentation forms also fold to "|"; ToFullWidth never produces them.
    if (a == 0xEF && b == 0xB8 && (c == 0xB1 || c == 0xB3))
        return '|';
    return -1;
}

ByteString FromFullWidth(const char* bytes, int length)
{
    ByteString out;
    if (!bytes)
        return out;
    if (length < 0)
        length = static_cast<int>(std::strlen(bytes));
    // Folding only shortens: room for the whole input, taken once.
    out.Resize(length);
    out.Resize(0);
    for (int i = 0; i < length;) {
        int folded = FullWidthToAscii(bytes + i, length - i);
        if (folded >= 0) {
            out.AppendChar(static_cast<char>(folded));
            i += 3;
            continue;
        }
        // Stepping by single bytes cannot match inside a well-formed character, because E3 and EF
        // are never continuation bytes.
        out.AppendChar(bytes[i]);
        ++i;
    }
    return out;
}

void EnableDebugTrace()
{
    traceEnabled = true;
}

bool IsDebugTraceEnabled()
{
    return traceEnabled;
}

// The flag selects the stream, stderr or stdout. Each branch consumes args once, as a va_list may
// not be reused without va_copy.
void DebugPrint(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    if (traceEnabled) {
        ByteString text;
        text.VFormat(format, args);
        std::fwrite(text.Data(), 1, static_cast<size_t>(text.Length()), stderr);
    } else {
        std::vfprintf(stdout, format, args);
    }
    va_end(args);
}
