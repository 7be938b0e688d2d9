/*
 * Runs the real game window once for each shipped background and checks how its layers are placed.
 * For each case the skin is recorded as owned and chosen, the game is relaunched, and the layers
 * are inspected once the background has loaded. The window and backdrop pointers are fetched again
 * after every relaunch, so nothing is carried over from the previous case.
 */
#include <gtest/gtest.h>

#include <string>

#include "ClassicTestSupport.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/RawImage.h"
#include "engine/scene/Node.h"
#include "play/MainGameBG.h"
#include "play/Panel_MainGame.h"
#include "play/SkinLoader.h"
#include "play/Skin_BG.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ui/Finder.h"

namespace classictest {
namespace {

class ShippedBackdropTest : public ClassicTest {
protected:
    static const cfg::SkinData& Row(int id) {
        return TabrelConfigController::Instance()->GetTabrel_PlumoraSkinConfig()->Get(id);
    }
    MainGameBG* Backdrop() { return Game()->MainGameBG.Get(); }
    // The chosen background is loaded a frame after the window shows, asynchronously.
    bool WaitLoaded() {
        return FramesUntil([this] { return Backdrop() && Backdrop()->skin_BG.Get(); }, 60) <= 60;
    }
};

// Every background the skin table ships is a layered one: its back layer behind the box, its front layer
// lifted above the box, both standing on the box's floor, each showing its own generated picture.
TEST_F(ShippedBackdropTest, EveryShippedBackgroundIsLayeredAndStandsOnTheFloor) {
    struct Case {
        int skinId;
        const char* name;
    };
    const Case cases[] = {{1012, "bg_fruit_garden"}, {2012, "bg_candy_land"}, {3012, "bg_deep_sea"}};
    Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* record = PlayerSave_PlayerDataManager::Instance();
        record->AddPlumoraSkinSaveData(Row(c.skinId));
        // The choice must be saved before Relaunch(), because the window picks its background from
        // the record when it shows.
        record->SetChoose(Row(c.skinId));
        Panel_MainGame* game = Relaunch();
        ASSERT_TRUE(WaitLoaded());
        MainGameBG* bg = Backdrop();
        EXPECT_EQ(bg->loader->GetTempobj()->GetName(), std::string(c.name) + "(Clone)");
        eng::Node* back = bg->GetBG();
        eng::Node* front = bg->GetFG();
        // A failed ASSERT leaves the whole test, so the remaining backgrounds are then not tried;
        // the EXPECT checks let the loop go on.
        ASSERT_TRUE(back && front);
        for (eng::Node* layer : {back, front}) {
            auto* picture = layer->GetComponent<eng::RawImage>();
            ASSERT_NE(picture, nullptr);
            EXPECT_NE(picture->GetTexture(), nullptr) << layer->GetName() << " has its picture";
            // World positions are compared, since the two layers can hang under different parents
            // and their local values would not match.
            EXPECT_NEAR(layer->GetPosition().y, game->trans_CusBGPos->GetPosition().y, 1e-3f) << layer->GetName();
        }
        Frames(1);
        EXPECT_FALSE(bg->coveredBackdrop->ActiveSelf()) << "the window's own backdrop is not drawn under the layers";
        eng::Node* lifted = Finder::DeepFind(game->GetNode(), "trans_FG");
        EXPECT_EQ(front->GetParent(), lifted);
        // Sibling indices say which node draws later only among children of one parent, so this
        // check relies on trans_FG and PMContainer being siblings.
        EXPECT_GT(lifted->GetSiblingIndex(), Finder::DeepFind(game->GetNode(), "PMContainer")->GetSiblingIndex())
            << "the front layer draws above the box";
        Snapshot(std::string("classic_") + c.name + ".png");
    }
}

}  // namespace
}  // namespace classictest
