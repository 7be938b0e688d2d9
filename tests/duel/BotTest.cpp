// The computer opponent: its profile and name generator, its hand on the dropper, its box reporting through
// the opponent side's hub, and whole duels against it from the random-match fallback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "duel/MatchPlayer.h"
#include "duel/OnlineMatch_Rand.h"
#include "duel/Panel_ItemSetup.h"
#include "duel/Panel_MainGameOnline.h"
#include "duel/Panel_OnlineMatch.h"
#include "duel/Panel_OnlineModeChoose.h"
#include "duel/OverSettle.h"
#include "duel/Panel_OnlineOver.h"
#include "duel/TableLine_Online.h"
#include "duel/PlumoraImage.h"
#include "duel/PlumoraOnline.h"
#include "duel/Plumora_AI.h"
#include "duel/ShowBoxView.h"
#include "engine/assets/ImageCodec.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "home/HomeEntries.h"
#include "home/Panel_EditName.h"
#include "play/Cloud.h"
#include "play/CloudController.h"
#include "play/GadgetLoadHelper.h"
#include "play/Img_loseCtr.h"
#include "play/GameMediation.h"
#include "play/LevelManger.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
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
    for (const Case& c : {Case{339, "Sasasa"},
                          {340, "Sasasas"},
                          {714, "Sasasas"},
                          {715, "Sasasash"},
                          {765, "Sasasaski"},
                          {780, "Sasasason"},
                          {800, "Sasasaez"},
                          {999, "Sasasaez"}})
        EXPECT_EQ(Name({6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, c.draw, 0}), c.name) << c.draw;
    // Length 7 ("sasasee"): draw - 175, so at most 824: never "ski", "son", "ez" or "Mc".
    for (const Case& c :
         {Case{999, "Sasaseesh"}, {949, "Sasasees"}, {575, "Sasasees"}, {574, "Sasasee"}, {0, "Sasasee"}})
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
    // One frame of `ms` milliseconds on the game and on the room service.
    void Fast(int frames, int ms = 20) {
        for (int i = 0; i < frames; ++i) {
            hub->AdvanceTime(ms);
            Frames(1, static_cast<float>(ms) / 1000.f);
        }
    }
    // The bot's hand stopped and its box emptied: the test plays the box itself.
    void Quiet() {
        Hand()->Disable();
        BotCloud()->RecycleAll();
        Step(2);
    }
    Panel_MainGameOnline* Window() { return UIManager::Instance()->GetWindow<Panel_MainGameOnline>(); }
    MainGame_AI_PVP* Bot() { return Window() ? Window()->mainGame_AI_PVP.Get() : nullptr; }
    Cloud_AICtr* Hand() { return Bot() ? Bot()->cloud_Controller.Get() : nullptr; }
    Cloud* BotCloud() { return Bot() ? Bot()->cloud.Get() : nullptr; }

    // The duel manager straight into a bot duel, as the random panel's fallback leaves it.
    void StartBotDuel() {
        A->CreateRoomType(ZelmorCreateRoomType::Rand);
        A->PlayerRoomIdentity(PvpPlayerRoomIdentity::Rand);
        A->FallBackToBot();
        A->UseOtherMatchData(AIGameEvent::OnMatchEnter());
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
    // The opponent side's notices in order, as the mirror hears them.
    void Listen() {
        PMEvent& hub = A->OtherSide();
        subs.push_back(hub.PlumoraGenerate.Subscribe([this](const PlumoraData& d, bool isNew) {
            heard.push_back((isNew ? "drop " : "spawn ") + std::to_string(d.id) + " L" + std::to_string(d.level));
            spawnIds.push_back(d.id);
        }));
        subs.push_back(
            hub.PlumoraDestroy.Subscribe([this](const std::string& id) { heard.push_back("destroy " + id); }));
        subs.push_back(hub.PlumoraMerge.Subscribe([this](const std::string& a, const std::string& b, int t) {
            heard.push_back("merge " + a + " " + b);
            lastMergeTime = t;
        }));
        subs.push_back(hub.UpdateLocal.Subscribe([this](std::map<std::string, PMLocal>& map) {
            ++snapshots;
            lastSnapshot = map;
        }));
    }
    std::vector<eng::Subscription> subs;
    std::vector<std::string> heard;
    std::vector<int> spawnIds;
    std::map<std::string, PMLocal> lastSnapshot;
    int snapshots = 0;
    int lastMergeTime = 0;
};

