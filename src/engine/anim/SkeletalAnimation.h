#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletalData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/canvas/ICanvasDrawable.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

// A stand-in for a skeletal-animation graphic: named animations with durations play on numbered
// tracks (set or queued, looping or not, with complete and event callbacks), and the graphic is drawn
// as its data's sprite moved by a simple motion chosen per animation (GetPose). Advances with game time.
// Setting an animation applies it at once; there is no cross-fading.
class SkeletalAnimation final : public Component, public ICanvasDrawable {
    ENG_COMPONENT(SkeletalAnimation)
public:
    SkeletalAnimation();
    explicit SkeletalAnimation(std::shared_ptr<SkeletalData> data);
    SkeletalAnimation(const SkeletalAnimation& other);

    void SetData(std::shared_ptr<SkeletalData> data);
    const std::shared_ptr<SkeletalData>& GetData() const { return data_; }
    bool HasAnimation(std::string_view name) const;
    float GetDuration(std::string_view name) const;  // 0 when there is none

    // Null (and a warning) when the data has no such animation.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    // Starts after the last entry of the track: `delay` seconds after that one starts, or with
    // delay <= 0 when it completes its current pass, plus delay.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    // Empties the track after `mixDuration` seconds (at once for 0).
    std::shared_ptr<TrackEntry> SetEmptyAnimation(int track, float mixDuration = 0);
    std::shared_ptr<TrackEntry> AddEmptyAnimation(int track, float mixDuration = 0, float delay = 0);
    void ClearTrack(int track);
    void ClearTracks();
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;

    // The rig: a bone's position (null for a name the data lacks), the skin shown (an index of the data's
    // skins), and each slot's attachment; SetData and SetSlotsToSetupPose return to the setup pose.
    Vec2* FindBonePosition(std::string_view name);
    int GetSkin() const { return skin_; }
    bool SetSkin(int index);
    void SetSlotsToSetupPose();
    const std::string* GetAttachment(int slot) const;
    // False for a slot or an attachment name the data lacks.
    bool SetAttachment(int slot, std::string_view attachment);

    float timeScale = 1;
    Color color = Color::White();
    bool useUnscaledTime = false;

    Event<TrackEntry&> onStart, onComplete, onEnd;
    Event<TrackEntry&, const AnimationEvent&> onEvent;

    void Advance(float dt);

    // What the renderer draws: the sprite at the node, offset, turned and scaled by the pose.
    struct Pose {
        Vec2 offset;  // canvas units in the node's space
        float rotation = 0;
        Vec2 scale{1, 1};
        float alpha = 1;
    };
    Pose GetPose() const;
    const Sprite* GetSprite() const { return data_ ? data_->sprite.get() : nullptr; }
    // False while no track plays an animation.
    bool IsVisible() const;
    // The stand-in's sprite over its data's size, around the sprite's pivot, moved by the pose.
    void DrawOnCanvas(DrawList& list, const Affine2& toList, float alpha) const override;

    void Update() override;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
        float emptyLeft = -1;  // the empty animation clears the track when this runs out
    };
    std::shared_ptr<TrackEntry> Make(int track, std::string_view name, bool loop);
    void Start(int track, std::shared_ptr<TrackEntry> entry);
    void End(std::shared_ptr<TrackEntry> entry);
    Track& TrackAt(int track);
    // Queues after the track's last entry (which exists), `delay` as AddAnimation takes it.
    void Enqueue(Track& t, const std::shared_ptr<TrackEntry>& e, float delay);
    void AdvanceTrack(int index, float dt);

    void SetupRig();

    std::shared_ptr<SkeletalData> data_;
    std::vector<Track> tracks_;
    std::vector<Vec2> bones_;
    int skin_ = 0;
    std::vector<std::string> attachments_;
};

}  // namespace eng
