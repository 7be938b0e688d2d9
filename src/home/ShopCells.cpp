/*
 * Fills the shop's cells and passes their button taps on to a buy callback. Init binds a cell's
 * named parts and wires its buttons once; SetData can then run again on the same cell, replacing
 * texts, picture and callback. The listeners call the cell, which looks up onClickBuy at the tap,
 * so new data needs no new wiring. The gold, stamina and gadget cells add their own parts in
 * OnInitCell, while SkinShopLoader binds all of its parts itself and adds a radio button and a
 * locked or unlocked state. Init has to come before SetData, which doesn't run it.
 */
#include <string>

#include "app/SpTools.h"
#include "app/Utils.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "home/ChildPanel_Shop_Normal.h"
#include "home/GadgetShopLoader.h"
#include "home/GoldShopLoader_AD.h"
#include "home/SkinShopLoader.h"
#include "home/StaminaShopLoader_AD.h"
#include "home/StaminaShopLoader_Gold.h"
#include "ui/Finder.h"
#include "ui/GRadioButton.h"
#include "ui/GRadioButtonLoader.h"
#include "ui/UISpriteLoader.h"

namespace {

// Does nothing when the handle is empty, so a cell whose template lacks this text can still be
// filled.
void SetText(const eng::Handle<eng::Text>& text, const std::string& value) {
    if (eng::Text* t = text.Get()) t->SetText(value);
}

void SetShown(eng::Node* node, bool on) {
    if (node) node->SetActive(on);
}

void ShowText(const eng::Handle<eng::Text>& text, bool on) {
    if (eng::Text* t = text.Get()) t->GetNode()->SetActive(on);
}

// A null sprite leaves the loader's current picture in place instead of clearing it.
void SetSpriteOf(const eng::Handle<UISpriteLoader>& loader, std::shared_ptr<eng::Sprite> sprite) {
    if (!sprite) return;
    if (UISpriteLoader* l = loader.Get()) l->SetSprite(std::move(sprite));
}

}  // namespace

// The flag keeps a second call from adding the button listeners again, which would run the
// callback twice for one tap. OnInitCell comes last, so a derived cell can rely on the shared
// parts being bound.
void ShopCellBase::Init() {
    if (m_inited) return;
    m_inited = true;
    spriteLoader = Finder::Bind<UISpriteLoader>(GetNode(), "spriteLoader");
    // Gadget cells show a name and a price, no count.
    txt_Num = Finder::Named<eng::Text>(GetNode(), "txt_Num");
    OnInitCell();
}

eng::Handle<eng::Button> ShopCellBase::WireBuy(const char* name) {
    eng::Handle<eng::Button> button = Finder::Bind<eng::Button>(GetNode(), name);
    // The listener holds a handle rather than a bare pointer, so a tap that arrives after the cell
    // is gone finds nothing and returns.
    eng::Handle<ShopCellBase> self(this);
    button->onClick.AddListener([self] {
        if (ShopCellBase* cell = self.Get()) cell->OnClickBtn_Buy();
    });
    return button;
}

eng::Handle<eng::Text> ShopCellBase::TextNamed(const char* name) const {
    return Finder::Bind<eng::Text>(GetNode(), name);
}

void GoldShopLoader_AD::OnInitCell() {
    txt_RemainingAttempts = TextNamed("txt_RemainingAttempts");
    txt_RefreshTime = TextNamed("txt_RefreshTime");
    // Both buttons run the same onClickBuy; SetData decides which one of the two can be seen.
    btn_Buy = WireBuy("btn_Buy");
    btn_Free = WireBuy("btn_Free");
}

// With isFree the cell shows btn_Free and hides btn_Buy and the attempts text; without it the
// three are reversed. The amount is written bare, so 200 reads "200", with no plus sign as on the
// stamina cells.
void GoldShopLoader_AD::SetData(std::shared_ptr<eng::Sprite> sprite, int amount, bool isFree,
                                std::function<void()> callback) {
    SetSpriteOf(spriteLoader, std::move(sprite));
    SetText(txt_Num, std::to_string(amount));
    if (eng::Button* b = btn_Buy.Get()) SetShown(b->GetNode(), !isFree);
    if (eng::Button* b = btn_Free.Get()) SetShown(b->GetNode(), isFree);
    // Only the video look counts down today's attempts.
    if (eng::Text* t = txt_RemainingAttempts.Get()) SetShown(t->GetNode(), !isFree);
    onClickBuy = std::move(callback);
}

