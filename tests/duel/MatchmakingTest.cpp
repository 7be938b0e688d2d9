// The windows around a duel: mode chooser, matchmaking panels, gadget setup, instructions and result, driven
// through the real windows of the game's duel manager (A) against a second manager (B) on the loopback room
// service.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "DuelTestBed.h"
#include "config/ConfigController.h"
#include "config/GameSettingConfig.h"
#include "config/TableRules.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "duel/AIGameEvent.h"
#include "duel/GameModeChooseCtr.h"
#include "duel/ItemSetupHelper.h"
#include "duel/Item_EquipLoader.h"
#include "duel/MatchPlayer.h"
#include "duel/OnlineMatch_CreateRoom.h"
#include "duel/OnlineMatch_JoinRoom.h"
#include "duel/OnlineMatch_Rand.h"
#include "duel/OverSettle.h"
#include "duel/PVPGBookUIPage_3.h"
#include "duel/Panel_ItemSetup.h"
#include "duel/Panel_OnlineMatch.h"
#include "duel/Panel_OnlineModeChoose.h"
#include "duel/Panel_OnlineOver.h"
#include "duel/Panel_PVPInstruction.h"
#include "duel/TableLine_Online.h"
#include "engine/assets/ImageCodec.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Clipboard.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/PointerEventData.h"
#include "engine/prefs/PrefStore.h"
#include "engine/testing/Headless.h"
#include "home/HomeEntries.h"
#include "home/Panel_EditName.h"
#include "home/Panel_Welcome.h"
#include "player/ItemManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ui/GBookUIContainer.h"
#include "ui/GBookUIPage.h"
#include "ui/Panel_Messagebox.h"
#include "ui/UIEventListener.h"
#include "ui/UIManager.h"

namespace {

// Rates are fractions from 0 to 1 and come out as percentages with at most two decimals and no
// trailing zeros: 0.45678 gives 45.68 by rounding, 0.5 gives 50 rather than 50.00.
TEST(MatchTexts, WinRateRankBadgeAndAiWait) {
    struct Rate {
        float rate;
        const char* text;
    };
    for (const Rate& r :
         {Rate{0.45678f, "45.68"}, {0.5f, "50"}, {0, "0"}, {1, "100"}, {0.1f, "10"}, {0.333333f, "33.33"}})
        EXPECT_EQ(MatchPlayer::Percent(r.rate), r.text) << r.rate;
    // Just the last four characters are compared, so the label in front of the colon may change
    // without touching this check. The text must have at least four characters, or substr throws.
    EXPECT_EQ(MatchPlayer::RateText(0.5f).substr(MatchPlayer::RateText(0.5f).size() - 4), ":50%");

    eng::testing::HeadlessScene scene;
    eng::Node* root = eng::Node::Create("badges");
    eng::Node* b[4];
    for (int i = 0; i < 4; ++i) b[i] = eng::Node::Create("b" + std::to_string(i), root);
    // Ranks 1, 2 and 3 have a badge of their own and later ranks share the fourth, so 40 lights
    // index 3. Rank 0 and -1 light none.
    struct Badge {
        int rank;
        int shown;  // -1 none
    };
    for (const Badge& c : {Badge{-1, -1}, {0, -1}, {1, 0}, {2, 1}, {3, 2}, {40, 3}}) {
        MatchPlayer::ShowBadge(c.rank, b[0], b[1], b[2], b[3]);
        // For shown = -1 no index matches, so all four nodes must be inactive. The cases run on
        // the same four nodes, which also proves that a call switches off what the call before it
        // switched on.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(b[i]->ActiveSelf(), i == c.shown) << "rank " << c.rank << " badge " << i;
    }
    eng::Node::Destroy(root);

    // The upper bound is exclusive: 15 to 30 gives the 15 values 15 to 29. With 2000 draws the
    // chance that an even draw misses one of them is negligible, so the set size can be checked
    // exactly.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int t = OnlineMatch_Rand::DrawAIMatchTime(15, 30);
        ASSERT_GE(t, 15);
        ASSERT_LE(t, 29);
        seen.insert(t);
    }
    EXPECT_EQ(seen.size(), 15u) << "every whole second from 15 to 29 comes up";
    // Equal bounds would be an empty half-open range; the draw then returns the bound itself. The
    // fallback test below relies on this to get a fixed wait.
    EXPECT_EQ(OnlineMatch_Rand::DrawAIMatchTime(20, 20), 20);
}

