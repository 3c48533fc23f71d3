// A private print server for tests: cupsd run as a child process with its own
// configuration, spool and socket under a temporary folder, offering one raw
// queue "capture" whose backend copies each job's bytes to a file.
#ifndef KALTO_TESTS_DOCUMENT_PRINT_SERVER_H
#define KALTO_TESTS_DOCUMENT_PRINT_SERVER_H

#include <gtest/gtest.h>

#include <string>
#include <sys/types.h>

class TestPrintServer {
public:
    static const char* QueueName() { return "capture"; }

    TestPrintServer() = default;
    ~TestPrintServer() { Stop(); }
    TestPrintServer(const TestPrintServer&) = delete;
    TestPrintServer& operator=(const TestPrintServer&) = delete;

    // Starts the daemon and points this process's print client at it. False,
    // with why set, when cupsd cannot run here at all.
    bool Start(std::string& why);
    // Stops the daemon, if it runs, points the client back at the default
    // server and removes the temporary folder.
    void Stop();

    // Waits until the capture backend has written a job and answers its bytes;
    // false when none arrived in time.
    bool WaitForCapture(std::string& bytes);
    // True when no job reached the backend.
    bool NothingCaptured() const;

    // The daemon's socket, for a print client in another process
    // (CUPS_SERVER), and the file the capture backend writes.
    const std::string& SocketPath() const { return socket_; }
    std::string CapturePath() const { return root_ + "/out/job.bin"; }

private:
    bool PrepareFolder(std::string& why);
    bool WaitUntilListening(std::string& why);
    std::string LogTail() const;

    std::string root_;
    std::string socket_;
    pid_t pid_ = -1;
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