// The values are joined straight onto the localized labels, so spacing between the two has to come
// from the label or the value. SetData doesn't touch the refresh time; the page sets it through
// this call.
void GoldShopLoader_AD::SetTime(const std::string& remaining, const std::string& refreshTime) {
    SetText(txt_RemainingAttempts, ChildPanel_Shop_Normal::Localized("Remaining times today") + remaining);
    SetText(txt_RefreshTime, ChildPanel_Shop_Normal::Localized("Refresh time.") + refreshTime);
}

void StaminaShopLoader_AD::OnInitCell() {
    txt_RefreshTime = TextNamed("txt_RefreshTime");
    infiniteImg = Finder::Bind<eng::Node>(GetNode(), "infiniteImg");
    btn_Buy = WireBuy("btn_Buy");
}

void StaminaShopLoader_AD::SetData(std::shared_ptr<eng::Sprite> sprite, const cfg::Currency& reward,
                                   std::function<void()> callback) {
    SetSpriteOf(spriteLoader, std::move(sprite));
    // InfiniteStamina is measured in time, so Need goes through ConvertMinuteToHour; another
    // currency prints the plain number, and a Need of 5 reads "+5". The plus goes in front of both
    // forms.
    const bool infinite = reward.CurrencyType == cfg::CurrencyType::InfiniteStamina;
    SetShown(infiniteImg.Get(), infinite);
    SetText(txt_Num, "+" + (infinite ? Utils::ConvertMinuteToHour(reward.Need) : std::to_string(reward.Need)));
    onClickBuy = std::move(callback);
}

void StaminaShopLoader_AD::SetTime() {
    SetText(txt_RefreshTime,
            ChildPanel_Shop_Normal::Localized("Refresh time.") + ChildPanel_Shop_Normal::RefreshTimeText());
}

void StaminaShopLoader_Gold::OnInitCell() {
    txt_Cost = TextNamed("txt_Cost");
    btn_Buy = WireBuy("btn_Buy");
}

// The amount gained and the price are separate texts: amount 5 with a price.Need of 100 shows "+5"
// and "100".
void StaminaShopLoader_Gold::SetData(std::shared_ptr<eng::Sprite> sprite, int amount, const cfg::Currency& price,
                                     std::function<void()> callback) {
    SetSpriteOf(spriteLoader, std::move(sprite));
    SetText(txt_Num, "+" + std::to_string(amount));
    SetText(txt_Cost, std::to_string(price.Need));
    onClickBuy = std::move(callback);
}

void GadgetShopLoader::OnInitCell() {
    txt_Name = TextNamed("txt_Name");
    txt_Detial = TextNamed("txt_Detial");
    txt_Price = TextNamed("txt_Price");
    btn_Buy = WireBuy("btn_Buy");
}

void GadgetShopLoader::SetData(std::shared_ptr<eng::Sprite> sprite, const std::string& name, const std::string& detail,
                               const std::string& price, std::function<void()> callback) {
    SetSpriteOf(spriteLoader, std::move(sprite));
    SetText(txt_Name, name);
    SetText(txt_Detial, detail);
    SetText(txt_Price, price);
    onClickBuy = std::move(callback);
}

