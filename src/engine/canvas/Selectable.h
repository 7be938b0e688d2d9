#pragma once
#include <memory>

#include "engine/assets/Texture.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/EventHandlers.h"
#include "engine/canvas/ICanvasElement.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

class Graphic;
class Image;

// Colours of the states, multiplied into the target graphic's tint.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

// Sprites shown on the target image in the states (null = the image's own sprite).
struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

// Base of the widgets a player presses: the interactable switch (together with the canvas groups above),
// the press / hover state and its look on the target graphic. The pointer handlers are virtual so that a
// derived widget can add to them and call the base. Derived classes that override Awake / OnEnable /
// OnDisable call the base too.
class Selectable : public Component,
                   public ICanvasElement,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;

    bool GetInteractable() const { return interactable_; }
    void SetInteractable(bool on);
    // The own switch and every canvas group above allow interaction.
    bool IsInteractable() const;

    Graphic* GetTargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* g);
    Image* GetImage() const;

    SelectionState CurrentSelectionState() const;
    bool IsPressed() const { return IsActiveAndEnabled() && isPointerDown_; }
    bool IsPointerInside() const { return isPointerInside_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;
    friend struct CloneFields;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.targetGraphic_);
    }
    void LayoutComplete() override { RefreshVisualState(); }

    // Puts the state's look on the target graphic.
    void RefreshVisualState();

protected:
    bool interactable_ = true;
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    Handle<Graphic> targetGraphic_;

private:
    mutable CanvasGroupChain groups_;
};

}  // namespace eng
