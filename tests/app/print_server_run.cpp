// Runs a command beside a private print server, for tests of the staged
// program: the server's socket in CUPS_SERVER, its one queue the default
// printer (PRINTER), and the file its capture backend writes named in
// KALTO_PRINT_CAPTURE. Exits with the command's status, or 77 (skipped)
// when cupsd cannot run here.
// Usage: print_server_run COMMAND [ARGUMENTS...]
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "print_server.h"

extern char** environ;

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s COMMAND [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    TestPrintServer server;
    std::string why;
    if (!server.Start(why)) {
        std::fprintf(stderr, "print_server_run: no print server: %s\n", why.c_str());
        return 77;
    }
    setenv("CUPS_SERVER", server.SocketPath().c_str(), 1);
    setenv("PRINTER", TestPrintServer::QueueName(), 1);
    setenv("KALTO_PRINT_CAPTURE", server.CapturePath().c_str(), 1);
    pid_t child = -1;
    if (posix_spawnp(&child, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::perror(argv[1]);
        return 2;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return 2;
    server.Stop();
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