// Outer spaces, a leading plus and leading zeros are dropped, so different spellings of a number
// name the same room. Whatever is left must be digits that fit a signed 32-bit integer: 2147483647
// passes and 2147483648 is refused. A minus sign is refused even in "-0", whose value would be
// zero.
TEST(MatchTexts, RoomNumberIsSentInItsCanonicalForm) {
    struct Case {
        const char* typed;
        const char* sent;  // null: refused
    };
    for (const Case& c : {Case{"1234", "1234"},
                          {" 1234 ", "1234"},
                          {"+12", "12"},
                          {"0012", "12"},
                          {"2147483647", "2147483647"},
                          {"12a4", nullptr},
                          {"-5", nullptr},
                          {"-0", nullptr},
                          {"2147483648", nullptr},
                          {"12345678901", nullptr},
                          {"", nullptr},
                          {"   ", nullptr},
                          {"1 2", nullptr},
                          {"+", nullptr},
                          {"0x10", nullptr}}) {
        // An empty optional means refusal. The value_or calls let a wrong result print readable
        // text instead of reading an empty optional.
        auto got = OnlineMatch_JoinRoom::CanonicalRoomNumber(c.typed);
        if (c.sent)
            EXPECT_EQ(got.value_or("<refused>"), c.sent) << '"' << c.typed << '"';
        else
            EXPECT_FALSE(got) << '"' << c.typed << "\" was accepted as " << got.value_or("");
    }
}

// The clock shows minutes within the hour and drops the hours: 3725 s is 1 h 2 min 5 s and reads
// 02:05, and a full hour reads 00:00.
TEST(ResultTexts, ClockGoldAndOutcome) {
    for (auto [s, text] : {std::pair{95, "01:35"}, {3725, "02:05"}, {0, "00:00"}, {60, "01:00"}, {3600, "00:00"}})
        EXPECT_EQ(TableLine_Online::Clock(s), text) << s;
    EXPECT_EQ(Panel_OnlineOver::GetGameWinText(true, GameWinType::Leave), "The player has left the room, you win");
    EXPECT_EQ(Panel_OnlineOver::GetGameWinText(false, GameWinType::CrossLine), "Touched the red line, you lost.");
    // A reason without a text gives an empty string, checked for 4 with a win and for -1 with a
    // loss, so the result window has something to show for any number tried here.
    EXPECT_EQ(Panel_OnlineOver::GetGameWinText(true, static_cast<GameWinType>(4)), "");
    EXPECT_EQ(Panel_OnlineOver::GetGameWinText(false, static_cast<GameWinType>(-1)), "");
}

// A is worked through its real windows while B is driven by direct calls, so a test decides
// exactly when the opponent searches, loads or leaves. The result tests derive from this fixture
// as well.
class Matchmaking : public dueltest::DuelTest {
protected:
    void SetUp() override {
        DuelTest::SetUp();
        // The name is set already: the first-run name entry would cover every picture.
        if (auto* name = ui()->GetWindow<Panel_EditName>(); name && name->IsShown()) name->Hide(false);
        // A few frames let the hidden window settle before a test opens others.
        Step(5);
    }
    void TearDown() override {
        // The provider is a static hook, so it outlives the test that set it. Clearing it keeps
        // one test's computer opponent out of the next.
        AIGameEvent::OnMatchEnter = nullptr;
        DuelTest::TearDown();
    }
    UIManager* ui() { return UIManager::Instance(); }
    template <class W>
    W* Win() {
        // The window comes back whether it is shown or not, and null is possible. That is why
        // callers test both the pointer and IsShown before they use it.
        return ui()->GetWindow<W>();
    }
    template <class W>
    bool Shown() {
        return ui()->IsWindowShown<W>();
    }
    // Presses a button under a window by name, through the click gate, and runs a frame.
    template <class W>
    void Press(const std::string& name) {
        // The fatal assertions in this helper end the helper, not the test that called it, so a
        // missing button shows up as a failure here and the test body goes on.
        W* w = Win<W>();
        ASSERT_NE(w, nullptr) << name;
        // DeepFind returns inactive nodes too, as the chooser test shows, so finding a button does
        // not prove that the player can see it.
        eng::Node* node = w->GetNode()->DeepFind(name);
        ASSERT_NE(node, nullptr) << name;
        eng::Button* button = node->template GetComponent<eng::Button>();
        ASSERT_NE(button, nullptr) << name;
        // Waiting for the gate runs frames of its own, so a press may take more game time than the
        // single Step after the click. Time spans should be measured from after a press.
        testsupport::WaitForTapGuard([this] { Step(); });
        button->Click();
        Step();
    }
    void Snapshot(const std::string& name) {
        auto frame = eng::Scene::Current().GetSystem<eng::CanvasSystem>().DrawToTexture(1080, 1920);
        const char* outDir = std::getenv("PLUMORA_SCREENSHOT_DIR");
        // Without the environment variable the picture goes to the test's own directory. The
        // picture is not compared with a reference: the check fails when drawing or writing fails.
        auto out = (outDir ? std::filesystem::path(outDir) : dir.Path()) / name;
        EXPECT_TRUE(frame && eng::ImageCodec::WritePng(*frame, out)) << out;
    }
    // Home, duel button, a room kind, then start in the gadget setup: the matchmaking window runs.
    void OpenMatchmaking(const char* kindButton) {
        // The room kind button must be pressed before the setup's start button, because the match
        // window picks its panel from the room kind when it is shown.
        ASSERT_TRUE(HomeEntries::Open(HomeEntry::Online));
        // Frames are 10 ms long here, so 50 of them give an opening window half a second to finish
        // its animation before the next press.
        Step(50);
        ASSERT_TRUE(Shown<Panel_OnlineModeChoose>());
        Press<Panel_OnlineModeChoose>(kindButton);
        Step(50);
        ASSERT_TRUE(Shown<Panel_ItemSetup>());
        Press<Panel_ItemSetup>("btn_Start");
        Step(5);
        ASSERT_TRUE(Shown<Panel_OnlineMatch>());
    }
    // The panel is fetched afresh on each call because Current follows the room kind. The join
    // test narrows the result with a dynamic_cast to reach its extra controls.
    OnlineMatch_Rand* Panel() { return Win<Panel_OnlineMatch>()->Current(); }
    std::string CountText() {
        eng::Text* t = Panel()->txt_StartCountDown.Get();
        // A hidden label counts as empty text, so a number left over from an earlier countdown is
        // not mistaken for a running one.
        return t && t->GetNode()->ActiveInHierarchy() ? t->GetText() : "";
    }
    void BSearches() {
        // Room kind and identity are set before B enters and searches, just as A's windows have
        // them set by the time its search runs.
        B->CreateRoomType(ZelmorCreateRoomType::Rand);
        B->PlayerRoomIdentity(PvpPlayerRoomIdentity::Rand);
        (void)B->EnterGame();
        B->SearchPvp();
    }
};

