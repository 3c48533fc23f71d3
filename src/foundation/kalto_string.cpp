/*
 * Keeps text as bytes with a separate length and a closing NUL, in an inline buffer or, once that
 * is outgrown, a heap block. Positions count bytes, except in the character functions, which walk
 * UTF-8 sequences from the front. Copies of other text go through AssignBytes and insertions
 * through InsertBytes; both first copy out a source that starts in the string's own block. Growth
 * ends in ReserveExact, whose capacity includes the NUL, so length_ must stay below capacity_.
 */
#include "foundation/kalto_string.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

int CStringLength(const char* s)
{
    if (!s)
        return 0;
    size_t n = std::strlen(s);
    // The longest text is INT_MAX - 2 bytes, the same limit Reserve keeps, so length plus NUL
    // still fits an int.
    if (n > static_cast<size_t>(INT_MAX - 2))
        throw std::bad_alloc();
    return static_cast<int>(n);
}

// Length in bytes of the UTF-8 sequence a lead byte announces, or 1.
int SequenceLength(unsigned char lead)
{
    // Stray continuation bytes (0x80-0xBF) and 0xFC-0xFF fall through to 1, so a scan moves on
    // over malformed text.
    if (lead >= 0xC0 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF7)
        return 4;
    if (lead >= 0xF8 && lead <= 0xFB)
        return 5;
    return 1;
}

// Byte offset of character index ch (clamped to the end) in bytes of length len.
int CharOffset(const char* bytes, int len, int ch)
{
    int pos = 0;
    // CharBytes gives at least 1 and no more than the bytes left, so pos cannot run past len.
    for (int i = 0; i < ch && pos < len; ++i)
        pos += CharBytes(bytes + pos, len - pos);
    return pos;
}

}  // namespace

ByteString::ByteString(const ByteString& other) : ByteString()
{
    Assign(other);
}

ByteString::ByteString(const char* cstr) : ByteString()
{
    AssignCString(cstr);
}

ByteString::ByteString(char fill, int count) : ByteString()
{
    AssignFill(fill, count);
}

// Capacity here counts the terminator. The block only grows; a smaller request returns without
// change.
void ByteString::ReserveExact(int capacity)
{
    if (!data_)
        Release();
    if (capacity <= capacity_)
        return;
    if (IsInline()) {
        char* block = static_cast<char*>(std::malloc(static_cast<size_t>(capacity)));
        if (!block)
            throw std::bad_alloc();
        // Copies the whole inline buffer whatever length_ says, so the terminator comes along.
        std::memcpy(block, inline_, kInlineCapacity);
        data_ = block;
    } else {
        // The result goes to a local first: when realloc fails, data_ still owns the old block and
        // the text survives the exception.
        char* block = static_cast<char*>(std::realloc(data_, static_cast<size_t>(capacity)));
        if (!block)
            throw std::bad_alloc();
        data_ = block;
    }
    capacity_ = capacity;
}

// Here n counts text bytes without the terminator: 10 bytes need a capacity of 11, so n equal to
// capacity_ already grows. The limit keeps n + 1 from overflowing.
void ByteString::Reserve(int n)
{
    if (n >= INT_MAX - 1)
        throw std::bad_alloc();
    if (n >= capacity_ || !data_)
        ReserveExact(n + 1);
}

void ByteString::ReserveToGrow(int n)
{
    if (n >= INT_MAX - 1)
        throw std::bad_alloc();
    if (n < capacity_ && data_)
        return;
    // Twice the old block, as the standard containers grow: a text built a
    // piece at a time is copied a bounded number of times per byte, also
    // where the allocator cannot extend a block in place.
    long long doubled = 2LL * capacity_;
    // With capacity 100, n = 100 gives 200 and n = 500 gives 501. The doubling is done in long
    // long because it could overflow an int.
    ReserveExact(static_cast<int>(std::max<long long>(n + 1, std::min<long long>(doubled, INT_MAX - 1))));
}

int ByteString::At(int pos) const
{
    if (pos < 0 || pos >= Length())
        return 0;
    // The cast makes bytes from 0x80 up come back as 128-255 rather than as negative numbers.
    return static_cast<unsigned char>(data_[pos]);
}

// Keeps the bytes up to the shorter of both lengths; added ones are not initialised, so the caller
// must fill them. The returned pointer holds only until the block next moves.
char* ByteString::Resize(int n)
{
    if (n < 0)
        n = 0;
    // Lengthening a text is building it; sizing an empty one takes what it
    // asks for.
    if (Length() > 0)
        ReserveToGrow(n);
    else
        Reserve(n);
    length_ = n;
    data_[n] = 0;
    return data_;
}

ByteString& ByteString::Assign(const ByteString& other)
{
    if (this == &other)
        return *this;
    return AssignBytes(other.data_, other.data_ ? other.length_ : 0);
}

