/*
 * Gives the document tests scratch folders, whole-file reads and writes, compressed input, and
 * documents and node chains in string form. KltFile documents go through StringOutput and
 * StringInput, so a round trip needs no disk. BuildChain and DescribeChain share one short
 * notation, which lets a test state a chain and compare the result as text. Two wrappers run a
 * caller's save under a read-only folder or a file size limit and put the folder mode or the limit
 * back afterwards.
 */
#include "io_fixture.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sstream>
#include <unistd.h>

#include <wx/mstream.h>
#include <wx/zstream.h>

TempFolder::TempFolder()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kalto_test_XXXXXX";
    // mkdtemp overwrites the X's in place, so it needs a writable, zero-terminated buffer. path_
    // is set only on success, and the destructor does nothing while it is empty.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()))
        path_ = name.data();
}

TempFolder::~TempFolder()
{
    if (path_.empty())
        return;
    // rmdir takes only an empty folder, so the entries go first. Entries() has closed the
    // directory by then, so nothing is unlinked while it is being read.
    for (const std::string& entry : Entries())
        unlink(Path(entry).c_str());
    rmdir(path_.c_str());
}

std::vector<std::string> TempFolder::Entries() const
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(path_.c_str())) {
        while (dirent* e = readdir(dir)) {
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.push_back(e->d_name);
        }
        closedir(dir);
    }
    // readdir promises no order; sorting lets tests compare the list directly.
    std::sort(names.begin(), names.end());
    return names;
}

std::string Str(const ByteString& s)
{
    // The explicit length keeps zero bytes, at which a plain C string conversion would stop.
    return std::string(s.Data(), static_cast<size_t>(s.Length()));
}

