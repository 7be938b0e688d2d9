#pragma once
#include <functional>

#include "engine/canvas/EventHandlers.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "ui/UICallbackList.h"

class GRadioButtonLoader;

// A tab-style button; of the buttons of one group (GRadioButtonLoader) one is selected. Selecting another
// runs the previous one's onExit and shows its unselected look before this one's onSelected. Needs a
// graphic on its object to take pointer hits. The owner calls Init once before the first press (or sets
// isAwakeInit), then adds callbacks.
class GRadioButton : public eng::Component,
                     public eng::IPointerEnterHandler,
                     public eng::IPointerExitHandler,
                     public eng::IPointerDownHandler,
                     public eng::IPointerClickHandler,
                     public eng::IPointerUpHandler {
    ENG_COMPONENT(GRadioButton)
public:
    GRadioButton() = default;
    // A copy keeps the template settings; callbacks and the selection are its own.
    GRadioButton(const GRadioButton& other);

    UICallbackList onSelected;
    UICallbackList onExit;
    UICallbackList onRepeatedSelected;

    // Template settings.
    eng::Handle<GRadioButtonLoader> gRadioButtonLoader;  // the group; without it the button selects alone
    eng::Handle<eng::Node> clickTrans;                   // the selected look
    eng::Handle<eng::Node> disTrans;                     // the unselected look
    eng::Handle<eng::Node> grayMask;                     // the hover look
    bool interactable = true;
    bool isAni = false;
    bool isSelected = false;
    bool isAwakeInit = false;
    bool isCustomTrans_Ani = false;
    eng::Handle<eng::Node> trans_Ani;
    float aniScaleValue = 0.9f;
    float inc_AniScaleValue = 0;
    int aniStep = 0;

    virtual void Init();
    void RemoveAllAction();
    // isRemoveLastAction: the callback replaces what was there, else it is appended.
    void AddListener_OnSelected(std::function<void()> fn, bool isRemoveLastAction);
    void AddListener_OnExit(std::function<void()> fn, bool isRemoveLastAction);
    void AddListener_OnRepeatedSelected(std::function<void()> fn, bool isRemoveLastAction);

    // What a player's click does.
    void Click();
    // Like Click without onSelected and onRepeatedSelected (the previous button's onExit still runs).
    void Click_NoOnSelectedAction();
    // Selects even when already selected (its own onExit runs first then).
    void Click_Force();
    void SetSelected();
    void SetExit();
    // Unselected look, no hover, not selected, and the group forgets its selection.
    void ReFresh();

    // The transform the press animation scales.
    eng::Node* AniTrans();

    void OnPointerEnter(eng::PointerEventData& e) override;
    void OnPointerExit(eng::PointerEventData& e) override;
    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerClick(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;

    void Awake() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.gRadioButtonLoader, s.clickTrans, s.disTrans, s.grayMask, s.interactable, s.isAni, s.isSelected,
                 s.isAwakeInit, s.isCustomTrans_Ani, s.trans_Ani, s.aniScaleValue, s.inc_AniScaleValue, s.aniStep);
    }

private:
    enum class Step { WithCallbacks, WithoutSelectCallbacks, Force };
    void Select(Step step);

    eng::Handle<eng::Node> m_aniTransCache;
};
