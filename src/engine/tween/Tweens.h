#pragma once
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace eng {
class Node;
class Object;
}  // namespace eng

// Making tweens. Each starts playing at once (its first step is in this frame's tween phase when made
// before it), captures its start value when it actually starts (after its delay), and is bound to its
// target: it dies, without completing, when the target is destroyed. A null target gives an empty
// handle. Tweens live in the target's scene (the current scene for sequences and unbound tweens).
namespace eng::tween {

// Node transform. World position, local position, local z rotation in degrees (plain interpolation
// between the two angles, no wrapping), local scale (a float scales all three axes).
Tween Move(Handle<Node> node, Vec3 end, float duration);
Tween MoveX(Handle<Node> node, float end, float duration);
Tween MoveY(Handle<Node> node, float end, float duration);
Tween LocalMove(Handle<Node> node, Vec3 end, float duration);
Tween LocalMoveX(Handle<Node> node, float end, float duration);
Tween LocalMoveY(Handle<Node> node, float end, float duration);
Tween Scale(Handle<Node> node, float end, float duration);
Tween Scale(Handle<Node> node, Vec3 end, float duration);
Tween ScaleX(Handle<Node> node, float end, float duration);
Tween ScaleY(Handle<Node> node, float end, float duration);
Tween RotateZ(Handle<Node> node, float endDegrees, float duration);  // world rotation
Tween LocalRotateZ(Handle<Node> node, float endDegrees, float duration);

// Any property through a getter and a setter, bound to `target` (which the closures may reference:
// they are never called once it is dead). The overloads without a target are bound to nothing.
Tween To(Handle<Object> target, std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween To(Handle<Object> target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
Tween To(Handle<Object> target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
Tween To(Handle<Object> target, std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

// Anchored position of a rectangle (any Vec2 property): both axes, or one with the other left as it
// is at each step.
Tween AnchorPos(Handle<Object> target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                float duration);
Tween AnchorPosX(Handle<Object> target, std::function<Vec2()> get, std::function<void(Vec2)> set, float end,
                 float duration);
Tween AnchorPosY(Handle<Object> target, std::function<Vec2()> get, std::function<void(Vec2)> set, float end,
                 float duration);

// Colour of anything coloured; Fade moves only the alpha and leaves red, green and blue as they are.
Tween ColorTo(Handle<Object> target, std::function<Color()> get, std::function<void(Color)> set, Color end,
              float duration);
Tween Fade(Handle<Object> target, std::function<Color()> get, std::function<void(Color)> set, float endAlpha,
           float duration);

// A bare value from `from` to `to`, handed to onValue at each step (no target).
Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
// Runs fn after `delay` seconds (a tween with nothing to move: kill it to cancel).
Tween DelayedCall(float delay, TweenCallback fn);

// An empty sequence, playing; fill it before its first step (tween phase of this frame).
Sequence NewSequence();

// Kills the tweens bound to the target in its scene (see TweenManager); complete = true ends them first.
int KillTweensOf(const Object* target, bool complete = false);
template <class T>
int KillTweensOf(const Handle<T>& target, bool complete = false) {
    return KillTweensOf(static_cast<const Object*>(target.Get()), complete);
}
bool IsTweening(const Object* target);
template <class T>
bool IsTweening(const Handle<T>& target) {
    return IsTweening(static_cast<const Object*>(target.Get()));
}

}  // namespace eng::tween