// Same once-only rule as ShopCellBase::Init, but this class doesn't derive from it and keeps its
// own flag. The two states are registered here, so SetData can change state only after Init has
// run.
void SkinShopLoader::Init() {
    if (m_inited) return;
    m_inited = true;
    eng::Node* root = GetNode();
    spriteLoader = Finder::Bind<UISpriteLoader>(root, "spriteLoader");
    txt_Name = Finder::Bind<eng::Text>(root, "txt_Name");
    txt_Cost = Finder::Bind<eng::Text>(root, "txt_Cost");
    txt_LevelCost = Finder::Bind<eng::Text>(root, "txt_LevelCost");
    btn_Buy = Finder::Bind<eng::Button>(root, "btn_Buy");
    gRadioBtn_Choose = Finder::Bind<GRadioButton>(root, "gRadioBtn_Choose");
    RedPoint = Finder::Bind<eng::Node>(root, "RedPoint");
    obj_Lock = Finder::Bind<eng::Node>(root, "obj_Lock");
    obj_UnLock = Finder::Bind<eng::Node>(root, "obj_UnLock");
    eng::Handle<SkinShopLoader> self(this);
    if (eng::Button* b = btn_Buy.Get())
        b->onClick.AddListener([self] {
            if (SkinShopLoader* cell = self.Get()) cell->OnClickBtn_Buy();
        });
    // The radio button is initialised before its listener is added. A selection by the player ends
    // in onChoose, just as a tap on btn_Buy ends in onClickBuy.
    if (GRadioButton* choose = gRadioBtn_Choose.Get()) {
        choose->Init();
        choose->AddListener_OnSelected(
            [self] {
                if (SkinShopLoader* cell = self.Get()) cell->OnClickGRadioBtn_Choose();
            },
            true);
    }
    // One function draws both looks. Unlocked makes the radio button selectable and swaps obj_Lock
    // for obj_UnLock; locked does the reverse, so a pack that isn't owned can't be chosen. It also
    // records m_state, which State() returns.
    auto look = [self](bool unlocked) {
        SkinShopLoader* cell = self.Get();
        if (!cell) return;
        if (GRadioButton* choose = cell->gRadioBtn_Choose.Get()) choose->interactable = unlocked;
        SetShown(cell->obj_Lock.Get(), !unlocked);
        SetShown(cell->obj_UnLock.Get(), unlocked);
        cell->m_state = unlocked ? SkinShopLoaderState::Unlock : SkinShopLoaderState::Lock;
    };
    liteFSM.AddState(
        SkinShopLoaderState::Lock, [look] { look(false); }, nullptr);
    liteFSM.AddState(
        SkinShopLoaderState::Unlock, [look] { look(true); }, nullptr);
}

void SkinShopLoader::SetData(bool isChoose, bool isUnlock, bool isRedPoint, const cfg::Currency& price,
                             std::shared_ptr<eng::Sprite> sprite, GRadioButtonLoader* group, const std::string& name,
                             std::function<void()> onBuy, std::function<void()> onChooseFn) {
    eng::Canvas::ForceUpdateCanvases();
    SetShown(RedPoint.Get(), isRedPoint);
    // Entering the state runs the look registered in Init.
    liteFSM.ChangeState(isUnlock ? SkinShopLoaderState::Unlock : SkinShopLoaderState::Lock);
    SetSpriteOf(spriteLoader, std::move(sprite));
    if (GRadioButton* choose = gRadioBtn_Choose.Get()) {
        // The group is set before the click so that the selection takes place in the new group.
        // The click skips the selected action, because drawing the current choice must not call
        // onChoose and choose it again.
        choose->gRadioButtonLoader = eng::Handle<GRadioButtonLoader>(group);
        if (isChoose) choose->Click_NoOnSelectedAction();
    }
    // Both price texts are hidden first, since a reused cell may still show the one for its last
    // row. The switch then brings back at most one, and a currency it doesn't list leaves both
    // hidden.
    ShowText(txt_Cost, false);
    ShowText(txt_LevelCost, false);
    switch (price.CurrencyType) {
        case cfg::CurrencyType::Gold:
        case cfg::CurrencyType::Star:
        case cfg::CurrencyType::Stamina:
        case cfg::CurrencyType::InfiniteStamina:
            SetText(txt_Cost, std::to_string(price.Need));
            ShowText(txt_Cost, true);
            // The coin icon is searched for below the cost text. The inner sprite is a new
            // variable, as the parameter of that name was already moved into the loader; without
            // an unlock sprite the icon stays as it was.
            if (eng::Text* cost = txt_Cost.Get())
                if (auto icon = Finder::Bind<eng::Image>(cost->GetNode(), "img_Coin"); icon.Get())
                    if (auto sprite = SpTools::GetUnlockSprite(price, 0)) icon->SetSprite(sprite);
            break;
        // A level condition is shown as text without an icon: a Need of 12 reads "Level12".
        case cfg::CurrencyType::LevelNum:
            SetText(txt_LevelCost, "Level" + std::to_string(price.Need));
            ShowText(txt_LevelCost, true);
            break;
        default:
            break;
    }
    SetText(txt_Name, name);
    // Both callbacks are replaced together, so a reused cell can't buy or choose the pack of its
    // former row.
    onClickBuy = std::move(onBuy);
    onChoose = std::move(onChooseFn);
}