TEST_F(BotDuel, ProfileIsInRangeAndRegisteredAsTheProvider) {
    ASSERT_TRUE(AIGameEvent::OnMatchEnter) << "the start-up registers the provider";
    const std::vector<int> gadgets = GadgetLoadHelper::Instance()->GetAIGadget();
    const auto* settings = TabrelConfigController::Instance()->GetLB_GadgetSettingConfig();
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

// The hand

TEST_F(BotDuel, ThinkingTimeStaysBetweenItsBoundsForTheCurvesEnds) {
    StartBotDuel();
    Cloud_AICtr* hand = Hand();
    ASSERT_NE(hand, nullptr);
    struct Case {
        float a, low, high;
    };
    for (const Case& c : {Case{0, 0, 800}, {1, 1600, 3000}, {0.3f, 900, 1040}}) {
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 3000; ++i) {
            const float t = hand->DrawThinkingMs(c.a);
            lo = std::min(lo, t);
            hi = std::max(hi, t);
        }
        EXPECT_GE(lo, c.low) << c.a;
        EXPECT_LE(hi, c.high) << c.a;
        EXPECT_LT(lo, c.low + (c.high - c.low) * 0.05f) << c.a << ": the whole range is drawn";
        EXPECT_GT(hi, c.high - (c.high - c.low) * 0.05f) << c.a;
    }
}

TEST_F(BotDuel, TheStartWaitLastsOneToTwoSecondsAndDisableCancelsIt) {
    StartBotDuel();
    Cloud_AICtr* hand = Hand();
    for (int round = 0; round < 3; ++round) {
        hand->Enable();
        ASSERT_EQ(hand->CurrentState(), Cloud_AICtrState::Start);
        int ms = 0;
        while (hand->CurrentState() == Cloud_AICtrState::Start && ms < 3000) {
            Step();
            ms += 10;
        }
        EXPECT_GE(ms, 1000);
        EXPECT_LE(ms, 2010);
        EXPECT_EQ(hand->CurrentState(), Cloud_AICtrState::Thinking);
    }
    const std::size_t before = BotCloud()->GetAllPMs().size();
    hand->Enable();
    Step(50);
    hand->Disable();
    Step(400);
    EXPECT_EQ(hand->CurrentState(), Cloud_AICtrState::Stop) << "a disabled hand never wakes from the old wait";
    EXPECT_FALSE(hand->isAble);
    EXPECT_EQ(BotCloud()->GetAllPMs().size(), before) << "nothing dropped";
}

TEST_F(BotDuel, WithOnlyTheWaitingPieceALevelOneGoesToTheOuterStripOfItsSide) {
    StartBotDuel();
    Quiet();
    Cloud* c = BotCloud();
    Cloud_AICtr* hand = Hand();
    const float left = hand->cloud_Left->GetPosition().x, right = hand->cloud_Right->GetPosition().x, w = right - left;
    for (bool leftSide : {true, false, true, false}) {
        c->Refresh();
        ASSERT_TRUE(StepUntil([&] { return c->isReady && c->GetNowPM(); }, 200));
        c->Reload(1);
        ASSERT_EQ(c->GetAllPMs().size(), 1u);
        hand->smallPMTrend = leftSide;
        hand->fsm->ChangeState(Cloud_AICtrState::MergeDrop);
        Step();
        EXPECT_EQ(hand->CurrentState(), Cloud_AICtrState::RandomDrop) << "fewer than 2 pieces";
        Step();
        EXPECT_EQ(hand->CurrentState(), Cloud_AICtrState::Thinking) << "dropped";
        const float x = hand->Hand().x;
        if (leftSide) {
            EXPECT_GE(x, left);
            EXPECT_LE(x, left + 0.02f * w);
        } else {
            EXPECT_GE(x, left + 0.98f * w);
            EXPECT_LE(x, right);
        }
        hand->Disable();
    }
}

