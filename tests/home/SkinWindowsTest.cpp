#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Event.h"
#include "engine/scene/Node.h"
#include "home/Panel_NewSkinTip.h"
#include "home/Panel_NoADTip.h"
#include "home/Panel_SkinMultipleChoose.h"
#include "home/Panel_Welcome.h"
#include "home/SkinLoader_Button.h"
#include "home/SkinLoader_ShopButton.h"
#include "player/Panel_DailyCheckIn.h"
#include "player/Panel_DailyReward.h"
#include "player/PlayerSave_ActivityManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/SaveGroups.h"
#include "support/StartupTestSupport.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/GRadioButton.h"
#include "ui/RedpointNode.h"
#include "ui/UIManager.h"

namespace startuptest {
namespace {

// A stored record past the building guide (whose end would start home's popups): owning no pack yet, as
// before a first start's grants, or from an install that owned the fruit pack (and the candy pack too).
constexpr const char* kNoPacks = R"({"isNeedGuideBuild":false})";
std::string RecordOwning(bool candy) {
    std::string packs = R"({"SkinPackType":0,"SkinID":1})";
    if (candy) packs += R"(,{"SkinPackType":0,"SkinID":2})";
    return R"({"isNeedGuideBuild":false,"plumoraSkinPackDatas":[{"SkinPackType":0,"plumoraSkinDatas":[)" + packs +
           R"(],"PlumoraSkinPackDatas_Choose":{"SkinPackType":0,"SkinID":1}}]})";
}

class SkinWindowsTest : public StartupTest {
protected:
    void Launch(const std::string& record) {
        store().SetString("UserName", "Tester");
        store().SetString(PlayerSave_PlayerDataManager::kKey, record);
        Build(true);
        RunStartup();
        ASSERT_TRUE(app->Finished());
    }
    UIManager& UI() { return *UIManager::Instance(); }
    PlayerSave_PlayerDataManager& Player() { return *PlayerSave_PlayerDataManager::Instance(); }
    template <class T>
    bool Shown() {
        T* w = UI().GetWindow<T>();
        return w && w->IsShown();
    }
    // Home's queued popups as they come, the day's ones closed, until the new-skin tip shows (at most 10 s).
    bool WaitForTheTip() {
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            if (auto* w = UI().GetWindow<Panel_DailyReward>(); w && w->IsShown()) w->Hide(false);
            if (auto* w = UI().GetWindow<Panel_DailyCheckIn>(); w && w->IsShown()) w->Hide(false), sawCheckIn = true;
            if (Shown<Panel_NewSkinTip>()) return true;
        }
        return false;
    }
    bool sawCheckIn = false;
    static const cfg::SkinData& Row(int id) {
        return TabrelConfigController::Instance()->GetTabrel_PlumoraSkinConfig()->Get(id);
    }
};

// A player who owned some pack but not the one the settings name is shown that pack once at home, after the
// day's popups; Equip chooses it (where the player owns it) and the window goes, letting the queue go on.
TEST_F(SkinWindowsTest, ThePackMissingFromAnOwnedSetIsPresentedAtHome) {
    Launch(RecordOwning(false));
    analytics->AnswerDependencies(eng::DependencyStatus::Available);
    ASSERT_TRUE(WaitForTheTip());
    auto* tip = UI().GetWindow<Panel_NewSkinTip>();
    const cfg::SkinPack* pack = tip->TipPack();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->Id, TabrelConfigController::Instance()->GetLB_GameSettingConfig()->SkinTip());
    ASSERT_NE(tip->img_NewSkin->image->GetSprite(), nullptr) << "the pack's picture";
    Frames(30);
    Snapshot("new_skin_tip.png");
    const int chosen = CountSent("Shop_SkinSet");
    ASSERT_TRUE(Tap("btn_Equip", tip->GetNode()));
    Frames(40);
    EXPECT_FALSE(Shown<Panel_NewSkinTip>());
    EXPECT_EQ(CountSent("Shop_SkinSet") - chosen, 1) << "the pack was chosen";
    EXPECT_EQ(Player().GetSkinPack_Choose(cfg::SkinPackType::BG_PM) == pack->Id, Player().HaveSkinPack(*pack))
        << "an owned pack is worn";
    EXPECT_TRUE(Shown<Panel_Welcome>());
}

// A first start, and a player who owns the pack already, are told of nothing while home's popups come.
TEST_F(SkinWindowsTest, NoTipForAFirstStartOrAnOwnedPack) {
    for (const std::string& record : {std::string(kNoPacks), RecordOwning(true)}) {
        SCOPED_TRACE(record);
        if (app) Restart();
        sawCheckIn = false;
        Launch(record);
        EXPECT_FALSE(WaitForTheTip());
        EXPECT_TRUE(sawCheckIn) << "the queue ran";
    }
}

