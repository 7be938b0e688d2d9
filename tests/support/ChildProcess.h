#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace testsupport {

// Starts `args` (the program first) with stdout and stderr into `out`: the process id, -1 when it did not start.
// The game's executable is kept on this machine (KeepGameOnLoopback); a test that names another host fails.
pid_t SpawnProgram(std::vector<std::string> args, const std::string& out);
// The exit code of a spawned program, waiting for its end; -1 when it did not start or exit normally.
int WaitProgram(pid_t pid);
// Runs `args` to its end, output into `out`: its exit code as WaitProgram gives it.
inline int RunProgram(std::vector<std::string> args, const std::string& out) {
    return WaitProgram(SpawnProgram(std::move(args), out));
}

// The whole text of a file (a program's output, a log); empty when it cannot be read.
std::string ReadText(const std::filesystem::path& path);

// What a shell command gave: its exit code (-1 when it did not exit normally) and all it wrote, stderr included.
struct CommandRun {
    int status = -1;
    std::string output;
};
CommandRun RunCommand(const std::string& command);
// A check script's run ended with `status` and its output holds `reported` (empty: it reported nothing).
void ExpectCheckResult(const CommandRun& run, int status, const char* reported);

// A program started by a test, its stdout and stderr going to a file; killed when the object goes.
class ChildProcess {
public:
    ChildProcess(std::vector<std::string> args, std::string out);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void Kill();
    // The exit code, waiting at most `ms`; -1 when still running, 128 when it died of a signal.
    int Wait(int ms);
    std::string Output() const;
    bool WaitFor(const std::string& text, int ms) const;
    bool Running() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
    std::string out_;
};

}  // namespace testsupport