// One window serves both the online duel and the single game: the two tables in this test are
// exact opposites, so a button shown in the wrong mode fails one of them.
TEST_F(Matchmaking, ChooserShowsTheDuelButtonsAndItsMaskOnlyCloses) {
    ASSERT_TRUE(HomeEntries::Open(HomeEntry::Online));
    Step(50);
    Panel_OnlineModeChoose* w = Win<Panel_OnlineModeChoose>();
    ASSERT_TRUE(w && w->IsShown());
    for (auto [name, shown] : {std::pair{"btn_Rand", true},
                               {"btn_createRoom", true},
                               {"btn_findRoom", true},
                               {"img_PVPInstruction", true},
                               {"btn_continueGame", false},
                               {"btn_restartGame", false}})
        EXPECT_EQ(w->GetNode()->DeepFind(name)->ActiveSelf(), shown) << name;
    Snapshot("duel_chooser.png");

    // The room kind is set to a known value first. If closing by the mask ran an action that picks
    // another kind, the last check of this block would see it changed.
    A->CreateRoomType(ZelmorCreateRoomType::JoinRoom);
    ASSERT_NE(w->BgMaskObj(), nullptr);
    // The mask listens for pointer events and is no Button, so the click is handed to its listener
    // directly and Press cannot be used.
    auto* mask = UIEventListener::Get(w->BgMaskObj());
    eng::PointerEventData e;
    mask->OnPointerClick(e);
    Step(60);
    EXPECT_FALSE(w->IsShown());
    EXPECT_FALSE(Shown<Panel_ItemSetup>()) << "the mask runs no action";
    EXPECT_EQ(A->CreateRoomType(), ZelmorCreateRoomType::JoinRoom);

    // The same window object is opened again in the other mode, so the checks also show that the
    // button set is rebuilt on opening and not kept from the first showing.
    GameModeChooseCtr::OpenWithSingle([] {}, [] {});
    Step(50);
    for (auto [name, shown] : {std::pair{"btn_Rand", false},
                               {"btn_createRoom", false},
                               {"btn_findRoom", false},
                               {"img_PVPInstruction", false},
                               {"btn_continueGame", true},
                               {"btn_restartGame", true}})
        EXPECT_EQ(w->GetNode()->DeepFind(name)->ActiveSelf(), shown) << name;
    EXPECT_EQ(GameModeChooseCtr::currentGameEnterType, EnterGameType::SingleGame);
}

