/*
 * Keeps a switch's on state, its mark's alpha and its group's exclusivity in step. Clicks and
 * setters go through Set, which stores the new state, lets an active group turn the other members
 * off or refuse a change that would leave it empty, then updates the mark and reports a real
 * change. Toggles join their group's list while enabled and leave it when disabled, so a disabled
 * toggle takes no part in the group's rules.
 */
#include "engine/canvas/Toggle.h"

#include <algorithm>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/ToggleGroup.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"

namespace eng {

void Toggle::SetGraphic(Graphic* g) {
    // The old graphic gets its tint back, since an off toggle would otherwise leave it at alpha 0.
    if (Graphic* old = graphic_.Get(); old && old != g) old->SetTint(Color::White());
    graphic_ = Handle<Graphic>(g);
    ShowMark();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = Handle<ToggleGroup>(group);
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    bool before = isOn_;
    // Stored before the group is asked: AnyTogglesOn must see the new state, and a toggle switched
    // off by NotifyToggleOn must find this one on, or it would turn itself back on.
    isOn_ = on;
    ToggleGroup* g = group_.Get();
    if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    ShowMark();
    // The last toggle of a group that may not be empty stays on: no change to report.
    if (notify && isOn_ != before) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowMark() {
    if (Graphic* g = graphic_.Get()) {
        Color t = g->GetTint();
        t.a = isOn_ ? 1.0f : 0.0f;
        g->SetTint(t);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) g->RegisterToggle(this);
    ShowMark();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    RemapFields(*this, map);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    std::erase_if(toggles_, [](const Handle<Toggle>& h) { return !h; });
    for (auto& h : toggles_)
        if (h.Get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [t](const Handle<Toggle>& h) { return !h || h.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool notify) {
    // Walks a copy because switching a toggle runs listeners, which may register or unregister
    // toggles and so invalidate the iteration.
    auto toggles = toggles_;
    for (auto& h : toggles) {
        Toggle* other = h.Get();
        if (!other || other == t) continue;
        if (notify)
            other->SetIsOn(false);
        else
            other->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Handle<Toggle>& h) { return h && h->GetIsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& h : toggles_)
        if (h && h->GetIsOn()) out.push_back(h.Get());
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = allowSwitchOff;
    // Without this the last toggle switched off would find none on and turn itself back on.
    allowSwitchOff = true;
    auto toggles = toggles_;
    for (auto& h : toggles)
        if (Toggle* t = h.Get()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff = old;
}

}  // namespace eng
