/*
 * Builds tweens whose getter and setter read and write one property of a canvas component. Each
 * public function first finds the node to bind to and returns an empty tween when there is none.
 * It then makes the accessor pair and passes node, accessors, end value and duration to the
 * node-level functions of engine/tween. The accessors hold a handle rather than a pointer, so the
 * component is looked up again at each read and write.
 */
#include "engine/canvas/CanvasTweens.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Slider.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

namespace eng::tween {
namespace {

// The node a component's tween is bound to; null (with a warning) when there is nothing to tween.
template <class T>
Handle<Object> NodeOf(const Handle<T>& component) {
    T* c = component.Get();
    Node* n = c && !c->IsDestroyed() ? c->GetNode() : nullptr;
    // A node that is already being destroyed counts as no target, like a missing one, so no tween
    // is started on something about to go.
    if (!n || n->IsDestroying()) {
        Log::Warning("tween: target component is null or destroyed; nothing to tween");
        return {};
    }
    return Handle<Object>(n);
}

// A getter and a setter over a live component; once it is gone they read a default and write nothing.
template <class T, class V, class Get, class Set>
std::pair<std::function<V()>, std::function<void(V)>> Access(Handle<T> c, Get get, Set set) {
    // The fallback is a value-initialised V, so a float property such as a fill amount reads as 0
    // after its component has gone.
    return {[c, get] { return c ? get(*c.Get()) : V{}; },
            [c, set](V v) {
                // The component can be gone while its node, and with it the tween, lives on, so
                // the pointer is fetched for each write and not kept.
                if (T* p = c.Get()) set(*p, v);
            }};
}

}  // namespace

// The accessors carry the whole colour, because alpha is reached here only as a part of it.
Tween Fade(Handle<Graphic> graphic, float endAlpha, float duration) {
    auto node = NodeOf(graphic);
    if (!node) return {};
    auto [get, set] = Access<Graphic, Color>(
        graphic, [](Graphic& g) { return g.GetColor(); }, [](Graphic& g, Color c) { g.SetColor(c); });
    return Fade(node, std::move(get), std::move(set), endAlpha, duration);
}

Tween ColorTo(Handle<Graphic> graphic, Color end, float duration) {
    auto node = NodeOf(graphic);
    if (!node) return {};
    auto [get, set] = Access<Graphic, Color>(
        graphic, [](Graphic& g) { return g.GetColor(); }, [](Graphic& g, Color c) { g.SetColor(c); });
    return ColorTo(node, std::move(get), std::move(set), end, duration);
}

// Alpha is a plain float field of the group, so the setter assigns it directly and the general To
// does the rest.
Tween Fade(Handle<CanvasGroup> group, float endAlpha, float duration) {
    auto node = NodeOf(group);
    if (!node) return {};
    auto [get, set] = Access<CanvasGroup, float>(
        group, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; });
    return To(node, std::move(get), std::move(set), endAlpha, duration);
}

// The end value is passed on as given; nothing here limits it to the 0..1 range.
Tween FillAmount(Handle<Image> image, float end, float duration) {
    auto node = NodeOf(image);
    if (!node) return {};
    auto [get, set] = Access<Image, float>(
        image, [](Image& i) { return i.GetFillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); });
    return To(node, std::move(get), std::move(set), end, duration);
}

// Each step goes through SetValue, which is how listeners hear of the movement.
Tween SliderValue(Handle<Slider> slider, float end, float duration) {
    auto node = NodeOf(slider);
    if (!node) return {};
    auto [get, set] = Access<Slider, float>(
        slider, [](Slider& s) { return s.GetValue(); }, [](Slider& s, float v) { s.SetValue(v); });
    return To(node, std::move(get), std::move(set), end, duration);
}

namespace {
// Shared by the three anchored position tweens. It deals in whole vectors even for one axis, so
// that the single-axis forms can write the other coordinate back as they read it.
std::pair<std::function<Vec2()>, std::function<void(Vec2)>> AnchoredPosition(Handle<RectTransform> rect) {
    return Access<RectTransform, Vec2>(
        rect, [](RectTransform& r) { return r.GetAnchoredPosition(); },
        [](RectTransform& r, Vec2 v) { r.SetAnchoredPosition(v); });
}
}  // namespace

Tween AnchorPos(Handle<RectTransform> rect, Vec2 end, float duration) {
    auto node = NodeOf(rect);
    if (!node) return {};
    auto [get, set] = AnchoredPosition(rect);
    return AnchorPos(node, std::move(get), std::move(set), end, duration);
}

Tween AnchorPosX(Handle<RectTransform> rect, float end, float duration) {
    auto node = NodeOf(rect);
    if (!node) return {};
    auto [get, set] = AnchoredPosition(rect);
    return AnchorPosX(node, std::move(get), std::move(set), end, duration);
}

Tween AnchorPosY(Handle<RectTransform> rect, float end, float duration) {
    auto node = NodeOf(rect);
    if (!node) return {};
    auto [get, set] = AnchoredPosition(rect);
    return AnchorPosY(node, std::move(get), std::move(set), end, duration);
}

Tween SizeDelta(Handle<RectTransform> rect, Vec2 end, float duration) {
    auto node = NodeOf(rect);
    if (!node) return {};
    auto [get, set] = Access<RectTransform, Vec2>(
        rect, [](RectTransform& r) { return r.GetSizeDelta(); }, [](RectTransform& r, Vec2 v) { r.SetSizeDelta(v); });
    return To(node, std::move(get), std::move(set), end, duration);
}

}  // namespace eng::tween
