/*
 * Checks the guide window and its manager inside a real level game. A test enters a level, makes a
 * hand-built step pending, and then either reports a moment to LevelGuideManager or shows the
 * window directly. From there it follows the window's mask, highlight frame and tip until a tap or
 * a timeout completes the step and raises the stage. The manager holds a pointer to the step, so
 * the step has to live as long as the guide may use it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "config/cfg/TableClasses.h"
#include "engine/canvas/Button.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "home/HomeEntries.h"
#include "home/Panel_Welcome.h"
#include "level/Cloud_Level.h"
#include "level/LevelGuideManager.h"
#include "level/MapPropItemBase.h"
#include "level/MapPropLoadHelper.h"
#include "level/Panel_LevelEnter.h"
#include "level/Panel_LevelGuide.h"
#include "level/Panel_MainGame_Level.h"
#include "player/GlobalDataManager.h"
#include "support/StartupTestSupport.h"
#include "ui/BaseWindow.h"
#include "ui/UIManager.h"

namespace {

// A level game of the real start-up with the guide manager; a step is forced pending where a test needs one.
class LevelGuideTest : public startuptest::StartupTest {
protected:
    // The home entries are shared beyond one fixture object, so they are cleared here to keep one
    // test's entries out of the next.
    ~LevelGuideTest() override { HomeEntries::Clear(); }
    void EnterLevel(int level) {
        // Stored before the app is built, so the name is already there when the start-up runs.
        store().SetString("UserName", "Tester");
        Build(false);
        RunStartup();
        ASSERT_TRUE(app->Finished());
        // The tests look for guide messages in the log, so logging has to be on once the start-up
        // is over.
        eng::Log::SetEnabled(true);
        GlobalDataManager::Instance()->passCP(level);
        // Assigned after passCP, so whatever checkpoint that call leaves behind, the level entered
        // is the one asked for.
        GlobalDataManager::Instance()->curCheckPoint = level;
        Frames(2);
        testsupport::WaitForTapGuard();
        ui()->GetWindow<Panel_Welcome>()->ClickBtn_Level();
        Frames(10);
        auto* enter = ui()->GetWindow<Panel_LevelEnter>(false, false);
        ASSERT_TRUE(enter && enter->IsShown());
        enter->OnClickBtn_Start_Level();
        // Long enough for the banner to end, which the last assertion confirms. The tests
        // therefore begin in normal play.
        Frames(240);
        ASSERT_TRUE(Game() && Game()->IsShown());
        ASSERT_FALSE(Game()->TaskTipRunning());
    }
    UIManager* ui() { return UIManager::Instance(); }
    Panel_MainGame_Level* Game() { return ui()->GetWindow<Panel_MainGame_Level>(false, false); }
    // Null until the guide has been shown for the first time. After hiding, the window still
    // exists, so tests then ask IsShown instead.
    Panel_LevelGuide* Window() { return ui()->GetWindow<Panel_LevelGuide>(false, false); }
    LevelGuideManager* Guides() { return LevelGuideManager::Instance(); }
    // Keeps the address of the step and makes no copy. Callers hold the step in a local variable
    // that outlives the guide, and a temporary must not be passed.
    void Force(const cfg::LevelGuide& step) {
        Guides()->currentLevelGuideData = &step;
        Guides()->isNeedGuide = true;
    }
    // Builds a stage 1 step that belongs to the end of the banner and is completed by a click
    // anywhere. The caller picks the prop kind, the mask and the action to run on completion.
    static cfg::LevelGuide Step(cfg::MapPropType kind, bool hideMask,
                                cfg::GuideActionType action = cfg::GuideActionType::None) {
        cfg::LevelGuide g;
        g.Level = 1;
        g.Stage = 1;
        g.GuideType.MapPropType = kind;
        g.GuidTxt = "Drag to move the cloud, then let go to drop a fruit.";
        g.GuideShowType = cfg::GuideShowType::EndTaskTip;
        g.GuideActionType = action;
        g.CloudPosX = 1000;
        g.IsHideMask = hideMask;
        g.GuideCompleteType = cfg::GuideCompleteType::ClickAny;
        return g;
    }
    // The prop nearest the highlight frame (the boxes settle a little after the layout).
    int Framed(const std::vector<MapPropItemBase*>& props) {
        const eng::Vec3 frame = Window()->HighLightImg->GetNode()->GetPosition();
        // The distance is the sum of the x and y differences. The strict comparison keeps the
        // earlier prop on a tie, and an empty list gives -1.
        int best = -1;
        float bestDistance = 1e9f;
        for (std::size_t i = 0; i < props.size(); ++i) {
            const eng::Vec3 p = props[i]->node().GetPosition();
            const float d = std::abs(p.x - frame.x) + std::abs(p.y - frame.y);
            if (d < bestDistance) {
                bestDistance = d;
                best = static_cast<int>(i);
            }
        }
        return best;
    }
    // Clicks the mask's button even when the window is hidden, which lets a test prove that a late
    // tap has no effect.
    void Tap() {
        testsupport::WaitForTapGuard();
        Window()->maskClickBtn->Click();
        Frames(1);
    }
};

TEST_F(LevelGuideTest, WithoutAPendingStepNoGuideEverShowsAndCompletingChangesNothing) {
    EnterLevel(1);
    const cfg::GuideShowType kinds[] = {
        cfg::GuideShowType::LastGudieComplete, cfg::GuideShowType::PlumoraMergy,  cfg::GuideShowType::CloudRefresh,
        cfg::GuideShowType::EndTaskTip,        cfg::GuideShowType::TwoComboBuff,  cfg::GuideShowType::ThreeComboBuff,
        cfg::GuideShowType::FourComboBuff,     cfg::GuideShowType::FiveComboBuff, cfg::GuideShowType::FrozenBuff,
    };
    // With nothing pending, each of these moments has to pass without opening the window.
    for (cfg::GuideShowType kind : kinds) Guides()->StartLevelGuide(kind);
    // Drops and merges of the real level call the manager too.
    Cloud_Level* cloud = Game()->cloud.Get();
    for (int i = 0; i < 4; ++i) {
        // Waits up to 120 frames for a ready cloud with a piece in hand, so that the four drops
        // are real ones and lead to real refills.
        for (int f = 0; f < 120 && !(cloud->isReady && cloud->_tempPlumora); ++f) Frames(1);
        cloud->DropPM();
        Frames(40);
    }
    Guides()->CompleteGuide(cfg::GuideCompleteType::ClickAny);
    Frames(2);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Guides()->currentLevelStage, 1);
    EXPECT_FALSE(Guides()->isNeedGuide);
    EXPECT_FALSE(Logged("完成引导"));
    EXPECT_FALSE(Guides()->CheckLevelIsNeedGuide()) << "the table keys its steps from stage 1";
    // The level window keeps the box's edge markers for the editor.
    GameCoordinateReference* edges = Game()->gameCoordinateReference.Get();
    ASSERT_NE(edges, nullptr);
    EXPECT_TRUE(edges->Top() && edges->Buttom() && edges->Left() && edges->Right());
    // The markers are checked by their order: left lies below right in x, and bottom below top in
    // y.
    EXPECT_LT(edges->Left()->GetPosition().x, edges->Right()->GetPosition().x);
    EXPECT_LT(edges->Buttom()->GetPosition().y, edges->Top()->GetPosition().y);
}

TEST_F(LevelGuideTest, ADropperStepTakesTapsOnlyAfterOneSecondAndItsFirstTapCompletesItOnce) {
    EnterLevel(1);
    const cfg::LevelGuide step = Step(cfg::MapPropType::None, false, cfg::GuideActionType::DropPM);
    Force(step);
    // The step belongs to EndTaskTip, so reporting CloudRefresh has to leave it pending and the
    // window closed.
    Guides()->StartLevelGuide(cfg::GuideShowType::CloudRefresh);
    EXPECT_EQ(Window(), nullptr) << "another moment than the step's";
    Guides()->StartLevelGuide(cfg::GuideShowType::EndTaskTip);
    Frames(1);
    ASSERT_TRUE(Window() && Window()->IsShown());
    EXPECT_TRUE(Window()->mask->GetNode()->ActiveSelf());
    EXPECT_EQ(Window()->tipTxt->GetText(), "Drag to move the cloud, then let go to drop a fruit.");
    EXPECT_FALSE(Window()->tipImg->GetNode()->ActiveSelf()) << "no picture named";
    EXPECT_FLOAT_EQ(Window()->HighLightImg->GetNode()->GetComponent<eng::RectTransform>()->GetSizeDelta().x, 400);
    Cloud_Level* cloud = Game()->cloud.Get();
    const eng::Vec3 frame = Window()->HighLightImg->GetNode()->GetPosition();
    // A step without a prop kind frames the dropper, so the frame's centre has to match the
    // cloud's.
    EXPECT_NEAR(frame.x, cloud->node().GetPosition().x, 1e-3);
    EXPECT_NEAR(frame.y, cloud->node().GetPosition().y, 1e-3);

    // One frame after opening plus these 30 is about half a second, inside the first second. The
    // tap's own frame and 40 more bring it to 72 frames, or 1.2 s, when taps count.
    Frames(30);
    Tap();
    EXPECT_EQ(Guides()->currentLevelStage, 1) << "taps in the first second are ignored";
    EXPECT_TRUE(Window()->IsShown());
    Frames(40);
    ASSERT_TRUE(Window()->isCanClick);
    // The final check compares waiting pieces, so there has to be one in hand before the tap that
    // drops it.
    for (int f = 0; f < 60 && !(cloud->isReady && cloud->_tempPlumora); ++f) Frames(1);
    Plumora* waiting = cloud->_tempPlumora.Get();
    Tap();
    EXPECT_EQ(Guides()->currentLevelStage, 2);
    EXPECT_FALSE(Guides()->isNeedGuide);
    EXPECT_TRUE(Logged("完成引导ClickAny"));
    EXPECT_TRUE(Logged("执行引导完成事件DropPM"));
    EXPECT_NE(cloud->_tempPlumora.Get(), waiting) << "the step's action dropped the waiting piece";
    Frames(30);
    EXPECT_FALSE(Window()->IsShown());
    // This tap reaches a window already hidden. A second completion would raise the stage to 3.
    Tap();
    EXPECT_EQ(Guides()->currentLevelStage, 2) << "completed once";
}

TEST_F(LevelGuideTest, AStepWithoutMaskHidesItselfAfterTwoSecondsAndCompletes) {
    EnterLevel(1);
    const cfg::LevelGuide step = Step(cfg::MapPropType::None, true);
    Force(step);
    Guides()->StartLevelGuide(cfg::GuideShowType::EndTaskTip);
    Frames(1);
    ASSERT_TRUE(Window() && Window()->IsShown());
    EXPECT_FALSE(Window()->mask->GetNode()->ActiveSelf());
    EXPECT_FALSE(Window()->HighLightImg->GetNode()->ActiveSelf());
    // Counting the first frame, this is 111 frames or 1.85 s, still before the timeout. The next
    // 20 reach 131 frames, about 2.18 s, and are past it.
    Frames(110);
    EXPECT_EQ(Guides()->currentLevelStage, 1);
    Frames(20);
    EXPECT_EQ(Guides()->currentLevelStage, 2);
    Frames(30);
    EXPECT_FALSE(Window()->IsShown());
}

TEST_F(LevelGuideTest, APropStepHighlightsThePropNearestTheMiddleAndTheFirstOfATie) {
    EnterLevel(4);  // three wooden boxes
    std::vector<MapPropItemBase*> boxes;
    // The boxes are collected in the order of the loader's list, and that order decides which one
    // is the first of a tie.
    for (const auto& h : MapPropLoadHelper::Instance()->outMapPropList)
        if (h && h->Kind() == cfg::MapPropType::WoodenBox) boxes.push_back(h.Get());
    ASSERT_EQ(boxes.size(), 3u);
    const cfg::LevelGuide step = Step(cfg::MapPropType::WoodenBox, false);
    Force(step);
    struct Case {
        float x0, x1, x2;
        int chosen;
    };
    // The distance from x = 0 decides. Of -50, 40 and 500 the second is nearest, -40 and 40 tie
    // and the first wins, and of 900, 1200 and 950 the first is nearest.
    for (const Case& c : {Case{-50, 40, 500, 1}, Case{-40, 40, 500, 0}, Case{900, 1200, 950, 0}}) {
        const float xs[] = {c.x0, c.x1, c.x2};
        for (int i = 0; i < 3; ++i) {
            const eng::Vec3 at = boxes[static_cast<std::size_t>(i)]->node().GetLocalPosition();
            boxes[static_cast<std::size_t>(i)]->node().SetLocalPosition({xs[i], at.y, at.z});
        }
        // Shown directly, past the manager's check of the moment, so the window lays itself out
        // anew for each case. Hiding it at the end of the pass makes that possible.
        ui()->ShowWindow<Panel_LevelGuide>();
        Frames(1);
        EXPECT_EQ(Framed(boxes), c.chosen) << c.x0 << " " << c.x1;
        Window()->Hide(false);
        Frames(1);
    }
    // Every prop of the kind far out: the last one is framed and the tip names the missing kind.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const eng::Vec3 at = boxes[i]->node().GetLocalPosition();
        // Puts the boxes at 1500, 1800 and 2100. The frame goes to index 2, the last in the list,
        // although index 0 is the nearest to the middle.
        boxes[i]->node().SetLocalPosition({1500 + 300.0f * static_cast<float>(i), at.y, at.z});
    }
    ui()->ShowWindow<Panel_LevelGuide>();
    Frames(1);
    EXPECT_EQ(Framed(boxes), 2);
    EXPECT_EQ(Window()->tipTxt->GetText(), "此关卡没有引导物WoodenBox的类型,请检查配置表或关卡");
}

TEST_F(LevelGuideTest, TheTipBoxHangsBelowADropperFrameAndStandsAboveAPropFrame) {
    EnterLevel(1);
    const cfg::LevelGuide dropper = Step(cfg::MapPropType::None, false);
    Force(dropper);
    ui()->ShowWindow<Panel_LevelGuide>();
    Frames(1);
    Panel_LevelGuide* w = Window();
    eng::Node* frame = w->HighLightImg->GetNode();
    auto* frameRect = frame->GetComponent<eng::RectTransform>();
    eng::Node* tip = w->TipPanel->GetNode();
    struct Case {
        float frameY, height;
        bool propStep;
        float tipY, pivotY;
    };
    const cfg::LevelGuide prop = Step(cfg::MapPropType::WoodenBox, false);
    // The tip keeps 10 units from the frame within a limit. For the first row, 843 - 143 = 700 and
    // 10 less is 690, which is over 596 and so held there. For the last row, 100 + 100 = 200 and
    // 10 more gives 210. Pivot 1 hangs the tip from its top edge, and pivot 0 stands it on its
    // bottom edge.
    const Case cases[] = {
        {843, 286, false, 596, 1},  // lower edge at 700: held at 596
        {643, 286, false, 490, 1},  // lower edge at 500: 10 below it
        {-300, 200, true, 0, 0},    // upper edge at -200: held at the default 0
        {100, 200, true, 210, 0},   // upper edge at 200: 10 above it
    };
    for (const Case& c : cases) {
        Guides()->currentLevelGuideData = c.propStep ? &prop : &dropper;
        frame->SetLocalPosition({0, c.frameY, 0});
        frameRect->SetSizeDelta({300, c.height});
        // Called directly after moving the frame, with no frame run in between, so nothing else
        // can shift the values under test.
        w->AdaptTipImg();
        EXPECT_FLOAT_EQ(tip->GetLocalPosition().y, c.tipY) << c.frameY;
        EXPECT_FLOAT_EQ(w->TipPanel->GetPivot().y, c.pivotY) << c.frameY;
    }
}

}  // namespace
