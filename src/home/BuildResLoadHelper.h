#pragma once
#include "engine/task/Task.h"

// Stand-in for the building resources until they are built: the backdrop is ready a frame later.
class BuildResLoadHelper {
public:
    static eng::Task<void> RefreshBuildingBG() { co_await eng::NextFrame(); }
};
