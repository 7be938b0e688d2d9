// The computer opponent: its profile and name generator, its hand on the dropper, its box reporting through
// the opponent side's hub, and whole duels against it from the random-match fallback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <regex>
#include <set>

#include "DuelTestBed.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "duel/AIGameEvent.h"
#include "duel/AIManager.h"
#include "duel/Cloud_AICtr.h"
#include "duel/MainGame_AI_PVP.h"
#include "duel/Panel_MainGameOnline.h"
#include "duel/Panel_OnlineOver.h"
#include "duel/PlumoraImage.h"
#include "duel/Plumora_AI.h"
#include "duel/ShowBoxView.h"
#include "engine/core/Random.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/assets/ImageCodec.h"
#include "engine/scene/Node.h"
#include "play/Cloud.h"
#include "play/CloudController.h"
#include "play/Img_loseCtr.h"
#include "play/GadgetLoadHelper.h"
#include "ui/UIManager.h"

namespace {

// A draw that replays `script` (each value taken modulo n), then answers 0.
struct Scripted {
    std::deque<int> script;
    int operator()(int n) {
        if (script.empty()) return 0;
        const int v = script.front();
        script.pop_front();
        return v % n;
    }
};

std::string Name(std::initializer_list<int> draws) {
    Scripted s{draws};
    return AIManager::GetEnglishName([&s](int n) { return s(n); });
}

// Draw indices into the syllable tables: common "s" is 0, vowel "a" 0, vowel "e" 5, "ee" 24.
TEST(BotName, SyllablesStopAtFiveCharactersUnlessTheDrawPasses) {
    // Two syllables "sa"+"sa" = 4 < 5 so the loop goes on; 4 syllables allowed by the count draw 9.
    // count=4; syl1: c=0 s, a; len 2 -> on; syl2: s, a; len 4 -> on; syl3: s, a; len 6: draw 799 fails -> stop.
    EXPECT_EQ(Name({9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 799, 0}), "Sasasa");
    // The same with the 800 draw passing and the name under 7: a fourth syllable.
    EXPECT_EQ(Name({9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 800, 0, 0, 0, 999, 0}), "Sasasasa");
    // At 7 characters the pass needs a second draw of 950 or more; 949 stops.
    // syl3 "s"+"eau"(29) -> "sasaseau" is 8; use "sa"+"sa"+"s"+"ee"(24) = 7.
    EXPECT_EQ(Name({9, 0, 0, 0, 0, 0, 0, 0, 0, 24, 800, 949, 0}), "Sasasee");
    EXPECT_EQ(Name({9, 0, 0, 0, 0, 0, 0, 0, 0, 24, 800, 950, 0, 0, 0, 0, 0}).size(), 9u) << "7 long, both draws pass";
    // A name of 8 or more always stops, whatever the draws.
    EXPECT_EQ(Name({9, 0, 0, 0, 0, 0, 0, 0, 0, 29, 999, 999, 0}), "Sasaseau");
}

TEST(BotName, EndingsFollowTheLengthOfTheName) {
    // Length 6 ("sasasa", 3 syllables, the last check stops): ending value = draw + 60.
    struct Case {
        int draw;
        const char* name;
    };
    for (const Case& c : {Case{339, "Sasasa"}, {340, "Sasasas"}, {714, "Sasasas"}, {715, "Sasasash"}, {765, "Sasasaski"},
                          {780, "Sasasason"}, {800, "Sasasaez"}, {999, "Sasasaez"}})
        EXPECT_EQ(Name({6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, c.draw, 0}), c.name) << c.draw;
    // Length 7 ("sasasee"): draw - 175, so at most 824: never "ski", "son", "ez" or "Mc".
    for (const Case& c : {Case{999, "Sasaseesh"}, {949, "Sasasees"}, {575, "Sasasees"}, {574, "Sasasee"}, {0, "Sasasee"}})
        EXPECT_EQ(Name({6, 0, 0, 0, 0, 0, 0, 0, 0, 24, 0, c.draw, 0}), c.name) << c.draw;
    // A soft ending takes the "Mc" form instead of "ez" ("sashee", 6 long) ...
    EXPECT_EQ(Name({0, 0, 0, 0, 0, 16, 24, 0, 800}), "McSashee");
    // ... and so does any name of 4 characters or less ("sasa": value = draw + 40).
    EXPECT_EQ(Name({0, 0, 0, 0, 0, 0, 0, 820}), "McSasa");
    EXPECT_EQ(Name({0, 0, 0, 0, 0, 0, 0, 819}), "Sasason");
    // Over many real draws: the shape of a name.
    const std::regex shape("^(Mc)?[A-Z][a-z]+$");
    std::set<std::string> names;
    for (int i = 0; i < 300; ++i) {
        const std::string n = AIManager::GetEnglishName();
        ASSERT_TRUE(std::regex_match(n, shape)) << n;
        names.insert(n);
    }
    EXPECT_GT(names.size(), 250u) << "each name seeds its own generator";
}

class BotDuel : public dueltest::DuelTest {
protected:
    void SetUp() override {
        DuelTest::SetUp();
        Cloud::pickDraw = nullptr;
    }
    void TearDown() override {
        Cloud::pickDraw = nullptr;
        DuelTest::TearDown();
    }
    Panel_MainGameOnline* Window() { return UIManager::Instance()->GetWindow<Panel_MainGameOnline>(); }
    MainGame_AI_PVP* Bot() { return Window() ? Window()->mainGame_AI_PVP.Get() : nullptr; }
    Cloud_AICtr* Hand() { return Bot() ? Bot()->cloud_Controller.Get() : nullptr; }
    Cloud* BotCloud() { return Bot() ? Bot()->cloud.Get() : nullptr; }

