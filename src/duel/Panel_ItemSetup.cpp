/*
 * Runs the gadget setup window from opening to hand-over. ItemSetupHelper packs the caller's
 * action into the window's context data, and OnAfterShow stores it and calls Refresh, which
 * redraws the card and the cells from the player record. A click on a cell changes that record or
 * opens a purchase, and Refresh then draws the result again. Start ends in Finish, which closes
 * the window and runs the stored action. Cells are pooled: an inactive node marks a free cell.
 */
#include "duel/Panel_ItemSetup.h"

#include "app/SpTools.h"
#include "app/ZelmorDebug.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/Records.h"
#include "config/cfg/TableClasses.h"
#include "duel/DuelHome.h"
#include "duel/ItemSetupHelper.h"
#include "duel/ItemSetup_Me.h"
#include "duel/Item_EquipLoader.h"
#include "duel/MatchPlayer.h"
#include "duel/OnlineMatch_Rand.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "play/GadgetBuyData.h"
#include "play/Panel_GadgetBuy.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "services/PlumoraEvent.h"
#include "ui/Finder.h"
#include "ui/LocalizationMgr.h"
#include "ui/MessageBoxHealper.h"
#include "ui/UIManager.h"

// Without a UIManager nothing opens and onFinish is never called, so the caller can't count on the
// action running.
void ItemSetupHelper::Show(std::function<void()> onFinish) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ItemSetupData d{std::move(onFinish)};
    ui->ShowWindow<Panel_ItemSetup>(UIWindowContextData::Make("ItemSetupData", std::any(std::move(d))));
}

void Panel_ItemSetup::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Normal;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_ItemSetup::OnInit() {
    eng::Node* root = GetNode();
    const TabrelConfigController& tables = *TabrelConfigController::Instance();
    lb_GadgetConfig = tables.GetLB_GadgetConfig();
    lb_GadgetSettingConfig = tables.GetLB_GadgetSettingConfig();
    me = Finder::Bind<ItemSetup_Me>(root, "me");
    if (ItemSetup_Me* card = me.Get()) card->Find();
    template_Item_EquipLoader = Finder::Bind<Item_EquipLoader>(root, "template_Item_EquipLoader");
    parent_Item_EquipLoader = Finder::Bind<eng::Node>(root, "parent_Item_EquipLoader");
    safeArea = Finder::Bind<eng::Node>(root, "safeArea");
    // The template is the pool's first cell.
    if (Item_EquipLoader* cell = template_Item_EquipLoader.Get()) {
        cell->Bind();
        // Switched off before it is copied, because TakeCell treats an inactive cell as free. The
        // template counts as a cell itself, so with kPreparedCells at 4 the loop below makes three
        // copies.
        cell->GetNode()->SetActive(false);
        pool_Item_EquipLoader.emplace_back(cell);
        // Copies go under the named parent, or beside the template when the layout has none.
        eng::Node* parent = parent_Item_EquipLoader ? parent_Item_EquipLoader.Get() : cell->GetNode()->GetParent();
        while (static_cast<int>(pool_Item_EquipLoader.size()) < kPreparedCells) {
            eng::Node* copy = eng::Node::Instantiate(cell->GetNode(), parent);
            auto* c = copy->GetComponent<Item_EquipLoader>();
            c->Bind();
            pool_Item_EquipLoader.emplace_back(c);
        }
    }
    if (eng::Node* s = safeArea.Get())
        if (auto* rect = s->GetComponent<eng::RectTransform>()) OpeniPhoneX(rect, true);
}

// Show data without an ItemSetupData leaves the data of the previous showing in place.
void Panel_ItemSetup::OnAfterShow(const UIWindowContextDataPtr& showData) {
    if (showData)
        if (const ItemSetupData* d = showData->DataAs<ItemSetupData>()) data = *d;
    Refresh();
}

