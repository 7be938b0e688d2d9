/*
 * Drives the level list through a real start-up: the tests set the progress, tap the button on the
 * home window, and then read the grid cells and the windows that result. Launch has to come first,
 * since it builds the app and sets the reached and current levels; Open follows, because Grid and
 * Cell read the window it brings up. Entries and cell views appear some frames after the show, so
 * the tests step frames before they look for a cell.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/ImageCodec.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "home/HomeEntries.h"
#include "home/Panel_Welcome.h"
#include "level/LevelSelectItem.h"
#include "level/Panel_LevelSelect.h"
#include "level/Panel_MainGame_Level.h"
#include "level/SelectLevelScrollView.h"
#include "player/GlobalDataManager.h"
#include "player/Panel_StaminBuy.h"
#include "player/StaminaMgr.h"
#include "support/StartupTestSupport.h"
#include "ui/BaseWindow.h"
#include "ui/UIManager.h"

namespace {

// The level select list opened from the home window of a real start-up.
class LevelSelectTest : public startuptest::StartupTest {
protected:
    ~LevelSelectTest() override { HomeEntries::Clear(); }
    // `progress` is the highest level left open and `current` the one highlighted: with 6 and 4,
    // cells 1 to 6 can be picked and cell 4 is marked. A failed assertion here returns from Launch
    // alone, and the calling test goes on.
    void Launch(int progress, int current) {
        store().SetString("UserName", "Tester");
        Build(false);
        RunStartup();
        ASSERT_TRUE(app->Finished());
        GlobalDataManager::Instance()->passCP(progress);
        GlobalDataManager::Instance()->curCheckPoint = current;
        Frames(2);
    }
    UIManager* ui() { return UIManager::Instance(); }
    Panel_LevelSelect* Select() { return ui()->GetWindow<Panel_LevelSelect>(false, false); }
    SelectLevelScrollView* Grid() { return Select()->selectLevelScrollView.Get(); }
    // Taps the home button as a player would and runs one frame, after which the grid may still be
    // empty. The result is null when the home window has no such button.
    Panel_LevelSelect* Open() {
        eng::Node* button = ui()->GetWindow<Panel_Welcome>()->GetNode()->DeepFind("btn_LevelSelect");
        if (!button) return nullptr;
        testsupport::WaitForTapGuard();
        button->GetComponent<eng::Button>()->Click();
        Frames(1);
        return Select();
    }
    // The cell showing `level`, or null when it is out of sight.
    LevelSelectItem* Cell(int level) {
        // Views are reused while scrolling, so a holder is matched by the level it shows now and
        // not by its place. Look a cell up again after a scroll instead of keeping the pointer. An
        // unset index or item is passed over before the item is read.
        for (const MyGridItemViewsHolder& h : Grid()->Holders())
            if (h.itemIndex >= 0 && h.levelSelectItem && h.levelSelectItem->currentLevelIndex == level)
                return h.levelSelectItem.Get();
        return nullptr;
    }
    // Takes the result of Cell directly: a level that is out of sight gives null, which is
    // reported here instead of being dereferenced.
    void Press(LevelSelectItem* cell) {
        ASSERT_NE(cell, nullptr);
        testsupport::WaitForTapGuard();
        cell->clickBtn->Click();
        Frames(1);
    }
    // Writes a 1080 by 1920 picture to PLUMORA_SCREENSHOT_DIR, or to the test's own directory when
    // that variable is unset. The check covers drawing and writing, not what the picture looks
    // like.
    void Snapshot(const std::string& name) {
        auto frame = eng::Scene::Current().GetSystem<eng::CanvasSystem>().DrawToTexture(1080, 1920);
        const char* outDir = std::getenv("PLUMORA_SCREENSHOT_DIR");
        auto out = (outDir ? std::filesystem::path(outDir) : dir.Path()) / name;
        EXPECT_TRUE(frame && eng::ImageCodec::WritePng(*frame, out)) << out;
    }
};

TEST_F(LevelSelectTest, TheFirstShowingBuildsOneHundredEntriesTwoFramesLaterAndKeepsViewsOnlyForTheRowsInSight) {
    Launch(6, 4);
    Panel_LevelSelect* window = Open();
    ASSERT_TRUE(window && window->IsShown());
    EXPECT_FALSE(ui()->GetWindow<Panel_Welcome>()->IsShown()) << "the list replaces home";
    EXPECT_TRUE(Grid()->Data.empty()) << "entries come two frames after the show";
    // Open has already run one frame, so this is the second frame after the show, the one that
    // brings the data.
    Frames(1);
    EXPECT_EQ(Grid()->Data.size(), 100u);
    EXPECT_EQ(Grid()->Data.front().levelCount, 1);
    EXPECT_EQ(Grid()->Data.back().levelCount, 100);
    Frames(2);
    EXPECT_LT(Grid()->Holders().size(), 50u) << "views only for the rows in sight";
    for (int level = 1; level <= 8; ++level) {
        LevelSelectItem* cell = Cell(level);
        ASSERT_NE(cell, nullptr) << level;
        EXPECT_EQ(cell->levelIndexTxt->GetText(), std::to_string(level));
        EXPECT_EQ(cell->mask->GetNode()->ActiveSelf(), level > 6) << level;
        EXPECT_EQ(cell->isCanSelect, level <= 6) << level;
        EXPECT_EQ(cell->SelectImg->GetNode()->ActiveSelf(), level == 4) << level;
    }
    EXPECT_EQ(window->currentLevelSelectItem.Get(), Cell(4));
    EXPECT_EQ(Cell(100), nullptr);
    Snapshot("level_select.png");
    // Scrolled to the end, the last rows get views and the first ones give theirs up.
    Select()->selectLevelScrollView->scrollRect->SetVerticalNormalizedPosition(0);
    Frames(2);
    ASSERT_NE(Cell(100), nullptr);
    EXPECT_TRUE(Cell(100)->mask->GetNode()->ActiveSelf());
    EXPECT_EQ(Cell(1), nullptr);

    // A second showing only refreshes: the entries are there at once.
    window->Hide(false);
    Frames(1);
    // Progress goes from 6 to 50 while the list is hidden. Cell 8 was masked under the old value,
    // so finding it open later proves that the second showing reads the progress anew.
    GlobalDataManager::Instance()->passCP(50);
    ui()->ShowWindow<Panel_LevelSelect>();
    EXPECT_EQ(Grid()->Data.size(), 100u);
    Frames(1);
    // The list was last scrolled to the end; 1 is the top, where cell 8 has a view.
    Select()->selectLevelScrollView->scrollRect->SetVerticalNormalizedPosition(1);
    Frames(2);
    ASSERT_NE(Cell(8), nullptr);
    EXPECT_FALSE(Cell(8)->mask->GetNode()->ActiveSelf());
}

// Level 5 lies above the reached level 3, so pressing it must change neither the current level nor
// the window. Level 2 is reached, so the lack of stamina is what stops it, and the current level
// stays 3 there too.
TEST_F(LevelSelectTest, ACoveredCellIgnoresPressesAndWithoutStaminaAReachedOneOpensTheRefill) {
    Launch(3, 3);
    ASSERT_NE(Open(), nullptr);
    Frames(4);
    Press(Cell(5));
    EXPECT_EQ(GlobalDataManager::Instance()->curCheckPoint, 3);
    EXPECT_TRUE(Select()->IsShown());
    StaminaMgr* stamina = StaminaMgr::Instance();
    stamina->SubStamina(stamina->stamina());
    ASSERT_FALSE(stamina->IsStamainEnough());
    Press(Cell(2));
    auto* refill = ui()->GetWindow<Panel_StaminBuy>(false, false);
    EXPECT_TRUE(refill && refill->IsShown());
    EXPECT_EQ(GlobalDataManager::Instance()->curCheckPoint, 3);
    auto* game = ui()->GetWindow<Panel_MainGame_Level>(false, false);
    // The game window may not have been created at all, so null counts as not shown.
    EXPECT_FALSE(game && game->IsShown());
}

TEST_F(LevelSelectTest, PressingACellStartsItsLevelAndTheHighlightFollows) {
    Launch(5, 5);
    ASSERT_NE(Open(), nullptr);
    Frames(4);
    // A value other than zero is set first, so that the 0 read below proves the press reset it.
    GlobalDataManager::Instance()->reteyPlayCount = 3;
    // The old cell is kept across the press because its own highlight has to go out. Nothing
    // scrolls in between.
    LevelSelectItem* before = Cell(5);
    Press(Cell(2));
    EXPECT_FALSE(before->SelectImg->GetNode()->ActiveSelf());
    EXPECT_TRUE(Cell(2)->SelectImg->GetNode()->ActiveSelf());
    EXPECT_EQ(Select()->currentLevelSelectItem.Get(), Cell(2));
    EXPECT_EQ(GlobalDataManager::Instance()->curCheckPoint, 2);
    EXPECT_EQ(GlobalDataManager::Instance()->reteyPlayCount, 0);
    // The highlight and the current level change within the frame of the press, while the switch
    // to the game window gets 45 frames.
    Frames(45);
    auto* game = ui()->GetWindow<Panel_MainGame_Level>(false, false);
    ASSERT_TRUE(game && game->IsShown());
    EXPECT_EQ(game->txt_Level->GetText(), "Level 2");
    EXPECT_FALSE(Select()->IsShown());
}

TEST_F(LevelSelectTest, PressingTheHighlightedCellAgainStartsThatLevelAndBackReturnsHome) {
    Launch(5, 4);
    ASSERT_NE(Open(), nullptr);
    Frames(4);
    // Cell 4 is already the highlighted one, so the press selects nothing new; the game must start
    // all the same.
    Press(Cell(4));
    Frames(45);
    auto* game = ui()->GetWindow<Panel_MainGame_Level>(false, false);
    ASSERT_TRUE(game && game->IsShown());
    EXPECT_EQ(GlobalDataManager::Instance()->curCheckPoint, 4);

    game->Hide(false);
    // Home is hidden by hand before the list comes up, so seeing it at the end is the work of the
    // back button.
    ui()->HideWindow<Panel_Welcome>(false);
    ui()->ShowWindow<Panel_LevelSelect>();
    Frames(2);
    testsupport::WaitForTapGuard();
    Select()->backBtn->Click();
    Frames(30);
    EXPECT_FALSE(Select()->IsShown());
    EXPECT_TRUE(ui()->GetWindow<Panel_Welcome>()->IsShown());
}

}  // namespace
