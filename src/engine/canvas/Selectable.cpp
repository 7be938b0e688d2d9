/*
 * Works out a widget's state from its interactable switch, the canvas groups above and the press
 * and hover flags, and writes the matching look to the target graphic. The pointer handlers only
 * store a flag and then call RefreshVisualState, which derives the state afresh instead of
 * tracking transitions. LayoutComplete runs the same refresh, so edits to public fields such as
 * colors, which have no setter, are picked up there.
 */
#include "engine/canvas/Selectable.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Image.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    RefreshVisualState();
}

// The own switch is tested first, so the group chain is not asked while it is off.
bool Selectable::IsInteractable() const { return interactable_ && groups_.InteractableAt(GetNode()); }

// The old graphic gets a white tint and no override sprite, or it would keep the look of the last
// state for good. Passing the current graphic again skips that reset, and null leaves the widget
// without a look to update.
void Selectable::SetTargetGraphic(Graphic* g) {
    if (Graphic* old = targetGraphic_.Get(); old && old != g) {
        old->SetTint(Color::White());
        if (auto* img = old->As<Image>()) img->SetOverrideSprite(nullptr);
    }
    targetGraphic_ = Handle<Graphic>(g);
    RefreshVisualState();
}

Image* Selectable::GetImage() const {
    Graphic* g = targetGraphic_.Get();
    return g ? g->As<Image>() : nullptr;
}

// The order of the tests is the priority: disabled beats pressed, and pressed beats highlighted. A
// press whose pointer has slid off the widget therefore still counts as Pressed until the pointer
// goes up, and then becomes Normal.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshVisualState() {
    Graphic* g = targetGraphic_.Get();
    if (!g) return;
    // A widget that is not active and enabled is shown as Normal, even when its interactable
    // switch is off.
    SelectionState s = IsActiveAndEnabled() ? CurrentSelectionState() : SelectionState::Normal;
    if (transition == Transition::ColorTint) {
        Color c = colors.normalColor;
        switch (s) {
            case SelectionState::Normal:
                c = colors.normalColor;
                break;
            case SelectionState::Highlighted:
                c = colors.highlightedColor;
                break;
            case SelectionState::Pressed:
                c = colors.pressedColor;
                break;
            case SelectionState::Selected:
                c = colors.selectedColor;
                break;
            case SelectionState::Disabled:
                c = colors.disabledColor;
                break;
        }
        float m = colors.colorMultiplier;
        // Alpha is scaled like the other channels, and each is capped at 1. With a multiplier of
        // 2, the default disabled colour (0.78, 0.78, 0.78, 0.5) becomes (1, 1, 1, 1).
        g->SetTint(
            {std::min(c.r * m, 1.0f), std::min(c.g * m, 1.0f), std::min(c.b * m, 1.0f), std::min(c.a * m, 1.0f)});
    } else if (transition == Transition::SpriteSwap) {
        if (auto* img = g->As<Image>()) {
            // Asked every frame: the sprite is looked at in place and handed over only when it differs.
            static const std::shared_ptr<Sprite> kNone;
            const std::shared_ptr<Sprite>* sprite = &kNone;
            switch (s) {
                case SelectionState::Highlighted:
                    sprite = &spriteState.highlightedSprite;
                    break;
                case SelectionState::Pressed:
                    sprite = &spriteState.pressedSprite;
                    break;
                case SelectionState::Selected:
                    sprite = &spriteState.selectedSprite;
                    break;
                case SelectionState::Disabled:
                    sprite = &spriteState.disabledSprite;
                    break;
                // Normal keeps kNone, so leaving another state clears the override.
                default:
                    break;
            }
            if (img->GetOverrideSprite() != *sprite) img->SetOverrideSprite(*sprite);
        }
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    isPointerDown_ = true;
    RefreshVisualState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    isPointerDown_ = false;
    RefreshVisualState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    RefreshVisualState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    RefreshVisualState();
}

void Selectable::Awake() {
    // A target chosen before Awake is kept. If the node has no Graphic either, the handle stays
    // empty and refreshing does nothing.
    if (!targetGraphic_) targetGraphic_ = Handle<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    GetNode()->GetScene()->GetSystem<CanvasSystem>().RegisterElement(this);
    RefreshVisualState();
}

void Selectable::OnDisable() {
    // Clearing both flags before the refresh keeps a widget disabled in mid-press from coming back
    // pressed or highlighted.
    isPointerDown_ = false;
    isPointerInside_ = false;
    if (auto* cs = GetNode()->GetScene()->FindSystem<CanvasSystem>()) cs->UnregisterElement(this);
    RefreshVisualState();
}

// This remaps the handle listed in Selectable's own Fields. A derived class with further handles
// has to call this and then remap its own, as Slider does.
void Selectable::RemapReferences(const CloneMap& map) { RemapFields(*this, map); }

}  // namespace eng
