#pragma once
#include <functional>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/scene/Component.h"

// On the shake's animated object: the "Shake" clip's end event ("End") calls End, which raises `end`.
class ShakeClipEvent : public eng::Component, public eng::AnimationEventReceiver {
    ENG_COMPONENT(ShakeClipEvent)
public:
    static constexpr const char* kEndEvent = "End";

    ShakeClipEvent() = default;
    ShakeClipEvent(const ShakeClipEvent& other) : Component(other) {}

    std::function<void()> end;

    void End() {
        if (end) end();
    }
    void OnAnimationEvent(const eng::AnimationEvent& event) override {
        if (event.name == kEndEvent) End();
    }
};
