/*
 * Fills a DuelRules from three sources read in turn (the dropper's current limit, the gadget
 * table, the online clock asset) and looks up the bonus seconds of a merge product.
 */
#include "duel/rules/DuelRules.h"

#include "config/ConfigController.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "play/Cloud.h"

int DuelRules::BonusSeconds(int productLevel) const {
    auto it = bonusByProductLevel.find(productLevel);
    return it == bonusByProductLevel.end() ? 0 : it->second;
}

DuelRules DuelRules::FromConfig() {
    DuelRules rules;
    rules.maxDropLevel = Cloud::curMaxLevel;
    if (const cfg::LB_GadgetConfig* gadgets = TabrelConfigController::Instance()->GetLB_GadgetConfig()) {
        for (const cfg::GadgetData& row : gadgets->DataList()) {
            if (row.TemplateName == "Gadget_AllPurposePM") rules.rainbowGadget = row.Id;
            if (row.TemplateName == "Gadget_Hammer") rules.hammerGadget = row.Id;
            if (row.TemplateName == "Gadget_SuperRemove") rules.sweepGadget = row.Id;
        }
    }
    const ConfigController* config = ConfigController::Instance();
    const OnlineGameTimeConfig* clock = config ? config->GetOnlineGameTimeConfig() : nullptr;
    // Without the clock asset the rules keep 60 base seconds and an empty bonus table, so a merge
    // earns 0; the drop level and gadget ids read above still stand.
    if (!clock) return rules;
    rules.baseSeconds = clock->initialTime;
    for (const auto& [level, row] : clock->plumoraTimeDic) rules.bonusByProductLevel[level] = row.times;
    return rules;
}
