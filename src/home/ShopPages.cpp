/*
 * Runs the shop panel with its three tabs and the two pages that sell skins. The panel ties each
 * tab button to a page: selecting shows and refreshes the page, leaving hides it. A skin page
 * builds its list by recycling the pool's cells and filling one per config row, with a callback
 * that leads back to the page's Buy. Buy asks ItemManager for the purchase, then chooses the skin
 * gained and redraws. Both pages also listen to onChooseSkinPack, so a choice made elsewhere
 * updates their lists too. Callbacks hold row pointers, so the config tables must outlive the
 * cells.
 */
#include <algorithm>

#include "app/SpTools.h"
#include "config/ShopTables.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/scene/Node.h"
#include "home/ChildPanel_Shop.h"
#include "home/ChildPanel_Shop_Normal.h"
#include "home/ChildPanel_Shop_Other.h"
#include "home/ChildPanel_Shop_SkinPack.h"
#include "home/SkinShopLoader.h"
#include "player/GoldShower.h"
#include "player/ItemManager.h"
#include "player/PlayerSave_ActivityManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/StaminaShower.h"
#include "services/PlumoraEvent.h"
#include "ui/ButtonSoundHook.h"
#include "ui/Finder.h"
#include "ui/GRadioButton.h"
#include "ui/GRadioButtonLoader.h"
#include "ui/LocalizationMgr.h"

namespace {

// The list parts both skin pages share, bound by name; the radio group is added to the list parent when
// the template has none.
template <class Page>
void BindList(Page& page) {
    eng::Node* root = page.GetNode();
    page.template_SkinPackLoader = Finder::Bind<eng::Node>(root, "template_SkinPackLoader");
    page.parent_SkinPackLoader = Finder::Bind<eng::Node>(root, "parent_SkinPackLoader");
    eng::Node* parent = page.parent_SkinPackLoader.Get();
    eng::Node* templateNode = page.template_SkinPackLoader.Get();
    // Without a parent or a template no pool is made, and OnRefresh of both pages returns early
    // when the pool is null.
    if (!parent || !templateNode) return;
    auto* group = parent->GetComponent<GRadioButtonLoader>();
    if (!group) group = parent->AddComponent<GRadioButtonLoader>();
    page.parent_SkinPackLoader_GRadioButtonLoader = eng::Handle<GRadioButtonLoader>(group);
    // The pool copies this cell, so the template node must carry a SkinShopLoader.
    if (auto* cell = templateNode->GetComponent<SkinShopLoader>())
        page.gObjPool_WithOutlist = std::make_unique<GObjPool_WithPopList<SkinShopLoader>>(parent, cell, true, 0);
}

template <class Row>
void FillCell(SkinShopLoader* cell, const Row& row, GRadioButtonLoader* group, std::function<void()> onBuy) {
    // A row may have no linked skin pack. The null check comes first in both tests below, so such
    // a row counts as neither chosen nor owned, and choosing it does nothing.
    const cfg::SkinPack* pack = row.SkinGain_Ref;
    PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
    // The choice is stored per pack type: if the record holds Id 4 for this type, the row whose
    // pack has Id 4 is drawn as chosen.
    const bool chosen = pack && record->GetSkinPack_Choose(pack->SkinPackType) == pack->Id;
    const bool owned = pack && record->HaveSkinPack(*pack);
    const bool badge = PlayerSave_ActivityManager::Instance()->IsLevelModSkinRedpoint(row);
    cell->SetData(chosen, owned, badge, row.Price, SpTools::GetSkinSprite(row.SpriteName), group,
                  LocalizationMgr::GetString(row.LanguageName), std::move(onBuy), [pack] {
                      if (pack) PlayerSave_PlayerDataManager::Instance()->SetChooseSkinPack(*pack);
                  });
}

template <class Page>
void ListenForChoices(Page& page, eng::Subscription& token) {
    // The handle lets an event that arrives after the page is gone pass without effect. The token
    // is stored in the page, next to the data the listener redraws.
    eng::Handle<Page> self(&page);
    token = PlayerSave_PlayerDataManager::Instance()->onChooseSkinPack.Subscribe([self] {
        if (Page* p = self.Get()) p->Refresh();
    });
}

void PlayBuySound() { ButtonSoundHook::Play(ButtonSoundHook::ShopBuySuccClip()); }

}  // namespace