// Hands out the first inactive cell and activates it, which marks it as taken. When all are in use
// it copies the template, and the copy joins the pool for later refreshes. Null comes back only
// when no cell is free and the template is gone.
Item_EquipLoader* Panel_ItemSetup::TakeCell() {
    for (const auto& h : pool_Item_EquipLoader)
        if (Item_EquipLoader* c = h.Get(); c && !c->GetNode()->ActiveSelf()) {
            c->GetNode()->SetActive(true);
            return c;
        }
    Item_EquipLoader* source = template_Item_EquipLoader.Get();
    if (!source) return nullptr;
    eng::Node* parent = parent_Item_EquipLoader ? parent_Item_EquipLoader.Get() : source->GetNode()->GetParent();
    eng::Node* copy = eng::Node::Instantiate(source->GetNode(), parent);
    auto* c = copy->GetComponent<Item_EquipLoader>();
    // Each copy binds its own parts; the template's Bind covers only the template.
    c->Bind();
    copy->SetActive(true);
    pool_Item_EquipLoader.emplace_back(c);
    return c;
}

// Reads the parent's children rather than the pool, so the cells come in display order. That is
// table order, since Refresh moves each cell to the end as it fills it.
std::vector<Item_EquipLoader*> Panel_ItemSetup::ShownCells() const {
    std::vector<Item_EquipLoader*> cells;
    if (eng::Node* parent = parent_Item_EquipLoader.Get())
        for (int i = 0; i < parent->ChildCount(); ++i)
            if (eng::Node* child = parent->GetChild(i))
                if (auto* c = child->GetComponent<Item_EquipLoader>(); c && child->ActiveSelf()) cells.push_back(c);
    return cells;
}

void Panel_ItemSetup::Refresh() {
    PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
    if (!player) return;
    if (ItemSetup_Me* card = me.Get()) {
        GlobalDataManager* g = GlobalDataManager::Instance();
        // A player without a name gets an empty string on the card.
        card->SetData(g ? g->UserName().value_or("") : std::string(),
                      SpTools::GetLanguageSprite(GlobalDataManager::CountryLanguage()),
                      LocalizationMgr::GetString("Number of Battles") + ":" + std::to_string(player->matchCount()),
                      MatchPlayer::RateText(player->matchRate()), OnlineMatch_Rand::OwnSeasonRank(0));
    }
    // All cells are freed before any is taken. Otherwise TakeCell would find none inactive and the
    // pool would grow by a full set on each refresh.
    for (const auto& h : pool_Item_EquipLoader)
        if (Item_EquipLoader* c = h.Get()) c->GetNode()->SetActive(false);
    // The equipment is emptied and built again in the loop below, so its order follows the table
    // and not the order in which gadgets were acquired.
    player->ClearEquipedGadget();
    if (!lb_GadgetConfig) return;
    // The cells keep these callbacks, so they hold a handle and do nothing once the window is
    // gone.
    eng::Handle<Panel_ItemSetup> self(this);
    auto equip = [self](const cfg::GadgetData& r) {
        if (self) self->OnClickEquip(r);
    };
    auto equiped = [self](const cfg::GadgetData& r) {
        if (self) self->OnClickEquiped(r);
    };
    auto add = [self](const cfg::GadgetData& r) {
        if (self) self->OnClickAdd(r);
    };
    for (const cfg::GadgetData& row : lb_GadgetConfig->DataList()) {
        Item_EquipLoader* cell = TakeCell();
        if (!cell) break;
        const int count = player->GetItemNum(row.ItemID);
        if (count <= 0)
            player->RemoveEquipGadget(row.Id);
        else
            player->AddEquipGadget(row.Id);
        cell->SetData(row, count > 0, equip, equiped, add);
        // The pool's order need not match the order on screen; moving each filled cell to the end
        // lines the cells up with the table rows.
        cell->GetNode()->SetAsLastSibling();
    }
}

// A gadget with none in stock can't be equipped, so the same click leads to the purchase window.
void Panel_ItemSetup::OnClickEquip(const cfg::GadgetData& row) {
    PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
    if (player && player->GetItemNum(row.ItemID) != 0) {
        player->AddEquipGadget(row.Id);
        Refresh();
        return;
    }
    OpenPurchase(row);
}

