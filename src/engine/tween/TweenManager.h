#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/scene/SceneSystem.h"

namespace eng {

class Object;
class Scene;

namespace detail {
struct TweenCore;
}

// Advances the scene's tweens in the tween phase: game time, or unscaled time for tweens with
// SetUpdate(true). Tweens keep running on inactive nodes; a tween whose target was destroyed is killed
// without completing and never writes to it again. A tween made during the tween phase (in a callback)
// first advances in the next frame; one made earlier in the frame advances in this one.
class TweenManager final : public SceneSystem {
public:
    static constexpr int kOrder = 50;
    // Cores made with the manager, so that the first tweens of play take kept cores as later ones do.
    static constexpr std::size_t kSpareCores = 320;
    static constexpr std::size_t kSpareLimit = 512;  // dead cores kept for reuse, at most
    explicit TweenManager(Scene& scene);
    ~TweenManager() override;

    // The tweens bound to the target, sequences holding a tween of it included. Returns how many.
    int KillTweensOf(const Object* target, bool complete = false);
    // A playing (not paused, not finished) tween is bound to the target.
    bool IsTweening(const Object* target) const;
    int KillAll(bool complete = false);
    // Live top-level tweens and sequences (finished ones kept by SetAutoKill(false) included).
    std::size_t ActiveCount() const;

    void Add(std::shared_ptr<detail::TweenCore> tween);
    // A core in its just-made state for a new tween: one left by a dead tween that no handle refers to, or
    // a new one.
    std::shared_ptr<detail::TweenCore> NewCore();

    void OnTweens() override;
    void OnSceneTeardown() override;

private:
    void Compact();
    void DropAll();

    Scene& scene_;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    std::vector<std::shared_ptr<detail::TweenCore>> dead_;  // Compact's storage between frames
    std::vector<std::shared_ptr<detail::TweenCore>> spare_;  // released cores nobody else holds
};

}  // namespace eng