    // The duel manager straight into a bot duel, as the random panel's fallback leaves it.
    void StartBotDuel() {
        A->CreateRoomType = ZelmorCreateRoomType::Rand;
        A->PlayerRoomIdentity = PvpPlayerRoomIdentity::Rand;
        A->PlayerIdentity = PvpPlayerIdentity::AI;
        A->otherBoxModelData.playerMatchData = AIGameEvent::OnMatchEnter();
        A->LoadGameWithAI();
        ASSERT_TRUE(StepUntil([&] { return A->OnlineState() == GameOnlineState::playing; }, 400));
    }
    // A landed piece of `level` in the bot's box at local (x, y) box units, settled.
    Plumora* Place(int level, float x, float y) {
        Cloud* c = BotCloud();
        Plumora* pm = c->GetANewPM(c->tans_PlumoraParent.Get());
        pm->GetNode()->SetLocalPosition({x, y, 0});
        pm->SetPlumora(level, true);
        pm->EnablePlumora({0, 0});
        return pm;
    }
};

TEST_F(BotDuel, ProfileIsInRangeAndRegisteredAsTheProvider) {
    ASSERT_TRUE(AIGameEvent::OnMatchEnter) << "the start-up registers the provider";
    const std::vector<int> gadgets = GadgetLoadHelper::Instance()->GetAIGadget();
    const auto* settings = TabrelConfigController::Instance().GetLB_GadgetSettingConfig();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(static_cast<int>(gadgets.size()), settings->GadgetPVPEquipNum());
    const std::regex guid("^ai_[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    std::set<std::string> ids, names;
    for (int i = 0; i < 200; ++i) {
        const MatchData d = AIGameEvent::OnMatchEnter();
        ASSERT_GE(d.matchCount, 1);
        ASSERT_LE(d.matchCount, 1000);
        ASSERT_GE(d.matchRate, 0.3f);
        ASSERT_LE(d.matchRate, 0.6f);
        ASSERT_GE(d.integralRank, 100);
        ASSERT_LE(d.integralRank, 999);
        ASSERT_TRUE(std::regex_match(d.zelmorUserID, guid)) << d.zelmorUserID;
        EXPECT_EQ(d.country, "ZelmorCountry");
        ASSERT_TRUE(d.gadgetEquiped);
        EXPECT_EQ(*d.gadgetEquiped, gadgets);
        ASSERT_TRUE(d.skinData && !d.skinData->empty());
        EXPECT_TRUE(d.skinData->contains(cfg::SkinType::Cloud));
        ids.insert(d.zelmorUserID);
        names.insert(d.nickName);
    }
    EXPECT_EQ(ids.size(), 200u);
    EXPECT_GT(names.size(), 150u);
}

TEST_F(BotDuel, Explore) {
    eng::Random::SeedEverySource(7);
    StartBotDuel();
    Panel_MainGameOnline* w = Window();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Bot()->isAble);
    Cloud* own = w->cloud.Get();
    int frames = 0;
    while (A->OnlineState() == GameOnlineState::playing && frames < 20000) {
        if (frames % 60 == 0 && own->isReady) {
            eng::Node* hand = w->cloudController->GetNode();
            const eng::Vec3 p = hand->GetPosition();
            const float l = w->cloudController->cloud_Left->GetPosition().x, r = w->cloudController->cloud_Right->GetPosition().x;
            hand->SetPosition({eng::Random::Range(l, r), p.y, p.z});
            own->DropPM();
        }
        Step();
        ++frames;
        if (frames == 2500) {
            auto frame = eng::Scene::Current().GetSystem<eng::CanvasSystem>().DrawToTexture(1080, 1920);
            if (frame) eng::ImageCodec::WritePng(*frame, "/tmp/i39/explore.png");
        }
    }
    std::printf("frames %d state %d bot pieces %zu mirror %zu otherMerge %d ownMerge %d wintype %d\n", frames,
                static_cast<int>(A->OnlineState()), BotCloud()->GetAllPMs().size(), w->showBoxView->GetPMImgs().size(),
                A->otherBoxModelData.mergeTime, A->GetMergeTime(), static_cast<int>(GameMediation::m_GameWinType()));
}

}  // namespace