void Panel_ItemSetup::OnClickEquiped(const cfg::GadgetData& row) {
    if (PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance())
        player->RemoveEquipGadget(row.Id);
    Refresh();
}

void Panel_ItemSetup::OnClickAdd(const cfg::GadgetData& row) { OpenPurchase(row); }

// Finds the shop row that gains the gadget's item and opens the purchase window for it. An item
// that no row sells is logged and nothing opens. When the purchase finishes, Refresh shows the new
// count.
void Panel_ItemSetup::OpenPurchase(const cfg::GadgetData& row) {
    const auto* shop = TabrelConfigController::Instance()->GetLB_Shop_ItemConfig();
    const cfg::Shop_Item* offer = shop ? shop->GetByItemGain(row.ItemID) : nullptr;
    if (!offer) {
        ZelmorDebug::LogError("Panel_ItemSetup: no shop row sells item " + std::to_string(row.ItemID));
        return;
    }
    GadgetBuyData buy(*offer);
    eng::Handle<Panel_ItemSetup> self(this);
    buy.onBuyFinish = [self](const GadgetBuyData&) {
        if (self) self->Refresh();
    };
    // Every field must be set before the ShowWindow call, because std::any stores a copy of buy
    // and later changes would not reach it.
    buy.info = GadgetBuyData::kInfoPVPItemSetup;
    if (BaseUIManagerCore* ui = Manager())
        ui->ShowWindow<Panel_GadgetBuy>(UIWindowContextData::Make("GadgetBuyData", std::any(buy)));
}

void Panel_ItemSetup::OnClickBtn_Close() {
    Hide();
    DuelHome::Show();
}

// Two missing gadgets A and B give " A  B ", each name with its own pair of spaces. An empty
// result means there is nothing to ask about; it is also the result without a player record or
// gadget table.
std::string Panel_ItemSetup::MissingGadgetsText() const {
    PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
    if (!player || !lb_GadgetConfig) return {};
    std::string text;
    for (int id : player->GetEquipGadget(false)) {
        const cfg::GadgetData* row = lb_GadgetConfig->GetById(id);
        if (row && player->GetItemNum(row->ItemID) <= 0) text += " " + LocalizationMgr::GetString(row->Language) + " ";
    }
    return text;
}

void Panel_ItemSetup::Finish() {
    // The action is copied out before Hide, and nothing of the window is touched afterwards, so
    // the action runs even if closing drops the data.
    std::function<void()> onFinish = data ? data->onFinish : nullptr;
    Hide();
    if (onFinish) onFinish();
}

// With nothing missing, the window finishes at once. Otherwise Finish waits for the confirming
// button of the question, and the other button has no action, so the setup stays open.
void Panel_ItemSetup::OnClickBtn_Start() {
    const std::string missing = MissingGadgetsText();
    if (missing.empty()) {
        Finish();
    } else {
        eng::Handle<Panel_ItemSetup> self(this);
        MessageBoxHealper::Show_TwoButtonMSGBos(
            eng::Format(LocalizationMgr::GetString("Your {0} item number is 0, after entering the game will not be "
                                                   "purchased halfway, do you want to continue?"),
                        missing),
            [self] {
                if (self) self->Finish();
            },
            nullptr, true);
    }
    PlumoraEvent::S_PVP_Start();
}

void Panel_ItemSetup::OnClickCollider(eng::Node* clicked) {
    if (!clicked) return;
    const std::string& name = clicked->GetName();
    if (name == "btn_Close") return OnClickBtn_Close();
    if (name == "btn_Start") return OnClickBtn_Start();
    // Any other name belongs to a part of a cell: the cell is found among the clicked node's
    // parents and decides by the name itself.
    if (auto* cell = clicked->GetComponentInParent<Item_EquipLoader>()) cell->Press(name);
}