TEST_F(BotDuel, AMergeDropAimsAtAReachablePieceOfTheWaitingLevel) {
    StartBotDuel();
    Quiet();
    Cloud* c = BotCloud();
    Cloud_AICtr* hand = Hand();
    for (float x : {-2.f, 1.5f}) {
        c->Refresh();
        Plumora* target = Place(4, x, -3);
        Place(1, -x, -3);
        Fast(60);
        ASSERT_TRUE(StepUntil([&] { return c->isReady && c->GetNowPM(); }, 200));
        c->Reload(4);
        hand->fsm->ChangeState(Cloud_AICtrState::MergeDrop);
        Step(2);
        EXPECT_EQ(hand->CurrentState(), Cloud_AICtrState::Thinking);
        const float width = target->rectTransform->GetWidth() * target->GetNode()->GetParent()->GetLossyScale().x;
        EXPECT_NEAR(hand->Hand().x, target->GetNode()->GetPosition().x, width * 0.6f);
        hand->Disable();
    }
}

TEST_F(BotDuel, TheDeathCheckAnswersFalseAtExactlyEightyPerCent) {
    StartBotDuel();
    Quiet();
    Cloud* c = BotCloud();
    Cloud_AICtr* hand = Hand();
    Plumora* top = Place(5, 0, -3);
    Fast(80);
    ASSERT_EQ(c->GetPMs_HighestPM().highest, top) << "landed";
    // Markers of the test's own around the piece's height: the fraction is brought to exactly 0.8.
    eng::Node* bottom = eng::Node::Create("testBottom");
    eng::Node* topMark = eng::Node::Create("testTop");
    hand->cloud_Buttom = eng::Handle<eng::Node>(bottom);
    hand->cloud_Top = eng::Handle<eng::Node>(topMark);
    const float y = top->GetNode()->GetPosition().y;
    bottom->SetPosition({0, y - 800, 0});
    float t = y + 200;
    topMark->SetPosition({0, t, 0});
    for (int i = 0; i < 200 && hand->PileFraction() != 0.8f; ++i) {
        t = hand->PileFraction() > 0.8f ? std::nextafter(t, 1e9f) : std::nextafter(t, -1e9f);
        topMark->SetPosition({0, t, 0});
    }
    ASSERT_EQ(hand->PileFraction(), 0.8f);
    const float handY = hand->Hand().y, x = top->GetNode()->GetPosition().x;
    EXPECT_FALSE(hand->isWillBeDead(x, handY)) << "0.8 is not above 0.8";
    topMark->SetPosition({0, y + 150, 0});
    ASSERT_GT(hand->PileFraction(), 0.8f);
    EXPECT_TRUE(hand->isWillBeDead(x, handY)) << "the column lands on the highest piece";
    EXPECT_FALSE(hand->isWillBeDead(hand->cloud_Left->GetPosition().x, handY)) << "a column beside it is safe";
    eng::Node::Destroy(bottom);
    eng::Node::Destroy(topMark);
}

// The bot's box

TEST_F(BotDuel, IdsStartAtOneAndSnapshotsLeaveOutWhatIsNotThere) {
    StartBotDuel();
    Listen();
    Quiet();
    MainGame_AI_PVP* bot = Bot();
    Cloud* c = BotCloud();
    c->Refresh();
    ASSERT_TRUE(StepUntil([&] { return c->GetNowPM() != nullptr; }, 200));
    EXPECT_FALSE(bot->SendSnapshot()) << "only the waiting piece: no snapshot";
    // The bot's hand plays: its next piece takes the duel's next number, reported when dropped.
    const int next = A->PieceIds().bot + 1;
    const std::string nextId = std::to_string(next);
    c->Refresh();
    Hand()->Enable();
    ASSERT_TRUE(StepUntil([&] { return !spawnIds.empty(); }, 600));
    EXPECT_EQ(spawnIds.front(), next);
    EXPECT_EQ(heard.front(),
              "drop " + nextId + " L" + std::to_string(static_cast<Plumora_AI*>(c->GetAllPMs().front())->cur_level));
    ASSERT_TRUE(StepUntil([&] { return snapshots > 0 && lastSnapshot.contains(nextId); }, 200)) << "once a second";
    Quiet();

    Plumora* in = Place(2, 0, -3);
    Plumora* under = Place(3, 2, -3);
    const std::string inId = std::to_string(static_cast<Plumora_AI*>(in)->id),
                      underId = std::to_string(static_cast<Plumora_AI*>(under)->id);
    Step(5);
    // One piece falls out under the box: its wire y is -50 or less.
    under->GetNode()->SetLocalPosition({2, Window()->OwnFrame().origin.y - 1, 0});
    ASSERT_LE(static_cast<Plumora_AI*>(under)->NetLocal().y, PMLocal::fixedDelta);
    ASSERT_TRUE(bot->SendSnapshot());
    EXPECT_TRUE(lastSnapshot.contains(inId));
    EXPECT_FALSE(lastSnapshot.contains(underId));
}

