/*
 * Declares a shop page that shows skin offers as pooled SkinShopLoader cells fed from a config
 * table, with Buy taking the table row to purchase.
 */
#pragma once
#include <memory>

#include "app/GObjPool_WithPopList.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "home/SkinShopLoader.h"
#include "ui/ChildPanelBase.h"

namespace eng {
class Node;
}
namespace cfg {
class Shop_SkinCloud;
class LB_Shop_SkinCloudConfig;
}  // namespace cfg
class GRadioButtonLoader;

// The Shop tab's dropper page: one cell per row of the shop dropper-skin table, in table order.
class ChildPanel_Shop_Other : public ChildPanelBase {
    ENG_COMPONENT(ChildPanel_Shop_Other)
public:
    ChildPanel_Shop_Other() = default;
    // Passes on only the base. The pool is a unique_ptr and cannot be copied, so a copy starts
    // with empty handles, no pool and a null table.
    ChildPanel_Shop_Other(const ChildPanel_Shop_Other& other) : ChildPanelBase(other) {}

    eng::Handle<eng::Node> template_SkinPackLoader, parent_SkinPackLoader;
    eng::Handle<GRadioButtonLoader> parent_SkinPackLoader_GRadioButtonLoader;
    std::unique_ptr<GObjPool_WithPopList<SkinShopLoader>> gObjPool_WithOutlist;
    // Borrowed, not owned.
    const cfg::LB_Shop_SkinCloudConfig* lb_Shop_SkinCloudConfig = nullptr;

    void Buy(const cfg::Shop_SkinCloud& row);

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    eng::Subscription m_chooseToken;
};
