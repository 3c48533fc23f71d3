// Raw print destinations: printer queues of the print system (CUPS) and plain
// files. An embosser takes the page text unchanged, so a job is only a name
// and a stream of bytes; nothing here knows of windows or of documents.
#ifndef KALTO_DOCUMENT_KALTO_PRINT_QUEUE_H
#define KALTO_DOCUMENT_KALTO_PRINT_QUEUE_H

#include "foundation/kalto_array.h"
#include "foundation/kalto_string.h"

// One destination that takes raw jobs, one job at a time. After any failure
// Error() holds the print system's or the C library's description of it.
class RawPrintSink {
public:
    virtual ~RawPrintSink() {}

    // Opens a job under the given document name. False when the destination
    // refuses it or a job is already open.
    virtual bool StartJob(const char* documentName) = 0;
    // Sends length bytes of the open job and answers how many of them were
    // taken; any count below length is a failure, and the job is then only
    // good for cancelling.
    virtual int Write(const char* bytes, int length) = 0;
    // Closes the open job so that it is printed. A job in which a write
    // failed is cancelled instead where the destination can cancel, and the
    // answer is false.
    virtual bool FinishJob() = 0;

    const ByteString& Error() const { return error_; }
    // The print system's status or the C library's errno of the last failure.
    long ErrorCode() const { return errorCode_; }

protected:
    void SetError(long code, const char* text)
    {
        errorCode_ = code;
        error_.AssignCString(text ? text : "");
    }
    // The C library's description of errno code.
    void SetErrnoError(int code);

private:
    ByteString error_;
    long errorCode_ = 0;
};

// The most copies one print makes, as most print systems allow: a larger
// count is a slip of the keyboard, and a print cannot be stopped once it runs.
const int kMaxPrintCopies = 9999;

// Why the print system gave no answer: its own words or the C library's, and
// whether no connection to the print service could be made at all (the
// reason then says why not).
struct PrintSystemError {
    ByteString reason;
    bool unreachable = false;

    void Clear()
    {
        reason.Clear();
        unreachable = false;
    }
};

struct PrintQueueInfo {
    ByteString name;
    bool isDefault = false;  // the user's default queue, or else the print system's
};

// What the print system offers at one moment.
struct PrintQueueList {
    PtrArray<PrintQueueInfo> queues;  // in the print system's order
    PrintSystemError error;           // why it could not be asked; no reason when it answered
};

// The queues the print system offers, each once, with the default one
// marked. False, with the list's error set, when the print system cannot be
// reached; a print system without queues is no failure.
bool ListPrintQueues(PrintQueueList& list);

// Opens the queue of that name (UTF-8), or the print system's default queue
// when the name is empty. Null, with error set, when there is no such queue
// or the print system cannot be reached; the caller owns the result.
RawPrintSink* OpenPrintQueue(const char* name, PrintSystemError& error);

// A sink that writes each job's bytes to the file at path (UTF-8): the first
// job replaces what was there and later jobs (the further copies of one
// print) are added after it. The path may also name a device, such as an
// embosser's port. The file is opened when a job starts. A failed job leaves
// what was written, since the path may be a device that must not be removed.
RawPrintSink* OpenPrintFile(const char* path);

#endif