// The window is one object for all room kinds, so it must read the kind on each showing. The test
// shows it twice with different kinds and checks that the earlier panel does not stay active.
TEST_F(Matchmaking, MatchWindowDrivesThePanelOfTheRoomKindReadAtEachStep) {
    Panel_OnlineMatch* w = Win<Panel_OnlineMatch>();
    ASSERT_NE(w, nullptr) << "pre-loaded at start-up";
    A->CreateRoomType(ZelmorCreateRoomType::CreateRoom);
    ui()->ShowWindow<Panel_OnlineMatch>();
    Step(5);
    EXPECT_TRUE(w->matchCreateObj->GetNode()->ActiveSelf());
    EXPECT_FALSE(w->matchRanObj->GetNode()->ActiveSelf());
    // The test set just the room kind; the player's identity in the room follows from showing the
    // window.
    EXPECT_EQ(A->PlayerRoomIdentity(), PvpPlayerRoomIdentity::Create);
    // Cancelling the panel closes the window around it too, and leaves the panel inactive so that
    // the next showing starts clean.
    w->matchCreateObj->Cancel();
    Step(60);
    EXPECT_FALSE(w->IsShown());
    EXPECT_FALSE(w->matchCreateObj->GetNode()->ActiveSelf());

    A->CreateRoomType(ZelmorCreateRoomType::Rand);
    ui()->ShowWindow<Panel_OnlineMatch>();
    Step(5);
    EXPECT_TRUE(w->matchRanObj->GetNode()->ActiveSelf());
    EXPECT_FALSE(w->matchCreateObj->GetNode()->ActiveSelf());
    EXPECT_EQ(A->PlayerRoomIdentity(), PvpPlayerRoomIdentity::Rand);
}

TEST_F(Matchmaking, TwoRandomSearchersMeetCountDownOneRealSecondApartAndLoadTheDuel) {
    OpenMatchmaking("btn_Rand");
    // A has to be in its room before B searches, so that B's search finds a waiting player and the
    // two meet.
    ASSERT_TRUE(StepUntil([&] { return A->Client()->InRoom(); }));
    Snapshot("duel_random_searching.png");
    BSearches();
    ASSERT_TRUE(StepUntil([&] { return Panel()->CountingDown(); }));
    // If the fallback routine still ran, a computer opponent could replace the person while the
    // countdown is on.
    EXPECT_FALSE(Panel()->mAIMatchProcessRoutine.Valid()) << "a person found stops the fallback";
    EXPECT_TRUE(Panel()->ownMatch->GetNode()->ActiveSelf());
    EXPECT_TRUE(Panel()->otherMatch->GetNode()->ActiveSelf());
    EXPECT_EQ(Panel()->otherMatch->txt_name->GetText(), "Mia") << "B plays under the same test name";
    EXPECT_FALSE(Panel()->ownMatch->txt_rank->GetNode()->ActiveSelf()) << "no season place loaded: no number";
    Step(60);
    Snapshot("duel_random_matched.png");
    ASSERT_TRUE(StepUntil([&] { return CountText() == "3"; }, 200));
    // Each number one real second (100 frames of 10 ms) after the last.
    int frames = 0;
    // Counting restarts at the frame where the previous number appeared, so small errors do not
    // add up over the three steps. The limit of 300 frames ends the loop when a number never
    // comes, and the check of 100 frames, give or take 2, then fails.
    for (const char* next : {"2", "1", "GO!"}) {
        frames = 0;
        while (CountText() != next && frames < 300) {
            Step();
            ++frames;
        }
        EXPECT_NEAR(frames, 100, 2) << next;
    }
    Snapshot("duel_random_go.png");
    // B has no match window to count down for it, so the test loads its game by hand. A loads by
    // its own countdown, and the duel starts when both sides are ready.
    B->LoadGame();
    ASSERT_TRUE(StepUntil(
        [&] { return A->PvpState() == ZelmorPvpState::Gaming && B->PvpState() == ZelmorPvpState::Gaming; }, 1500));
    Step(60);
    EXPECT_FALSE(Shown<Panel_OnlineMatch>()) << "the loaded duel hides the matchmaking window";
    EXPECT_EQ(A->PlayerIdentity(), PvpPlayerIdentity::RealPeople);
}

TEST_F(Matchmaking, OpponentLeavingDuringTheCountdownStopsIt) {
    OpenMatchmaking("btn_Rand");
    ASSERT_TRUE(StepUntil([&] { return A->Client()->InRoom(); }));
    BSearches();
    // Waiting for the 2 makes sure the countdown is really running when B leaves.
    ASSERT_TRUE(StepUntil([&] { return CountText() == "2"; }, 600));
    B->LeaveGame(false);
    ASSERT_TRUE(StepUntil([&] { return !Panel()->CountingDown(); }, 300));
    // From 2 to GO! takes two more seconds. Watching for 400 frames, four seconds, would catch a
    // countdown that went on and also one that began again at 3.
    for (int i = 0; i < 400; ++i) {
        Step();
        ASSERT_NE(CountText(), "GO!") << "the countdown went on";
    }
    // Leaving must also undo the match itself: A may neither start the duel alone nor stay marked
    // as matched.
    EXPECT_NE(A->PvpState(), ZelmorPvpState::Gaming);
    EXPECT_NE(A->PvpState(), ZelmorPvpState::AlreadyMatch);
}

