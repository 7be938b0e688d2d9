/*
 * Runs the app from start-up to the home screen and taps its way through the windows that open
 * from there. Launch writes the saved state, builds the app and starts it; after that the tests
 * find windows through UIManager, press their nodes by name and read back texts, saved values and
 * opened addresses. Ranking calls end in a fake service and web pages in a handler that records
 * them, both held by the fixture. State has to be in the store before the app is built, and
 * animations, delays and replies move on only while Frames runs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/SoundManager.h"
#include "config/cfg/TableClasses.h"
#include "duel/Panel_OnlineModeChoose.h"
#include "engine/assets/Texture.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/input/Input.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "home/ChildPanel_Shop.h"
#include "home/HomeEntries.h"
#include "home/Panel_Avatar.h"
#include "home/Panel_EditName.h"
#include "home/Panel_Player.h"
#include "home/Panel_PlumoraAltasSetting.h"
#include "home/Panel_Rating.h"
#include "home/Panel_Setting.h"
#include "home/Panel_Welcome.h"
#include "home/Part_Avatar_Grids.h"
#include "home/Part_Avatar_Head.h"
#include "home/Part_Player_Data.h"
#include "home/Part_Player_Head.h"
#include "play/Panel_MainGame.h"
#include "player/AvatarLoader.h"
#include "player/GlobalDataManager.h"
#include "player/Panel_DailyCheckIn.h"
#include "player/Panel_DailyReward.h"
#include "player/Panel_MonthCardUnlock.h"
#include "player/PlayerDataTables.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/PlayerSave_SettingManager.h"
#include "player/SaveDateTime.h"
#include "ranking/Panel_Rank.h"
#include "services/ServicesSettings.h"
#include "support/FakeRankService.h"
#include "support/StartupTestSupport.h"
#include "ui/BaseWindow.h"
#include "ui/GRadioButton.h"
#include "ui/LocalizationText.h"
#include "ui/Panel_Messagebox.h"
#include "ui/Panel_Notice.h"
#include "ui/RedPointNotify.h"
#include "ui/UIManager.h"
#include "ui/UIManagerExtension.h"

namespace {

class HomeTest : public startuptest::StartupTest {
protected:
    HomeTest() : service(std::make_unique<testsupport::FakeRankService>()), rank(service.get()) {
        eng::UrlOpener::SetHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~HomeTest() override {
        // The handler captured this fixture, so it must go before the fixture does; a later test
        // opening a page would otherwise write into a destroyed list.
        eng::UrlOpener::SetHandler(nullptr);
        HomeEntries::Clear();
    }

    // A null name leaves the store without a user name, which makes the app start as for a new
    // player, with the name entry over the classic game.
    void Launch(const char* name = "Tester") {
        if (name) store().SetString("UserName", name);
        Build(false);
        RunStartup();
        ASSERT_TRUE(app->Finished());
        Frames(2);
    }
    UIManager* ui() { return UIManager::Instance(); }
    Panel_Welcome* Home() { return ui()->GetWindow<Panel_Welcome>(); }
    // At home past the building guide (whose overlay covers everything), the day's popups closed.
    void LaunchPastTheGuide() {
        // Written before Launch because start-up loads the record from the store; the one key
        // given is enough to count the building guide as done.
        store().SetString("playerSave_PlayerData", R"({"isNeedGuideBuild":false})");
        Launch();
        ASSERT_TRUE(CloseDayPopups());
    }
    // The message box closed with its button, as a player does.
    void CloseMessage() {
        auto* box = ui()->GetWindow<Panel_Messagebox>();
        ASSERT_TRUE(box && box->IsShown());
        Tap(box->btnYes());
        Frames(30);
    }
    // Passes the window's node along with the name, because names such as btn_Ensure and btn_close
    // occur in more than one window.
    template <class W>
    void Press(W* window, const std::string& name) {
        ASSERT_NE(window, nullptr);
        Tap(name, window->GetNode());
    }
    // Gives an empty string when there is no box or it is hidden, so callers can use emptiness as
    // "no message yet" and wait on it.
    std::string MessageText() {
        auto* box = ui()->GetWindow<Panel_Messagebox>();
        return box && box->IsShown() && box->txtDetial() ? box->txtDetial()->GetText() : "";
    }
    std::string ToastText() {
        auto* notice = ui()->GetWindow<Panel_Notice>();
        if (!notice || !notice->IsShown()) return "";
        eng::Node* n = notice->GetNode()->DeepFind("lb_notice");
        auto* t = n ? n->GetComponent<eng::Text>() : nullptr;
        return t ? t->GetText() : "";
    }
    const cfg::AvatarsData& Row(int id) { return PlayerDataTables::Avatars()->Get(id); }

    // Must stay declared before rank: members are initialised in declaration order, and rank takes
    // its pointer from this one.
    std::unique_ptr<testsupport::FakeRankService> service;
    testsupport::FakeRankService* rank = nullptr;
    std::vector<std::string> opened;
};

TEST_F(HomeTest, ANewPlayerNamesThemselfOverTheClassicGameAndStartsAtHomeNextTime) {
    Launch(nullptr);
    auto* entry = ui()->GetWindow<Panel_EditName>();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->IsShown());
    EXPECT_TRUE(ui()->IsWindowShown<Panel_MainGame>());
    EXPECT_EQ(ui()->GetCurrentTopWindow(), entry);

    entry->inputField->SetText(std::string(21, 'x'));
    Press(entry, "btn_Ensure");
    EXPECT_TRUE(entry->IsShown()) << "21 units are refused";
    EXPECT_FALSE(GlobalDataManager::Instance()->UserName().has_value());

    // Twenty units once the spaces are gone.
    entry->inputField->SetText("Mika Lee " + std::string(13, 'y'));
    Press(entry, "btn_Ensure");
    Frames(40);
    EXPECT_FALSE(entry->IsShown());
    // The name entry removes inner spaces as well as the last one. The typed text has 22
    // characters, two of them spaces, which leaves 7 + 13 = 20, while the 21 tried above were too
    // many.
    EXPECT_EQ(GlobalDataManager::Instance()->UserName(), "MikaLee" + std::string(13, 'y'));

    // The second run has only the store to go by, so the name shown at home must have been saved
    // by the confirm button.
    Restart();
    Build(false);
    RunStartup();
    Frames(2);
    ASSERT_NE(Home(), nullptr);
    EXPECT_TRUE(Home()->IsShown());
    EXPECT_FALSE(ui()->IsWindowShown<Panel_EditName>());
    EXPECT_EQ(Home()->txt_Name->GetText(), "MikaLee" + std::string(13, 'y'));
    EXPECT_EQ(Home()->txt_Name->GetNode()->GetParent()->GetName(), "btn_Player") << "the name shows on the player card";
}

TEST_F(HomeTest, TheNameEntryTakesTypedAndImeText) {
    Launch(nullptr);
    auto* entry = ui()->GetWindow<Panel_EditName>();
    ASSERT_NE(entry, nullptr);
    eng::InputField* input = entry->inputField.Get();
    // The field must have the focus before text is fed, since typed text is not addressed to a
    // particular field; the frame after each step lets the field take it up.
    input->ActivateInputField();
    Frames(1);
    eng::Input::FeedText("ミカ");  // an input method hands over its committed text as text input
    Frames(1);
    EXPECT_EQ(input->GetText(), "ミカ");
    Press(entry, "btn_Ensure");
    EXPECT_EQ(GlobalDataManager::Instance()->UserName(), "ミカ");
}

// A case without a stored text is a refused name. The rule is tested as a plain function, with no
// app running.
TEST(AvatarNameRule, TheEditorValidatesExactlyTheTextItStores) {
    struct Case {
        std::string typed;
        std::optional<std::string> stored;
    };
    // Trimming comes before the length check: "a" with 1000 blanks is one unit and passes. Inner
    // spaces stay, unlike in the first name entry, so "Ann Lee" is kept whole. The full-width
    // space is trimmed too; its literal is split from "Ann" because a hex escape would otherwise
    // take the A as another digit. Control characters inside the text refuse the name instead of
    // being dropped.
    const Case cases[] = {
        {"Ann", "Ann"},
        {"  Ann Lee  ", "Ann Lee"},
        {"a" + std::string(1000, ' '), "a"},
        {"\xE3\x80\x80"
         "Ann",
         "Ann"},
        {std::string(20, 'z'), std::string(20, 'z')},
        {std::string(21, 'z'), std::nullopt},
        {"   ", std::nullopt},
        {"a\nb", std::nullopt},
        {"a\x7F", std::nullopt},
        {"a\xC2\x85z", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Panel_Avatar::StoredName(c.typed), c.stored) << c.typed;
}

TEST_F(HomeTest, TheAvatarEditorSavesOnlyWhatTheRankingServiceAccepted) {
    Launch();
    auto* editor = ui()->ShowWindow<Panel_Avatar>();
    Frames(30);
    ASSERT_NE(editor, nullptr);
    Part_Avatar_Grids* grids = editor->part_Avatar_Grids.Get();
    ASSERT_NE(grids, nullptr);

    Press(editor, "btn_Ensure");
    EXPECT_EQ(MessageText(), "No changes");
    EXPECT_TRUE(rank->infoPosts.empty());
    CloseMessage();

    // A refused post leaves name and parts as they were.
    rank->answer = testsupport::FakeRankService::Answer::Fail;
    // A part and the name are both changed, so the refusal has to leave two saved values alone:
    // frame 101 and the name Tester.
    grids->CellOf(102)->Click();
    editor->part_Avatar_Head->SetName("Neo");
    Press(editor, "btn_Ensure");
    // The answer arrives some frames after the post, so neither the message nor the saved values
    // can be judged right after the press.
    Frames(5);
    ASSERT_EQ(rank->infoPosts.size(), 1u);
    EXPECT_EQ(MessageText(), "Player information update failed");
    EXPECT_EQ(GlobalDataManager::Instance()->UserName(), "Tester");
    EXPECT_EQ(PlayerSave_PlayerDataManager::Instance()->GetChooseAvatar(cfg::AvatarType::Frame)->id, 101);
    EXPECT_TRUE(editor->IsShown());
    // The editor stays open with its unsaved choices. Name and frame are not entered again below,
    // yet the second post carries Neo and 102.
    CloseMessage();

    // Accepted: a free frame and a locked picture; only what will be applied is posted.
    rank->answer = testsupport::FakeRankService::Answer::Reply;
    EXPECT_FALSE(PlayerSave_PlayerDataManager::Instance()->HaveAvatar(Row(4)));
    grids->CellOf(4)->Click();
    Press(editor, "btn_Ensure");
    Frames(40);
    ASSERT_EQ(rank->infoPosts.size(), 2u);
    const auto& post = rank->infoPosts.back();
    EXPECT_EQ(post.username, "Neo");
    EXPECT_EQ(post.userid, GlobalDataManager::Instance()->UserID());
    // The whole map is compared, so a surplus part would fail as well. Frame 102 comes from the
    // earlier click, BG 201 was never touched, and Avatar stays 1 because the clicked picture 4 is
    // not owned.
    const std::map<std::string, std::string> photo = {{"Avatar", "1"}, {"Frame", "102"}, {"BG", "201"}};
    EXPECT_EQ(post.photo, photo);
    EXPECT_EQ(MessageText(), "Player information updated successfully");
    EXPECT_EQ(GlobalDataManager::Instance()->UserName(), "Neo");
    EXPECT_EQ(PlayerSave_PlayerDataManager::Instance()->GetChooseAvatar(cfg::AvatarType::Frame)->id, 102);
    EXPECT_EQ(PlayerSave_PlayerDataManager::Instance()->GetChooseAvatar(cfg::AvatarType::Avatar)->id, 1);
    EXPECT_FALSE(editor->IsShown());
}

TEST_F(HomeTest, TheConfirmWaitsWhileTheNameInputIsOpen) {
    Launch();
    auto* editor = ui()->ShowWindow<Panel_Avatar>();
    Frames(30);
    editor->part_Avatar_Head->StartEdit();
    // Confirming during an edit would use a name that is not final yet; EndEdit hands over the
    // text and frees the button again. The result is only the editor's temporary name, nothing is
    // saved by it.
    EXPECT_FALSE(editor->btn_Ensure->IsInteractable());
    editor->part_Avatar_Head->EndEdit("Zed");
    EXPECT_TRUE(editor->btn_Ensure->IsInteractable());
    EXPECT_EQ(editor->part_Avatar_Head->GetTempName(), "Zed");
}

TEST_F(HomeTest, TheProfileShowsTheFirstStartMonthAndTheSixStatistics) {
    // The month is written without padding, so March gives 3 and not 03, and the day is left out.
    EXPECT_EQ(PanelPlayer::Part_Player_Head::MonthYear(SaveDateTime::FromCivil(2025, 3, 14)), "3/2025");
    EXPECT_EQ(PanelPlayer::Part_Player_Head::MonthYear(SaveDateTime::FromCivil(2026, 1, 1)), "1/2026");
    // Two buildings finished, the third under way.
    store().SetString(
        "playerSave_PlayerData",
        R"({"isNeedGuideBuild":false,"buildingAreaSaveData":{"currentBuildingID":1003,"currentBuildingProcess":1,)"
        R"("completeTaskIds":[],"currentBuildCompleteTaskIds":[],"rewardGranted":false}})");
    Launch();
    // These values are set on the running record before the profile opens, because the window is
    // expected to show what the record holds at that moment.
    GlobalDataManager::Instance()->highest_score(1234);
    PlayerSave_PlayerDataManager::Instance()->matchWin(7);
    // Four billion is above 2147483647, the largest signed 32-bit value, so a signed conversion on
    // the way to the text would show up as a negative number.
    PlayerSave_PlayerDataManager::Instance()->fruitsMergedNum(4000000000u);
    Press(Home(), "btn_Player");
    Frames(30);
    auto* profile = ui()->GetWindow<Panel_Player>();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->part_Head->txt_Name->GetText(), "Tester");
    std::vector<std::string> shown;
    // An empty handle becomes "?", which fails the comparison below with a readable list instead
    // of a crash.
    for (const auto& d : profile->part_Data->details) shown.push_back(d ? d->GetText() : "?");
    // In order: highest score, matches won, finished buildings, merged pieces, and two values that
    // nothing has raised yet. The 2 follows from building 1003 being the current one.
    EXPECT_EQ(shown, (std::vector<std::string>{"1234", "7", "2", "4000000000", "0", "0"}));
    profile->part_Head->onClickSetting();
    Frames(2);
    EXPECT_TRUE(ui()->IsWindowShown<Panel_Setting>());
}

TEST_F(HomeTest, SettingsSurviveARestartAndMusicComesBackAtSevenTenths) {
    Launch();
    // Starts from a volume other than 0.7, so that the value checked later can only come from
    // switching the music back on, not from a volume that was kept all along.
    SoundManager::Instance()->SetBGMVolume(0.2f);
    Press(Home(), "btn_setting");
    auto* settings = ui()->GetWindow<Panel_Setting>();
    ASSERT_NE(settings, nullptr);
    Press(settings, "btn_bgMusic");
    EXPECT_FALSE(GlobalDataManager::Instance()->bgMusic());
    EXPECT_TRUE(settings->btn_bgMusic->GetNode()->DeepFind("img_musicClose")->ActiveSelf());
    Press(settings, "btn_bgMusic");
    EXPECT_TRUE(GlobalDataManager::Instance()->bgMusic());
    EXPECT_FLOAT_EQ(SoundManager::Instance()->BGMVolume(), 0.7f);
    // One press flips each switch once. After the restart vibration is on and the effects are off,
    // the opposite of how both started.
    Press(settings, "btn_shake");
    Press(settings, "btn_musicEffect");
    settings->btn_DragFollowMove->Click();
    Press(settings, "btn_Privacy");
    EXPECT_EQ(opened.back(), ServicesSettings::Current().privacyUrl);
    Press(settings, "btn_close");
    Frames(40);

    Restart();
    Build(false);
    RunStartup();
    Frames(2);
    EXPECT_TRUE(GlobalDataManager::Instance()->shake());
    EXPECT_FALSE(GlobalDataManager::Instance()->effectMusic());
    EXPECT_TRUE(PlayerSave_SettingManager::Instance()->isClouldFollowHand());
    auto* again = ui()->ShowWindow<Panel_Setting>();
    Frames(2);
    EXPECT_TRUE(again->btn_DragFollowMove->isSelected) << "the saved choice is shown";
}

// Without a browser, the terms and privacy buttons say so and show the address: whether nothing could
// start or the opener ran and failed.
TEST_F(HomeTest, APageThatCannotOpenShowsItsAddress) {
    LaunchPastTheGuide();
    const std::string terms = ServicesSettings::Current().termsUrl;
    for (bool opener : {false, true}) {
        SCOPED_TRACE(opener ? "the opener exits with an error" : "nothing starts");
        if (opener) {
            // With no handler installed the opener runs its command instead, here the Unix utility
            // that does nothing but exit with a failure status. That failure is known only after
            // the process has ended, hence the wait below.
            eng::UrlOpener::SetHandler(nullptr);
            eng::UrlOpener::SetCommand({"false"});
        } else {
            eng::UrlOpener::SetHandler([](const std::string&) { return false; });
        }
        Press(Home(), "btn_setting");
        auto* settings = ui()->GetWindow<Panel_Setting>();
        ASSERT_NE(settings, nullptr);
        Press(settings, "btn_Service");
        // The opener's exit is what is waited for; the clock only bounds a failing wait.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (MessageText().empty() && std::chrono::steady_clock::now() < giveUp) Frames(1);
        EXPECT_NE(MessageText().find(terms), std::string::npos) << MessageText();
        // The box must be gone before the second pass, because its wait ends at the first message
        // that is not empty and would take this one for its own.
        ui()->HideWindow<Panel_Messagebox>(false);
        Press(settings, "btn_close");
        Frames(40);
    }
    // The command is static as well, and the fixture's destructor resets only the handler.
    eng::UrlOpener::SetCommand({});
}

TEST_F(HomeTest, RatingRoutesFiveStarsToTheStoreAndFewerToMail) {
    LaunchPastTheGuide();
    EXPECT_EQ(Panel_Rating::FeedbackMailUrl("help@x.example"),
              "mailto:help@x.example?subject=Plumora%20Merge%21&body=%E9%82%AE%E4%BB%B6%E9%A2%84%E8%AE%BE%E5%86%85%E5%"
              "AE%B9Plumora Merge!");
    struct Case {
        const char* star;
        int stars;
        const char* question;
        bool store;
    };
    // The star buttons are named from 0, so "4" means five stars. The question changes between
    // three and four stars, but the store is opened for five only; four stars still lead to a
    // mail.
    const Case cases[] = {{"4", 5, "Like our game？", true},
                          {"3", 4, "Like our game？", false},
                          {"2", 3, "Please share your thoughts with us.", false},
                          {"0", 1, "Please share your thoughts with us.", false}};
    for (const Case& c : cases) {
        auto* rating = ui()->ShowWindow<Panel_Rating>();
        Frames(2);
        ASSERT_NE(rating, nullptr);
        Press(rating, c.star);
        EXPECT_EQ(rating->currentStar, c.stars) << c.star;
        // Compares the localisation key and not the drawn text, which keeps the check independent
        // of the language.
        EXPECT_EQ(rating->text->keyString(), c.question) << c.star;
        Press(rating, "reward_btn");
        ASSERT_FALSE(opened.empty());
        // rfind with position 0 finds the prefix only at the very start, so this reads as "starts
        // with".
        EXPECT_EQ(opened.back().rfind(c.store ? "https://" : "mailto:", 0), 0u) << c.star;
        Frames(40);
    }
}

TEST_F(HomeTest, TheRatingRequestComesOnceAfterTheSecondGameAndTheQueueGoesOnPastIt) {
    // Past the building guide, which holds the queue back while it is pending.
    LaunchPastTheGuide();
    // Home decides about the request when it is shown, so the round count is set first and home is
    // then hidden and shown again. The 60 frames cover the 500 ms delay, which is about 30 frames.
    PlayerSave_PlayerDataManager::Instance()->gameRounds(1);
    ui()->HideWindow<Panel_Welcome>(false);
    ui()->ShowWindow<Panel_Welcome>();
    Frames(60);
    EXPECT_FALSE(ui()->IsWindowShown<Panel_Rating>());

    PlayerSave_PlayerDataManager::Instance()->gameRounds(2);
    ui()->HideWindow<Panel_Welcome>(false);
    ui()->ShowWindow<Panel_Welcome>();
    // A window queued behind the rating still shows once the rating is destroyed.
    UIManagerExtension::EnqueueUI<Panel_Player>(UIManager::Instance(), nullptr);
    Frames(60);
    EXPECT_TRUE(ui()->IsWindowShown<Panel_Rating>());
    EXPECT_TRUE(PlayerSave_PlayerDataManager::Instance()->isScoreFiltering());
    // Both marks are written when the request appears, not when it is answered.
    EXPECT_EQ(GlobalDataManager::Instance()->isNeedRating(), 1);
    Press(ui()->GetWindow<Panel_Rating>(), "cancle_btn");
    Frames(40);

    // The round count is still 2, so only the marks set before can keep the request away this
    // time.
    ui()->HideWindow<Panel_Welcome>(false);
    ui()->ShowWindow<Panel_Welcome>();
    Frames(60);
    EXPECT_FALSE(ui()->IsWindowShown<Panel_Rating>()) << "once per install";
}

TEST_F(HomeTest, ThePopupQueueWaitsForAPendingGuideAndForHomeOnTop) {
    store().SetString("UserName", "Tester");
    // Launch cannot be used here: the popup entries have to be set between Build and RunStartup,
    // and the record must not say that the guide is done.
    Build(false);
    // What a pending guide holds back, without the day's popups in front of it.
    HomeEntries::AddDailyPopup([] {}, "DailyReward");
    HomeEntries::AddDailyPopup([] {}, "DailyCheckIn");
    RunStartup();
    ASSERT_TRUE(app->Finished());
    Frames(2);
    ASSERT_TRUE(PlayerSave_PlayerDataManager::Instance()->isGuideBuild());
    // The first show already held back what it queued for the guide.
    const std::size_t waiting = UIManagerExtension::UIShowQueue().size();
    int guides = 0;
    // A counter takes the place of the real guide, so home can be seen to start it while no
    // overlay covers the screen. The record is not changed by this and the guide stays pending.
    HomeEntries::Set(HomeEntry::BuildGuide, [&guides] { ++guides; });
    PlayerSave_PlayerDataManager::Instance()->gameRounds(2);
    ui()->HideWindow<Panel_Welcome>(false);
    ui()->ShowWindow<Panel_Welcome>();
    Frames(60);
    EXPECT_GE(guides, 1) << "guide step 0 starts once home has the focus";
    EXPECT_FALSE(ui()->IsWindowShown<Panel_Rating>()) << "queued, waiting for the guide";
    // Compared with the length noted before, because start-up may already have queued something;
    // the rating request is the one entry added since.
    EXPECT_EQ(UIManagerExtension::UIShowQueue().size(), waiting + 1);

    // A classic game started within the 500 ms: nothing pops over it.
    HomeEntries::Set(HomeEntry::BuildGuide, nullptr);
    ui()->HideWindow<Panel_Welcome>(false);
    ui()->ShowWindow<Panel_Welcome>();
    // Called in the same frame as the show, before any of the delay has passed, so the classic
    // game is on top when the queue would start.
    Home()->StartClassicGame();
    Frames(60);
    EXPECT_FALSE(ui()->IsWindowShown<Panel_Rating>());
    ui()->HideWindow<Panel_MainGame>(false);
    ui()->ShowWindow<Panel_Welcome>();
    Frames(60);
    // The request stayed in the queue through the shows that could not open it. With the guide
    // entry cleared and the game closed, nothing holds it back any more.
    EXPECT_TRUE(ui()->IsWindowShown<Panel_Rating>()) << "the next show starts it";
}

TEST_F(HomeTest, EveryHomeButtonLeadsSomewhere) {
    LaunchPastTheGuide();
    int levels = 0;
    HomeEntries::Set(HomeEntry::Level, [&levels] { ++levels; });
    Home()->ClickBtn_Level();
    Frames(1);
    EXPECT_EQ(levels, 1);
    Press(Home(), "btn_Daily");
    EXPECT_TRUE(ui()->IsWindowShown<Panel_DailyCheckIn>()) << "the check-in";
    // Each window opened here is hidden again before the next press, since a window on top would
    // take the tap meant for home's button.
    ui()->HideWindow<Panel_DailyCheckIn>(false);
    Press(Home(), "btn_VIPshop");
    EXPECT_TRUE(ui()->IsWindowShown<Panel_MonthCardUnlock>()) << "the month card";
    ui()->HideWindow<Panel_MonthCardUnlock>(false);
    // The picture-set button opens the picture set window.
    Press(Home(), "btn_PlumoraAltasSetting");
    Frames(30);
    EXPECT_TRUE(ui()->IsWindowShown<Panel_PlumoraAltasSetting>());
    ui()->HideWindow<Panel_PlumoraAltasSetting>(false);
    // The duel button opens the duel's mode chooser.
    Press(Home(), "btn_Online");
    Frames(30);
    EXPECT_TRUE(ui()->IsWindowShown<Panel_OnlineModeChoose>());
    ui()->HideWindow<Panel_OnlineModeChoose>(false);
    Press(Home(), "btn_rank");
    EXPECT_TRUE(ui()->IsWindowShown<Panel_Rank>()) << "the season leaderboards";
    ui()->HideWindow<Panel_Rank>(false);
    ui()->ShowWindow<Panel_Welcome>();
    Frames(1);
    Home()->radioBtn_Shop->Click();
    Frames(1);
    EXPECT_TRUE(Home()->radioBtn_Shop->isSelected) << "the Shop tab shows its page";
    EXPECT_TRUE(Home()->childPanel_Shop->GetNode()->ActiveSelf());
    Home()->radioBtn_Welcome->Click();
    Frames(1);

    // The same button now gives a message where it opened the chooser before, so the switch is
    // read at the press and not only at start-up.
    PlayerSave_PlayerDataManager::Instance()->isPVP(false);
    Press(Home(), "btn_Online");
    EXPECT_EQ(MessageText(), "The test for the battle mode has ended, thank you for your support.");
}

// The colour drawn at a canvas point (canvas units, origin bottom-left) of a frame.
eng::Color PixelAt(const eng::Texture& frame, eng::Vec2 p) {
    // Texture rows run from the top and canvas y from the bottom, so y is flipped: in a frame 1920
    // high, y 0 is row 1919. Nothing is scaled, so the frame must be drawn at canvas size and the
    // point must lie within it.
    const int x = static_cast<int>(p.x), y = frame.height - 1 - static_cast<int>(p.y);
    const std::uint8_t* px = &frame.Pixels()[(static_cast<std::size_t>(y) * frame.width + x) * 4];
    return {px[0] / 255.f, px[1] / 255.f, px[2] / 255.f, px[3] / 255.f};
}

TEST_F(HomeTest, ABadgeIsDrawnOnItsHomeButtonWhileItsKeyIsSetAndCountsAboveOne) {
    LaunchPastTheGuide();
    Frames(30);
    using Vorn::ERedPointItem;
    struct Case {
        const char* button;
        ERedPointItem key;
    };
    const Case cases[] = {{"btn_Daily", ERedPointItem::DailyCheckin},
                          {"btn_VIPshop", ERedPointItem::MonthCard_AlreadyBuy_WaitGet},
                          {"btn_rank", ERedPointItem::DailyRankRedpoint},
                          {"radioBtn_Shop", ERedPointItem::DailyFreeGold}};
    // Start-up may have set marks of its own, so every key that could light one of these badges is
    // cleared first; each case then begins with its badge off.
    for (ERedPointItem key :
         {ERedPointItem::DailyCheckin, ERedPointItem::MonthCard_DailyTipReward,
          ERedPointItem::MonthCard_AlreadyBuy_WaitGet, ERedPointItem::DailyRankRedpoint, ERedPointItem::DailyFreeGold,
          ERedPointItem::LevelUnlockSkin, ERedPointItem::Shop_Skin_BG, ERedPointItem::Shop_Skin_Other})
        Vorn::RedPointNotify::ClearMark(key);
    const auto draw = [] { return eng::Scene::Current().GetSystem<eng::CanvasSystem>().DrawToTexture(1080, 1920); };
    // Wide limits, because the dot is a picture with shading and not one flat colour; white or
    // grey fails on green and blue.
    const auto isRed = [](eng::Color c) { return c.r > 0.8f && c.g < 0.5f && c.b < 0.5f; };
    for (const Case& c : cases) {
        eng::Node* button = Home()->GetNode()->DeepFind(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        eng::Node* dot = button->DeepFind("img_Red");
        ASSERT_NE(dot, nullptr) << c.button;
        // Corner 0 is the bottom left and corner 2 the top right. The sample point lies 8 units in
        // from the left edge at half height.
        auto corners = dot->GetComponent<eng::RectTransform>()->GetWorldCorners();
        // Beside the label in the middle of the dot.
        const eng::Vec2 inside{corners[0].x + 8, (corners[0].y + corners[2].y) / 2};
        Frames(1);
        EXPECT_FALSE(dot->ActiveInHierarchy()) << c.button;
        EXPECT_FALSE(isRed(PixelAt(*draw(), inside))) << c.button << " without its key";

        Vorn::RedPointNotify::SetMark(c.key, 1);
        Frames(1);
        EXPECT_TRUE(dot->ActiveInHierarchy()) << c.button;
        EXPECT_TRUE(isRed(PixelAt(*draw(), inside))) << c.button << " with its key";
        EXPECT_EQ(dot->DeepFind("txt_Count")->GetComponent<eng::Text>()->GetText(), "!") << c.button;
        // A count of 1 shows as "!" and a larger one as its number. The text is read without a
        // frame in between, so SetMark has to update it at once.
        Vorn::RedPointNotify::SetMark(c.key, 3);
        EXPECT_EQ(dot->DeepFind("txt_Count")->GetComponent<eng::Text>()->GetText(), "3") << c.button;
        Vorn::RedPointNotify::ClearMark(c.key);
        Frames(1);
        EXPECT_FALSE(dot->ActiveInHierarchy()) << c.button;
    }

    // The shop page draws over the backdrop that hides home's buttons: its own tab's badge shows.
    Home()->GetNode()->DeepFind("radioBtn_Shop")->GetComponent<GRadioButton>()->Click();
    Frames(30);
    Vorn::RedPointNotify::SetMark(ERedPointItem::DailyFreeGold, 1);
    Frames(1);
    // Searches in two steps because every badge has the name img_Red; starting from home alone
    // could find the badge of another button.
    eng::Node* gold = Home()->GetNode()->DeepFind("btn_Normal")->DeepFind("img_Red");
    auto corners = gold->GetComponent<eng::RectTransform>()->GetWorldCorners();
    EXPECT_TRUE(isRed(PixelAt(*draw(), {corners[0].x + 8, (corners[0].y + corners[2].y) / 2})));
}

TEST_F(HomeTest, TheScreenAnimationsSlideOutAndRestoreTheLayout) {
    Launch();
    Panel_Welcome* home = Home();
    std::vector<eng::Vec2> before;
    // The order of this list fixes the indices used below: 0 is the top group and 1 the left one.
    // The second list must keep the same order.
    for (auto* r : {home->TopTran.Get(), home->LeftTran.Get(), home->RightTran.Get(), home->BottomTran.Get(),
                    home->BottomTran2.Get()})
        before.push_back(r->GetAnchoredPosition());
    // Forget starts the animation without waiting for it; the frames that follow carry it to its
    // end.
    home->PlayOutScreenAnim().Forget();
    Frames(60);
    EXPECT_FLOAT_EQ(home->LeftTran->GetAnchoredPosition().x, before[1].x - Panel_Welcome::kSlide);
    EXPECT_FLOAT_EQ(home->TopTran->GetAnchoredPosition().y, before[0].y + Panel_Welcome::kSlide);
    home->PlayInScreenAnim().Forget();
    Frames(60);
    int i = 0;
    for (auto* r : {home->TopTran.Get(), home->LeftTran.Get(), home->RightTran.Get(), home->BottomTran.Get(),
                    home->BottomTran2.Get()}) {
        // The slide adds and takes away an offset in float arithmetic, so the positions are
        // compared with a small tolerance.
        EXPECT_NEAR(r->GetAnchoredPosition().x, before[i].x, 0.01f);
        EXPECT_NEAR(r->GetAnchoredPosition().y, before[i].y, 0.01f);
        ++i;
    }
}

}  // namespace
