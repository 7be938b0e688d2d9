#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "app/GObjPool_WithPopList.h"
#include "engine/core/Handle.h"
#include "engine/task/Task.h"
#include "play/GadgetBase.h"

namespace cfg {
class LB_GadgetSettingConfig;
}
class GadgetSR_LIne;
class GadgetSR_Ball;
class GadgetSR_MagicStick;
class Plumora;

// Clears every piece of the picked piece's level: the stick swings at the pick, the ball spins up, and one
// line after another (100 ms apart, lowest target first) shoots to each target, starting its hit
// animation, which ends with the piece leaving the box. Reports `Used` once, when the show is over.
// A target that went back to its pool before its line reaches it (a merge, a new game) is left alone.
class Gadget_SuperRemove : public GadgetBase {
    ENG_COMPONENT(Gadget_SuperRemove)
public:
    static constexpr int kLineGapMs = 100;
    static constexpr int kReadyLines = 4;

    Gadget_SuperRemove() = default;
    Gadget_SuperRemove(const Gadget_SuperRemove& other) : GadgetBase(other) {}

    std::unique_ptr<GObjPool_WithPopList<GadgetSR_LIne>> pool_GadgetSR_LIne;
    eng::Handle<eng::Node> parent_GadgetSR_LIne;
    eng::Handle<GadgetSR_LIne> template_GadgetSR_LIne;
    eng::Handle<GadgetSR_Ball> gadgetSR_Ball;
    eng::Handle<GadgetSR_MagicStick> gadgetSR_MagicStick;
    std::vector<eng::Handle<Plumora>> tempPMs;
    const cfg::LB_GadgetSettingConfig* lb_GadgetSettingConfig = nullptr;

    void SetData(const GadgetSetData& setData, int remainingUse) override;
    void Run() override;
    void Stop() override;
    void OnInit() override;
    void OnClickPM(Plumora* piece);

    // The running show, or an empty task (tests await it).
    eng::Task<void>& ShowTask() { return show_; }
    float SRLineTime() const;

private:
    struct Target {
        eng::Handle<Plumora> piece;
        std::uint32_t generation = 0;
    };
    static eng::Task<void> PlayShow(eng::Handle<Gadget_SuperRemove> self, Target picked, eng::Vec3 pickedWorld,
                                    eng::Vec3 pickedLocal, std::vector<Target> targets);
    eng::Task<void> show_;
};
