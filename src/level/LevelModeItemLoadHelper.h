#pragma once
#include "engine/task/Task.h"

// Stand-in for the level-item template pools until they are built: InitData completes a frame later.
class LevelModeItemLoadHelper {
public:
    static eng::Task<void> InitData() { co_await eng::NextFrame(); }
};
