#pragma once
#include "duel/ShowGadgetOnline.h"
#include "engine/task/Task.h"

// Shake: at Start the walls and floor of the copy shake and tilt, pushing the pieces, and come back to
// exactly where they were.
class ShowGadget_Shake : public ShowGadgetOnline {
    ENG_COMPONENT(ShowGadget_Shake)
public:
    static constexpr float kShakeSeconds = 1.2f;
    static constexpr float kAmplitude = 0.25f;  // box units
    static constexpr float kTilt = 6;           // degrees

    ShowGadget_Shake() = default;
    ShowGadget_Shake(const ShowGadget_Shake& other) : ShowGadgetOnline(other) {}

    void Run(const std::string& pmid, GadgetUseEnum phase, eng::Vec2 pos) override;
    void Stop() override;
    eng::Task<void>& RunTask() { return task_; }

private:
    static eng::Task<void> Shake(eng::Handle<ShowGadget_Shake> self, int generation);
    void Restore();
    eng::Task<void> task_;
    int generation_ = 0;
    bool saved_ = false;
    eng::Vec3 savedPosition_{};
    eng::Vec3 savedAngles_{};
};
