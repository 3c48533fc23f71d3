#include "document/kalto_print_queue.h"

#include <cups/cups.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "foundation/kalto_text.h"

namespace {

const int kConnectTimeoutMs = 30000;
// How long the second try that finds out why a connection failed may wait:
// a server that refuses answers at once, and a silent one has already had
// the whole connection timeout.
const int kProbeTimeoutMs = 2000;

const char* CupsErrorText()
{
    const char* text = cupsLastErrorString();
    return text && *text ? text : ippErrorString(cupsLastError());
}

// The system's answer to a connection to one address: 0 when it connects,
// otherwise its errno.
int ConnectError(http_addr_t& address)
{
    const int fd = socket(httpAddrFamily(&address), SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return errno;
    int error = 0;
    if (connect(fd, &address.addr, static_cast<socklen_t>(httpAddrLength(&address))) != 0)
        error = errno;
    if (error == EINPROGRESS) {
        pollfd wait = {fd, POLLOUT, 0};
        socklen_t length = sizeof error;
        const int ready = poll(&wait, 1, kProbeTimeoutMs);
        if (ready == 0)
            error = ETIMEDOUT;
        else if (ready < 0 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
            error = errno;
    }
    close(fd);
    return error;
}

// libcups reports every connection it could not make as "Host is down",
// whatever the system answered (a refused connection, a socket that is not
// there); the reason is what a connection of our own to the same server
// meets. 0 when it connects after all.
int ConnectionFailure()
{
    char port[16];
    std::snprintf(port, sizeof port, "%d", ippPort());
    http_addrlist_t* addresses = httpAddrGetList(cupsServer(), AF_UNSPEC, port);
    if (!addresses)
        return EHOSTUNREACH;
    int error = 0;
    for (http_addrlist_t* at = addresses; at; at = at->next) {
        error = ConnectError(at->addr);
        if (error == 0)
            break;
    }
    httpAddrFreeList(addresses);
    return error;
}

// A connection of our own, so that one job's request stream is never
// interleaved with any other request of the process.
http_t* ConnectToServer(PrintSystemError& error)
{
    http_t* http =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs, nullptr);
    if (http)
        return http;
    error.unreachable = true;
    const int failure = cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ? ConnectionFailure() : 0;
    error.reason.AssignCString(failure != 0 ? std::strerror(failure) : CupsErrorText());
    return nullptr;
}

class CupsQueueSink : public RawPrintSink {
public:
    CupsQueueSink(http_t* http, const char* name) : http_(http), name_(name) {}
    ~CupsQueueSink() override
    {
        if (jobId_ != 0)
            CancelJob();
        httpClose(http_);
    }

    bool StartJob(const char* documentName) override
    {
        if (jobId_ != 0) {
            SetErrnoError(EBUSY);
            return false;
        }
        failed_ = false;
        const char* title = documentName ? documentName : "";
        int job = cupsCreateJob(http_, name_.Data(), title, 0, nullptr);
        if (job == 0) {
            FailFromCups();
            return false;
        }
        jobId_ = job;
        if (cupsStartDocument(http_, name_.Data(), jobId_, title, CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
            FailFromCups();
            CancelJob();
            return false;
        }
        return true;
    }

    int Write(const char* bytes, int length) override
    {
        if (jobId_ == 0 || failed_) {
            SetErrnoError(EBADF);
            return 0;
        }
        if (!bytes || length <= 0)
            return 0;
        // The request stream takes a buffer whole or not at all.
        if (cupsWriteRequestData(http_, bytes, static_cast<size_t>(length)) != HTTP_STATUS_CONTINUE) {
            FailFromCups();
            failed_ = true;
            return 0;
        }
        return length;
    }

    bool FinishJob() override
    {
        if (jobId_ == 0) {
            SetErrnoError(EBADF);
            return false;
        }
        if (failed_) {
            CancelJob();
            return false;
        }
        if (cupsFinishDocument(http_, name_.Data()) != IPP_STATUS_OK) {
            FailFromCups();
            CancelJob();
            return false;
        }
        jobId_ = 0;
        return true;
    }

private:
    void FailFromCups() { SetError(cupsLastError(), CupsErrorText()); }
    // Asked over the default connection: after a failed write the job's own
    // connection may be in the middle of a request.
    void CancelJob()
    {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name_.Data(), jobId_, 0);
        jobId_ = 0;
    }

    http_t* http_;
    ByteString name_;
    int jobId_ = 0;
    bool failed_ = false;
};

class FileSink : public RawPrintSink {
public:
    explicit FileSink(const char* path) : path_(Utf8ToFileName(ByteString(path ? path : ""))) {}
    ~FileSink() override
    {
        if (fd_ >= 0)
            close(fd_);
    }

    bool StartJob(const char*) override
    {
        if (fd_ >= 0) {
            SetErrnoError(EBUSY);
            return false;
        }
        failed_ = false;
        // The first job replaces what the file held; the later ones are
        // further copies of the same print and follow it.
        int mode = started_ ? O_APPEND : O_TRUNC;
        fd_ = open(path_.Data(), O_WRONLY | O_CREAT | mode | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            SetErrnoError(errno);
            return false;
        }
        started_ = true;
        return true;
    }

    int Write(const char* bytes, int length) override
    {
        if (fd_ < 0 || failed_) {
            SetErrnoError(EBADF);
            return 0;
        }
        if (!bytes || length <= 0)
            return 0;
        int done = 0;
        while (done < length) {
            ssize_t n = write(fd_, bytes + done, static_cast<size_t>(length - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                SetErrnoError(n < 0 ? errno : ENOSPC);
                failed_ = true;
                break;
            }
            done += static_cast<int>(n);
        }
        return done;
    }

    bool FinishJob() override
    {
        if (fd_ < 0) {
            SetErrnoError(EBADF);
            return false;
        }
        int fd = fd_;
        fd_ = -1;
        if (close(fd) != 0 && !failed_) {
            SetErrnoError(errno);
            return false;
        }
        return !failed_;
    }

private:
    ByteString path_;
    int fd_ = -1;
    bool failed_ = false;
    bool started_ = false;
};

}  // namespace

void RawPrintSink::SetErrnoError(int code)
{
    SetError(code, std::strerror(code));
}

bool ListPrintQueues(PrintQueueList& list)
{
    list.queues.Clear();
    list.error.Clear();
    http_t* http = ConnectToServer(list.error);
    if (!http)
        return false;
    cups_dest_t* dests = nullptr;
    int count = cupsGetDests2(http, &dests);
    // A server without queues answers "not found", which is no failure.
    ipp_status_t status = cupsLastError();
    bool ok = count > 0 || status <= IPP_STATUS_OK_CONFLICTING || status == IPP_STATUS_ERROR_NOT_FOUND;
    if (!ok)
        list.error.reason.AssignCString(CupsErrorText());
    // The user's default (PRINTER, lpoptions) before the server's, as the
    // print system's own commands choose.
    const cups_dest_t* chosen = cupsGetDest(nullptr, nullptr, count, dests);
    for (int i = 0; i < count; ++i) {
        // Instances are saved option sets over the same queue; raw jobs take
        // no options, so each queue is listed once.
        if (dests[i].instance)
            continue;
        PrintQueueInfo* info = new PrintQueueInfo;
        info->name.AssignCString(dests[i].name);
        info->isDefault = chosen && std::strcmp(chosen->name, dests[i].name) == 0;
        list.queues.Add(info);
    }
    cupsFreeDests(count, dests);
    httpClose(http);
    return ok;
}

RawPrintSink* OpenPrintQueue(const char* name, PrintSystemError& error)
{
    http_t* http = ConnectToServer(error);
    if (!http)
        return nullptr;
    cups_dest_t* dest = cupsGetNamedDest(http, name && *name ? name : nullptr, nullptr);
    if (!dest) {
        error.reason.AssignCString(CupsErrorText());
        httpClose(http);
        return nullptr;
    }
    RawPrintSink* sink = new CupsQueueSink(http, dest->name);
    cupsFreeDests(1, dest);
    return sink;
}

RawPrintSink* OpenPrintFile(const char* path)
{
    return new FileSink(path);
}