void ChildPanel_Shop_SkinPack::OnInit() {
    ListenForChoices(*this, m_chooseToken);
    const TabrelConfigController& tables = *TabrelConfigController::Instance();
    lb_SkinPackConfig = tables.GetLB_SkinPackConfig();
    lb_Shop_SkinPackConfig = tables.LB_Shop_SkinPackConfig();
    BindList(*this);
    // The row order is worked out once here and reused by each refresh. A missing table gives an
    // empty list, hence an empty page. It has to be ready before the Refresh below.
    sort =
        lb_Shop_SkinPackConfig ? cfg::SkinPackPage(*lb_Shop_SkinPackConfig) : std::vector<const cfg::Shop_SkinPack*>{};
    Refresh();
}

void ChildPanel_Shop_SkinPack::OnRefresh() {
    if (!gObjPool_WithOutlist) return;
    // The cells in use go back to the pool before new ones are taken; otherwise the list would
    // grow by a full set of rows on each refresh.
    gObjPool_WithOutlist->RecycleOutlist();
    eng::Handle<ChildPanel_Shop_SkinPack> self(this);
    for (const cfg::Shop_SkinPack* row : sort) {
        SkinShopLoader* cell = gObjPool_WithOutlist->GetObj();
        if (!cell) continue;
        // A recycled cell keeps its old place among its siblings, so moving it to the end as it is
        // filled makes the order on screen follow the order of the rows.
        cell->GetNode()->SetAsLastSibling();
        FillCell(cell, *row, parent_SkinPackLoader_GRadioButtonLoader.Get(), [self, row] {
            if (ChildPanel_Shop_SkinPack* page = self.Get()) page->Buy(*row);
        });
    }
}

// The attempt is reported before the purchase and the success after it, so a refused purchase
// leaves just the first event and changes nothing on the page.
void ChildPanel_Shop_SkinPack::Buy(const cfg::Shop_SkinPack& row) {
    PlumoraEvent::Shop_SkinPack_Purchase(row.Name);
    if (!ItemManager::Instance()->BuySkinPack(row)) return;
    // Choosing a pack can run listeners, so the page is looked up again through the handle before
    // it is redrawn. The explicit Refresh also covers a row without SkinGain_Ref, where nothing is
    // chosen and the new ownership would otherwise not show.
    eng::Handle<ChildPanel_Shop_SkinPack> self(this);
    if (row.SkinGain_Ref) PlayerSave_PlayerDataManager::Instance()->SetChooseSkinPack(*row.SkinGain_Ref);
    if (ChildPanel_Shop_SkinPack* page = self.Get()) page->Refresh();
    PlumoraEvent::Shop_SkinPack_Purchase_Succ(row.Name);
    PlayBuySound();
    PlayerSave_ActivityManager::Instance()->RefreshLevelModSkinRedpoint();
}

void ChildPanel_Shop_Other::OnInit() {
    ListenForChoices(*this, m_chooseToken);
    lb_Shop_SkinCloudConfig = TabrelConfigController::Instance()->LB_Shop_SkinCloudConfig();
    BindList(*this);
    Refresh();
}

// Unlike the skin pack page, this one asks for its rows again on each refresh instead of keeping a
// sorted list.
void ChildPanel_Shop_Other::OnRefresh() {
    if (!gObjPool_WithOutlist || !lb_Shop_SkinCloudConfig) return;
    gObjPool_WithOutlist->RecycleOutlist();
    eng::Handle<ChildPanel_Shop_Other> self(this);
    for (const cfg::Shop_SkinCloud* pRow : cfg::DropperSkinPage(*lb_Shop_SkinCloudConfig)) {
        SkinShopLoader* cell = gObjPool_WithOutlist->GetObj();
        if (!cell) continue;
        cell->GetNode()->SetAsLastSibling();
        FillCell(cell, *pRow, parent_SkinPackLoader_GRadioButtonLoader.Get(), [self, pRow] {
            if (ChildPanel_Shop_Other* page = self.Get()) page->Buy(*pRow);
        });
    }
}

