#pragma once
// Programs a benchmark starts and watches: the game's executable, the floors' SDL program, an X server.
// Each child gets its own arguments, its output on a pipe and a deadline; none outlives the benchmark.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

class BenchProcess {
public:
    using Clock = std::chrono::steady_clock;

    // Starts `argv` with its stdout on a pipe (stderr dropped); `env` entries ("NAME=value") are added.
    static std::optional<BenchProcess> Start(const std::vector<std::string>& argv,
                                             const std::vector<std::string>& env = {}) {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::vector<std::string> envStore(env);
        for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : envStore) envp.push_back(e.data());
        envp.push_back(nullptr);
        BenchProcess p;
        p.started_ = Clock::now();
        int rc = posix_spawn(&p.pid_, args[0], &actions, nullptr, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (rc != 0) {
            close(out[0]);
            return std::nullopt;
        }
        p.out_ = out[0];
        return p;
    }

    BenchProcess(BenchProcess&& o) noexcept { *this = std::move(o); }
    BenchProcess& operator=(BenchProcess&& o) noexcept {
        std::swap(pid_, o.pid_);
        std::swap(out_, o.out_);
        std::swap(buffer_, o.buffer_);
        started_ = o.started_;
        return *this;
    }
    ~BenchProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }

    pid_t Pid() const { return pid_; }
    Clock::time_point Started() const { return started_; }

    // Seconds from the start until a line of stdout holding `marker` came, or none by the deadline.
    std::optional<double> WaitForLine(const std::string& marker, double timeoutSeconds) {
        const auto deadline =
            started_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
        for (;;) {
            std::size_t nl;
            while ((nl = buffer_.find('\n')) != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                if (line.find(marker) != std::string::npos)
                    return std::chrono::duration<double>(Clock::now() - started_).count();
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return std::nullopt;
            pollfd pfd{out_, POLLIN, 0};
            if (poll(&pfd, 1, static_cast<int>(left)) <= 0) continue;
            char chunk[4096];
            ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // The exit status once the child ends, or none by the deadline (the child is then killed).
    std::optional<int> Wait(double timeoutSeconds) {
        const auto deadline =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
        while (Clock::now() < deadline) {
            char chunk[4096];
            pollfd pfd{out_, POLLIN, 0};
            if (poll(&pfd, 1, 20) > 0 && read(out_, chunk, sizeof chunk) <= 0) {
                // Output closed; the child ends now.
            }
            int status = 0;
            pid_t r = waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
        }
        return std::nullopt;
    }

    // CPU seconds (all threads, user and system) the child has used so far.
    double CpuSeconds() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::size_t close = text.rfind(')');
        if (close == std::string::npos) return 0;
        std::istringstream fields(text.substr(close + 2));
        std::string f;
        double ticks = 0;
        for (int i = 3; i <= 15 && fields >> f; ++i)
            if (i == 14 || i == 15) ticks += std::strtod(f.c_str(), nullptr);
        return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

private:
    BenchProcess() = default;
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
    Clock::time_point started_;
};

// The game's country lookup, at a closed port on loopback: it is asked as a player's start asks it, and no
// bench reaches beyond this machine.
inline constexpr const char* kCountryLookupArg = "--country-lookup-host";
inline constexpr const char* kLoopbackCountryLookup = "http://127.0.0.1:1";

// An X server of its own for windowed runs when the benchmark has no display: Xvfb on a free display number,
// local connections only. Ends with the object.
class BenchDisplay {
public:
    BenchDisplay() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            display_ = d;
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // -noreset: the server would otherwise start over whenever its last client leaves, and a window opened
        // during that refuses to connect.
        std::vector<std::string> argv = {"Xvfb",         "-displayfd", fd,    "-screen", "0",
                                         "1280x1024x24", "-nolisten",  "tcp", "-noreset"};
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            pid_ = -1;
            close(fds[0]);
            return;
        }
        // Xvfb writes the number and its newline apart, and gives up serving when the newline finds the pipe
        // closed: read up to it.
        std::string number;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (number.find('\n') == std::string::npos) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
            pollfd pfd{fds[0], POLLIN, 0};
            char chunk[32];
            if (left.count() <= 0 || poll(&pfd, 1, static_cast<int>(left.count())) <= 0) break;
            const ssize_t n = read(fds[0], chunk, sizeof chunk);
            if (n <= 0) break;
            number.append(chunk, static_cast<size_t>(n));
        }
        close(fds[0]);
        if (number.find('\n') != std::string::npos)
            display_ = std::to_string(std::atoi(number.c_str())).insert(0, 1, ':');
    }
    ~BenchDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    BenchDisplay(const BenchDisplay&) = delete;
    BenchDisplay& operator=(const BenchDisplay&) = delete;

    // Empty when there is no display to be had.
    const std::string& Name() const { return display_; }
    std::string Env() const { return "DISPLAY=" + display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// A fresh data folder per run, removed with the object.
class BenchDataDir {
public:
    BenchDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "plumora-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchDataDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    BenchDataDir(const BenchDataDir&) = delete;
    BenchDataDir& operator=(const BenchDataDir&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
