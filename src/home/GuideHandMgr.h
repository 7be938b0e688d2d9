#pragma once
#include "app/SceneSingleton.h"
#include "engine/task/Task.h"

// Stand-in for the guide hands until they are built: InitData completes a frame later.
class GuideHandMgr : public SceneSingleton<GuideHandMgr> {
    ENG_COMPONENT(GuideHandMgr)
public:
    GuideHandMgr() = default;
    GuideHandMgr(const GuideHandMgr& other) : SceneSingleton(other) {}

    static eng::Task<void> InitDataTask() { co_await eng::NextFrame(); }
    eng::Task<void> InitData() { return InitDataTask(); }

protected:
    void OnInit() override {}
};