ByteString& ByteString::AssignBytes(const char* bytes, int len)
{
    // A null or empty source empties the string; it is not an error.
    if (!bytes || len <= 0) {
        Release();
        return *this;
    }
    // The source may lie inside our own block: copy it out before growing.
    if (data_ && bytes >= data_ && bytes < data_ + capacity_) {
        // Reserve may move the block and leave bytes dangling, and memcpy does not allow
        // overlapping ranges.
        std::vector<char> copy(bytes, bytes + len);
        Reserve(len);
        std::memcpy(data_, copy.data(), static_cast<size_t>(len));
    } else {
        Reserve(len);
        std::memcpy(data_, bytes, static_cast<size_t>(len));
    }
    length_ = len;
    data_[len] = 0;
    return *this;
}

ByteString& ByteString::AssignCString(const char* cstr)
{
    return AssignBytes(cstr, CStringLength(cstr));
}

ByteString& ByteString::AssignFill(char fill, int count)
{
    if (count <= 0) {
        Release();
        return *this;
    }
    Reserve(count);
    std::memset(data_, fill, static_cast<size_t>(count));
    length_ = count;
    data_[count] = 0;
    return *this;
}

// Formats up to twice: vsnprintf reports the full length even when the output is cut, which sizes
// the second buffer. A null format or a formatting error leaves the string empty.
ByteString& ByteString::VFormat(const char* format, va_list args)
{
    if (!format) {
        Release();
        return *this;
    }
    // Format into a temporary first: an argument may point into this string.
    char small[256];
    va_list attempt;
    // vsnprintf uses up the list it is given, so each attempt works on its own copy and args stays
    // at the first argument.
    va_copy(attempt, args);
    int r = std::vsnprintf(small, sizeof small, format, attempt);
    va_end(attempt);
    if (r < 0) {
        Release();
        return *this;
    }
    // 255 bytes still fit beside the NUL; a result of 256 goes to a vector of 257.
    if (r < static_cast<int>(sizeof small))
        return AssignBytes(small, r);
    std::vector<char> big(static_cast<size_t>(r) + 1);
    va_copy(attempt, args);
    int r2 = std::vsnprintf(big.data(), big.size(), format, attempt);
    va_end(attempt);
    if (r2 < 0) {
        Release();
        return *this;
    }
    return AssignBytes(big.data(), r2 < r ? r2 : r);
}

ByteString& ByteString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    VFormat(format, args);
    va_end(args);
    return *this;
}

ByteString& ByteString::InsertBytes(int pos, const char* bytes, int len)
{
    if (!bytes || len <= 0)
        return *this;
    // With no text to shift, pos does not matter.
    if (Length() == 0)
        return AssignBytes(bytes, len);
    if (pos < 0)
        pos = 0;
    if (pos > length_)
        pos = length_;
    // Checked by subtraction, since length_ + len could itself overflow.
    if (len > INT_MAX - 2 - length_)
        throw std::bad_alloc();
    std::vector<char> copy;
    // Inserting a string into itself lands here: both the growth and the memmove below would
    // disturb the source.
    if (bytes >= data_ && bytes < data_ + capacity_) {
        copy.assign(bytes, bytes + len);
        bytes = copy.data();
    }
    ReserveToGrow(length_ + len);
    // The extra byte is the terminator. Inserting 2 bytes at 1 in "abcd" moves 4 bytes, "bcd" and
    // its NUL, from 1 to 3.
    std::memmove(data_ + pos + len, data_ + pos, static_cast<size_t>(length_ - pos + 1));
    std::memcpy(data_ + pos, bytes, static_cast<size_t>(len));
    length_ += len;
    return *this;
}

ByteString& ByteString::Insert(int pos, const ByteString& other)
{
    if (!other.data_ || other.length_ <= 0)
        return *this;
    return InsertBytes(pos, other.data_, other.length_);
}

ByteString& ByteString::InsertCString(int pos, const char* cstr)
{
    return InsertBytes(pos, cstr, CStringLength(cstr));
}

ByteString& ByteString::InsertChar(int pos, char c)
{
    return InsertBytes(pos, &c, 1);
}

// A negative pos counts from the end and a negative n means up to the end: Erase(-2, 1) turns
// "hello" into "helo". Positions are bytes, so the caller must keep them on character boundaries.
ByteString& ByteString::Erase(int pos, int n)
{
    int len = Length();
    if (pos < 0) {
        pos += len;
        if (pos < 0)
            pos = 0;
    }
    if (pos >= len || n == 0)
        return *this;
    if (n < 0 || n > len - pos)
        n = len - pos;
    std::memmove(data_ + pos, data_ + pos + n, static_cast<size_t>(len - pos - n + 1));
    length_ = len - n;
    return *this;
}

ByteString& ByteString::Keep(int pos, int n)
{
    if (!data_)
        return *this;
    int len = length_;
    if (pos < 0) {
        pos += len;
        if (pos < 0)
            pos = 0;
    }
    // A range that selects nothing empties the string, whereas Erase leaves the text alone in that
    // case.
    if (pos >= len || n == 0) {
        Release();
        return *this;
    }
    if (n < 0 || n > len - pos)
        n = len - pos;
    std::memmove(data_, data_ + pos, static_cast<size_t>(n));
    length_ = n;
    data_[n] = 0;
    return *this;
}

