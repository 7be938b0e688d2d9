#pragma once
#include <string>
#include <vector>

#include <sys/types.h>

namespace testsupport {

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
