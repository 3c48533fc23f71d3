// Files, folders, gzip and in-memory sources shared by the file, clipboard,
// undo and print tests.
#ifndef KALTO_TESTS_DOCUMENT_IO_FIXTURE_H
#define KALTO_TESTS_DOCUMENT_IO_FIXTURE_H

#include <functional>
#include <string>
#include <vector>

#include "document/kalto_io.h"
#include "document/kalto_klt_file.h"

// A fresh folder under the system's temporary folder, removed with its
// content when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    bool Created() const { return !path_.empty(); }
    std::string Path(const std::string& name) const { return path_ + "/" + name; }
    // The names in the folder, sorted.
    std::vector<std::string> Entries() const;

private:
    std::string path_;
};

// The declaration that both XML formats begin with.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// The bytes of s, NUL bytes included.
std::string Str(const ByteString& s);

// piece n times over.
std::string Repeat(const std::string& piece, int n);

void WriteFileBytes(const std::string& path, const std::string& bytes);
std::string ReadFileBytes(const std::string& path);

std::string Gzip(const std::string& bytes);

// Runs save with the process's file size limited to bytes, so that writes
// fail part way as on a full disk, and returns its result.
bool UnderFileSizeLimit(long bytes, const std::function<bool()>& save);
// Runs attempt in a child process while folder is read-only, as an ordinary
// user (root writes into any folder whatever its mode), and returns what it
// returned; false when the child could not run it.
bool InReadOnlyFolder(const std::string& folder, const std::function<bool()>& attempt);
// The bytes in the zlib format (a zlib header, not a gzip one).
std::string Zlib(const std::string& bytes);

// Reads from a string, counting the reads.
class StringInput final : public KltInput {
public:
    explicit StringInput(const std::string& bytes) : bytes_(bytes), pos_(0) {}
    int Read(void* buffer, int n) override;
    int reads = 0;

private:
    std::string bytes_;
    size_t pos_;
};

// The document file of doc as a string.
std::string WriteToString(KltFile& doc);
// Reads a document file from a string.
bool ReadFromString(KltFile& doc, const std::string& xml);
// The document read back from xml and written again.
std::string Reserialise(const std::string& xml);

// A way of writing the blanks around the "=" of an attribute, as the XML
// parser takes them.
struct AttributeSpacing {
    const char* what;
    const char* before;  // between the name and "="
    const char* after;   // between "=" and the opening quote
};
extern const std::vector<AttributeSpacing> kAttributeSpacings;
// The attributes of a tag, n in all: name with value first, then unknown
// ones, each after a blank and written with the spacing, their values in
// apostrophes and double quotes by turns.
std::string SpacedAttributes(const AttributeSpacing& spacing, const std::string& name, const std::string& value, int n);

// A detached chain (both ends null) from a description of space-separated
// items: S a section, F a field, P a paragraph; anything else a phrase written
// braille=text (or just braille when the text is the same), "~" for an empty
// phrase, with a trailing '!' for a locked one.
DocNode* BuildChain(const std::string& description);
// The description of the chain or list from node on (markers left out).
std::string DescribeChain(DocNode* node);
// The node index steps after node along valid links, or null.
DocNode* NodeAt(DocNode* node, int index);

#endif
