#pragma once
#include <memory>
#include <vector>

#include "app/GObjPool_WithPopList.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "home/SkinShopLoader.h"
#include "ui/ChildPanelBase.h"

namespace eng {
class Node;
}
namespace cfg {
class Shop_SkinPack;
class LB_SkinPackConfig;
class LB_Shop_SkinPackConfig;
}  // namespace cfg
class GRadioButtonLoader;

// The Shop tab's piece-pack page: one cell per row of the shop skin-pack table, by ascending Sort (0 last),
// each with its lock look, a choose control and a buy button. Refreshes whenever a pack is chosen anywhere.
class ChildPanel_Shop_SkinPack : public ChildPanelBase {
    ENG_COMPONENT(ChildPanel_Shop_SkinPack)
public:
    ChildPanel_Shop_SkinPack() = default;
    ChildPanel_Shop_SkinPack(const ChildPanel_Shop_SkinPack& other) : ChildPanelBase(other) {}

    eng::Handle<eng::Node> template_SkinPackLoader, parent_SkinPackLoader;
    eng::Handle<GRadioButtonLoader> parent_SkinPackLoader_GRadioButtonLoader;
    std::unique_ptr<GObjPool_WithPopList<SkinShopLoader>> gObjPool_WithOutlist;
    const cfg::LB_SkinPackConfig* lb_SkinPackConfig = nullptr;
    const cfg::LB_Shop_SkinPackConfig* lb_Shop_SkinPackConfig = nullptr;
    std::vector<const cfg::Shop_SkinPack*> sort;

    void Buy(const cfg::Shop_SkinPack& row);

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    eng::Subscription m_chooseToken;
};