TEST_F(BotDuel, TheBotLosesOnTimeAtSixtySecondsOrLaterByItsBonus) {
    PMRumoMgr::UseDuelSeconds(60);
    // The level of two pieces the bot merges before its clock runs (0: none).
    for (const int mergedLevel : {0, 5}) {
        SCOPED_TRACE(mergedLevel);
        if (mergedLevel) {
            UIManager::Instance()->HideWindow<Panel_MainGameOnline>();
            Step(5);
        }
        StartBotDuel();
        Quiet();
        EarnOwnBonus(A, 1000);  // the player's own clock outlasts the bot's
        if (mergedLevel) {
            Place(mergedLevel, 0, -3);
            Fast(60);
            Place(mergedLevel, 0.3f, 1);
            ASSERT_TRUE(StepUntil([&] { return A->OtherBonusSeconds() > 0; }, 400));
        }
        const int bonus = mergedLevel ? A->Rules().BonusSeconds(mergedLevel + 1) : 0;
        ASSERT_EQ(A->OtherBonusSeconds(), bonus);
        const int endsAt = 60000 + bonus * 1000;
        int lastPlaying = 0;
        while (A->OnlineState() == GameOnlineState::playing && A->GameTime() < endsAt + 1000) {
            lastPlaying = A->GameTime();
            Fast(1, lastPlaying < endsAt - 500 ? 50 : 10);
        }
        EXPECT_LT(lastPlaying, endsAt);
        EXPECT_GE(lastPlaying, endsAt - 20);
        EXPECT_EQ(A->OnlineState(), GameOnlineState::onlinewin);
        EXPECT_EQ(GameMediation::m_GameWinType(), GameWinType::TimeOut);
        EXPECT_FALSE(Bot()->isAble);
        EXPECT_TRUE(Logged("触发了一次AI事件死亡_时间"));
        Step(200);
    }
    EXPECT_EQ(CountLogged("ID: s_AI_LostByTimeOut"), 2);
}

TEST_F(BotDuel, TheBotsLineEndsTheDuelOnceAsThePlayersWin) {
    StartBotDuel();
    Bot()->img_LoseCtr->onDead.Invoke();
    EXPECT_EQ(A->OnlineState(), GameOnlineState::onlinewin);
    EXPECT_EQ(GameMediation::m_GameWinType(), GameWinType::CrossLine);
    Bot()->img_LoseCtr->onDead.Invoke();
    Bot()->AILose(GameWinType::TimeOut);
    EXPECT_EQ(CountLogged("ID: s_AI_LostByTouchLine"), 1);
    EXPECT_EQ(CountLogged("ID: s_AI_LostByTimeOut"), 0);
    EXPECT_EQ(CountLogged("执行本地结算结果"), 1) << "one verdict";
}

TEST_F(BotDuel, ABotTopLevelMergeIsThePlayersLossAndReachesTheMirrorInOrder) {
    StartBotDuel();
    Quiet();
    Listen();
    Plumora* low = Place(10, 0, -3);
    Fast(60);
    Plumora* high = Place(10, 0.3f, 1);
    const std::string lowId = std::to_string(static_cast<Plumora_AI*>(low)->id),
                      highId = std::to_string(static_cast<Plumora_AI*>(high)->id);
    ASSERT_TRUE(StepUntil([&] { return A->OnlineState() != GameOnlineState::playing; }, 400));
    EXPECT_EQ(A->OnlineState(), GameOnlineState::onlinelose);
    EXPECT_EQ(GameMediation::m_GameWinType(), GameWinType::MergePlumora);
    ASSERT_GE(heard.size(), 3u);
    // The lower piece goes at contact, the result (not new) spawns, then the merge names the upper piece.
    const std::string upper = heard[0] == "destroy " + lowId ? highId : lowId;
    const std::string lower = upper == highId ? lowId : highId;
    EXPECT_EQ(heard[0], "destroy " + lower);
    EXPECT_EQ(heard[1].rfind("spawn ", 0), 0u);
    EXPECT_NE(heard[1].find(" L11"), std::string::npos);
    EXPECT_EQ(heard[2].rfind("merge " + lower + " " + upper, 0), 0u) << heard[2];
    EXPECT_EQ(A->OtherBigPieces(), 1);
}

