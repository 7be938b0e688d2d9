#pragma once
#include <vector>

#include "engine/canvas/Text.h"
#include "player/DailyCheckinLoaderBasic.h"
#include "ui/GImage_SizeAdaptive.h"

namespace cfg {
class LB_ItemConfig;
}

namespace PanelDailCheckIn {

// A day with one picture: the currency when the day grants some, else its first skin pack, else its first
// item. The titles read "Today" on today's open day, else the day's text.
class DailyCheckinLoader : public DailyCheckinLoaderBasic {
    ENG_COMPONENT(DailyCheckinLoader)
public:
    eng::Handle<GImage_SizeAdaptive> img_Item;
    std::vector<eng::Handle<eng::Text>> titles;
    eng::Handle<eng::Text> txt_Item;

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.img_Item, s.txt_Item, s.titles);
    }

protected:
    void RefreshSprite(const cfg::DailyCheckIn& row, DailyCheckinLoaderState state) override;
    void OnInit() override;

private:
    const cfg::LB_ItemConfig* items_ = nullptr;
};

}  // namespace PanelDailCheckIn
