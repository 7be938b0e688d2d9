#pragma once
#include <map>
#include <memory>
#include <vector>

#include "app/GObjPool_WithPopList.h"
#include "app/SceneSingleton.h"
#include "play/GadgetBase.h"
#include "play/ShowGadgetBase.h"

namespace cfg {
class GadgetData;
class ItemData;
class LB_ItemConfig;
class LB_GadgetConfig;
class LB_GadgetSettingConfig;
}  // namespace cfg

// Owns one pool of gadget objects per gadget row, cloned from "UITemplates/MainGame/Gadget/GadgetBase/" +
// the row's TemplateName, and one pool of opponent-box replays per row. Hosts take gadgets out and give
// them back; the objects always belong to the pools. Also picks the computer opponent's loadout.
class GadgetLoadHelper : public SceneSingleton<GadgetLoadHelper> {
    ENG_COMPONENT(GadgetLoadHelper)
public:
    static constexpr const char* kGadgetFolder = "UITemplates/MainGame/Gadget/GadgetBase/";
    static constexpr const char* kShowGadgetFolder = "UITemplates/MainGame/Panel_Online/ShowBox/ShowGadget/";

    GadgetLoadHelper() = default;
    // A copy is a new, empty manager.
    GadgetLoadHelper(const GadgetLoadHelper& other) : SceneSingleton(other) {}

    const cfg::LB_ItemConfig* lb_ItemConfig = nullptr;
    const cfg::LB_GadgetConfig* lb_GadgetConfig = nullptr;
    const cfg::LB_GadgetSettingConfig* lb_GadgetSettingConfig = nullptr;
    std::map<int, std::unique_ptr<GObjPool_WithPopList<GadgetBase>>> dic_pool_GadgetBase;
    std::map<int, std::unique_ptr<GObjPool_WithPopList<ShowGadgetBase>>> dic_pool_ShowGadgetBase;

    // A gadget of the row (a new clone when its pool is empty), or null with an error line.
    GadgetBase* GetGadget(const cfg::GadgetData& row);
    GadgetBase* GetGadget(const cfg::ItemData& item);
    void Recycle(GadgetBase* gadget);
    ShowGadgetBase* GetShowGadget(const cfg::GadgetData& row);
    ShowGadgetBase* GetShowGadget(const cfg::ItemData& item);
    void Recycle(ShowGadgetBase* showGadget);
    // The computer opponent's gadgets (cfg::BotGadgetLoadout); none without the tables.
    std::vector<int> GetAIGadget() const;

protected:
    void OnInit() override;

private:
    const cfg::GadgetData* RowOfItem(const cfg::ItemData& item) const;
};
