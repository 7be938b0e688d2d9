#pragma once
#include <array>

#include "duel/ShowGadgetOnline.h"
#include "engine/anim/Animator.h"
#include "engine/scene/CloneFields.h"
#include "engine/task/Task.h"
#include "play/ShakeClipEvent.h"

// Shake, at Start: the whole copy (back layer, pieces, front layer, walls) shrinks to 0.9 about the
// animator over a second; then the animator plays "Shake" and the walls, floor and both background layers
// follow its moves and tilts, pushing the pieces; at the clip's end they go back, the copy grows back to
// full size over a second, and every part returns to exactly its earlier parent, place, angle and scale.
class ShowGadget_Shake : public ShowGadgetOnline {
    ENG_COMPONENT(ShowGadget_Shake)
public:
    static constexpr float kShrink = 0.9f;
    static constexpr float kScaleSeconds = 1;
    static constexpr float kFollowStep = 0.02f;  // seconds
    static constexpr float kFollowLimit = 10;    // seconds
    static constexpr const char* kState = "Shake";

    ShowGadget_Shake() = default;
    ShowGadget_Shake(const ShowGadget_Shake& other);

    eng::Handle<eng::Node> aniPoint;  // the animator's node: the copy shrinks and shakes about it
    eng::Handle<eng::Animator> animator;
    eng::Handle<ShakeClipEvent> shakeClipEvent;

    void Run(const std::string& pmid, GadgetUseEnum phase, eng::Vec2 pos) override;
    void Stop() override;
    void EndShake();
    eng::Task<void>& RunTask() { return task_; }

    // The "Shake" clip: moves and tilts its node and ends with ShakeClipEvent's end event.
    static std::shared_ptr<eng::AnimatorController> MakeController();
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.aniPoint, s.animator, s.shakeClipEvent);
    }

private:
    // Back layer, piece parent, front layer, container collider.
    enum Part { kBack, kPieces, kFront, kWalls, kPartCount };
    struct Saved {
        eng::Handle<eng::Node> node;
        eng::Handle<eng::Node> parent;
        int sibling = 0;
        eng::Vec3 localPosition{}, localScale{1, 1, 1}, localAngles{};
        // A layer with a rectangle is placed from its anchors once it is back under a rectangle.
        bool hasRect = false;
        eng::Vec2 anchoredPosition{}, sizeDelta{};
        eng::Vec3 worldPosition{};  // taken before the clip
        float worldAngle = 0;
    };
    static eng::Task<void> Shake(eng::Handle<ShowGadget_Shake> self, int generation);
    // The animator's node from its scale now to `to` over kScaleSeconds.
    static eng::Task<void> ScaleTo(eng::Handle<ShowGadget_Shake> self, int generation, float to);
    void Remember();
    void UnderAnimator();
    void PutBack();
    void RestoreExactly();
    void SetBodiesContinuous(bool continuous);
    std::array<Saved, kPartCount> parts_{};
    bool saved_ = false;
    bool clipEnded_ = false;
    eng::Task<void> task_;
    int generation_ = 0;
};
