#pragma once
#include "engine/canvas/Selectable.h"
#include "engine/canvas/UIEvent.h"

namespace eng {

class ToggleGroup;

// An on/off switch flipped by a click; its mark graphic shows while on. In a group, turning one on turns
// the others off.
class Toggle : public Selectable, public IPointerClickHandler {
    ENG_COMPONENT(Toggle)
public:
    UIEvent<bool> onValueChanged;

    bool GetIsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    Graphic* GetGraphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* g);
    ToggleGroup* GetGroup() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.graphic_, s.group_);
    }

private:
    void Set(bool on, bool notify);
    void ShowMark();

    bool isOn_ = false;
    Handle<Graphic> graphic_;
    Handle<ToggleGroup> group_;
};

}  // namespace eng
