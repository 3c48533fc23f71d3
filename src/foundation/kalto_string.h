// ByteString: the program's own 8-bit string for UTF-8 text, braille ASCII,
// file contents and dictionary keys.
#ifndef KALTO_FOUNDATION_KALTO_STRING_H
#define KALTO_FOUNDATION_KALTO_STRING_H

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// A plain value type. Texts of up to 7 bytes live inline; longer ones in a heap
// block. Assigning or copying a text takes exactly the block it needs
// (capacity = length + 1); inserting, appending and lengthening double the
// block when it is full, so building a long text a piece at a time takes time
// in proportion to its length. Positions and lengths are byte counts;
// out-of-range positions and counts are clamped, never errors.
// Allocation failure throws std::bad_alloc rather than silently losing text.
class ByteString {
public:
    static const int kInlineCapacity = 8;

    ByteString() : data_(inline_), length_(0), capacity_(kInlineCapacity), inline_() {}
    ByteString(const ByteString& other);
    ByteString(ByteString&& other) noexcept : ByteString() { TakeFrom(other); }
    ByteString(const char* bytes, int len) : ByteString()
    {
        // Most texts are a character or a syllable: they go inline at once.
        if (bytes && len > 0 && len < kInlineCapacity) {
            std::memcpy(inline_, bytes, static_cast<size_t>(len));
            length_ = len;
        } else {
            AssignBytes(bytes, len);
        }
    }
    ByteString(const char* cstr);  // NOLINT: implicit on purpose, like a C string literal
    ByteString(char fill, int count);
    ~ByteString()
    {
        if (data_ && !IsInline())
            std::free(data_);
    }

    ByteString& operator=(const ByteString& other) { return Assign(other); }
    ByteString& operator=(ByteString&& other) noexcept
    {
        if (this != &other) {
            Release();
            TakeFrom(other);
        }
        return *this;
    }

    const char* Data() const { return data_ ? data_ : ""; }
    int Length() const { return data_ ? length_ : 0; }
    int Capacity() const { return capacity_; }
    // The byte at pos, zero-extended; 0 when pos is out of range.
    int At(int pos) const;
    // Sets the length to n; bytes between the old and the new length are left
    // for the caller to fill. An empty string grows exactly to n, one holding
    // text as insertion does. Returns the writable data.
    char* Resize(int n);

    ByteString& Assign(const ByteString& other);
    ByteString& AssignBytes(const char* bytes, int len);
    ByteString& AssignCString(const char* cstr);
    ByteString& AssignFill(char fill, int count);
    ByteString& VFormat(const char* format, va_list args);
    [[gnu::format(printf, 2, 3)]] ByteString& Format(const char* format, ...);

    ByteString& Insert(int pos, const ByteString& other);
    ByteString& InsertBytes(int pos, const char* bytes, int len);
    ByteString& InsertCString(int pos, const char* cstr);
    ByteString& InsertChar(int pos, char c);
    ByteString& AppendChar(char c) { return InsertChar(Length(), c); }

    ByteString& Erase(int pos, int n);
    ByteString& Keep(int pos, int n);
    ByteString& CutEnds(int front, int back);
    ByteString& Clear();

    ByteString& ReplaceAll(const char* find, const char* replacement);

    bool IsBlank() const;
    bool Equals(const ByteString& other) const;
    bool EqualsCString(const char* cstr) const;
    bool operator==(const ByteString& other) const { return Equals(other); }
    bool operator!=(const ByteString& other) const { return !Equals(other); }

    int CharCount() const;
    ByteString CharMid(int start, int count) const;

    // Reads one line (without its LF or CR LF) from a C stream. NUL bytes are
    // kept as part of the line.
    bool ReadLine(FILE* stream);

private:
    bool IsInline() const { return data_ == inline_; }
    // Frees any block and empties the text.
    void Release()
    {
        if (data_ && !IsInline())
            std::free(data_);
        data_ = inline_;
        capacity_ = kInlineCapacity;
        length_ = 0;
        inline_[0] = 0;
    }
    // Moves other's text here, leaving it empty; this holds no block.
    void TakeFrom(ByteString& other) noexcept
    {
        if (other.data_ && !other.IsInline()) {
            data_ = other.data_;
            length_ = other.length_;
            capacity_ = other.capacity_;
            other.data_ = other.inline_;
            other.capacity_ = kInlineCapacity;
        } else {
            std::memcpy(inline_, other.inline_, sizeof inline_);
            length_ = other.Length();
            inline_[length_] = 0;
            if (!other.data_)
                other.data_ = other.inline_;
        }
        other.length_ = 0;
        other.inline_[0] = 0;
    }
    // Makes room for n text bytes plus the NUL, growing exactly.
    void Reserve(int n);
    // The same for a text that grows: a full block at least doubles.
    void ReserveToGrow(int n);
    void ReserveExact(int capacity);

    char* data_;
    int length_;
    int capacity_;
    char inline_[kInlineCapacity];
};

// Bytes of the character at the start of bytes (length > 0), split as CharCount
// and CharMid split them: by the lead byte alone, one byte when the sequence
// is cut short.
int CharBytes(const char* bytes, int length);

#endif
