#include "app/AnimatorOverCallMgr.h"

#include "app/AnimatorOverCall.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Node.h"

#include <utility>

std::string AnimatorOverCallMgr::KeyOf(const eng::Animator* animator) {
    return std::to_string(animator->GetNode()->GetInstanceID());
}

AnimatorOverCallMgr::AnimatorCallElement& AnimatorOverCallMgr::Element(eng::Animator* animator) {
    std::string key = KeyOf(animator);
    auto& slot = callManager[key];
    if (!slot) {
        slot = std::make_shared<AnimatorCallElement>();
        slot->animator = eng::Handle<eng::Animator>(animator);
    }
    CheckEvent(animator, key);
    return *slot;
}

void AnimatorOverCallMgr::CheckEvent(eng::Animator* animator, const std::string& key) {
    eng::Node* node = animator->GetNode();
    if (node->GetComponent<AnimatorOverCall>()) return;
    node->AddComponent<AnimatorOverCall>()->SetInstanceID(key);
    const auto& controller = animator->GetController();
    if (!controller) return;
    c_clips = controller->Clips();
    for (const auto& clip : c_clips) {
        if (!clip) continue;
        // A clip already marked (shared with another controller) is skipped, not the end of the walk:
        // the clips after it still need their marker.
        if (clip->HasEvent(AnimatorOverCall::kEventName)) continue;
        eng::AnimationEvent marker;
        marker.name = AnimatorOverCall::kEventName;
        marker.time = clip->GetLength();
        clip->AddEvent(marker);
    }
    c_clips.clear();
}

void AnimatorOverCallMgr::AddListener(eng::Animator* animator, std::function<void()> action, eng::HandlerKey key) {
    if (!animator || !animator->GetNode() || !action) return;
    AnimatorCallElement& e = Element(animator);
    e.onOver->Remove(key);
    e.onOver->Add(key, std::move(action));
}

void AnimatorOverCallMgr::AddListener(eng::Animator* animator, std::function<void(int, int)> action,
                                      eng::HandlerKey key) {
    if (!animator || !animator->GetNode() || !action) return;
    AnimatorCallElement& e = Element(animator);
    e.onOverByStateNameHash.Remove(key);
    e.onOverByStateNameHash.Add(key, std::move(action));
}

void AnimatorOverCallMgr::RemoveListener(eng::Animator* animator, eng::HandlerKey key) {
    if (!animator || !animator->GetNode()) return;
    auto it = callManager.find(KeyOf(animator));
    if (it == callManager.end()) return;
    it->second->onOverByStateNameHash.Remove(key);
}

void AnimatorOverCallMgr::HandleEvent(const std::string& key) {
    auto it = callManager.find(key);
    if (it == callManager.end()) return;
    std::shared_ptr<AnimatorCallElement> element = it->second;  // a listener may drop the entry
    element->DoOver();
}

void AnimatorOverCallMgr::RemoveHandleEvent(const std::string& key) { callManager.erase(key); }

void AnimatorOverCallMgr::AnimatorCallElement::DoOver() {
    eng::Animator* a = animator.Get();
    if (!onOverByStateNameHash.Empty() && a) {
        for (int layer = 0; layer < a->GetLayerCount(); ++layer)
            onOverByStateNameHash.Invoke(layer, a->GetCurrentStateNameHash(layer));
    }
    if (onOver->Empty()) return;
    std::unique_ptr<eng::Event<>> once = std::exchange(onOver, std::make_unique<eng::Event<>>());
    once->Invoke();
}