// Only a successful purchase is reported here. The list is redrawn first to show the skin as
// owned; choosing it afterwards reaches the list through the onChooseSkinPack listener.
void ChildPanel_Shop_Other::Buy(const cfg::Shop_SkinCloud& row) {
    if (!ItemManager::Instance()->BuySkinCloud(row)) return;
    Refresh();
    if (row.SkinGain_Ref) PlayerSave_PlayerDataManager::Instance()->SetChooseSkinPack(*row.SkinGain_Ref);
    PlayBuySound();
    PlayerSave_ActivityManager::Instance()->RefreshLevelModSkinRedpoint();
    PlumoraEvent::Shop_cloud_purchase_succ(row.Name);
}

void ChildPanel_Shop::OnInit() {
    eng::Node* root = GetNode();
    childPanel_Shop_Normal = Finder::Bind<ChildPanel_Shop_Normal>(root, "ChildPanel_Shop_Normal");
    childPanel_Shop_SkinPack = Finder::Bind<ChildPanel_Shop_SkinPack>(root, "ChildPanel_Shop_SkinPack");
    childPanel_Shop_Other = Finder::Bind<ChildPanel_Shop_Other>(root, "childPanel_Shop_Other");
    btn_Normal = Finder::Bind<GRadioButton>(root, "btn_Normal");
    btn_SkinPack = Finder::Bind<GRadioButton>(root, "btn_SkinPack");
    btn_Other = Finder::Bind<GRadioButton>(root, "btn_Other");
    // The two showers are read once, at this point, so they must be assigned before the panel is
    // initialised for the normal page to receive them.
    if (ChildPanel_Shop_Normal* normal = childPanel_Shop_Normal.Get()) {
        normal->Init();
        normal->SetData(goldShower.Get(), staminaShower.Get());
    }
    if (ChildPanel_Shop_SkinPack* packs = childPanel_Shop_SkinPack.Get()) packs->Init();
    if (ChildPanel_Shop_Other* droppers = childPanel_Shop_Other.Get()) droppers->Init();
    // Joins one tab button to one page and one report function. The page is held by handle, and
    // the event is sent even when the page no longer exists. A missing button skips the tab.
    auto wire = [](GRadioButton* button, ChildPanelBase* page, void (*event)()) {
        if (!button) return;
        button->Init();
        eng::Handle<ChildPanelBase> hPage(page);
        button->AddListener_OnSelected(
            [hPage, event] {
                if (ChildPanelBase* p = hPage.Get()) {
                    // The page is activated before it is refreshed, so its list is rebuilt while
                    // visible.
                    p->SetActive(true);
                    p->Refresh();
                }
                event();
            },
            true);
        button->AddListener_OnExit(
            [hPage] {
                if (ChildPanelBase* p = hPage.Get()) p->SetActive(false);
            },
            true);
    };
    wire(btn_Normal.Get(), childPanel_Shop_Normal.Get(), &PlumoraEvent::ShopPage_Normal);
    wire(btn_SkinPack.Get(), childPanel_Shop_SkinPack.Get(), &PlumoraEvent::ShopPage_SkinPack);
    wire(btn_Other.Get(), childPanel_Shop_Other.Get(), &PlumoraEvent::ShopPage_CloudSkin);
    // All pages are hidden before the first click, so the normal page's selected listener is what
    // brings one up. The casts give the three different pointer types one common type, which the
    // braced list needs.
    for (ChildPanelBase* page : {static_cast<ChildPanelBase*>(childPanel_Shop_Normal.Get()),
                                 static_cast<ChildPanelBase*>(childPanel_Shop_SkinPack.Get()),
                                 static_cast<ChildPanelBase*>(childPanel_Shop_Other.Get())})
        if (page) page->SetActive(false);
    if (GRadioButton* normal = btn_Normal.Get()) normal->Click();
}

// Returns to the normal tab, then redraws it and the other page. The skin pack page isn't redrawn
// here; it catches up when its tab is selected or a pack is chosen.
void ChildPanel_Shop::OnRefresh() {
    if (GRadioButton* normal = btn_Normal.Get()) normal->Click();
    if (ChildPanel_Shop_Normal* page = childPanel_Shop_Normal.Get()) page->Refresh();
    if (ChildPanel_Shop_Other* page = childPanel_Shop_Other.Get()) page->Refresh();
}

void ChildPanel_Shop::FocusPoint(int shopFocus) {
    if (ChildPanel_Shop_Normal* page = childPanel_Shop_Normal.Get()) page->FocusPoint(shopFocus);
}
