#pragma once
#include "engine/task/Task.h"

// Stand-in for the buff template pools until they are built: InitData completes a frame later.
class BuffLoadHelper {
public:
    static eng::Task<void> InitData() { co_await eng::NextFrame(); }
};
