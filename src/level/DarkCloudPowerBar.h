#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"

namespace eng {
class Image;
}
namespace cfg {
class LB_GameSettingConfig;
}
class DarkCloud;

// The dark cloud's power: one per dead prop or combo merge. A full bar hands the cloud a number of drops
// from the settings range and starts again from empty; power beyond the limit is lost.
class DarkCloudPowerBar : public eng::Component {
    ENG_COMPONENT(DarkCloudPowerBar)
public:
    DarkCloudPowerBar() = default;
    DarkCloudPowerBar(const DarkCloudPowerBar& other) : eng::Component(other) { eng::CopyFields(*this, other); }

    eng::Handle<DarkCloud> darkCloud;
    eng::Handle<eng::Image> bar;  // a filled image: power / limit
    int powerLimit = 1;

    int nowPower() const { return nowPower_; }
    static const cfg::LB_GameSettingConfig* lb_GameSettingConfig();

    void InitSet(int powerLimit);
    void AddPower(int power);
    void Clear();

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.darkCloud, s.bar, s.powerLimit);
    }

private:
    void SetFill(float x);

    int nowPower_ = 0;
};