// Merges of two level-3 pieces at local x, one in the bot's box and one in the player's, each counted by
// the game's statistics or not.
TEST_F(BotDuel, OnlyThePlayersOwnMergesCountAsThePlayersMerges) {
    StartBotDuel();
    Quiet();
    Listen();
    LevelManger* stats = LevelManger::Instance();
    PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
    const int merges = stats->mergeCount, fruits = record->fruitsMergedNum();
    Place(3, 0, -3);
    Fast(60);
    Place(3, 0.3f, 1);
    const auto botMerged = [&] {
        return std::any_of(heard.begin(), heard.end(), [](const std::string& h) { return h.rfind("merge ", 0) == 0; });
    };
    ASSERT_TRUE(StepUntil(botMerged, 300)) << "the bot's pieces merge";
    Fast(30);
    EXPECT_EQ(stats->mergeCount, merges) << "a bot merge is not the player's";
    EXPECT_EQ(record->fruitsMergedNum(), fruits);

    Cloud* own = Window()->cloud.Get();
    for (eng::Vec2 at : {eng::Vec2{0, -3}, eng::Vec2{0.3f, 1}}) {
        Plumora* pm = own->GetANewPM(own->tans_PlumoraParent.Get());
        pm->GetNode()->SetLocalPosition({at.x, at.y, 0});
        pm->SetPlumora(3, true);
        pm->EnablePlumora({0, 0});
        Fast(60);
    }
    const auto ownMerged = [&] { return stats->mergeCount > merges; };
    ASSERT_TRUE(StepUntil(ownMerged, 300)) << "the player's own merge counts";
    EXPECT_EQ(stats->mergeCount, merges + 1);
    EXPECT_EQ(record->fruitsMergedNum(), fruits + 1);
}

// Whole duels

class BotMatch : public BotDuel {
protected:
    void SetUp() override {
        BotDuel::SetUp();
        if (auto* name = UIManager::Instance()->GetWindow<Panel_EditName>(); name && name->IsShown()) name->Hide(false);
        Step(5);
    }
    // A steady player: every `every` frames of `ms`, the waiting piece goes over the highest landed piece of
    // its level with chance `aim` (when there is one), else at a random column.
    void PlayUntilJudged(int every, int maxFrames, float aim = 0, int ms = 20) {
        Panel_MainGameOnline* w = Window();
        Cloud* own = w->cloud.Get();
        CloudController* ctl = w->cloudController.Get();
        const float l = ctl->cloud_Left->GetPosition().x, r = ctl->cloud_Right->GetPosition().x;
        for (int f = 0; f < maxFrames && A->OnlineState() == GameOnlineState::playing; ++f) {
            if (f % every == 0 && own->isReady && own->GetNowPM()) {
                float x = eng::Random::Range(l, r);
                if (eng::Random::Value() < aim) {
                    const int level = own->GetNowPM()->cur_level;
                    Plumora* best = nullptr;
                    for (Plumora* p : own->GetPMs_HighestPM().plumoras)
                        if (p->cur_level == level &&
                            (!best || p->GetNode()->GetPosition().y > best->GetNode()->GetPosition().y))
                            best = p;
                    if (best) x = std::clamp(best->GetNode()->GetPosition().x, l, r);
                }
                eng::Node* hand = ctl->GetNode();
                const eng::Vec3 p = hand->GetPosition();
                hand->SetPosition({x, p.y, p.z});
                own->DropPM();
            }
            Fast(1, ms);
        }
    }
};

