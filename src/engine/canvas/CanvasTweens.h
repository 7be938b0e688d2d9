#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;
}  // namespace eng

// Tweens of canvas properties, on top of engine/tween (see Tweens.h for how tweens start and capture).
// Each is bound to the component's node: destroying the node, or KillTweensOf(node), kills it without
// completing, and it stops writing once the component itself is gone. A null component gives an empty handle.
namespace eng::tween {

// Alpha of an Image, Text or RawImage (red, green and blue stay as they are at each step), or its whole colour.
Tween Fade(Handle<Graphic> graphic, float endAlpha, float duration);
Tween ColorTo(Handle<Graphic> graphic, Color end, float duration);
// Alpha of a canvas group.
Tween Fade(Handle<CanvasGroup> group, float endAlpha, float duration);
// Fill amount of a filled image (0..1).
Tween FillAmount(Handle<Image> image, float end, float duration);
// A slider's value, raising onValueChanged as it moves.
Tween SliderValue(Handle<Slider> slider, float end, float duration);
// Anchored position (both axes, or one with the other left as it is at each step) and size delta.
Tween AnchorPos(Handle<RectTransform> rect, Vec2 end, float duration);
Tween AnchorPosX(Handle<RectTransform> rect, float end, float duration);
Tween AnchorPosY(Handle<RectTransform> rect, float end, float duration);
Tween SizeDelta(Handle<RectTransform> rect, Vec2 end, float duration);

}  // namespace eng::tween
