/*
 * Shows the player's profile in two parts, a head with the name and a block of statistics. OnInit
 * readies the parts once, and OnAfterShow gathers fresh values from several managers at each
 * showing and passes them on. The head's callbacks open the settings and avatar windows, while
 * closing goes through Close from a tap or the back key.
 */
#include "home/Panel_Player.h"

#include <array>
#include <string>

#include "engine/scene/Node.h"
#include "home/BuildAreaManager.h"
#include "home/Panel_Avatar.h"
#include "home/Panel_Setting.h"
#include "home/Part_Player_Data.h"
#include "home/Part_Player_Head.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_ActivityManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ui/Finder.h"
#include "ui/UIAnimationHelper.h"
#include "ui/UIManager.h"

void Panel_Player::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup2;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_Player::OnInit() {
    eng::Node* root = GetNode();
    safearea = Finder::Bind<eng::Node>(root, "Panel");
    // Uses the component already on the node or adds one, so the prefab may come without it. The
    // node itself has to exist under this name, and the same holds for the data part below.
    part_Head = eng::Handle<PanelPlayer::Part_Player_Head>(
        Finder::Bind<eng::Node>(root, "Part_Player_Head")->GetOrAddComponent<PanelPlayer::Part_Player_Head>());
    part_Data = eng::Handle<PanelPlayer::Part_Player_Data>(
        Finder::Bind<eng::Node>(root, "Part_Player_Data")->GetOrAddComponent<PanelPlayer::Part_Player_Data>());
    if (PanelPlayer::Part_Player_Head* head = part_Head.Get()) {
        head->Init();
        head->onClickSetting = [this] { Manager()->ShowWindow<Panel_Setting>(); };
        head->onClickHead = [this] { Manager()->ShowWindow<Panel_Avatar>(); };
    }
    if (PanelPlayer::Part_Player_Data* data = part_Data.Get()) data->Find();
}

void Panel_Player::OnAfterShow(const UIWindowContextDataPtr&) {
    if (eng::Node* panel = safearea.Get())
        UIAnimationHelper::UIScaleAnimation_Open(panel, nullptr, kShowAnimationTime, kOpenScale, 1);
    PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
    BuildAreaManager* builds = BuildAreaManager::Instance();
    // A player who has not stored a name yet is shown an empty one.
    if (PanelPlayer::Part_Player_Head* head = part_Head.Get())
        head->SetData(GlobalDataManager::Instance()->UserName().value_or(""), record->firstPlayTime());
    // The six values carry no labels, so their order is what ties them to their fields: highest
    // score, wins, completed buildings, fruits merged, pmMergeNum and daily check-ins. With no
    // building manager, the third reads "0".
    if (PanelPlayer::Part_Player_Data* data = part_Data.Get())
        data->SetData({std::to_string(GlobalDataManager::Instance()->highest_score()),
                       std::to_string(record->matchWin()), std::to_string(builds ? builds->GetCompleteBuildCount() : 0),
                       std::to_string(record->fruitsMergedNum()), std::to_string(record->pmMergeNum()),
                       std::to_string(PlayerSave_ActivityManager::Instance()->dailyCheckInNum())});
}

// Shrinks the card from full size to 0.2 and hides the window in the callback. With no panel to
// animate it hides at once, so the window can still be left.
void Panel_Player::Close() {
    eng::Handle<Panel_Player> self(this);
    auto hide = [self] {
        if (Panel_Player* w = self.Get()) w->Hide(false);
    };
    if (eng::Node* panel = safearea.Get())
        UIAnimationHelper::UIScaleAnimation_Hide(panel, hide, kShowAnimationTime, 1, kCloseScale);
    else
        hide();
}

void Panel_Player::OnClickCollider(eng::Node* clicked) {
    const std::string& name = clicked->GetName();
    // Two differently named objects close the card; a tap on another collider does nothing here.
    if (name == "btn_Close" || name == "btn_Close2") Close();
}

void Panel_Player::OnAndroidBackDown() { Close(); }