TEST_F(Matchmaking, AloneTheSearchFallsBackToTheProviderAfterTAndNeverWithoutOne) {
    OpenMatchmaking("btn_Rand");
    GameSettingConfig quick;
    // With both bounds at 2 the random wait is exactly two seconds, which makes the frame counts
    // below predictable.
    quick.AIMatchTimeMin = quick.AIMatchTimeMax = 2;
    Panel()->gameSettingConfig = &quick;
    AIGameEvent::OnMatchEnter = nullptr;  // the start-up registered the computer opponent's
    // The wait is drawn when the process starts, so the process has to be started again after the
    // settings and the provider change.
    Panel()->StartAIMatchProcess();
    // 400 frames are twice the wait, so a fallback that ignored the missing provider would have
    // shown by now.
    Step(400);
    EXPECT_EQ(A->PvpState(), ZelmorPvpState::WantMatch) << "no provider: no computer opponent";
    EXPECT_EQ(A->PlayerIdentity(), PvpPlayerIdentity::RealPeople);

    AIGameEvent::OnMatchEnter = [] {
        MatchData d;
        d.nickName = "Robo";
        d.matchCount = 7;
        d.matchRate = 0.5f;
        d.integralRank = 42;
        return d;
    };
    // This second start finds a provider. Its values are distinct, so each label on the opponent's
    // card can be traced to its own field.
    Panel()->StartAIMatchProcess();
    EXPECT_EQ(Panel()->aiMatchSeconds, 2);
    // After 1.5 of the 2 seconds the opponent must still count as a real person; the next line
    // then allows up to two more seconds for the change.
    Step(150);
    EXPECT_EQ(A->PlayerIdentity(), PvpPlayerIdentity::RealPeople) << "too early";
    ASSERT_TRUE(StepUntil([&] { return A->PlayerIdentity() == PvpPlayerIdentity::AI; }, 200));
    EXPECT_EQ(A->OtherMatchData().nickName, "Robo");
    EXPECT_EQ(Panel()->otherMatch->txt_name->GetText(), "Robo");
    EXPECT_EQ(Panel()->otherMatch->txt_count->GetText(), "7");
    EXPECT_EQ(Panel()->otherMatch->txt_rank->GetText(), "42");
    EXPECT_TRUE(Panel()->otherMatch->txt_rank->GetNode()->ActiveSelf());
    // A computer opponent goes through the same visible countdown as a person.
    EXPECT_TRUE(StepUntil([&] { return CountText() == "3"; }, 300));
}

TEST_F(Matchmaking, CancelPostsTheEndOfMatchingAndGoesHome) {
    OpenMatchmaking("btn_Rand");
    ASSERT_TRUE(StepUntil([&] { return A->Client()->InRoom(); }));
    // Entries logged earlier are counted first, so the later check sees just what the cancel
    // added.
    const int before = CountLogged("EndMatching");
    // The button name is the node's name in the window, odd spelling included; it has to match
    // letter by letter or Press fails.
    Press<Panel_OnlineMatch>("btn_canel");
    Step(60);
    EXPECT_GT(CountLogged("EndMatching"), before);
    EXPECT_FALSE(Shown<Panel_OnlineMatch>());
    EXPECT_TRUE(Shown<Panel_Welcome>());
    EXPECT_FALSE(A->Client()->InRoom());
    EXPECT_TRUE(Logged("s_PlayerShutDown_Time"));
}

