#include "app/kalto_plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include <wx/filename.h>

#include "document/kalto_io.h"
#include "foundation/kalto_charset.h"
#include "foundation/kalto_text.h"

namespace {

// Returns whether any NUL byte was turned into a blank.
bool BlankNulBytes(ByteString& text)
{
    char* bytes = text.Resize(text.Length());
    bool changed = false;
    for (int i = 0; i < text.Length(); ++i) {
        if (bytes[i] == '\0') {
            bytes[i] = ' ';
            changed = true;
        }
    }
    return changed;
}

bool IsWideEncoding(const char* name)
{
    return std::strncmp(name, "UTF", 3) == 0 && std::strcmp(name, "UTF-8") != 0;
}

void RemoveUtf8Mark(ByteString& text)
{
    if (text.Length() >= 3 && std::memcmp(text.Data(), "\xEF\xBB\xBF", 3) == 0)
        text.Erase(0, 3);
}

// Reads until size bytes are in or the file ends; how many, or -1 when the
// file errs.
long long ReadUpTo(int fd, char* buffer, long long size)
{
    long long done = 0;
    while (done < size) {
        ssize_t n = read(fd, buffer + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

// Reads exactly size bytes and then finds the end of the file, so that a file
// that shrinks, grows or errs while it is read is refused, not half taken.
bool ReadExactly(int fd, char* buffer, long long size)
{
    char extra;
    return ReadUpTo(fd, buffer, size) == size && ReadUpTo(fd, &extra, 1) == 0;
}

// Opens a regular file for reading; -1 for anything else. Without
// O_NONBLOCK opening a FIFO would wait for a writer; whatever is not a
// regular file is refused before anything is read.
int OpenRegularFile(const ByteString& fileName, struct stat& st)
{
    int fd = open(fileName.Data(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 || fcntl(fd, F_SETFL, 0) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool ReadRegularFile(const ByteString& fileName, ByteString& bytes)
{
    struct stat st;
    int fd = OpenRegularFile(fileName, st);
    if (fd < 0)
        return false;
    bool ok = st.st_size <= kMaxPlainFileBytes;
    if (ok) {
        char* buffer = bytes.Resize(static_cast<int>(st.st_size));
        ok = ReadExactly(fd, buffer, st.st_size);
    }
    return close(fd) == 0 && ok;
}

// Whether the regular file begins as a document file does.
bool HoldsDocument(const ByteString& fileName)
{
    struct stat st;
    int fd = OpenRegularFile(fileName, st);
    if (fd < 0)
        return false;
    char start[kDocumentSniffBytes];
    const long long got = ReadUpTo(fd, start, kDocumentSniffBytes);
    close(fd);
    return got > 0 && IsDocumentContent(start, static_cast<int>(got));
}

}  // namespace

wxString LowerExtension(const wxString& path)
{
    return wxFileName(path).GetExt().Lower();
}

FileKind FileKindOfExtension(const wxString& extension)
{
    const wxString ext = extension.Lower();
    if (ext == wxS("klt"))
        return FileKind::Document;
    if (ext == wxS("btt"))
        return FileKind::Template;
    if (ext == wxS("brl") || ext == wxS("bfm"))
        return FileKind::BrailleText;
    return FileKind::PrintText;
}

FileKind FileKindOfPath(const wxString& path)
{
    return FileKindOfExtension(LowerExtension(path));
}

bool IsDocumentFile(FileKind kind)
{
    return kind == FileKind::Document || kind == FileKind::Template;
}

FileKind FileKindOfFile(const wxString& path)
{
    const FileKind kind = FileKindOfPath(path);
    if (IsDocumentFile(kind))
        return kind;
    const ByteString fileName = Utf8ToFileName(ByteString(path.utf8_str().data()));
    return HoldsDocument(fileName) ? FileKind::Document : kind;
}

PaneKind PaneForPlainFile(const wxString& extension)
{
    return FileKindOfExtension(extension) == FileKind::BrailleText ? PaneKind::Braille : PaneKind::Text;
}

bool DecodePlainText(ByteString& bytes)
{
    const char* name = detect_encoding(bytes.Data(), bytes.Length());
    const bool wide = IsWideEncoding(name);
    // In UTF-16 and UTF-32 zero bytes are parts of characters. Anywhere else
    // they are stray bytes, taken as blanks; when they kept the guess from
    // weighing the text at all, it is made again over the text without them.
    if (!wide && BlankNulBytes(bytes))
        name = detect_encoding(bytes.Data(), bytes.Length());
    if (std::strcmp(name, "UTF-8") != 0 && !ConvertToUtf8(bytes, name))
        return false;
    // A U+0000 character of a wide file would end the text early wherever it
    // is taken as a C string.
    if (wide)
        BlankNulBytes(bytes);
    // Overlong forms, surrogates and the old five- and six-byte forms go too,
    // not only broken sequences: the panes and the toolkit take only
    // well-formed UTF-8.
    StripIllFormedUtf8(bytes);
    RemoveUtf8Mark(bytes);
    return true;
}

FileOutcome LoadTextFile(const wxString& path, ByteString& text)
{
    text.Clear();
    bool loaded = false;
    try {
        const ByteString fileName = Utf8ToFileName(ByteString(path.utf8_str().data()));
        loaded = ReadRegularFile(fileName, text) && DecodePlainText(text);
    } catch (const std::bad_alloc&) {
        loaded = false;
    }
    if (!loaded)
        text.Clear();
    return loaded ? FileOutcome::Done : FileOutcome::UnableToOpen;
}