// Nobody else searches: after T seconds the panel gives the room service up for the bot.
TEST_F(BotMatch, AloneInARandomSearchThePlayerGetsTheBotAfterTAndPlaysToAJudgedResult) {
    ASSERT_TRUE(HomeEntries::Open(HomeEntry::Online));
    Step(50);
    auto press = [&](BaseWindow* w, const char* name) {
        ASSERT_NE(w, nullptr) << name;
        eng::Node* node = w->GetNode()->DeepFind(name);
        ASSERT_NE(node, nullptr) << name;
        testsupport::WaitForTapGuard([this] { Step(); });
        node->GetComponent<eng::Button>()->Click();
        Step();
    };
    press(UIManager::Instance()->GetWindow<Panel_OnlineModeChoose>(), "btn_Rand");
    Step(50);
    press(UIManager::Instance()->GetWindow<Panel_ItemSetup>(), "btn_Start");
    Step(5);
    auto* match = UIManager::Instance()->GetWindow<Panel_OnlineMatch>();
    ASSERT_TRUE(match && match->IsShown());
    OnlineMatch_Rand* panel = match->Current();
    const double started = eng::Time::realtimeSinceStartup();
    ASSERT_TRUE(StepUntil([&] { return A->PlayerIdentity() == PvpPlayerIdentity::AI; }, 4000));
    const double waited = eng::Time::realtimeSinceStartup() - started;
    EXPECT_GE(waited, panel->aiMatchSeconds - 0.05);
    EXPECT_LE(waited, panel->aiMatchSeconds + 1.1);
    const std::string botName = A->OtherMatchData().nickName;
    EXPECT_FALSE(botName.empty());
    EXPECT_EQ(panel->otherMatch->txt_name->GetText(), botName);
    ASSERT_TRUE(StepUntil([&] { return A->OnlineState() == GameOnlineState::playing; }, 1200)) << "countdown and load";
    Panel_MainGameOnline* w = Window();
    ASSERT_TRUE(w && w->IsShown());
    EXPECT_TRUE(Bot()->isAble);
    EXPECT_EQ(w->txt_otherPlayerName->GetText(), botName);
    Listen();
    PlayUntilJudged(25, 1500, 0, 40);
    Snapshot("bot_duel_playing.png");
    PlayUntilJudged(25, 10000, 0, 40);
    EXPECT_TRUE(A->OnlineState() == GameOnlineState::onlinewin || A->OnlineState() == GameOnlineState::onlinelose);
    EXPECT_FALSE(spawnIds.empty()) << "the bot played and the mirror heard it";
    EXPECT_GT(snapshots, 3);
    EXPECT_FALSE(Bot()->isAble);
    ASSERT_TRUE(StepUntil([&] { return UIManager::Instance()->IsWindowShown<Panel_OnlineOver>(); }, 600));
    Step(60);
    Snapshot("bot_duel_result.png");
}

