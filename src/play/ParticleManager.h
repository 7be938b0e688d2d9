#pragma once
#include "app/SceneSingleton.h"
#include "engine/scene/Node.h"
#include "engine/task/Task.h"

// Stand-in for the pooled effects until they are built: InitData makes the two effect parents and
// completes a frame later.
class ParticleManager : public SceneSingleton<ParticleManager> {
    ENG_COMPONENT(ParticleManager)
public:
    static constexpr const char* kNormalParentName = "ParticleManager_parent_Normal";
    static constexpr const char* kUIParentName = "ParticleManager_parent_UI";

    ParticleManager() = default;
    ParticleManager(const ParticleManager& other) : SceneSingleton(other) {}

    eng::Task<void> InitData() {
        if (!normalParent_) normalParent_ = eng::Handle<eng::Node>(eng::Node::Create(kNormalParentName, GetNode()));
        if (!uiParent_) uiParent_ = eng::Handle<eng::Node>(eng::Node::Create(kUIParentName, GetNode()));
        return NextFrameTask();
    }

protected:
    void OnInit() override {}

private:
    static eng::Task<void> NextFrameTask() { co_await eng::NextFrame(); }

    eng::Handle<eng::Node> normalParent_;
    eng::Handle<eng::Node> uiParent_;
};
