#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "LevelTestSupport.h"
#include "config/cfg/Records.h"
#include "engine/assets/ImageCodec.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "home/HomeEntries.h"
#include "home/Panel_Welcome.h"
#include "level/Cloud_Level.h"
#include "level/LevelModeItemBase.h"
#include "level/LevelModeItemLoadHelper.h"
#include "level/MapPropItemBase.h"
#include "level/MapPropLoadHelper.h"
#include "level/PMComboHint.h"
#include "level/PMLevelDataManager.h"
#include "level/Panel_LevelEnter.h"
#include "level/Panel_MainGame_Level.h"
#include "support/StartupTestSupport.h"
#include "ui/UIManager.h"

namespace {

// The real start-up and level window playing the buff levels of tests/data/level, with pictures of each
// effect (into PLUMORA_SCREENSHOT_DIR when set).
class BuffLevelGameTest : public startuptest::StartupTest {
protected:
    ~BuffLevelGameTest() override {
        PMLevelDataManager::textSource = nullptr;
        HomeEntries::Clear();
    }

    Panel_MainGame_Level* Play(const std::string& fixture) {
        PMLevelDataManager::textSource = [fixture](const std::string&) -> std::optional<std::string> {
            return leveltest::LevelFixture(fixture);
        };
        store().SetString("UserName", "Tester");
        Build(false);
        RunStartup();
        Frames(2);
        UIManager::Instance()->GetWindow<Panel_Welcome>()->ClickBtn_Level();
        Frames(10);
        auto* enter = UIManager::Instance()->GetWindow<Panel_LevelEnter>(false, false);
        EXPECT_TRUE(enter && enter->IsShown());
        if (!enter) return nullptr;
        BaseWindow::touchQuick = false;
        enter->GetNode()->DeepFind("btn_Start")->GetComponent<eng::Button>()->Click();
        Frames(1);
        Panel_MainGame_Level* game = UIManager::Instance()->GetWindow<Panel_MainGame_Level>(false, false);
        EXPECT_TRUE(game && game->IsShown());
        subscription = LevelModeItemBase::onAnyRun.Subscribe([this](LevelModeItemBase* item) {
            launches.emplace_back(item->data() ? item->data()->TemplateName : "", eng::Time::time());
        });
        return game;
    }
    void Snapshot(const std::string& name) {
        auto frame = eng::Scene::Current().GetSystem<eng::CanvasSystem>().DrawToTexture(1080, 1920);
        const char* outDir = std::getenv("PLUMORA_SCREENSHOT_DIR");
        auto out = (outDir ? std::filesystem::path(outDir) : dir.Path()) / name;
        EXPECT_TRUE(frame && eng::ImageCodec::WritePng(*frame, out)) << out;
    }
    int FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Frames(1);
        }
        return -1;
    }
    std::vector<double> TimesOf(const std::string& name) const {
        std::vector<double> out;
        for (const auto& [n, t] : launches)
            if (n == name) out.push_back(t);
        return out;
    }
    static std::vector<Plumora_Level*> Box(Cloud_Level* cloud) {
        std::vector<Plumora_Level*> out;
        for (Plumora* pm : cloud->GetAllPMs_InContainer()) out.push_back(dynamic_cast<Plumora_Level*>(pm));
        return out;
    }

    // Lets a piece of the level file's kind fall in once the task banner has gone.
    Plumora_Level* Place(Panel_MainGame_Level* game, int skinId, eng::Vec2 pos, int buffId) {
        EXPECT_GE(FramesUntil([game] { return !game->TaskTipRunning(); }, 300), 0);
        Frames(30);
        MapProp record;
        record.PropId = skinId;
        record.PropPos = pos;
        record.targetTranType = buffId > 0 ? TargetTranType::Plumora_Buff : TargetTranType::Plumora;
        record.buffId = buffId;
        return game->cloud->CreatMapPlumora(record);
    }

    std::vector<std::pair<std::string, double>> launches;
    eng::Subscription subscription;
};