// The result table's two columns are the player's and the bot's own figures, as the two sides earned them
// during the duel: the bonus seconds each side's merges reported last and the pieces of the big levels each
// side's merges made, counted here from what each side announced.
TEST_F(BotMatch, TheResultTableShowsEachSidesOwnFiguresUnderItsName) {
    StartBotDuel();
    Listen();
    int ownBonus = 0, ownBig = 0, botBig = 0;
    subs.push_back(A->OwnSide().PlumoraMerge.Subscribe([&](const std::string&, const std::string&, int t) { ownBonus = t; }));
    subs.push_back(A->OwnSide().PlumoraGenerate.Subscribe([&](const PlumoraData& d, bool isNew) {
        ownBig += !isNew && d.level >= GameMediation::bigLevel;
    }));
    subs.push_back(A->OtherSide().PlumoraGenerate.Subscribe([&](const PlumoraData& d, bool isNew) {
        botBig += !isNew && d.level >= GameMediation::bigLevel;
    }));
    PlayUntilJudged(25, 12000, 0, 40);
    ASSERT_NE(A->OnlineState(), GameOnlineState::playing);
    const int botBonus = lastMergeTime;
    // Figures that tell the sides apart, or a swap would pass unseen.
    ASSERT_TRUE(ownBonus != botBonus && ownBig != botBig) << ownBonus << " " << botBonus << " " << ownBig << " " << botBig;
    ASSERT_TRUE(StepUntil([&] { return UIManager::Instance()->IsWindowShown<Panel_OnlineOver>(); }, 600));
    Step(30);
    auto* over = UIManager::Instance()->GetWindow<Panel_OnlineOver>();
    const bool won = A->OnlineState() == GameOnlineState::onlinewin;
    OverSettle* shown = won ? over->winSettle.Get() : over->loseSettle.Get();
    OverSettle* hidden = won ? over->loseSettle.Get() : over->winSettle.Get();
    ASSERT_TRUE(shown && hidden);
    EXPECT_TRUE(shown->GetNode()->ActiveInHierarchy());
    EXPECT_FALSE(hidden->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(shown->txt_name->GetText(), GlobalDataManager::Instance()->UserName().value_or("")) << "the player's column";
    const int base = A->BASETIME_PLAYGAME();
    struct Row {
        TableTitleOnline key;
        std::string mine, other;
    };
    for (const Row& row : {Row{TableTitleOnline::TotalLifeTime, TableLine_Online::Clock(base + ownBonus),
                               TableLine_Online::Clock(base + botBonus)},
                           Row{TableTitleOnline::ExtraTime, TableLine_Online::Clock(ownBonus),
                               TableLine_Online::Clock(botBonus)},
                           Row{TableTitleOnline::ProPieces, std::to_string(ownBig), std::to_string(botBig)}}) {
        TableLine_Online* line = shown->tableLineDic[row.key].Get();
        ASSERT_NE(line, nullptr) << static_cast<int>(row.key);
        SCOPED_TRACE(line->title->GetText());
        EXPECT_EQ(line->myText->GetText(), row.mine);
        EXPECT_EQ(line->otherText->GetText(), row.other);
    }
    Snapshot("bot_duel_result_table.png");
}

TEST_F(BotMatch, PausingARandomBotDuelWritesAProvisionalLossThatResumingWithdraws) {
    StartBotDuel();
    auto& list = PlayerSave_PlayerDataManager::Instance()->mPvpResultSendCachedList();
    list.clear();
    eng::Scene::Current().SendApplicationPause(true);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FALSE(list[0].isWin);
    EXPECT_FALSE(list[0].isFailMsgByNet);
    eng::Scene::Current().SendApplicationPause(false);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(A->OnlineState(), GameOnlineState::playing) << "the duel itself runs on";
}

TEST_F(BotMatch, OverTwentySeededDuelsTheBotWinsSomeAndLosesSome) {
    int wins = 0, losses = 0, withDrops = 0;
    std::map<int, int> kinds;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        eng::Random::SeedEverySource(seed);
        // The bot duel's clock moves in whole seconds of the scene's real time: each seed starts at the same
        // point of a second, whatever ran before.
        while (std::fmod(eng::Time::realtimeSinceStartup(), 1.0) > 0.015) Step();
        // A clock of a few seconds: the duel turns on who earns its first bonus seconds sooner (once both
        // merge steadily a duel lasts minutes).
        PMRumoMgr::UseDuelSeconds(5);
        StartBotDuel();
        heard.clear();
        spawnIds.clear();
        subs.clear();
        Listen();
        // Players from quick and aiming to slow and blind.
        PlayUntilJudged(10 + static_cast<int>(seed % 5) * 10, 3000, seed % 2 ? 0.8f : 0.f, 40);
        ASSERT_NE(A->OnlineState(), GameOnlineState::playing)
            << "seed " << seed << " never ended; game ms " << A->GameTime() << " own " << A->RamTime() << " bot "
            << Bot()->RemainingMs() << " able " << Bot()->isAble;
        // A slow bot may not drop at all before a five-second clock runs out; the duels it drops in show the ids.
        if (!spawnIds.empty()) {
            ++withDrops;
            EXPECT_EQ(*std::min_element(spawnIds.begin(), spawnIds.end()), 1) << "ids start at 1 in every duel";
        }
        (A->OnlineState() == GameOnlineState::onlinewin ? wins : losses)++;
        ++kinds[static_cast<int>(GameMediation::m_GameWinType())];
        Step(100);
        // As the result window's way home: both windows go.
        UIManager::Instance()->HideWindow<Panel_OnlineOver>();
        UIManager::Instance()->HideWindow<Panel_MainGameOnline>();
        Step(5);
    }
    std::printf("player wins %d, bot wins %d; by kind:", wins, losses);
    for (auto [k, n] : kinds) std::printf(" %d:%d", k, n);
    std::printf("\n");
    EXPECT_GE(withDrops, 10) << "the bot drops in most duels";
    EXPECT_GE(wins, 3) << "the bot loses some";
    EXPECT_GE(losses, 3) << "the bot wins some";
}

}  // namespace
