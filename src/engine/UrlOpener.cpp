/*
 * Starts the opener program without waiting for it and keeps the process ids in g_children until a
 * later reaping pass finds them ended.
 */
#include "engine/UrlOpener.h"
#include <spawn.h>
#include <sys/wait.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include "engine/Debug.h"

extern char** environ;

namespace {
std::string g_program = "xdg-open";
std::vector<pid_t> g_children;
}  // namespace

void UrlOpener::SetProgram(std::string program) { g_program = std::move(program); }
const std::string& UrlOpener::Program() { return g_program; }
const std::vector<pid_t>& UrlOpener::PendingChildren() { return g_children; }

bool UrlOpener::Open(const std::string& url) {
    if (url.empty()) return false;
    ReapChildren();
    std::string prog = g_program;
    std::string arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // Looks the program up on the PATH and returns the error number itself, which is why rc and
    // not errno goes to strerror. Success means only that the child was started.
    int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Debug::LogWarning("Cannot open the address: " + prog + " is not available (" + std::strerror(rc) + ")");
        return false;
    }
    g_children.push_back(pid);
    return true;
}

void UrlOpener::ReapChildren() {
    // With WNOHANG a child still running yields 0 and stays listed, as does one whose wait was
    // interrupted.
    std::erase_if(g_children, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // Ended and collected, or no longer ours to collect.
        return r == pid || (r < 0 && errno != EINTR);
    });
}
