// Byte sources and sinks for the document file reader and the XML writers, so
// that one reader serves plain files, compressed files and retries, and one
// writer serves plain files, gzip files and the clipboard. The adapters own
// nothing: whoever opens the file or stream makes one for a single read or
// write, usually on the stack, and closes the file or stream itself.
#ifndef KALTO_DOCUMENT_KALTO_IO_H
#define KALTO_DOCUMENT_KALTO_IO_H

#include <cstdio>

#include "foundation/kalto_string.h"

class wxInputStream;
class wxOutputStream;

// The most bytes a document or clipboard text may expand to. A 1,000-page
// document is a few megabytes; past this a file is taken as damaged or
// hostile (a gzip bomb), not read on until memory runs out. The nodes read
// take up to about twenty times the bytes of their elements, so this keeps
// the worst case near a gigabyte.
const long long kMaxDocumentBytes = 64LL * 1024 * 1024;

// How many bytes at the start of a file IsDocumentContent wants to see.
const int kDocumentSniffBytes = 4096;

// Whether bytes, the start of a file, begin a document file: gzip data (the
// form every save writes), or XML whose first element is "klt", after an
// optional byte-order mark, blanks, the declaration, processing instructions
// and comments. A file is known by this, not by its name: a document saved
// under any name opens as a document.
bool IsDocumentContent(const char* bytes, int length);

class KltInput {
public:
    // Places up to n bytes in buffer and returns how many (0 at the end of the
    // source), or -1 on error. Fewer than n without an error means the source
    // is ending.
    virtual int Read(void* buffer, int n) = 0;

protected:
    ~KltInput() = default;
};

// A C stream opened for reading ("rb").
class FileInput final : public KltInput {
public:
    explicit FileInput(FILE* stream) : stream_(stream) {}
    int Read(void* buffer, int n) override;

private:
    FILE* stream_;
};

// A toolkit input stream: the decompressing zlib stream or a plain file
// stream. Delivering more than limit bytes in all is an error, so a small
// compressed file cannot expand without bound, and so is a short read that
// ends in a stream error (a bad checksum or a cut compressed file).
class StreamInput final : public KltInput {
public:
    explicit StreamInput(wxInputStream& stream, long long limit = kMaxDocumentBytes)
        : stream_(stream), limit_(limit), delivered_(0)
    {
    }
    int Read(void* buffer, int n) override;

private:
    wxInputStream& stream_;
    long long limit_;
    long long delivered_;
};

class KltOutput {
public:
    // Writes n bytes; false when the sink did not take all of them.
    virtual bool Write(const void* data, int n) = 0;

protected:
    ~KltOutput() = default;
};

// A C stream opened for writing ("wb").
class FileOutput final : public KltOutput {
public:
    explicit FileOutput(FILE* stream) : stream_(stream) {}
    bool Write(const void* data, int n) override;

private:
    FILE* stream_;
};

// A toolkit output stream, in practice a gzip zlib stream over a file stream.
class ZlibOutput final : public KltOutput {
public:
    explicit ZlibOutput(wxOutputStream& stream) : stream_(stream) {}
    bool Write(const void* data, int n) override;

private:
    wxOutputStream& stream_;
};

// Appends to a string.
class StringOutput final : public KltOutput {
public:
    explicit StringOutput(ByteString& target) : target_(target) {}
    bool Write(const void* data, int n) override;

private:
    ByteString& target_;
};

// Saving through a temporary file beside the target: the content is written
// to TempPath() by any means (a C stream, a toolkit stream), and Commit moves
// it over the target only when everything was written. Until then, and after
// any failure, the previous file is untouched; an uncommitted temporary file
// is removed when the object goes.
class FileReplacement {
public:
    explicit FileReplacement(const char* target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Creates the empty temporary file in the target's folder; false when it
    // cannot be created there or the target exists but is not a regular file.
    bool Create();
    const ByteString& TempPath() const { return temp_; }
    // The writer closed the temporary file after checking every write and the
    // close. Flushes it to the disk, gives it the target's permission bits (or
    // those a newly created file gets) and renames it over the target; false,
    // with the temporary file removed and the target untouched, on any failure.
    bool Commit();

private:
    void Discard();

    ByteString target_;
    ByteString temp_;
    bool created_;
};

#endif
