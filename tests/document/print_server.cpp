/*
 * Runs a private CUPS daemon for tests and lets them read back what was printed. Start builds a
 * throwaway folder tree with the daemon's configuration, spawns the daemon as a child, waits until
 * its socket accepts a connection and then points this process's CUPS client at it. A job passes
 * through the daemon to a small shell backend, which leaves its bytes in a file that the test
 * polls for. Stop works from pid_ and root_, which are set as soon as there is something to undo.
 * A second class instead names the client an address that refuses connections.
 */
#include "print_server.h"

#include <cups/cups.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <spawn.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

const char* const kSystemServerBin = "/usr/lib/cups";
// Upper limits for the daemon to listen, for it to exit after SIGTERM, and for a capture to
// arrive. The loops poll every 20 or 50 milliseconds, so a quick daemon costs far less.
const int kStartSeconds = 20;
const int kStopSeconds = 10;
const int kCaptureSeconds = 30;

// Writes each job's file (argument 6, or standard input) to the path in its
// device URI; the rename makes the capture appear whole.
const char* const kCaptureBackend =
    "#!/bin/sh\n"
    "if [ $# -eq 0 ]; then echo 'direct capture \"Unknown\" \"Capture\"'; exit 0; fi\n"
    "out=\"${DEVICE_URI#capture:}\"\n"
    "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.part\" || exit 1; else cat > \"$out.part\" || exit 1; fi\n"
    "mv \"$out.part\" \"$out\"\n";

// The stream is closed before it is checked, because buffered text may fail to reach the disk only
// at that point. A mode that cannot be set counts as a failure too.
bool WriteFile(const fs::path& path, const std::string& text, fs::perms perms)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
        return false;
    std::error_code ec;
    fs::permissions(path, perms, ec);
    return !ec;
}

std::string FindCupsd()
{
    const char* candidates[] = {"/usr/sbin/cupsd", "/usr/local/sbin/cupsd", "/sbin/cupsd"};
    for (const char* c : candidates)
        if (access(c, X_OK) == 0)
            return c;
    return "";
}

// Makes a real connection instead of looking for the socket file: the file exists from bind on,
// but connect succeeds only once the daemon listens.
bool CanConnect(const std::string& socketPath)
{
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The address was zeroed and one byte is held back, so the path stays null-terminated.
    std::strncpy(addr.sun_path, socketPath.c_str(), sizeof(addr.sun_path) - 1);
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    close(fd);
    return ok;
}

}  // namespace

