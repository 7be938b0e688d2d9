/*
 * Replaces the running process with a fresh copy of itself, using the argv that SetCommandLine
 * stored earlier.
 */
#include "engine/platform/ProcessRestart.h"

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"

namespace eng {
namespace {
int g_argc = 0;
char** g_argv = nullptr;
ProcessRestart::Handler g_handler;
}  // namespace

void ProcessRestart::SetCommandLine(int argc, char** argv) {
    g_argc = argc;
    g_argv = argv;
}

void ProcessRestart::SetHandler(Handler handler) { g_handler = std::move(handler); }

bool ProcessRestart::Restart() {
    if (g_handler) return g_handler();
    if (g_argc < 1 || !g_argv) {
        Log::Error("restart: the command line is not known");
        return false;
    }
    // execv discards stdio buffers, so unwritten output would be lost without this.
    std::fflush(nullptr);
    // Returns only on failure, so the lines below are the error path.
    execv("/proc/self/exe", g_argv);
    Log::Error(std::string("restart: ") + std::strerror(errno));
    return false;
}

}  // namespace eng