// The list popup shows one button per unblocked skin: an owned skin can be chosen (its new-skin badge is
// marked seen on the way), a skin the player lacks stays locked; shown without a list it lists nothing.
TEST_F(SkinWindowsTest, TheSkinListChoosesOwnedSkinsAndMarksTheirBadgesSeen) {
    Launch(kNoPacks);
    ASSERT_TRUE(CloseDayPopups());
    cfg::SkinData flagged = Row(1012);  // an owned background with the new-skin badge
    flagged.IsReadPoint = true;
    cfg::SkinData blocked = Row(1003);
    blocked.IsBlocked = true;
    cfg::SkinData missing = Row(1004);  // no player owns an id the table lacks
    missing.SkinID = 99004;
    const cfg::SkinData& plain = Row(1002);
    Panel_SkinMultipleChoose::SkinList list{&flagged, &blocked, &missing, &plain};
    auto* window = UI().ShowWindow<Panel_SkinMultipleChoose>(UIWindowContextData::Make("skins", std::any(list)));
    ASSERT_NE(window, nullptr);
    Frames(30);
    std::vector<SkinLoader_ShopButton*> buttons = window->Buttons();
    ASSERT_EQ(buttons.size(), 3u) << "the blocked skin is left out";
    EXPECT_EQ(buttons[0]->plumoraSkin, &flagged);
    EXPECT_EQ(buttons[1]->plumoraSkin, &missing);
    EXPECT_EQ(buttons[2]->plumoraSkin, &plain);
    EXPECT_EQ(buttons[0]->State(), SkinLoader_ShopButtonState::Unlock);
    EXPECT_EQ(buttons[1]->State(), SkinLoader_ShopButtonState::Lock);
    EXPECT_FALSE(buttons[1]->gRadioButton->interactable);
    EXPECT_TRUE(buttons[0]->redPoint->ActiveSelf());
    EXPECT_FALSE(buttons[2]->redPoint->ActiveSelf());
    EXPECT_TRUE(buttons[2]->gRadioButton->isSelected) << "a chosen skin shows selected, the list's last one wins";
    for (SkinLoader_ShopButton* b : buttons)
        EXPECT_TRUE(b->img_Show.Get() && b->img_Show.Get()->image.Get() && b->img_Show.Get()->image.Get()->GetSprite())
            << b->plumoraSkin->Name << " has a picture";
    Snapshot("skin_list.png");

    int choices = 0;
    eng::Subscription counting = Player().onChooseSkin.Subscribe([&choices] { ++choices; });
    ASSERT_TRUE(Tap(buttons[0]->gRadioButton->GetNode()));
    Frames(2);
    EXPECT_TRUE(PlayerSave_ActivityManager::Instance()->GetSkinRedpoints().contains(1012)) << "badge seen";
    EXPECT_FALSE(buttons[0]->redPoint->ActiveSelf());
    EXPECT_EQ(choices, 1);
    const PlumoraSkinSave_Group* group = Player().GetPlumoraSkinSaveData(cfg::SkinType::BG);
    ASSERT_TRUE(group && group->PlumoraSkinDatas_Choose);
    EXPECT_EQ(group->PlumoraSkinDatas_Choose->SkinID, 1012);
    ASSERT_TRUE(Tap(buttons[2]->gRadioButton->GetNode()));
    Frames(2);
    EXPECT_EQ(choices, 2);
    EXPECT_FALSE(PlayerSave_ActivityManager::Instance()->GetSkinRedpoints().contains(1002)) << "no badge to mark";

    window->Back();
    Frames(40);
    EXPECT_FALSE(window->IsShown());
    UI().ShowWindow<Panel_SkinMultipleChoose>();
    Frames(30);
    EXPECT_TRUE(window->Buttons().empty());
    EXPECT_TRUE(Logged("没有数据，使用上一次的数据", eng::LogLevel::Warning));
}

// The list button shows its cover and name, runs only the latest tap action and follows one counter.
TEST_F(SkinWindowsTest, TheListButtonRunsTheLatestActionAndFollowsOneCounter) {
    Launch(kNoPacks);
    eng::Node* root = eng::Node::Create("SkinLoader_Button", UI().GetWindow<Panel_Welcome>()->GetNode());
    root->AddComponent<eng::RectTransform>()->SetSizeDelta({220, 220});
    eng::Node* cover = eng::Node::Create("img_Cover", root);
    cover->AddComponent<eng::RectTransform>()->SetSizeDelta({200, 200});
    cover->AddComponent<eng::Image>();
    cover->AddComponent<GImage_SizeAdaptive>();
    eng::Node::Create("txt_Name", root)->AddComponent<eng::Text>();
    eng::Node::Create("btn_Click", root)->AddComponent<eng::Button>();
    eng::Node* badge = eng::Node::Create("redpoint", root);
    badge->AddComponent<Vorn::RedpointNode>();
    badge->SetActive(false);
    auto* button = root->AddComponent<SkinLoader_Button>();
    int first = 0, second = 0;
    button->SetData(
        nullptr, "One", [&first] { ++first; }, false, Vorn::ERedPointItem::None);
    EXPECT_FALSE(badge->ActiveSelf());
    button->SetData(
        nullptr, "Two", [&second] { ++second; }, false, Vorn::ERedPointItem::Shop_Skin_BG);
    button->btn_Click->onClick.Invoke();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(button->txt_Name->GetText(), "Two");
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_EQ(button->redpoint->Subscribe, (std::vector<Vorn::ERedPointItem>{Vorn::ERedPointItem::Shop_Skin_BG}));
}

// The ad tip's two buttons both close it for good.
TEST_F(SkinWindowsTest, TheAdTipClosesForGoodFromEitherButton) {
    Launch(kNoPacks);
    ASSERT_TRUE(CloseDayPopups());
    for (const char* name : {"btn_watchAds", "btn_close"}) {
        SCOPED_TRACE(name);
        auto* tip = UI().ShowWindow<Panel_NoADTip>();
        ASSERT_NE(tip, nullptr);
        Frames(30);
        if (std::string(name) == "btn_watchAds") Snapshot("no_ad_tip.png");
        const int closes = CountLogged("点击关闭");
        ASSERT_TRUE(Tap(name, tip->GetNode()));
        Frames(30);
        EXPECT_EQ(UI().GetWindow<Panel_NoADTip>(), nullptr) << "destroyed";
        EXPECT_EQ(CountLogged("点击关闭") - closes, std::string(name) == "btn_close" ? 1 : 0);
    }
}

}  // namespace
}  // namespace startuptest
