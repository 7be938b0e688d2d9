/*
 * Spawns the game as a child process and trades text lines with it over two named pipes. Start
 * makes the pipes, spawns the child and connects both ends; after that each Run sends one command
 * and reads lines until an observation comes. Bytes past the line being read stay in buffer_ for
 * the next ReadLine. pid_ is positive only while there is a child not yet waited for: Alive and
 * Quit set it to -1 once they collect it, and the destructor kills and collects whatever is left.
 */
#include "GameSession.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

int Elapsed(Clock::time_point since) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

}  // namespace

bool GameSession::Start(const std::string& game, const std::vector<std::string>& args, const std::string& folder,
                        std::string& error) {
    const std::string observePath = folder + "/observe.pipe";
    controlPath_ = folder + "/control.pipe";
    log_ = folder + "/game.log";
    // mkfifo fails on a path that already exists, so each session needs a folder without pipes
    // from an earlier one.
    if (mkfifo(observePath.c_str(), 0600) != 0 || mkfifo(controlPath_.c_str(), 0600) != 0) {
        error = "cannot make the pipes in " + folder + ": " + std::strerror(errno);
        return false;
    }
    // Our reading end opens at once, so the game's first open never waits on us.
    observe_ = open(observePath.c_str(), O_RDONLY | O_NONBLOCK);
    if (observe_ < 0) {
        error = "cannot open " + observePath + ": " + std::strerror(errno);
        return false;
    }
    std::vector<std::string> argv{game, "--headless", "--control", controlPath_, "--observe", observePath};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    // These pointers lead into argv's strings, so argv must not change from here until the spawn.
    // The null after the last one ends the list.
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to the log first and errors are then joined to it; in the other order errors
    // would keep the parent's stream.
    posix_spawn_file_actions_addopen(&actions, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int spawned = posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        pid_ = -1;
        // posix_spawn returns the error number, so the message is built from its result and not
        // from errno.
        error = "cannot start " + game + ": " + std::strerror(spawned);
        return false;
    }
    // The game opens the control pipe once its scene is built; until then a writer cannot open.
    const auto since = Clock::now();
    while (control_ < 0) {
        control_ = open(controlPath_.c_str(), O_WRONLY | O_NONBLOCK);
        if (control_ >= 0) break;
        // ENXIO is what a non-blocking open for writing gives while nobody has the pipe open for
        // reading. It is tested first because Alive makes a system call that may change errno. Any
        // other error, a dead child or two minutes of waiting ends the attempt.
        if (errno != ENXIO || !Alive() || Elapsed(since) > 120000) {
            error = "the game never opened its control pipe (see " + log_ + ")";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Writes may wait for the game to read; lines are short, so this never fills the pipe.
    fcntl(control_, F_SETFL, fcntl(control_, F_GETFL) & ~O_NONBLOCK);
    return true;
}

GameSession::~GameSession() {
    if (control_ >= 0) close(control_);
    if (observe_ >= 0) close(observe_);
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool GameSession::Alive() {
    if (pid_ <= 0) return false;
    int status = 0;
    // A child that has ended is collected here, and forgetting its pid keeps the destructor from
    // signalling a number the system may have reused.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
    }
    return true;
}

bool GameSession::Send(const std::string& command) {
    if (control_ < 0) return false;
    const std::string line = command + "\n";
    std::size_t done = 0;
    while (done < line.size()) {
        // A write may take only part of the line, so the loop goes on from the first byte not yet
        // sent.
        const ssize_t n = write(control_, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool GameSession::ReadLine(std::string& line, int patienceMs) {
    const auto since = Clock::now();
    while (true) {
        // Lines already buffered are served before the pipe is polled, since one read may bring
        // several.
        if (const std::size_t end = buffer_.find('\n'); end != std::string::npos) {
            line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return true;
        }
        pollfd p{observe_, POLLIN, 0};
        // Short waits of 200 ms let the checks below notice a dead child or spent patience while
        // the pipe is silent.
        const int ready = poll(&p, 1, 200);
        if (ready > 0) {
            char chunk[65536];
            const ssize_t n = read(observe_, chunk, sizeof chunk);
            if (n > 0) {
                buffer_.append(chunk, static_cast<std::size_t>(n));
                continue;
            }
            if (n == 0 && !Alive()) return false;  // the writer is gone for good
            if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
        }
        if (!Alive() || Elapsed(since) > patienceMs) return false;
    }
}

nlohmann::json GameSession::Run(int frames, int patienceMs) {
    if (!Send("run " + std::to_string(frames))) return nullptr;
    std::string line;
    while (ReadLine(line, patienceMs)) {
        // With exceptions off, a line that is not JSON comes back discarded and is skipped.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) continue;
        // A refusal is kept for LastRefusal and reading goes on, because the observation for this
        // run is a separate line.
        if (j.contains("refused")) {
            refusal_ = j.value("refused", "") + ": " + j.value("why", "");
            continue;
        }
        return j;
    }
    return nullptr;
}

int GameSession::Quit() {
    Send("quit");
    Send("run 1");
    if (control_ >= 0) {
        close(control_);
        control_ = -1;
    }
    // Waits up to 3000 times 10 ms, about 30 seconds. A child ended by a signal, or one Alive has
    // already collected, gives -1. On a timeout pid_ stays set, so the destructor kills the child.
    for (int i = 0; i < 3000 && pid_ > 0; ++i) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}
