#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace eng {

class Toggle;

// At most one of its toggles is on (exactly one unless allowSwitchOff).
class ToggleGroup : public Component {
    ENG_COMPONENT(ToggleGroup)
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& o) : Component(o), allowSwitchOff(o.allowSwitchOff) {}

    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every other toggle off.
    void NotifyToggleOn(Toggle* t, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);

private:
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace eng
