/*
 * Hands a URL to an external opener program and reports the outcome later. Open checks the URL,
 * prefers a handler if one is set, and otherwise spawns the command with the URL appended. A
 * detached thread then waits for the child and posts the result to the main thread. The command
 * and the handler share one mutex.
 */
#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/task/MainThread.h"

extern char** environ;

namespace eng {
namespace {
std::mutex gOpenerMutex;
std::vector<std::string> gCommand{"xdg-open"};
UrlOpener::Handler gHandler;
}  // namespace

void UrlOpener::SetCommand(std::vector<std::string> command) {
    std::lock_guard lock(gOpenerMutex);
    // An empty command restores the default, so the argument vector has a program name in front of
    // the URL.
    gCommand = command.empty() ? std::vector<std::string>{"xdg-open"} : std::move(command);
}

void UrlOpener::SetHandler(Handler handler) {
    std::lock_guard lock(gOpenerMutex);
    gHandler = std::move(handler);
}

std::vector<std::string> UrlOpener::ArgumentVector(const std::string& url) {
    std::lock_guard lock(gOpenerMutex);
    std::vector<std::string> argv = gCommand;
    argv.push_back(url);
    return argv;
}

bool UrlOpener::IsAcceptable(const std::string& url) {
    // A leading '-' would be read as an option of the opener.
    if (url.empty() || url[0] == '-') return false;
    // Read as unsigned, so UTF-8 bytes from 0x80 up pass; as signed chars they would be negative
    // and count as control characters.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

pid_t UrlOpener::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    // These pointers borrow from argv, which must stay unchanged until the spawn call returns. The
    // list must end in a null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    // The error number is the return value here, not errno.
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        Log::Warning(std::string("UrlOpener: cannot start ") + argv[0] + ": " + std::strerror(rc));
        return -1;
    }
    return pid;
}

bool UrlOpener::Open(const std::string& url, std::function<void(bool opened)> finished) {
    // Refers to `finished` in place, so it must not be used once the thread below has taken that
    // over.
    auto tell = [&finished](bool opened) {
        if (finished) finished(opened);
        return opened;
    };
    if (!IsAcceptable(url)) {
        Log::Warning("UrlOpener: refused a malformed URL");
        return tell(false);
    }
    // Copied out so that the handler runs without the lock and may itself call SetHandler or
    // SetCommand.
    Handler handler;
    {
        std::lock_guard lock(gOpenerMutex);
        handler = gHandler;
    }
    if (handler) return tell(handler(url));
    pid_t pid = Spawn(ArgumentVector(url));
    if (pid < 0) return tell(false);
    // Reap the opener when it ends so it leaves no zombie behind.
    std::thread([pid, finished = std::move(finished)] {
        int status = 0;
        const bool reaped = waitpid(pid, &status, 0) == pid;
        // The exit status has meaning only after a normal exit; a child killed by a signal counts
        // as not opened.
        const bool opened = reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!opened) Log::Warning("UrlOpener: the opener could not open the page");
        if (finished) MainThread::Post([finished, opened] { finished(opened); });
    }).detach();
    // Means only that the opener started; `finished` brings its result.
    return true;
}

}  // namespace eng
