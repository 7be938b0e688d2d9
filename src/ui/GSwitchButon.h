#pragma once
#include "engine/canvas/Button.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "ui/UICallbackList.h"

// An on/off switch with two looks. It keeps no state of its own: it is on while obj_TurnOn is active.
// A click flips the look, then runs the owner's callbacks.
class GSwitchButon : public eng::Component {
    ENG_COMPONENT(GSwitchButon)
public:
    GSwitchButon() = default;
    GSwitchButon(const GSwitchButon& other) : eng::Component(other) { eng::CopyFields(*this, other); }

    eng::Handle<eng::Node> obj_TurnOn;
    eng::Handle<eng::Node> obj_TurnOff;
    eng::Handle<eng::Button> Button;
    // The look's setter first (added at creation), then the owner's callbacks.
    UICallbackList ClickTrunOn;
    UICallbackList ClickTrunOff;

    void Trigger();
    // Appends the owner's callbacks, then runs the chain of the initial state at once.
    void AddListeners(std::function<void()> onTurnOn, std::function<void()> onTurnOff, bool initState);
    void TriggerTrunOn() { ClickTrunOn(); }
    void TriggerTrunOff() { ClickTrunOff(); }
    // The look only; no callback.
    void SetState(bool isTurnOn) { isTurnOn ? SetTurnOnStyle() : SetTurnOffStyle(); }
    void SetTurnOnStyle();
    void SetTurnOffStyle();
    bool IsOn() const;

    void Awake() override;
    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.obj_TurnOn, s.obj_TurnOff, s.Button);
    }
};
