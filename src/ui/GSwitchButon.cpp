/*
 * Turns a button click into one of two callback chains, chosen by which look is showing. Awake
 * puts the look setters into those chains, so running a chain changes both the look and whatever
 * the owner attached.
 */
#include "ui/GSwitchButon.h"

#include "app/ZelmorDebug.h"

void GSwitchButon::Awake() {
    eng::Button* button = Button.Get();
    if (!button) {
        ZelmorDebug::LogWarning("GButton缺少按钮");
        return;
    }
    eng::Handle<GSwitchButon> self(this);
    button->onClick.AddListener(eng::HandlerKey{this, 1}, [self] {
        if (self) self->Trigger();
    });
    // Prepended, so the look changes first even when the owner added callbacks before Awake.
    ClickTrunOn.Prepend([self] {
        if (self) self->SetTurnOnStyle();
    });
    ClickTrunOff.Prepend([self] {
        if (self) self->SetTurnOffStyle();
    });
}

bool GSwitchButon::IsOn() const {
    // Without an obj_TurnOn node the switch reads as off.
    eng::Node* on = obj_TurnOn.Get();
    return on && on->ActiveSelf();
}

void GSwitchButon::Trigger() { IsOn() ? TriggerTrunOff() : TriggerTrunOn(); }

void GSwitchButon::AddListeners(std::function<void()> onTurnOn, std::function<void()> onTurnOff, bool initState) {
    ClickTrunOn.Add(std::move(onTurnOn));
    ClickTrunOff.Add(std::move(onTurnOff));
    initState ? TriggerTrunOn() : TriggerTrunOff();
}

void GSwitchButon::SetTurnOnStyle() {
    if (eng::Node* n = obj_TurnOn.Get()) n->SetActive(true);
    if (eng::Node* n = obj_TurnOff.Get()) n->SetActive(false);
}

void GSwitchButon::SetTurnOffStyle() {
    if (eng::Node* n = obj_TurnOn.Get()) n->SetActive(false);
    if (eng::Node* n = obj_TurnOff.Get()) n->SetActive(true);
}