TEST_F(BuffLevelGameTest, AnOrangePairLevelsEveryPlainPieceUpWithTwoBlastsEach) {
    Panel_MainGame_Level* game = Play("showcase_orange");
    ASSERT_NE(game, nullptr);
    Cloud_Level* cloud = game->cloud.Get();
    std::map<Plumora_Level*, std::uint32_t> plain;
    for (Plumora_Level* pm : Box(cloud))
        if (!pm->GetNowMergeBuff()) plain[pm] = pm->Generation();
    ASSERT_EQ(plain.size(), 4u);
    Frames(100);
    Snapshot("buff_orange_pieces.png");
    Place(game, 1004, {0.05f, -2.2f}, 4);
    ASSERT_GE(FramesUntil([this] { return !launches.empty(); }, 240), 0);
    Frames(50);
    Snapshot("buff_orange_sweep.png");
    std::map<Plumora_Level*, int> reached;
    for (int f = 0; f < 240; ++f) {
        Frames(1);
        for (const auto& [pm, use] : plain)
            if (pm->Generation() == use) reached[pm] = std::max(reached[pm], pm->cur_level);
        if (f == 75) Snapshot("buff_orange_blasts.png");
    }
    for (const auto& [pm, use] : plain) EXPECT_EQ(reached[pm], 5);
    EXPECT_EQ(TimesOf("LevelModeItem_AllPMBeSame_LongTime").size(), 1u);
    EXPECT_EQ(TimesOf("LevelModeItem_Bomb").size(), 2 * plain.size());
    EXPECT_TRUE(LevelModeItemLoadHelper::Instance()->IsAllBeRecycle());
}

TEST_F(BuffLevelGameTest, AStrawberryMergeSendsItsCoptersThreeHundredMsApartToTheBox) {
    Panel_MainGame_Level* game = Play("showcase_copter");
    ASSERT_NE(game, nullptr);
    MapPropItemBase* box = MapPropLoadHelper::Instance()->OutProps().at(0);
    Place(game, 1003, {-1.15f, -2.4f}, 0);
    ASSERT_GE(FramesUntil([this] { return TimesOf("LevelModeItem_Copter").size() == 2; }, 300), 0);
    std::vector<double> copters = TimesOf("LevelModeItem_Copter");
    EXPECT_NEAR(copters[1] - copters[0], 0.3, 1.5 / 60);
    Frames(20);
    Snapshot("buff_strawberry_copters.png");
    ASSERT_GE(FramesUntil([] { return LevelModeItemLoadHelper::Instance()->IsAllBeRecycle(); }, 240), 0);
    EXPECT_EQ(box->CurrentHp(), 1);
}

TEST_F(BuffLevelGameTest, AFrozenPieceNextToAGrapeBlastThawsOnTheSecondBlast) {
    Panel_MainGame_Level* game = Play("showcase_frozen");
    ASSERT_NE(game, nullptr);
    Cloud_Level* cloud = game->cloud.Get();
    std::vector<Plumora_Level*> frozen;
    for (Plumora_Level* pm : Box(cloud))
        if (pm->isFrozen()) frozen.push_back(pm);
    ASSERT_EQ(frozen.size(), 2u);
    Place(game, 1002, {-0.42f, -2.4f}, 0);
    Snapshot("buff_frozen.png");
    ASSERT_GE(FramesUntil([this] { return !TimesOf("LevelModeItem_Bomb").empty(); }, 240), 0);
    Frames(40);  // the first blast hits
    EXPECT_TRUE(frozen[0]->isFrozen());
    Snapshot("buff_grape_blast.png");
    Frames(30);  // the second
    EXPECT_FALSE(frozen[0]->isFrozen());
    EXPECT_TRUE(frozen[1]->isFrozen()) << "out of the blast's reach";
    Snapshot("buff_frozen_thawed.png");
}

TEST_F(BuffLevelGameTest, AfterFourQuietSecondsTheHintCirclesTheThreeFourFiveSixChain) {
    Panel_MainGame_Level* game = Play("showcase_hint");
    ASSERT_NE(game, nullptr);
    PMComboHint* hint = game->pMComboHint.Get();
    ASSERT_NE(hint, nullptr);
    ASSERT_GE(FramesUntil([hint] { return hint->IsShowing(); }, 8 * 60), 0);
    EXPECT_EQ(game->cloud->GetNowPM()->cur_level, 3);
    EXPECT_EQ(hint->tempList_FindCombos.size(), 4u);
    Frames(20);
    ASSERT_NE(hint->tempHighPM.Get(), nullptr);
    EXPECT_EQ(hint->tempHighPM->cur_level, 3);
    Snapshot("combo_hint.png");
    // A drop restarts the quiet time and the hint is not shown again before it has passed.
    game->cloud->DropPM();
    Frames(10);
    EXPECT_LT(game->timer_PMComboHint.timer, Panel_MainGame_Level::kComboHintSeconds);
}

}  // namespace