bool TestPrintServer::PrepareFolder(std::string& why)
{
    // mkdtemp overwrites the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/kalto-cups-XXXXXX";
    if (!mkdtemp(pattern)) {
        why = std::string("no temporary folder: ") + std::strerror(errno);
        return false;
    }
    // Set before the remaining steps, so that Stop removes the folder even when one of them fails.
    root_ = pattern;
    fs::path root(root_);
    socket_ = (root / "cups.sock").string();
    std::error_code ec;
    for (const char* dir : {"conf", "spool", "cache", "state", "log", "tmp", "out", "serverbin/backend"})
        fs::create_directories(root / dir, ec);
    if (ec) {
        why = "cannot create folders: " + ec.message();
        return false;
    }
    // The daemon's own programs (cups-exec, filters) come from the system;
    // only the backend folder is ours.
    if (!fs::is_directory(kSystemServerBin)) {
        why = std::string(kSystemServerBin) + " is missing";
        return false;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(kSystemServerBin, ec)) {
        std::string name = entry.path().filename().string();
        // A real backend folder already exists under serverbin, so that name is skipped and the
        // daemon finds just the capture backend there.
        if (name != "backend")
            fs::create_directory_symlink(entry.path(), root / "serverbin" / name, ec);
    }
    std::string conf = root_ + "/conf/";
    std::ostringstream files;
    // Each place the daemon writes to is moved under root_, so removing that one folder clears
    // spool, logs and state together.
    files << "ServerRoot " << root_ << "/conf\n"
          << "ServerBin " << root_ << "/serverbin\n"
          << "DataDir /usr/share/cups\n"
          << "RequestRoot " << root_ << "/spool\n"
          << "CacheDir " << root_ << "/cache\n"
          << "StateDir " << root_ << "/state\n"
          << "TempDir " << root_ << "/tmp\n"
          << "ErrorLog " << root_ << "/log/error_log\n"
          << "AccessLog " << root_ << "/log/access_log\n"
          << "PageLog " << root_ << "/log/page_log\n"
          << "SystemGroup root\n";
    std::ostringstream daemon;
    // The single Listen line names a socket inside the temporary folder, so no network port is
    // opened. Neither the location nor the policy has an AuthType or Require line, so jobs need no
    // login.
    daemon << "LogLevel debug\n"
           << "Listen " << socket_ << "\n"
           << "Browsing No\n"
           << "WebInterface No\n"
           << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
           << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    std::ostringstream printers;
    for (const std::string& queue : queues_) {
        // The first queue is recognised by its address, not its name, so the loop must keep
        // iterating by reference. Queues "a" and "b" give <DefaultPrinter a> and <Printer b>.
        const char* tag = &queue == &queues_.front() ? "DefaultPrinter" : "Printer";
        // The URI scheme selects the backend program of the same name. The script strips
        // "capture:" from DEVICE_URI and writes to the rest, which is the path WaitForCapture
        // polls.
        printers << "<" << tag << " " << queue << ">\n"
                 << "DeviceURI capture:" << CapturePath(queue) << "\n"
                 << "State Idle\nAccepting Yes\nShared No\n</" << tag << ">\n";
    }
    // A backend that only its owner may run is run as that owner, so a daemon
    // started as root can write the capture into this root-only folder.
    const fs::perms ownerRead = fs::perms::owner_read | fs::perms::owner_write;
    if (!WriteFile(conf + "cups-files.conf", files.str(), ownerRead | fs::perms::group_read | fs::perms::others_read) ||
        !WriteFile(conf + "cupsd.conf", daemon.str(), ownerRead | fs::perms::group_read | fs::perms::others_read) ||
        !WriteFile(conf + "printers.conf", printers.str(), ownerRead) ||
        !WriteFile(root / "serverbin/backend/capture", kCaptureBackend, fs::perms::owner_all)) {
        why = "cannot write the server's configuration";
        return false;
    }
    return true;
}

bool TestPrintServer::Start(std::string& why)
{
    std::string cupsd = FindCupsd();
    if (cupsd.empty()) {
        why = "cupsd is not installed";
        return false;
    }
    if (!PrepareFolder(why))
        return false;
    std::string confFile = root_ + "/conf/cupsd.conf";
    std::string filesFile = root_ + "/conf/cups-files.conf";
    std::string outFile = root_ + "/log/cupsd.out";
    // The -f option keeps cupsd in the foreground, so pid_ is the daemon itself and waitpid and
    // kill act on it. The strings behind these pointers must outlive the spawn call.
    const char* argv[] = {cupsd.c_str(), "-f", "-c", confFile.c_str(), "-s", filesFile.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open of standard output, so that both streams end in cupsd.out, which
    // LogTail reads.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    int rc = posix_spawn(&pid_, cupsd.c_str(), &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number rather than setting errno, hence strerror(rc).
    if (rc != 0) {
        pid_ = -1;
        why = std::string("cannot run cupsd: ") + std::strerror(rc);
        return false;
    }
    if (!WaitUntilListening(why))
        return false;
    // Done last, so a failed Start leaves the client's server setting as it was.
    cupsSetServer(socket_.c_str());
    return true;
}

bool TestPrintServer::WaitUntilListening(std::string& why)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kStartSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // Checked before connecting, so a daemon that rejects its configuration is reported at
        // once instead of after the full wait. This waitpid reaps the child; pid_ is cleared
        // because the system may reuse the number, and Stop would signal a stranger.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            why = "cupsd stopped at start:\n" + LogTail();
            return false;
        }
        if (CanConnect(socket_))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // pid_ stays set here, as the daemon still runs and Stop has to end it.
    why = "cupsd did not listen in time:\n" + LogTail();
    return false;
}

// Joins the last 2000 bytes of each log, so a 5000-byte file gives its bytes from 3000 on. A file
// that cannot be opened adds nothing.
std::string TestPrintServer::LogTail() const
{
    std::string text;
    for (const char* name : {"/log/cupsd.out", "/log/error_log"}) {
        std::ifstream in(root_ + name, std::ios::binary);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t keep = 2000;
        text += all.size() > keep ? all.substr(all.size() - keep) : all;
    }
    return text;
}

