/*
 * Starts programs for tests and collects their exit codes and output. SpawnProgram sends a child's
 * output to a file, which ChildProcess polls while the child runs; RunCommand instead reads a
 * shell command through a pipe until it ends. A child must be reaped once, so ChildProcess sets
 * pid_ to -1 as soon as that is done.
 */
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/LoopbackOnly.h"

namespace testsupport {

pid_t SpawnProgram(std::vector<std::string> args, const std::string& out) {
    if (args.empty()) return -1;
    if (std::string problem; !KeepGameOnLoopback(args, problem)) {
        ADD_FAILURE() << problem;
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open: stderr becomes a copy of descriptor 1, which by then is the output
    // file.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    // The pointers lead into args, which must stay unchanged until the spawn call returns.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int WaitProgram(pid_t pid) {
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// SpawnProgram reads out before it is moved from, which holds only while pid_ is declared ahead of
// out_.
ChildProcess::ChildProcess(std::vector<std::string> args, std::string out)
    : pid_(SpawnProgram(std::move(args), out)), out_(std::move(out)) {}

ChildProcess::~ChildProcess() { Kill(); }

void ChildProcess::Kill() {
    // Besides making a second call harmless, this keeps -1 away from kill, where it would signal
    // every process the user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

// Polls every 10 ms, so Wait(25) looks at 0, 10 and 20. Returns the exit code, 128 for a child
// ended by a signal, and -1 on timeout or without a child.
int ChildProcess::Wait(int ms) {
    for (int t = 0; t < ms && pid_ > 0; t += 10) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

void ExpectCheckResult(const CommandRun& run, int status, const char* reported) {
    EXPECT_EQ(run.status, status) << run.output;
    // An empty reported text demands empty output; otherwise it may appear anywhere in it.
    if (*reported)
        EXPECT_NE(run.output.find(reported), std::string::npos) << run.output;
    else
        EXPECT_EQ(run.output, "");
}

std::string ChildProcess::Output() const { return ReadText(out_); }

bool ChildProcess::WaitFor(const std::string& text, int ms) const {
    for (int t = 0; t < ms; t += 20) {
        // The whole file is read again each round, so text written in pieces is still found.
        if (Output().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace testsupport
