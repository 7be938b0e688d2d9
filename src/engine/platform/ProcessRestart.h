#pragma once
#include <functional>

namespace eng {

// Starting the game again from the beginning, with the arguments it was started with: the running process
// is replaced, so nothing it holds in memory is written anywhere.
class ProcessRestart {
public:
    // Called once by main with its own arguments (kept by reference: main's argv outlives the run).
    static void SetCommandLine(int argc, char** argv);
    // Replaces the process; returns false (and logs) when that is impossible.
    static bool Restart();

    // A test double: when set, Restart hands over to it instead of replacing the process.
    using Handler = std::function<bool()>;
    static void SetHandler(Handler handler);
};

}  // namespace eng