// Checking happens on joining and not while text is entered or pasted, so the test covers a
// refused number, a pasted one with spaces, and a cancel during the attempt.
TEST_F(Matchmaking, JoinPanelRefusesABadNumberAndCancelKeepsItUsable) {
    OpenMatchmaking("btn_findRoom");
    auto* join = dynamic_cast<OnlineMatch_JoinRoom*>(Panel());
    ASSERT_NE(join, nullptr);
    Step(30);
    Snapshot("duel_join_entering.png");
    join->btn_inputText->SetText("12a4");
    Press<Panel_OnlineMatch>("btn_join");
    Step(30);
    // A refused number starts no attempt: the panel stays as it was and a message box tells the
    // player.
    EXPECT_FALSE(join->Joining());
    auto* box = Win<Panel_Messagebox>();
    ASSERT_TRUE(box && box->IsShown());
    // The box is closed first so that it does not lie over the panel during the next presses.
    box->Hide(false);
    Step(5);

    eng::Clipboard::SetText(" 4321 ");
    Press<Panel_OnlineMatch>("btn_Paste");
    EXPECT_EQ(join->btn_inputText->GetText(), " 4321 ") << "pasting does not check";
    Press<Panel_OnlineMatch>("btn_join");
    // The pasted text is accepted although it has spaces, because the canonical form 4321 is what
    // counts.
    EXPECT_TRUE(join->Joining());
    // While an attempt runs, the number and the join button are locked so that it cannot be
    // changed or started twice; cancel stays as the way out.
    EXPECT_FALSE(join->btn_join->GetNode()->ActiveSelf());
    EXPECT_TRUE(join->btn_canel->GetNode()->ActiveSelf());
    EXPECT_FALSE(join->btn_inputText->GetInteractable());
    Step(20);
    Snapshot("duel_join_joining.png");
    // Here cancel ends the attempt and unlocks the panel. In the random search the button of the
    // same name ends the matching and leads home.
    Press<Panel_OnlineMatch>("btn_canel");
    EXPECT_FALSE(join->Joining());
    EXPECT_TRUE(Shown<Panel_OnlineMatch>()) << "cancel keeps the panel";
    EXPECT_TRUE(join->btn_join->GetNode()->ActiveSelf());
    EXPECT_TRUE(join->btn_inputText->GetInteractable());
}

TEST_F(Matchmaking, SetupEquipsTheFirstOwnedGadgetsAndAsksWhenOneRanOut) {
    const auto* gadgets = TabrelConfigController::Instance()->GetLB_GadgetConfig();
    const auto* settings = TabrelConfigController::Instance()->GetLB_GadgetSettingConfig();
    ASSERT_TRUE(gadgets && settings);
    const auto& rows = gadgets->DataList();
    const int slots = settings->GadgetPVPEquipNum();
    // One gadget more than there are slots is needed to tell "the first owned ones" from "all of
    // them".
    ASSERT_GE(static_cast<int>(rows.size()), slots + 1) << "a table with more gadgets than slots";
    PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
    // The stock is emptied first, so nothing the player began with can fill a slot.
    for (const auto& row : rows) player->SubItem(row.ItemID, player->GetItemNum(row.ItemID));

    bool started = false;
    ItemSetupHelper::Show([&] { started = true; });
    Step(30);
    Panel_ItemSetup* w = Win<Panel_ItemSetup>();
    ASSERT_TRUE(w && w->IsShown());
    EXPECT_TRUE(player->GetEquipGadget(false).empty());
    for (Item_EquipLoader* cell : w->ShownCells()) EXPECT_FALSE(cell->IsEquipedShown());
    EXPECT_EQ(w->ShownCells().size(), rows.size());

    for (const auto& row : rows) player->AddItem(row.ItemID, 2);
    w->Refresh();
    std::vector<int> firstOwned;
    // Two numbers are in play: the equipped list holds a gadget's Id, while the stock is kept
    // under its ItemID. Mixing them would compare unrelated values.
    for (int i = 0; i < slots; ++i) firstOwned.push_back(rows[i].Id);
    EXPECT_EQ(player->GetEquipGadget(false), firstOwned);
    // The mark follows ownership, not the slots, so the gadget beyond the last slot has it as
    // well.
    for (Item_EquipLoader* cell : w->ShownCells())
        EXPECT_TRUE(cell->IsEquipedShown()) << "every owned gadget is marked";
    Snapshot("duel_gadget_setup.png");

    // Removing by the mark is undone by the refresh.
    w->OnClickEquiped(rows[0]);
    EXPECT_EQ(player->GetEquipGadget(false), firstOwned);

    // An equipped gadget that ran out: the question, and the start event either way.
    player->SubItem(rows[0].ItemID, player->GetItemNum(rows[0].ItemID));
    // The window is not refreshed after the stock is taken away, so the gadget is still equipped
    // with none left. A refresh at this point could equip the next owned one and the question
    // would not come up.
    EXPECT_FALSE(w->MissingGadgetsText().empty());
    const int startsBefore = CountLogged("S_PVP_Start");
    Press<Panel_ItemSetup>("btn_Start");
    // The event is logged at the press, before the question is answered, while the start callback
    // waits for the answer.
    EXPECT_EQ(CountLogged("S_PVP_Start"), startsBefore + 1);
    EXPECT_FALSE(started);
    ASSERT_TRUE(Shown<Panel_Messagebox>());
    EXPECT_TRUE(Shown<Panel_ItemSetup>());
}