// Clears pid_ and root_ as it goes, so a second call does nothing. The destructor relies on this
// when a test has already stopped the server.
void TestPrintServer::Stop()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kStopSeconds);
        int status = 0;
        // Zero means the child still runs. After SIGKILL the wait blocks, so no zombie is left.
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        pid_ = -1;
        cupsSetServer(nullptr);
    }
    // Comes after the daemon has ended, so it no longer writes into the folder being removed.
    if (!root_.empty()) {
        std::error_code ec;
        fs::remove_all(root_, ec);
        root_.clear();
    }
}

// The backend renames its finished file into place, so a file that exists is complete. It is not
// removed after reading: a later call for the same queue returns at once with what is there. On a
// timeout bytes is left unchanged.
bool TestPrintServer::WaitForCapture(std::string& bytes, const std::string& queue)
{
    fs::path path = CapturePath(queue);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kCaptureSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        std::error_code ec;
        if (fs::exists(path, ec)) {
            std::ifstream in(path, std::ios::binary);
            bytes.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Looks once without waiting, so it says something about a job only after that job is known to
// have ended. The .part file counts as well, since it shows a backend that began to write.
bool TestPrintServer::NothingCaptured(const std::string& queue) const
{
    std::error_code ec;
    return !fs::exists(CapturePath(queue), ec) && !fs::exists(CapturePath(queue) + ".part", ec);
}

void PrintServerTest::SetUp()
{
    std::string why;
    // GoogleTest calls TearDown after a skipped SetUp too, so a half-started server is still
    // cleaned up.
    if (!server_.Start(why))
        GTEST_SKIP() << "cupsd cannot start in this environment, so the print server tests do not run: " << why;
}

namespace {

// Every job of the test queue, finished or not.
int GetAllJobs(cups_job_t** jobs)
{
    // The 0 asks for the jobs of all users, not just the current one.
    return cupsGetJobs2(CUPS_HTTP_DEFAULT, jobs, TestPrintServer::QueueName(), 0, CUPS_WHICHJOBS_ALL);
}

}  // namespace

std::string PrintServerTest::OnlyJobTitle()
{
    cups_job_t* jobs = nullptr;
    int count = GetAllJobs(&jobs);
    std::string title = count == 0 ? "(no job)" : count > 1 ? "(several jobs)" : jobs[0].title;
    // The title was copied into a std::string above, since this call frees the text it came from.
    cupsFreeJobs(count, jobs);
    return title;
}

int PrintServerTest::OnlyJobState()
{
    cups_job_t* jobs = nullptr;
    int count = GetAllJobs(&jobs);
    // IPP job states begin at 3, so 0 cannot be mistaken for one.
    int state = count == 1 ? jobs[0].state : 0;
    cupsFreeJobs(count, jobs);
    return state;
}

// An early return leaves ready_ false but keeps folder_ and fd_, which the destructor then
// releases.
RefusingPrintServer::RefusingPrintServer(Kind kind)
{
    char pattern[] = "/tmp/kalto-refusing-XXXXXX";
    if (!mkdtemp(pattern))
        return;
    folder_ = pattern;
    if (kind == NO_SOCKET) {
        address_ = folder_ + "/cups.sock";
    } else if (kind == LOCAL_SOCKET) {
        address_ = folder_ + "/cups.sock";
        sockaddr_un local{};
        local.sun_family = AF_UNIX;
        std::strncpy(local.sun_path, address_.c_str(), sizeof local.sun_path - 1);
        fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Bound without a listen call: the socket file exists, yet a connection to it is refused.
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0)
            return;
    } else {
        sockaddr_in host{};
        host.sin_family = AF_INET;
        host.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof host;
        // The port in host is 0, so bind picks a free one and getsockname reads it back for the
        // address.
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Bound to a port of its own, which no other program then takes.
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&host), sizeof host) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&host), &length) != 0)
            return;
        address_ = "127.0.0.1:" + std::to_string(ntohs(host.sin_port));
    }
    setenv("CUPS_SERVER", address_.c_str(), 1);
    // The client reads CUPS_SERVER again.
    cupsSetServer(nullptr);
    ready_ = true;
}

RefusingPrintServer::~RefusingPrintServer()
{
    unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
    // The descriptor is held open until here, because closing it earlier would give up the
    // reserved port.
    if (fd_ >= 0)
        close(fd_);
    if (!folder_.empty()) {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
}
