#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace eng {

class Node;

// Plays the states of an AnimatorController on its node, one state per layer (later layers win where
// they animate the same property), advancing with game time in Update.
// Clip events go to onEvent and to the AnimationEventReceiver components of the node, in time order;
// onClipEnd(layer, state name hash) is raised at every end of a clip, each loop of a looping one too.
// A handler may Play another state; the old state then stops where it is.
// Enabling the animator starts each layer's default state.
class Animator final : public Component {
    ENG_COMPONENT(Animator)
public:
    Animator();
    explicit Animator(std::shared_ptr<AnimatorController> controller);
    Animator(const Animator& other);

    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<AnimatorController>& GetController() const { return controller_; }

    // Starts the state from the given point of its clip (0..1); layer -1 means the first layer that
    // has the state. False when there is no such state. Playing the current state again restarts it.
    bool Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    bool HasState(int layer, std::string_view state) const;
    int GetLayerCount() const;
    int GetCurrentStateNameHash(int layer) const;  // 0 when the layer plays nothing
    std::string_view GetCurrentStateName(int layer) const;
    // Time in the state over the clip's length; a looping state goes on past 1.
    float GetNormalizedTime(int layer) const;
    bool IsInState(int layer, std::string_view state) const;

    float GetSpeed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    bool GetUseUnscaledTime() const { return unscaled_; }
    void SetUseUnscaledTime(bool on) { unscaled_ = on; }

    // Advances every layer by dt seconds (Update does this with the frame's time).
    void Advance(float dt);

    // A stable 32-bit hash of a state name (FNV-1a).
    static int StringToHash(std::string_view name);
    // Where "alpha" curves go: a scene's CanvasSystem installs the canvas one (the node's canvas group, else
    // its graphics). Without a writer alpha keys are ignored.
    static void SetAlphaWriter(std::function<void(Node&, float)> writer);

    Event<int, int> onClipEnd;
    Event<const AnimationEvent&> onEvent;

    void OnEnable() override;
    void Update() override;

private:
    struct Binding {
        Handle<Node> node;
        std::size_t curve = 0;  // index into the clip's curves
        float base = 0;
    };
    struct LayerState {
        std::shared_ptr<AnimationClip> clip;
        std::string name;
        int hash = 0;
        float stateSpeed = 1;
        std::string next;
        float time = 0;      // in the current cycle
        float prevTime = 0;  // events after this and up to `time` have fired
        int loops = 0;
        bool ended = false;  // a non-looping clip has reached its end
        std::uint64_t serial = 0;
        std::vector<Binding> bindings;
    };
    void Bind(LayerState& ls);
    void Sample(const LayerState& ls) const;
    // False when a handler changed the layer's state.
    bool FireEvents(int layer, float from, float to);
    bool Changed(int layer, std::uint64_t serial) const;

    std::shared_ptr<AnimatorController> controller_;
    std::vector<LayerState> layers_;
    float speed_ = 1;
    bool unscaled_ = false;
    std::uint64_t serialCounter_ = 0;
};

}  // namespace eng
