// A private print server for tests: cupsd run as a child process with its own
// configuration, spool and socket under a temporary folder, offering raw
// queues ("capture" unless others are named) whose backend copies each job's
// bytes to a file of the queue's own.
#ifndef KALTO_TESTS_DOCUMENT_PRINT_SERVER_H
#define KALTO_TESTS_DOCUMENT_PRINT_SERVER_H

#include <gtest/gtest.h>

#include <string>
#include <sys/types.h>
#include <vector>

class TestPrintServer {
public:
    static const char* QueueName() { return "capture"; }

    // Offers the named queues, the first as the server's default printer;
    // none at all when none are named.
    explicit TestPrintServer(std::vector<std::string> queues = {QueueName()}) : queues_(std::move(queues)) {}
    ~TestPrintServer() { Stop(); }
    TestPrintServer(const TestPrintServer&) = delete;
    TestPrintServer& operator=(const TestPrintServer&) = delete;

    // Starts the daemon and points this process's print client at it. False,
    // with why set, when cupsd cannot run here at all.
    bool Start(std::string& why);
    // Stops the daemon, if it runs, points the client back at the default
    // server and removes the temporary folder.
    void Stop();

    // Waits until the capture backend has written a job of the queue (the
    // first one when none is named) and answers its bytes; false when none
    // arrived in time.
    bool WaitForCapture(std::string& bytes, const std::string& queue = std::string());
    // True when no job reached the queue's backend.
    bool NothingCaptured(const std::string& queue = std::string()) const;

    // The daemon's socket, for a print client in another process
    // (CUPS_SERVER), and the file the queue's capture backend writes.
    const std::string& SocketPath() const { return socket_; }
    std::string CapturePath(const std::string& queue = std::string()) const
    {
        return root_ + "/out/" + (!queue.empty() ? queue : queues_.empty() ? "none" : queues_.front()) + ".bin";
    }

private:
    bool PrepareFolder(std::string& why);
    bool WaitUntilListening(std::string& why);
    std::string LogTail() const;

    std::vector<std::string> queues_;
    std::string root_;
    std::string socket_;
    pid_t pid_ = -1;
};

// An address of the print service where nothing answers, named to this
// process's print client through CUPS_SERVER as a user names a server: a
// host port or a socket that is bound but does not listen, so that every
// connection is refused, or a socket that is not there at all.
class RefusingPrintServer {
public:
    enum Kind { TCP_PORT, LOCAL_SOCKET, NO_SOCKET };

    explicit RefusingPrintServer(Kind kind);
    ~RefusingPrintServer();
    RefusingPrintServer(const RefusingPrintServer&) = delete;
    RefusingPrintServer& operator=(const RefusingPrintServer&) = delete;

    // False when the address could not be made here.
    bool Ready() const { return ready_; }
    // What CUPS_SERVER holds.
    const std::string& Address() const { return address_; }

private:
    std::string folder_;
    std::string address_;
    int fd_ = -1;
    bool ready_ = false;
};

// Runs each test against a fresh server; skips, saying why, only where cupsd
// cannot start at all.
class PrintServerTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { server_.Stop(); }

    // The title of the one job the queue has seen, "(no job)" when it has seen
    // none and "(several jobs)" when more than one.
    std::string OnlyJobTitle();
    // The state of that one job, 0 when there is not exactly one.
    int OnlyJobState();

    TestPrintServer server_;
};

#endif
