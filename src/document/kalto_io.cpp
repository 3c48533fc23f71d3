#include "document/kalto_io.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/stream.h>

#include "foundation/kalto_text.h"

namespace {

bool IsXmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The position after the first occurrence of end at or after pos, or -1.
int After(const char* bytes, int length, int pos, const char* end)
{
    for (int i = pos; i < length; ++i) {
        if (int n = MatchPrefix(bytes + i, length - i, end))
            return i + n;
    }
    return -1;
}

bool StartsAt(const char* bytes, int length, int pos, const char* prefix)
{
    return MatchPrefix(bytes + pos, length - pos, prefix) > 0;
}

}  // namespace

bool IsDocumentContent(const char* bytes, int length)
{
    if (!bytes || length <= 0)
        return false;
    if (StartsAt(bytes, length, 0, "\x1F\x8B"))
        return true;
    int pos = MatchPrefix(bytes, length, "\xEF\xBB\xBF");
    while (pos >= 0 && pos < length) {
        if (IsXmlBlank(bytes[pos]))
            ++pos;
        else if (StartsAt(bytes, length, pos, "<?"))
            pos = After(bytes, length, pos + 2, "?>");
        else if (StartsAt(bytes, length, pos, "<!--"))
            pos = After(bytes, length, pos + 4, "-->");
        else
            break;
    }
    if (pos < 0 || !StartsAt(bytes, length, pos, "<klt"))
        return false;
    pos += 4;
    return pos < length && (IsXmlBlank(bytes[pos]) || bytes[pos] == '>' || bytes[pos] == '/');
}

int FileInput::Read(void* buffer, int n)
{
    if (!stream_ || !buffer || n < 0)
        return -1;
    size_t count = std::fread(buffer, 1, static_cast<size_t>(n), stream_);
    // A short read is the end only when the stream says so; a read error part
    // way must not pass for the end of a shorter file.
    if (count < static_cast<size_t>(n) && std::ferror(stream_))
        return -1;
    if (count == 0 && n > 0 && !std::feof(stream_))
        return -1;
    return static_cast<int>(count);
}

int StreamInput::Read(void* buffer, int n)
{
    if (!buffer || n < 0)
        return -1;
    stream_.Read(buffer, static_cast<size_t>(n));
    size_t count = stream_.LastRead();
    if (count == 0 && n > 0 && !stream_.Eof())
        return -1;
    // A damaged compressed stream (a bad checksum, a cut file) reports its
    // error only after delivering what it could: that must not pass for the
    // end of a whole file.
    if (count < static_cast<size_t>(n) && stream_.GetLastError() == wxSTREAM_READ_ERROR)
        return -1;
    delivered_ += static_cast<long long>(count);
    if (delivered_ > limit_)
        return -1;
    return static_cast<int>(count);
}

bool FileOutput::Write(const void* data, int n)
{
    if (n <= 0)
        return n == 0;
    return stream_ && std::fwrite(data, static_cast<size_t>(n), 1, stream_) == 1;
}

bool ZlibOutput::Write(const void* data, int n)
{
    if (n <= 0)
        return n == 0;
    stream_.Write(data, static_cast<size_t>(n));
    return stream_.LastWrite() == static_cast<size_t>(n) && stream_.IsOk();
}

bool StringOutput::Write(const void* data, int n)
{
    if (n <= 0)
        return n == 0;
    target_.InsertBytes(target_.Length(), static_cast<const char*>(data), n);
    return true;
}

FileReplacement::FileReplacement(const char* target) : target_(target ? target : ""), created_(false)
{
    // Saving through a symbolic link replaces the file it points at, not the link.
    char* resolved = target ? realpath(target, nullptr) : nullptr;
    if (resolved) {
        target_.AssignCString(resolved);
        std::free(resolved);
    }
}

FileReplacement::~FileReplacement()
{
    Discard();
}

bool FileReplacement::Create()
{
    Discard();
    if (target_.Length() == 0)
        return false;
    // Only a regular file is replaced: renaming over a device or a folder
    // would destroy it rather than write to it.
    struct stat st;
    if (stat(target_.Data(), &st) == 0 && !S_ISREG(st.st_mode))
        return false;
    ByteString pattern = target_;
    pattern.InsertCString(pattern.Length(), ".tmpXXXXXX");
    char* name = pattern.Resize(pattern.Length());
    int fd = mkstemp(name);
    if (fd < 0)
        return false;
    close(fd);
    temp_ = pattern;
    created_ = true;
    return true;
}

void FileReplacement::Discard()
{
    if (created_)
        unlink(temp_.Data());
    created_ = false;
    temp_.Clear();
}

namespace {

// The permission bits the replaced file had, or those a file created now gets.
mode_t TargetMode(const char* target)
{
    struct stat st;
    if (stat(target, &st) == 0)
        return st.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool SyncFile(const char* path)
{
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = fsync(fd) == 0;
    return close(fd) == 0 && ok;
}

}  // namespace

bool FileReplacement::Commit()
{
    if (!created_)
        return false;
    if (!SyncFile(temp_.Data()) || chmod(temp_.Data(), TargetMode(target_.Data())) != 0 ||
        rename(temp_.Data(), target_.Data()) != 0) {
        Discard();
        return false;
    }
    created_ = false;
    temp_.Clear();
    return true;
}
