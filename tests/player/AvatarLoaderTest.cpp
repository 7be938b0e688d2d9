/*
 * Drives the avatar portraits through a started app and compares what each loader shows with the
 * avatar table. Every test begins at the home window of a named player, because SetUp runs the
 * start-up first. One test feeds a custom portrait with parts by hand. The other two change the
 * player's saved choice and read the portraits at home and on the duel cards. Results are read
 * through Ids, which turns a loader's shown rows into a list ordered picture, frame, background.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/SpTools.h"
#include "config/cfg/TableClasses.h"
#include "duel/MatchPlayer.h"
#include "duel/Panel_OnlineMatch.h"
#include "engine/canvas/Image.h"
#include "home/Panel_Welcome.h"
#include "player/AvatarLoader.h"
#include "player/NorAvatarSaveData.h"
#include "player/PlayerDataTables.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/templates/EconomyTemplates.h"
#include "support/StartupTestSupport.h"
#include "ui/Finder.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/UIManager.h"

namespace {

using Kind = cfg::AvatarType;

class AvatarLoaderTest : public startuptest::StartupTest {
protected:
    // The name has to be in the store before Build and RunStartup, so that the start-up already
    // finds a named player. The two frames at the end let the first window settle before a test
    // looks for it.
    void SetUp() override {
        store().SetString("UserName", "Tester");
        Build(true);
        RunStartup();
        ASSERT_TRUE(app->Finished());
        Frames(2);
    }
    const cfg::AvatarsData* Row(int id) { return PlayerDataTables::Avatars()->GetOrDefault(id); }
    // Hangs a fresh 200 by 200 portrait under the home window, so tests can feed it parts without
    // touching the portraits that follow the player.
    AvatarLoader* Custom() {
        auto* home = UIManager::Instance()->GetWindow<Panel_Welcome>();
        return ui::Portrait(home->GetNode(), "probe", ui::At({0, 0}, {200, 200}), true);
    }
    // The ids shown for picture, frame and background.
    std::vector<int> Ids(const AvatarLoader& loader) {
        std::vector<int> ids;
        for (Kind k : {Kind::Avatar, Kind::Frame, Kind::BG}) {
            auto it = loader.Shown().find(k);
            // A kind that is absent or has a null row becomes -1, so the list keeps three entries
            // and a missing part shows up in the comparison.
            ids.push_back(it != loader.Shown().end() && it->second ? it->second->Id : -1);
        }
        return ids;
    }
};

TEST_F(AvatarLoaderTest, GivenPartsShowWithTheDefaultsFillingTheRest) {
    AvatarLoader* loader = Custom();
    // 102 is a frame row, so just the middle value leaves the defaults 1, 101, 201.
    loader->SetCustomData(AvatarLoader::Parts{{Kind::Frame, Row(102)}});
    EXPECT_EQ(Ids(*loader), (std::vector<int>{1, 102, 201})) << "a frame only: default picture and background";
    EXPECT_EQ(loader->imgFrame->GetSprite(), SpTools::GetAvatarSprite("frame_leaf"));

    struct Case {
        const char* what;
        std::map<std::string, std::string> parts;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"lower-case kind", {{"avatar", "2"}, {"bg", "202"}}, {2, 101, 202}},
        {"unknown kind", {{"Hat", "3"}, {"Frame", "103"}}, {1, 103, 201}},
        {"id not a number", {{"Avatar", "two"}}, {1, 101, 201}},
        {"id not in the table", {{"Avatar", "999"}}, {1, 101, 201}},
        {"id of another kind", {{"Avatar", "102"}}, {1, 101, 201}},
    };
    for (const Case& c : cases) {
        // The same loader is reused from case to case, so each call must also drop the parts of
        // the one before. After {2, 101, 202}, the unknown "Hat" case has to come back to picture
        // 1 and background 201.
        loader->SetCustomData(&c.parts);
        EXPECT_EQ(Ids(*loader), c.shown) << c.what;
    }
    loader->SetCustomData(static_cast<const std::map<std::string, std::string>*>(nullptr));
    EXPECT_EQ(Ids(*loader), (std::vector<int>{1, 101, 201})) << "null: the defaults";
    const std::map<std::string, std::string> bad{{"Avatar", "two"}};
    // The "id not a number" case above has already used this text, so the count is taken after
    // that first use. Two more calls must leave it unchanged.
    const int before = CountLogged("Avatar=two");
    loader->SetCustomData(&bad);
    loader->SetCustomData(&bad);
    EXPECT_EQ(CountLogged("Avatar=two"), before) << "one warning per bad text";
}

TEST_F(AvatarLoaderTest, OwnPortraitsFollowTheChoiceAndASavedPartTheTableLostShowsTheDefault) {
    auto* home = UIManager::Instance()->GetWindow<Panel_Welcome>();
    ASSERT_NE(home, nullptr);
    AvatarLoader* own = home->avatar_Loader.Get();
    ASSERT_NE(own, nullptr);
    ASSERT_FALSE(own->isCustom);
    PlayerSave_PlayerDataManager::Instance()->ChooseAvatar(*Row(2), true);
    EXPECT_EQ(Ids(*own)[0], 2) << "the home portrait follows the choice";

    // A stale save naming a picture the table no longer has.
    NorAvatarSaveData* chosen =
        const_cast<NorAvatarSaveData*>(PlayerSave_PlayerDataManager::Instance()->GetChooseAvatar(Kind::Avatar));
    ASSERT_NE(chosen, nullptr);
    // Edits the saved choice in place, past ChooseAvatar, which takes a table row and so could not
    // be given 77.
    chosen->id = 77;
    own->Refresh();
    EXPECT_EQ(Ids(*own), (std::vector<int>{1, 101, 201}));
    EXPECT_EQ(CountLogged("头像部件77"), 1);
    own->Refresh();
    EXPECT_EQ(CountLogged("头像部件77"), 1) << "said once";
}

TEST_F(AvatarLoaderTest, DuelCardsShowThePlayersOwnPartsAndTheDefaultsForTheOther) {
    // Picture 3 differs from the default 1, so the player's own cards can be told from the
    // opponent's.
    PlayerSave_PlayerDataManager::Instance()->ChooseAvatar(*Row(3), true);
    auto* match = UIManager::Instance()->GetWindow<Panel_OnlineMatch>();
    ASSERT_NE(match, nullptr);
    Frames(2);
    int own = 0, other = 0;
    for (MatchPlayer* card : match->GetNode()->GetComponentsInChildren<MatchPlayer>(true)) {
        card->Bind();
        auto* avatar = Finder::Named<AvatarLoader>(card->GetNode(), "avatar").Get();
        ASSERT_NE(avatar, nullptr);
        if (card->matchDir == MatchDir::Right) {
            ++other;
            EXPECT_EQ(Ids(*avatar), (std::vector<int>{1, 101, 201}));
        } else {
            ++own;
            avatar->Refresh();
            EXPECT_EQ(Ids(*avatar)[0], 3);
        }
    }
    // Both counters must have moved, otherwise the checks inside the loop could pass without
    // having run for one of the sides.
    EXPECT_GT(own, 0);
    EXPECT_GT(other, 0);
}

}  // namespace
