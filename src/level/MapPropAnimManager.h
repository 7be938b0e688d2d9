#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/SceneSingleton.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/task/Routine.h"

namespace eng {
class RectTransform;
class SkeletalAnimation;
}  // namespace eng

// Flies map props (and whatever else their kinds send) along curved paths in the level game, and counts the
// prop flights in progress so that the level game can wait for them to land before it judges the attempt.
// Positions are world (canvas) units; durations seconds of game time. Flights cannot be cancelled: a flown
// object recycled meanwhile is moved (when still alive) until the time is up, and its completion still runs.
// Process-wide; main thread only.
class MapPropAnimManager : public SceneSingleton<MapPropAnimManager> {
    ENG_COMPONENT(MapPropAnimManager)
public:
    static constexpr float kFlyBend = 0.3f;  // the bend's distance beside the line, per unit of its length
    static constexpr int kFlyMul = 2;        // the bend point sits beside 1/kFlyMul of the line

    // The gold pack's flying coin, which spins while it plays "animation".
    static constexpr const char* kCoinPath = "MapPropTemplate/GoldCoinAnim";

    MapPropAnimManager() = default;
    MapPropAnimManager(const MapPropAnimManager& other) : SceneSingleton(other) {}

    // Prop flights started by FlyUpAnim that have not landed.
    int mapPropsAnimings = 0;
    // Run together, in the order queued, when the last running flight lands.
    std::vector<std::function<void()>> onCompleteMapPropAnim;

    // The counted prop flight: `tran` moves under the level dropper's animation parent (keeping its world
    // placement) and flies to `end` in `flySpeed` seconds; the count drops just before `OnComplete` runs.
    void FlyUpAnim(eng::Node* tran, eng::Vec3 end, eng::Vec3 crossDir, std::function<void()> OnComplete,
                   std::function<void()> OnUpdate, float flySpeed);
    // From where `tran` is to `end` on a quadratic curve whose bend point is start + d / mul + (d x crossDir) *
    // xOffset, with d = end - start. Eased s = t/2 + t^2/2; the last frame's sample is where it stops.
    void BeziserAnim(eng::Node* tran, eng::Vec3 end, eng::Vec3 crossDir, std::function<void()> OnComplete,
                     std::function<void()> OnUpdate, float flySpeed, float xOffset, int mul);
    // The same with the bend point offsetDirPos + (d x crossDir) * xOffset.
    void BeziserAnim(eng::Node* tran, eng::Vec3 end, eng::Vec3 crossDir, eng::Vec3 offsetDirPos,
                     std::function<void()> OnComplete, std::function<void()> OnUpdate, float flySpeed, float xOffset);
    void BeziserGoldAnim(eng::Node* tran, eng::Vec3 end, eng::Vec3 crossDir, eng::Vec3 offsetDirPos,
                         std::function<void()> OnComplete, std::function<void()> OnUpdate, float flySpeed,
                         float xOffset) {
        BeziserAnim(tran, end, crossDir, offsetDirPos, std::move(OnComplete), std::move(OnUpdate), flySpeed, xOffset);
    }
    // Queues the callback while prop flights run (true); otherwise runs it now (false).
    bool WaitAnyMapPropAnimedCall(std::function<void()> _onCompleteMapPropAnim);
    void RemoveMapPropAnims(eng::Node* tran);
    void AddMapPropAnims(eng::Node* /*tran*/) { ++mapPropsAnimings; }
    void ClearMapPropsAnimings() { mapPropsAnimings = 0; }

    // Shows the graphic and plays the named animation on a track; hides it (with a warning) when it has none.
    static void PlayTorvel(eng::SkeletalAnimation* graphic, const std::string& animationName, int trackIndex,
                           bool loop);
    // Hides the graphic and empties its track 1 at once.
    static void PlayEmpty(eng::SkeletalAnimation* graphic);
    static void AdaptScaleWithTarget(eng::RectTransform* self, eng::RectTransform* target, float animSpeed);

protected:
    // The coin shower's pool comes with the gold pack; nothing to load before that.
    void OnInit() override {}

private:
    eng::Routine Flight(eng::Handle<eng::Node> tran, eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2, float start,
                        float flySpeed, std::function<void()> onUpdate, std::function<void()> onComplete);
};