std::string Repeat(const std::string& piece, int n)
{
    std::string out;
    out.reserve(piece.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out += piece;
    return out;
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::string ReadFileBytes(const std::string& path)
{
    std::string bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    std::fclose(f);
    return bytes;
}

namespace {

std::string Compress(const std::string& bytes, int format)
{
    wxMemoryOutputStream mem;
    {
        wxZlibOutputStream zip(mem, 9, format);
        zip.Write(bytes.data(), bytes.size());
        // The compressor holds data back until it is closed, so mem is complete only after this.
        zip.Close();
    }
    std::string out(mem.GetLength(), '\0');
    mem.CopyTo(&out[0], out.size());
    return out;
}

}  // namespace

std::string Gzip(const std::string& bytes)
{
    return Compress(bytes, wxZLIB_GZIP);
}

bool InReadOnlyFolder(const std::string& folder, const std::function<bool()>& attempt)
{
    if (chmod(folder.c_str(), 0555) != 0)
        return false;
    // The attempt runs in a child because dropping root cannot be undone. Whatever it changes in
    // memory is lost to the caller; only its success comes back, as exit status 0.
    pid_t child = fork();
    if (child == 0) {
        const uid_t nobody = 65534;
        // Root ignores folder permissions, so the child gives it up. The group goes first, since
        // after setuid the process may no longer change it.
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0))
            _exit(2);
        // _exit skips the exit handlers and stdio buffers inherited from the parent, which would
        // otherwise run or be flushed twice.
        _exit(attempt() ? 0 : 1);
    }
    int status = -1;
    bool waited = child > 0 && waitpid(child, &status, 0) == child;
    chmod(folder.c_str(), 0700);
    return waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Zlib(const std::string& bytes)
{
    return Compress(bytes, wxZLIB_ZLIB);
}

int StringInput::Read(void* buffer, int n)
{
    ++reads;
    // Clamped to what is left, so at the end of the string it returns 0.
    size_t count = std::min(static_cast<size_t>(n), bytes_.size() - pos_);
    std::memcpy(buffer, bytes_.data() + pos_, count);
    pos_ += count;
    return static_cast<int>(count);
}

std::string WriteToString(KltFile& doc)
{
    ByteString s;
    StringOutput out(s);
    doc.WriteXml(out);
    return Str(s);
}

bool ReadFromString(KltFile& doc, const std::string& xml)
{
    StringInput in(xml);
    return doc.ReadXml(in);
}

std::string Reserialise(const std::string& xml)
{
    KltFile doc;
    ReadFromString(doc, xml);
    return WriteToString(doc);
}

// Items are separated by white space: S, F and P are structure nodes, anything else a phrase.
// "ab=cd!" is locked with braille "ab" and text "cd", "ab" puts the same string in both, and "~"
// is an empty phrase. An empty description gives null.
DocNode* BuildChain(const std::string& description)
{
    std::istringstream items(description);
    std::string item;
    DocNode* first = nullptr;
    DocNode* last = nullptr;
    while (items >> item) {
        DocNode* node;
        if (item == "S") {
            node = DocNode::InitSection(new SectionInfo);
        } else if (item == "F") {
            node = DocNode::InitColumn(new ColumnInfo);
        } else if (item == "P") {
            node = DocNode::InitParagraph(new ParagraphInfo);
        } else {
            Phrase* phrase = new Phrase;
            // The lock mark comes off before the other tests, so "~!" is a locked empty phrase.
            if (item.back() == '!') {
                phrase->locked = 1;
                item.pop_back();
            }
            if (item != "~") {
                size_t eq = item.find('=');
                phrase->braille.AssignCString(item.substr(0, eq).c_str());
                phrase->text.AssignCString(eq == std::string::npos ? item.c_str() : item.substr(eq + 1).c_str());
            }
            node = DocNode::InitPhrase(phrase);
        }
        last = AppendToChain(first, last, node);
    }
    return first;
}

std::string DescribeChain(DocNode* node)
{
    std::string out;
    for (DocNode* n = node; n; n = n->Next()) {
        std::string item;
        if (n->AsSection())
            item = "S";
        else if (n->AsColumn())
            item = "F";
        else if (n->AsParagraph())
            item = "P";
        else if (const Phrase* p = n->AsPhrase()) {
            std::string b = p->braille.Data();
            std::string t = p->text.Data();
            // Mirrors BuildChain: equal braille and text collapse to one word, so "ab=ab" is
            // described as "ab".
            item = b.empty() && t.empty() ? "~" : (b == t ? b : b + "=" + t);
            if (p->locked)
                item += "!";
        } else {
            continue;
        }
        out += (out.empty() ? "" : " ") + item;
    }
    return out;
}

// Index 0 is the node itself; an index past the end gives null.
DocNode* NodeAt(DocNode* node, int index)
{
    DocNode* n = node;
    while (n && index-- > 0)
        n = n->Next();
    return n;
}

bool UnderFileSizeLimit(long bytes, const std::function<bool()>& save)
{
    // Without this, the signal for crossing the limit would kill the process; ignored, the write
    // fails with an error that the save can report. It stays ignored afterwards.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit old;
    if (getrlimit(RLIMIT_FSIZE, &old) != 0)
        return save();
    struct rlimit small = old;
    // Only the soft limit drops, because an unprivileged process could not raise a lowered hard
    // limit again.
    small.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &small);
    bool result = save();
    setrlimit(RLIMIT_FSIZE, &old);
    return result;
}

const std::vector<AttributeSpacing> kAttributeSpacings = {
    {"a blank after", "", " "},
    {"a blank before", " ", ""},
    {"blanks around", " ", " "},
    {"tabs around", "\t", "\t"},
    {"line feeds around", "\n", "\n"},
    {"carriage returns and line feeds around", "\r\n", "\r\n"},
    {"a carriage return after", "", "\r"},
    {"every blank around", " \t\r\n", "\n\r\t "},
};

// Only the first attribute carries the name and value; the rest are x with value 1, and the quotes
// alternate. With a blank before, name a, value v and n = 2 the result is " a ='v' x =\"1\"". The
// value is not escaped, so it must not contain an apostrophe.
std::string SpacedAttributes(const AttributeSpacing& spacing, const std::string& name, const std::string& value, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) {
        const char quote = i % 2 == 0 ? '\'' : '"';
        out += ' ';
        out += i == 0 ? name : "x";
        out += spacing.before;
        out += '=';
        out += spacing.after;
        out += quote;
        out += i == 0 ? value : "1";
        out += quote;
    }
    return out;
}
