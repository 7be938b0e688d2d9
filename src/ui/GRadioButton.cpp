/*
 * Implements one button of a group in which the group's last handle names the selected one. The
 * three Click variants all go through Select, which takes the previous button out, records this
 * one, runs the callbacks and switches the look. A button without a group can be selected but has
 * no predecessor to take out. Hover and press effects are separate from selection and depend on
 * interactable.
 */
#include "ui/GRadioButton.h"

#include "engine/scene/CloneFields.h"
#include "ui/GRadioButtonLoader.h"
#include "ui/UIPressAnimation.h"

GRadioButton::GRadioButton(const GRadioButton& other) : eng::Component(other) { eng::CopyFields(*this, other); }

void GRadioButton::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void GRadioButton::Awake() {
    if (isAwakeInit) Init();
}

void GRadioButton::Init() {
    // Worked out only here, so a later change of aniScaleValue needs another Init to reach the
    // press step.
    inc_AniScaleValue = UIPressAnimation::Increment(aniScaleValue);
    // Listeners added before Init are lost, so register them afterwards.
    RemoveAllAction();
    // The unselected look; the flag and the group stay as they are.
    if (eng::Node* n = disTrans.Get()) n->SetActive(true);
    if (eng::Node* n = clickTrans.Get()) n->SetActive(false);
}

void GRadioButton::RemoveAllAction() {
    onSelected.Clear();
    onExit.Clear();
    onRepeatedSelected.Clear();
}

void GRadioButton::AddListener_OnSelected(std::function<void()> fn, bool isRemoveLastAction) {
    isRemoveLastAction ? onSelected.Set(std::move(fn)) : onSelected.Add(std::move(fn));
}

void GRadioButton::AddListener_OnExit(std::function<void()> fn, bool isRemoveLastAction) {
    isRemoveLastAction ? onExit.Set(std::move(fn)) : onExit.Add(std::move(fn));
}

void GRadioButton::AddListener_OnRepeatedSelected(std::function<void()> fn, bool isRemoveLastAction) {
    isRemoveLastAction ? onRepeatedSelected.Set(std::move(fn)) : onRepeatedSelected.Add(std::move(fn));
}

void GRadioButton::Select(Step step) {
    GRadioButtonLoader* group = gRadioButtonLoader.Get();
    // Selecting the current button again stops here: Click runs onRepeatedSelected, the variant
    // without select callbacks does nothing, and Force carries on.
    if (group && step != Step::Force && group->last.Get() == this) {
        if (step == Step::WithCallbacks) onRepeatedSelected();
        return;
    }
    if (group) {
        if (GRadioButton* previous = group->last.Get()) {
            // The old button's onExit runs while last still names it and its look is unchanged.
            // Under Force the previous button can be this one, which then exits and is selected
            // again.
            previous->onExit();
            previous->SetExit();
        }
        // Set before onSelected, so a callback that reads the group already finds this button.
        group->last = eng::Handle<GRadioButton>(this);
    }
    // WithoutSelectCallbacks leaves out only this call; the previous button's onExit has still
    // run. isSelected turns true after the callbacks, in SetSelected.
    if (step != Step::WithoutSelectCallbacks) onSelected();
    SetSelected();
}

void GRadioButton::Click() { Select(Step::WithCallbacks); }
void GRadioButton::Click_NoOnSelectedAction() { Select(Step::WithoutSelectCallbacks); }
void GRadioButton::Click_Force() { Select(Step::Force); }

void GRadioButton::SetSelected() {
    if (eng::Node* n = clickTrans.Get()) n->SetActive(true);
    if (eng::Node* n = disTrans.Get()) n->SetActive(false);
    isSelected = true;
}

void GRadioButton::SetExit() {
    if (eng::Node* n = clickTrans.Get()) n->SetActive(false);
    if (eng::Node* n = disTrans.Get()) n->SetActive(true);
    isSelected = false;
}

void GRadioButton::ReFresh() {
    SetExit();
    if (eng::Node* n = grayMask.Get()) n->SetActive(false);
    if (GRadioButtonLoader* group = gRadioButtonLoader.Get()) group->Refresh();
}

eng::Node* GRadioButton::AniTrans() {
    // trans_Ani counts only with isCustomTrans_Ani set; the choice is then cached, and changing
    // trans_Ani has no effect while that node lives.
    if (!isCustomTrans_Ani) return GetNode();
    if (!m_aniTransCache) m_aniTransCache = trans_Ani ? trans_Ani : eng::Handle<eng::Node>(GetNode());
    return m_aniTransCache.Get();
}

void GRadioButton::OnPointerEnter(eng::PointerEventData&) {
    if (!interactable) return;
    if (eng::Node* n = grayMask.Get()) n->SetActive(true);
}

void GRadioButton::OnPointerExit(eng::PointerEventData&) {
    if (!interactable) return;
    if (eng::Node* n = grayMask.Get()) n->SetActive(false);
}

void GRadioButton::OnPointerDown(eng::PointerEventData&) {
    if (!interactable || !isAni) return;
    // Stops a release still playing, so the two animations do not pull the scale in opposite
    // directions.
    StopAllRoutines();
    StartRoutine(UIPressAnimation::Press(eng::Handle<eng::Node>(AniTrans()), inc_AniScaleValue));
}

void GRadioButton::OnPointerUp(eng::PointerEventData&) {
    if (!interactable || !isAni) return;
    StopAllRoutines();
    StartRoutine(UIPressAnimation::Release(eng::Handle<eng::Node>(AniTrans()), aniScaleValue, inc_AniScaleValue));
}

void GRadioButton::OnPointerClick(eng::PointerEventData&) {
    // Only pointer input checks interactable; code that calls Click or its variants selects the
    // button regardless.
    if (interactable) Click();
}