TEST_F(Matchmaking, InstructionsShowMergeSecondsAndLeadHomeOrIntoSetup) {
    // The expected seconds are read from the configuration, so a balance change does not break the
    // test; a level without an entry, such as 99, reads as zero.
    for (int level = 6; level <= 10; ++level)
        EXPECT_EQ(PVPGBookUIPage_3::AddText(level),
                  "+" + std::to_string(ConfigController::Instance()->GetOnlineMergeTime(level)) + "S");
    EXPECT_EQ(PVPGBookUIPage_3::AddText(99), "+0S");

    // Home is hidden by hand first. Otherwise its showing at the end would prove nothing about who
    // brought it back.
    ui()->HideWindow<Panel_Welcome>(false);
    ui()->ShowWindow<Panel_PVPInstruction>();
    Step(40);
    Panel_PVPInstruction* w = Win<Panel_PVPInstruction>();
    ASSERT_TRUE(w && w->IsShown());
    GBookUIContainer* book = w->gBookUIContainer.Get();
    ASSERT_EQ(book->pageCount(), 3);
    Snapshot("duel_instructions_1.png");
    // Paging back from the first page closes the book, and home comes back.
    testsupport::WaitForTapGuard([this] { Step(); });
    book->gBookUIPages[0]->btn_Back->Click();
    Step(60);
    EXPECT_FALSE(w->IsShown());
    EXPECT_TRUE(Shown<Panel_Welcome>());

    ui()->HideWindow<Panel_Welcome>(false);
    ui()->ShowWindow<Panel_PVPInstruction>();
    Step(40);
    // Pages 0 and 1 are turned one by one, with 60 frames for each turn, because the button
    // pressed belongs to the page then in front.
    for (int page = 0; page < 2; ++page) {
        testsupport::WaitForTapGuard([this] { Step(); });
        book->gBookUIPages[page]->btn_Next->Click();
        Step(60);
    }
    auto* last = dynamic_cast<PVPGBookUIPage_3*>(book->gBookUIPages[2].Get());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->txt_Add6->GetText(), PVPGBookUIPage_3::AddText(6));
    Snapshot("duel_instructions_3.png");
    testsupport::WaitForTapGuard([this] { Step(); });
    // Next on the last page leaves the book for the gadget setup, and the start button there opens
    // matchmaking as it does from the chooser.
    last->btn_Next->Click();
    Step(60);
    EXPECT_FALSE(w->IsShown());
    EXPECT_TRUE(Shown<Panel_ItemSetup>());
    EXPECT_FALSE(Shown<Panel_Welcome>()) << "into the duel, not home";
    Press<Panel_ItemSetup>("btn_Start");
    Step(5);
    EXPECT_TRUE(Shown<Panel_OnlineMatch>());
}

class DuelResult : public Matchmaking {
protected:
    // As the duel window opens it, with what the duel ended with.
    Panel_OnlineOver* ShowResult(bool win, GameWinType type, DuelTally tally = {}) {
        // As after a duel: the home window went when the duel began. Home's day currency, granted when home
        // comes back, is not part of the duel's pay-out.
        eng::PrefStore::Current().SetInt(ItemManager::kVIPDailyRewardKey, 1);
        ui()->HideWindow<Panel_Welcome>(false);
        // The result reaches the window by key. Keys and value types here must match what the
        // window reads, since the compiler cannot check them.
        auto argument = std::make_shared<UIWindowContextData>();
        argument->Set("isWin", win);
        argument->Set("gameWinType", type);
        argument->Set("tally", tally);
        ui()->ShowWindow<Panel_OnlineOver>(argument);
        Step(50);
        return Win<Panel_OnlineOver>();
    }
    int Gold() { return PlayerSave_PlayerDataManager::Instance()->gold(); }
    void ReadyVideo() {
        // The video source is brought up in the order initialised, loaded, ready. A test calls
        // this before it presses the doubling button, and once more before a second video.
        ads->CompleteInit();
        ads->CompleteLoad(true);
        ads->ready = true;
    }
};

