#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/task/Routine.h"

// The press animation of the radio and cooldown buttons, one step a frame: press goes 1 -> aniScale in
// five equal steps (the first at once), release aniScale -> 1 the same way; each ends a frame after its
// last step. Run on the widget with StartRoutine, after stopping the one in progress.
namespace UIPressAnimation {

inline constexpr int kSteps = 5;

inline float Increment(float aniScaleValue) { return (1 - aniScaleValue) / kSteps; }

inline eng::Routine Press(eng::Handle<eng::Node> target, float increment) {
    float s = 1;
    if (eng::Node* n = target.Get()) n->SetLocalScale(s);
    for (int i = 0; i < kSteps; ++i) {
        s -= increment;
        if (eng::Node* n = target.Get()) n->SetLocalScale(s);
        co_yield nullptr;
    }
}

inline eng::Routine Release(eng::Handle<eng::Node> target, float aniScaleValue, float increment) {
    float s = aniScaleValue;
    if (eng::Node* n = target.Get()) n->SetLocalScale(s);
    for (int i = 0; i < kSteps; ++i) {
        s += increment;
        if (eng::Node* n = target.Get()) n->SetLocalScale(s);
        co_yield nullptr;
    }
}

}  // namespace UIPressAnimation
