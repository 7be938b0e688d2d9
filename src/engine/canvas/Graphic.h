#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace eng {

class Canvas;
class DrawContext;
class RectTransform;

// Something drawn on a canvas inside its node's rectangle. The drawn colour is color × tint, with the
// canvas groups' alpha on top; the tint belongs to widgets (button states, a toggle's mark), the colour to
// the owner. A graphic takes pointer hits over its rectangle when raycastTarget is set, even if it draws
// nothing. Derived classes that override Awake/OnEnable/OnDisable call the base.
class Graphic : public Component {
public:
    bool raycastTarget = true;
    DrawMaterial material;  // empty name = plain

    Color GetColor() const { return color_; }
    virtual void SetColor(Color c) { color_ = c; }
    float GetAlpha() const { return color_.a; }
    void SetAlpha(float a) {
        Color c = color_;
        c.a = a;
        SetColor(c);
    }
    Color GetTint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // color × tint, alpha times `inheritedAlpha`.
    Color DrawColor(float inheritedAlpha) const;

    // The node's rectangle, added when missing.
    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;

    virtual bool Raycast(Vec2 screenPoint) const;
    // Emits this graphic's triangles; called in drawing order by the canvas system.
    virtual void Populate(DrawContext& ctx) = 0;

    // Asks for a layout rebuild around this graphic (its preferred size changed).
    void SetLayoutDirty();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Color color_ = Color::White();
    Color tint_ = Color::White();

private:
    mutable Handle<RectTransform> rect_;
};

}  // namespace eng