TEST_F(DuelResult, TextsTableAndPlainGoldOnceThenHomeWithTheChooser) {
    // The two sides get different numbers, so a swapped column would show: the own total is the
    // base time plus 35 and the opponent's bonus is 12.
    Panel_OnlineOver* w = ShowResult(true, GameWinType::Leave,
                                     {.baseSeconds = A->BASETIME_PLAYGAME(),
                                      .ownBonus = 35,
                                      .otherBonus = 12,
                                      .ownBigPieces = 3,
                                      .otherBigPieces = 1});
    ASSERT_TRUE(w && w->IsShown());
    EXPECT_EQ(w->text_GameWin_1->GetText(), "The player has left the room, you win");
    EXPECT_EQ(w->text_GameWin_2->GetText(), "The player has left the room, you win");
    EXPECT_TRUE(w->winSettle->GetNode()->ActiveSelf());
    EXPECT_FALSE(w->loseSettle->GetNode()->ActiveSelf());
    const eng::Color gold = w->img_Trophy->GetColor();
    // The trophy is judged by its tint: gold has little blue against its red, while the loss test
    // expects the two to be nearly equal.
    EXPECT_LT(gold.b, 0.5f * gold.r) << "a win shows the gold trophy";
    const auto& rows = w->settleDataDic;
    EXPECT_EQ(rows.at(TableTitleOnline::TotalLifeTime).info1, PMRumoMgr::Instance()->BASETIME_PLAYGAME() + 35);
    EXPECT_EQ(rows.at(TableTitleOnline::ExtraTime).info2, 12);
    EXPECT_EQ(rows.at(TableTitleOnline::ProPieces).info1, 3);
    ASSERT_EQ(w->winSettle->tableLineDic.size(), 3u);
    auto* row0 = w->winSettle->tableLineDic[TableTitleOnline::TotalLifeTime].Get();
    auto* row1 = w->winSettle->tableLineDic[TableTitleOnline::ExtraTime].Get();
    EXPECT_EQ(row1->myText->GetText(), "00:35");
    // Row backgrounds alternate, so the first row has its second background on and the next row
    // its first.
    EXPECT_TRUE(row0->img_bg2->IsEnabled());
    EXPECT_FALSE(row0->img_bg1->IsEnabled());
    EXPECT_TRUE(row1->img_bg1->IsEnabled());
    Snapshot("duel_result_win.png");

    const int before = Gold();
    // The first press pays and closes. The other two try to collect the double and the plain
    // reward again; they still reach their buttons because the window is hidden, not destroyed.
    Press<Panel_OnlineOver>("btn_Get");
    Press<Panel_OnlineOver>("btn_GetX2");
    Press<Panel_OnlineOver>("btn_Get");
    StepUntil([&] { return Shown<Panel_OnlineModeChoose>(); }, 300);
    EXPECT_EQ(Gold(), before + w->rewardGolds) << "granted once";
    EXPECT_FALSE(w->IsShown());
    EXPECT_TRUE(Shown<Panel_Welcome>());
    EXPECT_TRUE(Shown<Panel_OnlineModeChoose>()) << "home with the chooser open again";
}

TEST_F(DuelResult, VideoDoubleGrantsTheMultipliedGoldOnceAndAnUnfinishedVideoThePlainGold) {
    ReadyVideo();
    Panel_OnlineOver* w = ShowResult(false, GameWinType::TimeOut);
    ASSERT_TRUE(w && w->IsShown());
    EXPECT_TRUE(w->loseSettle->GetNode()->ActiveSelf());
    const eng::Color trophy = w->img_Trophy->GetColor();
    EXPECT_LT(trophy.b / trophy.r, 1.2f);
    EXPECT_GT(trophy.b / trophy.r, 0.8f) << "a loss shows a grey trophy, not a gold one";
    Snapshot("duel_result_lose.png");
    // The plain amount is read from the window, so the test checks the multiplication and not a
    // fixed sum.
    const int plain = w->rewardGolds;
    const float mul = GameMediation::GetRewardsOnline_ADMul(false);
    EXPECT_EQ(w->txt_ADMul->GetText(), cfg::MultiplierText(mul));
    int before = Gold();
    Press<Panel_OnlineOver>("btn_GetX2");
    // The list of requests grows over the whole test: one entry now, and two after the second
    // showing.
    ASSERT_EQ(ads->showRequests.size(), 1u);
    EXPECT_TRUE(w->videoPending);
    // Further presses while the video is open wait for it.
    Press<Panel_OnlineOver>("btn_GetX2");
    Press<Panel_OnlineOver>("btn_Get");
    EXPECT_EQ(ads->showRequests.size(), 1u);
    EXPECT_EQ(Gold(), before);
    // The reward arrives between display and close, so the window can decide at the close which
    // amount to pay. The second half leaves the reward out and expects the plain gold.
    ads->Display();
    ads->GrantReward();
    ads->Close();
    Step(80);
    EXPECT_EQ(Gold(), before + cfg::MultipliedAmount(plain, mul));

    // A second showing starts afresh; a video closed early gives the plain gold.
    ReadyVideo();
    w = ShowResult(false, GameWinType::TimeOut);
    // The balance is read again because the first showing has already paid into it.
    before = Gold();
    Press<Panel_OnlineOver>("btn_GetX2");
    ASSERT_EQ(ads->showRequests.size(), 2u);
    ads->Display();
    ads->Close();
    Step(80);
    EXPECT_EQ(Gold(), before + plain);
}

}  // namespace
