#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/SceneSingleton.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

// Tells code when an animator's clip has ended. The first registration for an animator adds an
// AnimatorOverCall to its object and an "OverCall" event at the end of every clip of its controller
// (clips are shared: the marker stays on them for the process). Listeners:
// - one-shot (no arguments): called at the end of the next clip that ends on that animator, then dropped;
// - permanent (layer index, short name hash of the layer's current state): called for every layer at
//   every clip end until removed.
// A listener with a key (eng::KeyOf(obj, &Class::Method)) registered twice is called once; keyless
// listeners cannot be told apart and each registration counts. Main thread only.
class AnimatorOverCallMgr : public SceneSingleton<AnimatorOverCallMgr> {
    ENG_COMPONENT(AnimatorOverCallMgr)
public:
    struct AnimatorCallElement {
        eng::Handle<eng::Animator> animator;
        // Swapped for a fresh one when it fires, so a one-shot added by a listener waits for the next end.
        std::unique_ptr<eng::Event<>> onOver = std::make_unique<eng::Event<>>();
        eng::Event<int, int> onOverByStateNameHash;

        void DoOver();
    };

    AnimatorOverCallMgr() = default;
    AnimatorOverCallMgr(const AnimatorOverCallMgr& other) : SceneSingleton(other) {}

    // Keyed by the decimal text of the animator's object instance id.
    std::map<std::string, std::shared_ptr<AnimatorCallElement>> callManager;
    std::vector<std::shared_ptr<eng::AnimationClip>> c_clips;
    std::vector<eng::AnimationEvent> c_events;

    void AddListener(eng::Animator* animator, std::function<void()> action, eng::HandlerKey key = {});
    void AddListener(eng::Animator* animator, std::function<void(int, int)> action, eng::HandlerKey key = {});
    // Removes a permanent listener by its key; nothing for an animator without an entry.
    void RemoveListener(eng::Animator* animator, eng::HandlerKey key);

    void HandleEvent(const std::string& key);
    void RemoveHandleEvent(const std::string& key);

    static std::string KeyOf(const eng::Animator* animator);

protected:
    void OnInit() override {}

private:
    AnimatorCallElement& Element(eng::Animator* animator);
    void CheckEvent(eng::Animator* animator, const std::string& key);
};