ByteString& ByteString::CutEnds(int front, int back)
{
    // Cuts that together exceed the text are refused as a whole, not shortened.
    if (!data_ || front < 0 || back < 0 || length_ < front + back)
        return *this;
    int n = length_ - front - back;
    std::memmove(data_, data_ + front, static_cast<size_t>(n));
    length_ = n;
    data_[n] = 0;
    return *this;
}

ByteString& ByteString::Clear()
{
    Release();
    return *this;
}

ByteString& ByteString::ReplaceAll(const char* find, const char* replacement)
{
    int findLen = CStringLength(find);
    // strstr finds an empty pattern at every position, so it must be turned away here.
    if (findLen == 0 || Length() == 0)
        return *this;
    int replLen = CStringLength(replacement);
    int pos = 0;
    while (pos <= length_) {
        const char* hit = std::strstr(data_ + pos, find);
        if (!hit)
            break;
        int at = static_cast<int>(hit - data_);
        Erase(at, findLen);
        if (replLen > 0)
            InsertBytes(at, replacement, replLen);
        // Resumes behind the inserted text, so replacing "a" by "aa" does not match its own output
        // again.
        pos = at + replLen;
        if (Length() == 0)
            break;
    }
    return *this;
}

bool ByteString::IsBlank() const
{
    // Only the space character counts as blank, not tabs or line feeds; an empty string is blank.
    for (int i = 0; i < Length(); ++i) {
        if (data_[i] != ' ')
            return false;
    }
    return true;
}

bool ByteString::Equals(const ByteString& other) const
{
    int a = Length();
    int b = other.data_ && other.length_ > 0 ? other.length_ : 0;
    if (a != b)
        return false;
    // Skips memcmp for empty strings, whose data_ may be null.
    return a == 0 || std::memcmp(data_, other.data_, static_cast<size_t>(a)) == 0;
}

bool ByteString::EqualsCString(const char* cstr) const
{
    int b = CStringLength(cstr);
    if (Length() != b)
        return false;
    return b == 0 || std::memcmp(data_, cstr, static_cast<size_t>(b)) == 0;
}

// Needs at least one byte. Continuation bytes are not checked, only whether enough remain: 0xE4
// 0xB8 at the very end announces three bytes, so each counts as a character of its own.
int CharBytes(const char* bytes, int length)
{
    int n = SequenceLength(static_cast<unsigned char>(bytes[0]));
    return length >= n ? n : 1;
}

int ByteString::CharCount() const
{
    int len = Length();
    int count = 0;
    for (int pos = 0; pos < len; ++count)
        pos += CharBytes(data_ + pos, len - pos);
    return count;
}

ByteString ByteString::CharMid(int start, int count) const
{
    ByteString result;
    int total = CharCount();
    if (start < 0) {
        start += total;
        if (start < 0)
            start = 0;
    }
    if (start >= total || count == 0)
        return result;
    int len = Length();
    int from = CharOffset(data_, len, start);
    // For five characters of three bytes each, CharMid(-2, 1) has start 3, from 9 and to 12.
    int to = (count < 0 || count > total - start) ? len : from + CharOffset(data_ + from, len - from, count);
    result.AssignBytes(data_ + from, to - from);
    return result;
}

// Returns one line without its LF or CR LF, also a last line that has no line end. False means
// nothing was read.
bool ByteString::ReadLine(FILE* stream)
{
    if (!stream || std::ferror(stream) || std::feof(stream))
        return false;
    Release();
    bool readSome = false;
    for (;;) {
        // Asking for more than the present capacity makes the block grow on every pass, so long
        // lines arrive in ever larger pieces.
        ReserveToGrow(capacity_ + 64);
        char* spare = data_ + length_;
        int room = capacity_ - length_;
        // fgets does not say how many bytes it read, and a NUL byte of the
        // line would end it early for strlen. Filled with line feeds first,
        // the room shows fgets' own NUL as the last one in it.
        std::memset(spare, '\n', static_cast<size_t>(room));
        if (!std::fgets(spare, room, stream)) {
            // The fill has overwritten the terminator, and fgets stores nothing at end of file, so
            // it is put back here.
            data_[length_] = 0;
            return readSome;
        }
        readSome = true;
        int end = room - 1;
        // For "ab" and a line feed, the backward scan passes the filler and stops at index 3, the
        // number of bytes read.
        while (end > 0 && spare[end] != 0)
            --end;
        length_ += end;
        if (length_ > 0 && data_[length_ - 1] == '\n') {
            --length_;
            // Looks at the whole line gathered so far, so a CR read in an earlier piece than its
            // LF is removed too.
            if (length_ > 0 && data_[length_ - 1] == '\r')
                --length_;
            data_[length_] = 0;
            return true;
        }
    }
}
