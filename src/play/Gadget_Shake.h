#pragma once
#include <array>
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/task/Routine.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "play/GadgetBase.h"

class ShakeClipEvent;

// Shakes the whole box after the player confirms in its overlay: background, box container, foreground
// and walls shrink to 90 % around the animator in 1 s with physics still; then background, foreground and
// walls follow the animator's "Shake" clip while the physics world is stepped from code (twice a frame),
// so the moving walls knock the pieces about; at the clip's end event everything goes back where it was
// before the clip and grows back to full size in 1 s. Reports `Start`, then `End` and `Used`.
//
// Should the end event never come (a clip without it, a deactivated animator), a fallback timer of the
// clip's length + 1 s ends the shake, so physics never stays frozen. Every moved object gets its parent,
// sibling place and local pose back exactly at the end.
class Gadget_Shake : public GadgetBase {
    ENG_COMPONENT(Gadget_Shake)
public:
    static constexpr const char* kShakeState = "Shake";
    static constexpr float kShrinkScale = 0.9f;
    static constexpr float kScaleTime = 1.0f;  // seconds, shrink and regrowth
    static constexpr int kSoundDelayMs = 800;
    static constexpr float kFollowLimit = 10.0f;   // seconds
    static constexpr float kFallbackExtra = 1.0f;  // seconds after the clip's length

    Gadget_Shake() = default;
    Gadget_Shake(const Gadget_Shake& other) : GadgetBase(other) {}

    eng::Handle<eng::Animator> animator;
    eng::Handle<ShakeClipEvent> shakeClipEvent;
    eng::Vec3 bgEuler{}, fgEuler{}, coliderEuler{};
    eng::Vec3 bgPos{}, fgPos{}, coliderPos{};
    eng::Handle<eng::Node> bgOriParent, pmParent, fgOriParent, colliderOriParent;

    void SetData(const GadgetSetData& setData, int remainingUse) override;
    void Run() override;
    void Stop() override;
    void OnInit() override;
    // The overlay's answer as it closes.
    void Shake(bool isShake);
    // The clip's end (or the fallback's).
    void EndShake();

    // A confirmed shake is under way (from the confirm until End and Used).
    bool IsShaking() const { return phase_ != Phase::Idle; }
    // Physics steps the follow routine made (tests).
    int StepsMade() const { return stepsMade_; }

private:
    enum class Phase { Idle, Shrinking, Shaking, Regrowing };
    // One moved object: its node, and where it sat before the shake.
    struct Moved {
        eng::Handle<eng::Node> node;
        eng::Handle<eng::Node> parent;
        int sibling = 0;
        eng::Vec3 localPosition{};
        eng::Vec3 localScale{1, 1, 1};
        float localRotationZ = 0;
    };
    // Background, box container, foreground, walls (entries without a node are skipped).
    std::array<Moved, 4> moved_{};

    eng::Node* BG() const { return moved_[0].node.Get(); }
    eng::Node* FG() const { return moved_[2].node.Get(); }
    eng::Node* Walls() const { return moved_[3].node.Get(); }
    void UnderAnimator();
    void BackToParents();
    void SetPiecesContinuous(bool continuous);
    void AfterShrink();
    void AfterRegrowth();
    void StepPhysics(float dt);

    static eng::Routine Follow(eng::Handle<Gadget_Shake> self);
    static eng::Task<void> SoundLater(eng::Handle<Gadget_Shake> self, std::uint32_t serial);
    static eng::Task<void> Fallback(eng::Handle<Gadget_Shake> self, std::uint32_t serial, int delayMs);

    Phase phase_ = Phase::Idle;
    std::uint32_t serial_ = 0;  // one per confirmed shake: late timers of an old one do nothing
    int stepsMade_ = 0;
    eng::Tween scaleTween_;
    eng::Task<void> soundTask_;
    eng::Task<void> fallbackTask_;
};
