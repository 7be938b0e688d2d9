/*
 * Opens the shop from home and buys from it, using small gold and stamina tables of its own where
 * exact amounts matter and the game's tables elsewhere. A click on a cell asks the fake ad service
 * for a video, WatchVideo plays that video to its end, and the tests then compare the player
 * record, the cell texts and the events sent. The record is shared by the shop page, the gold
 * popup and the picture set window, which is why a daily limit or a choice made in one place shows
 * in the others. Launch has to run before a page or cell is asked for.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "app/GameResponse.h"
#include "config/ConfigController.h"
#include "config/ShopTables.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "home/ChildPanel_Shop.h"
#include "home/ChildPanel_Shop_Normal.h"
#include "home/ChildPanel_Shop_Other.h"
#include "home/ChildPanel_Shop_SkinPack.h"
#include "home/HomeEntries.h"
#include "home/Panel_GoldShop.h"
#include "home/Panel_PlumoraAltasSetting.h"
#include "home/Panel_Welcome.h"
#include "play/Panel_MainGame.h"
#include "play/SkinLoader.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/PlayerSoundSettings.h"
#include "services/PMSDKManager.h"
#include "support/StartupTestSupport.h"
#include "ui/BaseWindow.h"
#include "ui/GCooldownButton.h"
#include "ui/GRadioButton.h"
#include "ui/Panel_Messagebox.h"
#include "ui/UIManager.h"

namespace {

// Gold rows: a daily free gift, a video row that is never free, a free row with a fraction, a gold-priced row.
constexpr const char* kGoldRows = R"([
  {"id": 1, "name": "FreeGold", "spriteName": "shop_gold_1", "language": "", "detial": "", "inAppPurchase": {"buyType": 0},
   "reward": {"CurrencyType": 0, "need": 100}, "isDailyFree": true, "DailyFreeMul": 1.5},
  {"id": 2, "name": "GoldPile", "spriteName": "shop_gold_2", "language": "", "detial": "", "inAppPurchase": {"buyType": 0},
   "reward": {"CurrencyType": 0, "need": 200}, "isDailyFree": false, "DailyFreeMul": 1.0},
  {"id": 3, "name": "Sweets", "spriteName": "shop_gold_3", "language": "", "detial": "", "inAppPurchase": {"buyType": 0},
   "reward": {"CurrencyType": 0, "need": 25}, "isDailyFree": true, "DailyFreeMul": 1.5},
  {"id": 4, "name": "NotSold", "spriteName": "shop_gold_3", "language": "", "detial": "", "inAppPurchase": {"buyType": 2},
   "reward": {"CurrencyType": 0, "need": 999}, "isDailyFree": false, "DailyFreeMul": 1.0}
])";

// Stamina rows: gold-priced first, so the video rows' heart ids show that every row counts.
constexpr const char* kStaminaRows = R"([
  {"id": 1, "name": "StaminaFive", "spriteName": "shop_stamina_5", "language": "", "detial": "", "inAppPurchase": {"buyType": 2},
   "InGamePrice": {"CurrencyType": 0, "need": 250}, "reward": {"CurrencyType": 2, "need": 5}},
  {"id": 2, "name": "StaminaOne", "spriteName": "shop_stamina_1", "language": "", "detial": "", "inAppPurchase": {"buyType": 0},
   "InGamePrice": {"CurrencyType": 0, "need": 0}, "reward": {"CurrencyType": 2, "need": 1}},
  {"id": 3, "name": "Infinite90", "spriteName": "shop_infinite_30", "language": "", "detial": "", "inAppPurchase": {"buyType": 0},
   "InGamePrice": {"CurrencyType": 0, "need": 0}, "reward": {"CurrencyType": 3, "need": 90}}
])";

class ShopTest : public startuptest::StartupTest {
protected:
    ShopTest() {
        // Subscribes in the constructor, before any app exists, so that events sent during
        // start-up are counted as well.
        sentToken = GameResponse::OnEventSent.Subscribe(
            [this](const std::string& name, const nlohmann::ordered_json& params) { sent.emplace_back(name, params); });
    }
    ~ShopTest() override { HomeEntries::Clear(); }

    // Counts over the whole life of the fixture; a restart inside a test does not reset it.
    int Sent(std::string_view name) const {
        int n = 0;
        for (const auto& [event, params] : sent) n += event == name ? 1 : 0;
        return n;
    }
    // Searches from the newest event backwards. An event that was never sent gives JSON null,
    // which differs from an event sent with empty parameters.
    nlohmann::ordered_json LastParams(std::string_view name) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->first == name) return it->second;
        return nullptr;
    }
    std::vector<std::pair<std::string, nlohmann::ordered_json>> sent;
    // Declared after the list its callback fills, so it is destroyed first; members go in reverse
    // order.
    eng::Subscription sentToken;

    void Launch(bool tables = true) {
        // The tables are replaced before Build, so that the app finds them when it starts. Tests
        // that need the real packs or prices pass false.
        if (tables) {
            OverrideTable("lb_iap_goldconfig", kGoldRows);
            OverrideTable("lb_iap_staminaconfig", kStaminaRows);
        }
        store().SetString("UserName", "Tester");
        Build(false);
        RunStartup();
        ASSERT_TRUE(app->Finished());
        Frames(2);
        // The fake ad service starts out with nothing to offer. Without these steps a click on a
        // video button would make no show request.
        ads->CompleteInit();
        ads->CompleteLoad(true);
        ads->ready = true;
    }
    UIManager* ui() { return UIManager::Instance(); }
    Panel_Welcome* Home() { return ui()->GetWindow<Panel_Welcome>(); }
    // Gives null while home does not exist, and Normal builds on that, so a test can assert on the
    // page instead of crashing on the way to it.
    ChildPanel_Shop* Shop() { return Home() ? Home()->childPanel_Shop.Get() : nullptr; }
    ChildPanel_Shop_Normal* Normal() { return Shop() ? Shop()->childPanel_Shop_Normal.Get() : nullptr; }
    PlayerSave_PlayerDataManager* Record() { return PlayerSave_PlayerDataManager::Instance(); }
    void OpenShop() {
        ASSERT_NE(Home(), nullptr);
        Tap(Home()->radioBtn_Shop->GetNode());
        Frames(1);
    }
    // Callers ask again after a purchase, because the page may have refilled its pool by then. The
    // normal page must exist, it is not checked here.
    std::vector<GoldShopLoader_AD*> GoldCells() {
        std::vector<GoldShopLoader_AD*> out;
        for (auto& h : Normal()->pool_Gold->GetOutlist())
            if (h.Get()) out.push_back(h.Get());
        return out;
    }
    static std::string TextOf(const eng::Handle<eng::Text>& t) { return t.Get() ? t->GetText() : "<none>"; }
    static bool Shown(const eng::Handle<eng::Button>& b) { return b.Get() && b->GetNode()->ActiveSelf(); }
    // Follows the order of a real video: shown, reward earned, closed. The shop settles the
    // purchase at the close, so leaving out the reward plays a video that was broken off.
    void WatchVideo(bool earned = true) {
        ads->Display();
        if (earned) ads->GrantReward();
        ads->Close();
        ads->ready = true;  // the next video has loaded
        Frames(2);
    }
    std::string MessageText() {
        Panel_Messagebox* box = ui()->GetWindow<Panel_Messagebox>();
        return box && box->IsShown() && box->txtDetial() ? box->txtDetial()->GetText() : "";
    }
};

TEST_F(ShopTest, TheFreeGiftIsTheMultipliedAmountOnceADayThenTheRowSellsForAVideo) {
    Launch();
    OpenShop();
    ASSERT_NE(Normal(), nullptr);
    std::vector<GoldShopLoader_AD*> cells = GoldCells();
    ASSERT_EQ(cells.size(), 3u) << "rows of other buy types get no cell";
    // While the gift is open the cell shows need times DailyFreeMul, 100 x 1.5 = 150. Once it is
    // taken the same cell goes back to the plain 100.
    EXPECT_EQ(TextOf(cells[0]->txt_Num), "150");
    EXPECT_TRUE(Shown(cells[0]->btn_Free));
    EXPECT_FALSE(Shown(cells[0]->btn_Buy));
    EXPECT_EQ(TextOf(cells[1]->txt_Num), "200");
    EXPECT_TRUE(Shown(cells[1]->btn_Buy)) << "a row that is not daily free always has the video look";
    EXPECT_EQ(TextOf(cells[2]->txt_Num), "37") << "25 x 1.5 truncated";

    const int gold = Record()->gold();
    cells[0]->OnClickBtn_Buy();
    Frames(2);
    EXPECT_EQ(Record()->gold(), gold + 150);
    // The record keeps the ids of the rows taken today as text, one entry for each gift.
    EXPECT_EQ(Record()->dailyFree_Gold(), std::vector<std::string>{"1"});
    EXPECT_TRUE(ads->showRequests.empty()) << "the gift needs no video";
    cells = GoldCells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(TextOf(cells[0]->txt_Num), "100");
    EXPECT_TRUE(Shown(cells[0]->btn_Buy));

    cells[0]->OnClickBtn_Buy();
    ASSERT_EQ(ads->showRequests.size(), 1u) << "taken today: the row now sells 100 gold for a video";
    WatchVideo();
    // 150 from the gift plus 100 from the video. The daily count drops from 5 to 4 only, so the
    // gift uses up no attempt.
    EXPECT_EQ(Record()->gold(), gold + 250);
    EXPECT_EQ(Record()->goldnum_TodayADGold_Remaining(), 4);
    EXPECT_EQ(Sent("Shop_ADBuy_Purchase_Succ_Gold"), 1);
}

TEST_F(ShopTest, VideoGoldRespectsTheDailyLimitAndOneVideoAtATime) {
    Launch();
    OpenShop();
    // The second row is never daily free, so a click on it goes straight to the video.
    GoldShopLoader_AD* cell = GoldCells().at(1);
    const int gold = Record()->gold();

    cell->OnClickBtn_Buy();
    cell->OnClickBtn_Buy();
    EXPECT_EQ(ads->showRequests.size(), 1u) << "a second request while a video is open is refused";
    // The limit runs out while the video plays (another window sells the same gold).
    Record()->goldnum_TodayADGold_Remaining(0);
    // The reward is earned here, yet nothing is paid out. The count must also stay at 0 and not
    // drop to -1.
    WatchVideo();
    EXPECT_EQ(Record()->gold(), gold) << "the limit is checked again when the video closes";
    EXPECT_EQ(Record()->goldnum_TodayADGold_Remaining(), 0);

    Frames(1);
    EXPECT_EQ(TextOf(cell->txt_RemainingAttempts).substr(TextOf(cell->txt_RemainingAttempts).size() - 1), "0");
    cell->OnClickBtn_Buy();
    EXPECT_EQ(ads->showRequests.size(), 1u) << "used up: no video";
    EXPECT_EQ(MessageText(), "Today's attempts have been used up.");
}

// A double tap on a video button is one tap: the button takes one tap a second, including its first second.
TEST_F(ShopTest, AVideoButtonTakesOneTapASecond) {
    // This test taps through the input system, where an overlay would catch the tap; the tests
    // that call OnClickBtn_Buy directly do not need home to be clear.
    store().SetString("playerSave_PlayerData", R"({"isNeedGuideBuild":false})");  // no guide over home
    Launch();
    ASSERT_TRUE(CloseDayPopups());
    OpenShop();
    GoldShopLoader_AD* cell = GoldCells().at(1);
    // The cell refers to it as a plain button. The cast gives null if the scene holds another
    // type, and then there would be no cooldown to test.
    auto* button = dynamic_cast<GCooldownButton*>(cell->btn_Buy.Get());
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    // Counts the clicks that get through the cooldown. The returned token is kept in a variable so
    // that the subscription lasts to the end of the test.
    eng::Subscription counted = button->onClick.Subscribe([&clicks] { ++clicks; });
    Frames(61);  // past the cooldown the cell started with

    // No frame runs between the two taps, so the second one falls well inside the cooldown.
    // Further down, 61 frames are just over one second and the tap counts again.
    ASSERT_TRUE(Tap(button));
    ASSERT_TRUE(Tap(button));
    EXPECT_EQ(clicks, 1) << "the second tap came within the second";
    EXPECT_EQ(ads->showRequests.size(), 1u);
    WatchVideo();
    Frames(61);
    ASSERT_TRUE(Tap(button));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ads->showRequests.size(), 2u);
}

TEST_F(ShopTest, WithoutAReadyVideoTheCountStaysAndAClosedVideoWithoutRewardGrantsNothing) {
    Launch();
    OpenShop();
    GoldShopLoader_AD* cell = GoldCells().at(1);
    const int gold = Record()->gold();
    ads->ready = false;
    cell->OnClickBtn_Buy();
    EXPECT_TRUE(ads->showRequests.empty());
    EXPECT_EQ(Record()->goldnum_TodayADGold_Remaining(), 5);

    ads->ready = true;
    cell->OnClickBtn_Buy();
    // Closed without the reward: neither gold nor count moves, although the video was shown in
    // full as far as the shop can tell from its start.
    WatchVideo(false);
    EXPECT_EQ(Record()->gold(), gold);
    EXPECT_EQ(Record()->goldnum_TodayADGold_Remaining(), 5);
    EXPECT_EQ(Sent("Shop_ADBuy_Purchase_Gold"), 1) << "sent whether or not the reward was earned";
    cell->OnClickBtn_Buy();
    EXPECT_EQ(ads->showRequests.size(), 2u) << "the page takes a new request after the video closed";
}

TEST_F(ShopTest, TheDailyLimitsAndTheTakenGiftHoldAcrossARestart) {
    Launch();
    OpenShop();
    GoldCells().at(0)->OnClickBtn_Buy();
    Frames(1);
    // Two separate limits are used up before the restart, the gift of row 1 and one of the five
    // videos by way of row 2, so both have to be found again in the saved record.
    GoldCells().at(1)->OnClickBtn_Buy();
    WatchVideo();
    ASSERT_EQ(Record()->goldnum_TodayADGold_Remaining(), 4);

    Restart();
    Launch();
    OpenShop();
    EXPECT_EQ(Record()->goldnum_TodayADGold_Remaining(), 4);
    EXPECT_EQ(Record()->dailyFree_Gold(), std::vector<std::string>{"1"});
    std::vector<GoldShopLoader_AD*> cells = GoldCells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(TextOf(cells[0]->txt_Num), "100") << "the gift stays taken until the daily reset";
    EXPECT_FALSE(Shown(cells[0]->btn_Free));
}

TEST_F(ShopTest, StaminaCellsShowTheirRewardsAndCountEveryRow) {
    Launch();
    OpenShop();
    // The pool holds only the video rows, so index 0 is table row 2 and index 1 is table row 3.
    auto& videos = Normal()->pool_StaminaAD->GetOutlist();
    ASSERT_EQ(videos.size(), 2u);
    EXPECT_EQ(TextOf(videos[0]->txt_Num), "+1");
    // The 90 of an infinite stamina row are minutes and are split into hours and the rest: 1 x 60
    // + 30.
    EXPECT_EQ(TextOf(videos[1]->txt_Num), "+1h30min");
    EXPECT_TRUE(videos[1]->infiniteImg->ActiveSelf());
    EXPECT_FALSE(videos[0]->infiniteImg->ActiveSelf());

    videos[1]->OnClickBtn_Buy();
    WatchVideo();
    // One purchase takes the count to 0, which makes the second click answer "Sold Out" without
    // asking for a video.
    EXPECT_EQ(Record()->infiniteStaminaAdRemainCount(), 0);
    ASSERT_EQ(Sent("s_ShopBuyHeart"), 1);
    // The id is the place in the whole table. Counted among the video cells alone it would be 2.
    EXPECT_EQ(LastParams("s_ShopBuyHeart").dump(), R"({"HeartID":3})") << "the gold row counts too";

    videos[1]->OnClickBtn_Buy();
    EXPECT_EQ(ads->showRequests.size(), 1u);
    EXPECT_EQ(MessageText(), "Sold Out");

    auto& gold = Normal()->pool_StaminaGold->GetOutlist();
    ASSERT_EQ(gold.size(), 1u);
    EXPECT_EQ(TextOf(gold[0]->txt_Cost), "250");
    // 100 is below the price of 250, so the purchase must be refused with no part of the gold
    // taken.
    Record()->gold(100);
    gold[0]->OnClickBtn_Buy();
    EXPECT_EQ(Record()->gold(), 100) << "too little gold buys nothing";
}

TEST(ShopTextTest, TheRefreshTimeHasNoLeadingZeros) {
    using namespace std::chrono;
    // Each part is padded to two digits, so 7 h 5 min 9 s gives 07:05:09.
    EXPECT_EQ(ChildPanel_Shop_Normal::RefreshTimeText(hours(7) + minutes(5) + seconds(9)), "07:05:09");
    EXPECT_EQ(ChildPanel_Shop_Normal::RefreshTimeText(seconds(5)), "00:00:05");
    // Fractions of a second are cut off and not rounded; rounding 23:59:59.9 up would show a full
    // 24 hours. Negative times are held at zero.
    EXPECT_EQ(ChildPanel_Shop_Normal::RefreshTimeText(hours(23) + minutes(59) + seconds(59) + milliseconds(900)),
              "23:59:59");
    EXPECT_EQ(ChildPanel_Shop_Normal::RefreshTimeText(seconds(-3)), "00:00:00") << "an unarmed clock";
}

TEST_F(ShopTest, FocusScrollsToItsGroupAfterATenthOfASecondAndNoneStays) {
    Launch();
    OpenShop();
    eng::ScrollRect* scroll = Normal()->scrollRect.Get();
    ASSERT_NE(scroll, nullptr);
    // A normalized position of 1 is the top of the list and 0 its end.
    scroll->SetVerticalNormalizedPosition(1);
    Frames(1);
    Normal()->FocusPoint(static_cast<int>(ShopFocus::None));
    Frames(60);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1, 0.01);
    EXPECT_TRUE(Normal()->trans_Btm->ActiveSelf()) << "the hint shows near the top";

    // Top and bottom edges (world y) of a rectangle.
    auto edges = [](eng::Node* n) {
        auto c = n->GetComponent<eng::RectTransform>()->GetWorldCorners();
        return std::pair{c[1].y, c[0].y};
    };
    const auto view = edges(scroll->GetViewport()->GetNode());
    Normal()->FocusPoint(static_cast<int>(ShopFocus::Stamina));
    // Four frames are about 0.07 s, less than the tenth of a second the page waits before it
    // scrolls. The 40 frames after that cover the rest of the wait and the scrolling.
    Frames(4);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1, 0.01) << "still waiting";
    Frames(40);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0, 0.01) << "the stamina offers end the list";
    EXPECT_FALSE(Normal()->trans_Btm->ActiveSelf());

    Home()->GoShopPanel(ShopFocus::Gold);
    Frames(44);
    // Measured after the scroll because the group moves with the content. The view was measured
    // once, before, since the viewport itself stays where it is.
    const auto gold = edges(Normal()->group_Gold.Get());
    // At the top of the view, unless the list ends before that.
    EXPECT_LE(gold.first, view.first + 2) << "the top of the gold offers is in view";
    // A list that ends early cannot bring the gold offers up to the top edge. The exact position
    // is therefore asked for only while there is still something left to scroll.
    if (scroll->GetVerticalNormalizedPosition() > 0.01f) {
        EXPECT_NEAR(gold.first, view.first, 2) << "the gold offers start at the top of the view";
    }
}

TEST_F(ShopTest, CreatingHomeSelectsTheNormalPageOnce) {
    Launch();
    // The event comes from start-up itself, before the shop was ever opened; selecting the page a
    // second time would make it 2.
    EXPECT_EQ(Sent("ShopPage_Normal"), 1);
    EXPECT_FALSE(Shop()->GetNode()->ActiveSelf()) << "the tab itself is not shown yet";
}

TEST(ShopSortTest, ZeroSortsGoLastAndEqualKeysKeepTableOrder) {
    nlohmann::json rows = nlohmann::json::array();
    // Ids 1 to 4 get these keys in turn. Ids 3 and 4 share key 1 and come first in table order, id
    // 1 follows with key 3, and id 2 with key 0 goes to the end: 3, 4, 1, 2.
    const int sorts[] = {3, 0, 1, 1};
    for (int i = 0; i < 4; ++i)
        rows.push_back({{"id", i + 1},
                        {"sort", sorts[i]},
                        {"name", "p"},
                        {"spriteName", "s"},
                        {"language_Name", "l"},
                        {"skinGain", i + 1},
                        {"price", {{"CurrencyType", 0}, {"need", 10}}}});
    const cfg::LB_Shop_SkinPackConfig table(rows);
    std::vector<int> ids;
    for (const auto* r : cfg::SkinPackPage(table)) ids.push_back(r->Id);
    EXPECT_EQ(ids, (std::vector<int>{3, 4, 1, 2}));
}

TEST_F(ShopTest, PackCellsShowTheirPriceKindAndLook) {
    Launch(false);
    OpenShop();
    ChildPanel_Shop_SkinPack* packs = Shop()->childPanel_Shop_SkinPack.Get();
    // One cell is filled again for each case, as happens with pooled cells, so every SetData must
    // also hide what the case before it had shown.
    SkinShopLoader* cell = packs->gObjPool_WithOutlist->GetOutlist().at(0).Get();
    struct Case {
        cfg::CurrencyType kind;
        int need;
        bool cost, level;
        const char* text;
    };
    // Gold and stars use the cost text and a level uses its own. A kind that is none of these
    // shows neither, so 9 leaves both hidden.
    const Case cases[] = {
        {cfg::CurrencyType::Gold, 2000, true, false, "2000"},
        {cfg::CurrencyType::Star, 120, true, false, "120"},
        {cfg::CurrencyType::LevelNum, 12, false, true, "Level12"},
        {static_cast<cfg::CurrencyType>(9), 5, false, false, ""},
    };
    for (const Case& c : cases) {
        cfg::Currency price;
        price.CurrencyType = c.kind;
        price.Need = c.need;
        cell->SetData(false, false, false, price, nullptr, packs->parent_SkinPackLoader_GRadioButtonLoader.Get(), "x",
                      nullptr, nullptr);
        EXPECT_EQ(cell->txt_Cost->GetNode()->ActiveSelf(), c.cost) << c.need;
        EXPECT_EQ(cell->txt_LevelCost->GetNode()->ActiveSelf(), c.level) << c.need;
        if (c.cost) {
            EXPECT_EQ(cell->txt_Cost->GetText(), c.text);
        }
        if (c.level) {
            EXPECT_EQ(cell->txt_LevelCost->GetText(), c.text);
        }
        EXPECT_EQ(cell->State(), SkinShopLoaderState::Lock);
        EXPECT_TRUE(cell->obj_Lock->ActiveSelf());
    }
}

// Every pack comes with the game, also to a save from before: a record that owns only the free packs gains
// the others at start, and every cell of both skin pages offers its choice, none a price.
TEST_F(ShopTest, EveryPackIsOwnedFromStartAndEveryCellOffersItsChoice) {
    // The saved record names no packs at all, so whatever the player owns after the start was
    // added by the start.
    store().SetString("playerSave_PlayerData", R"({"gold":321,"isNeedGuideBuild":false})");
    Launch(false);
    EXPECT_GE(Record()->gold(), 321) << "the old save loaded (and the day's gold came)";
    for (const cfg::SkinPack& pack : TabrelConfigController::Instance()->GetLB_SkinPackConfig()->DataList()) {
        EXPECT_TRUE(Record()->HaveSkinPack(pack)) << pack.Name;
        for (const cfg::SkinData* skin : pack.SkinGains_Ref) EXPECT_TRUE(Record()->HaveSkin(*skin)) << skin->Name;
    }
    // Being given all the packs must not change which one is in use.
    EXPECT_EQ(Record()->GetSkinPack_Choose(cfg::SkinPackType::BG_PM), 1) << "the default pack stays chosen";
    OpenShop();
    for (auto* pool : {Shop()->childPanel_Shop_SkinPack->gObjPool_WithOutlist.get(),
                       Shop()->childPanel_Shop_Other->gObjPool_WithOutlist.get()}) {
        // An empty pool would let the loop below pass without checking a single cell.
        ASSERT_FALSE(pool->GetOutlist().empty());
        for (auto& h : pool->GetOutlist()) {
            SCOPED_TRACE(h->txt_Name->GetText());
            EXPECT_EQ(h->State(), SkinShopLoaderState::Unlock);
            EXPECT_TRUE(h->obj_UnLock->ActiveSelf());
        }
    }
}

// Choosing the candy pack in the shop dresses the classic game with its pictures and plays its music.
TEST_F(ShopTest, ChoosingTheCandyPackDressesTheClassicGame) {
    Launch(false);
    const auto* shopRows = TabrelConfigController::Instance()->LB_Shop_SkinPackConfig();
    ASSERT_NE(shopRows, nullptr);
    // Found by its name in the table, so the test does not depend on the row's place or id. The
    // shop cell is found further down by the name it displays, which is a different text.
    const cfg::Shop_SkinPack* candy = nullptr;
    for (const auto& row : shopRows->DataList())
        if (row.Name == "Pack_Candy") candy = &row;
    ASSERT_NE(candy, nullptr);
    OpenShop();
    ChildPanel_Shop_SkinPack* packs = Shop()->childPanel_Shop_SkinPack.Get();
    Shop()->btn_SkinPack->Click();
    Frames(1);
    SkinShopLoader* cell = nullptr;
    for (auto& h : packs->gObjPool_WithOutlist->GetOutlist())
        if (h.Get() && h->txt_Name->GetText() == "Sweet Candy") cell = h.Get();
    ASSERT_NE(cell, nullptr);
    const int gold = Record()->gold();
    cell->gRadioBtn_Choose->Click();
    Frames(1);
    EXPECT_EQ(Record()->gold(), gold) << "nothing to pay";
    EXPECT_EQ(Record()->GetSkinPack_Choose(cfg::SkinPackType::BG_PM), candy->SkinGain_Ref->Id);
    // The music follows from the chosen pack and is not set on its own anywhere in this test.
    EXPECT_EQ(PlayerSoundSettings().SkinPackBGM(), "bgm_sweet_candy");

    ui()->HideWindow<Panel_Welcome>();
    Panel_MainGame* game = ui()->ShowWindow<Panel_MainGame>();
    ASSERT_NE(game, nullptr);
    Frames(30);
    const cfg::SkinData* chosen = Record()->GetPlumoraNowSkinSave(1);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Name, "candy_01_jelly_bean");
    // Which pieces lie in the box is not fixed, so one loader with a candy skin is enough.
    bool candyShown = false;
    for (SkinLoader* loader : game->GetNode()->GetComponentsInChildren<SkinLoader>())
        if (loader->plumoraSkin && loader->plumoraSkin->Name.rfind("candy_", 0) == 0) candyShown = true;
    EXPECT_TRUE(candyShown) << "a piece of the box or the dropper shows a candy skin";
}

TEST_F(ShopTest, ChoosingAPackAnywhereRefreshesBothSkinPages) {
    Launch(false);
    OpenShop();
    ChildPanel_Shop_Other* droppers = Shop()->childPanel_Shop_Other.Get();
    const auto* packs = TabrelConfigController::Instance()->GetLB_SkinPackConfig();
    const cfg::SkinPack* rainbow = packs->GetOrDefault(102);
    ASSERT_NE(rainbow, nullptr);
    // The choice is made on the record and no cell is clicked, so the page can only follow by
    // listening to the record. Pack and skins are added before the pack is chosen, so that it is
    // owned by then.
    Record()->AddPMSkinPackData(*rainbow);
    for (const cfg::SkinData* skin : rainbow->SkinGains_Ref) Record()->AddPlumoraSkinSaveData(*skin);
    Record()->SetChooseSkinPack(*rainbow);
    Frames(1);
    SkinShopLoader* second = droppers->gObjPool_WithOutlist->GetOutlist().at(1).Get();
    EXPECT_TRUE(second->gRadioBtn_Choose->isSelected) << "the dropper page followed the choice";
    EXPECT_EQ(second->State(), SkinShopLoaderState::Unlock);
}

TEST_F(ShopTest, ThePictureSetWindowOpensOnTheSavedSetAndSavesAChoiceAtOnce) {
    Launch(false);
    // Set ids start at 1 and the buttons at index 0, so the saved 2 has to select button 1.
    Record()->skin_UIIDIndex(2);
    // Subscribed after the value above was set, so that change is not counted and opening the
    // window starts from 0.
    int changes = 0;
    auto token = Record()->onChangeSkin_UIID.Subscribe([&changes] { ++changes; });
    ASSERT_TRUE(HomeEntries::Open(HomeEntry::PictureSet));
    Frames(30);
    auto* window = ui()->GetWindow<Panel_PlumoraAltasSetting>();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->btn_AltsChooses.size(), 3u);
    int selected = 0;
    // Counts the selected buttons as well as checking the right one, since a second button left
    // selected would go unnoticed otherwise.
    for (auto& b : window->btn_AltsChooses) selected += b->isSelected ? 1 : 0;
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(window->btn_AltsChooses.at(1)->isSelected);
    EXPECT_EQ(changes, 0) << "opening chooses nothing";

    window->btn_AltsChooses.at(2)->Click();
    // The choice is saved by the click itself. The OK button pressed afterwards only closes the
    // window and leaves both value and count alone.
    EXPECT_EQ(Record()->skin_UIIDIndex(), 3);
    EXPECT_EQ(changes, 1);
    window->btn_OK->Click();
    Frames(60);
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(Record()->skin_UIIDIndex(), 3);
}

// Every set the window offers is one the record keeps; an id the asset does not list reads as the first.
TEST_F(ShopTest, EveryPictureSetTheWindowOffersIsKeptAndAnUnlistedIdReadsAsTheFirst) {
    Launch(false);
    ASSERT_TRUE(HomeEntries::Open(HomeEntry::PictureSet));
    Frames(30);
    auto* window = ui()->GetWindow<Panel_PlumoraAltasSetting>();
    ASSERT_NE(window, nullptr);
    const auto& sets = ConfigController::Instance()->GetPlumoraAltasConfig()->plumoraAltas;
    ASSERT_EQ(window->btn_AltsChooses.size(), sets.size());
    ASSERT_GE(sets.size(), 2u);
    // The saved set (the first) is selected already: every other one, then the first, then the second.
    std::vector<std::size_t> order;
    // With three sets the order becomes 1, 2, 0, 1, so each click lands on a button that is not
    // selected and has to cause a change.
    for (std::size_t i = 1; i < sets.size(); ++i) order.push_back(i);
    order.push_back(0);
    order.push_back(1);
    for (std::size_t i : order) {
        window->btn_AltsChooses.at(i)->Click();
        EXPECT_EQ(Record()->skin_UIIDIndex(), sets[i].id);
        EXPECT_NE(store().GetString("playerSave_PlayerData").find("\"skin_UIID\":" + std::to_string(sets[i].id)),
                  std::string::npos)
            << "set " << sets[i].id << " saved";
    }
    // The clicks ended on the second set on purpose: the record now reads as 1 while the store
    // still holds the second set's id, which tells an unsaved value from a saved fallback.
    Record()->skin_UIIDIndex(7);
    EXPECT_EQ(Record()->skin_UIIDIndex(), 1);
    EXPECT_NE(store().GetString("playerSave_PlayerData").find("\"skin_UIID\":" + std::to_string(sets[1].id)),
              std::string::npos)
        << "an unlisted id is not saved";
}

TEST_F(ShopTest, TheGoldPopupSellsTheSameVideoGoldWithinTheSameLimit) {
    // Uses the game's own gold table, so the amount is the popup's 2 and not one of the test rows
    // above.
    Launch(false);
    Panel_GoldShop* popup = ui()->ShowWindow<Panel_GoldShop>();
    ASSERT_NE(popup, nullptr);
    Frames(30);
    GoldShopLoader_AD* cell = popup->goldShopLoader_AD.Get();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(TextOf(cell->txt_Num), "2");
    const int gold = Record()->gold();
    cell->OnClickBtn_Buy();
    cell->OnClickBtn_Buy();
    EXPECT_EQ(ads->showRequests.size(), 1u) << "one video at a time";
    WatchVideo();
    EXPECT_EQ(Record()->gold(), gold + 2);
    // The popup draws on the same daily count as the shop page, so a video watched here leaves one
    // less there.
    EXPECT_EQ(Record()->goldnum_TodayADGold_Remaining(), 4);

    Record()->goldnum_TodayADGold_Remaining(0);
    Frames(1);
    EXPECT_EQ(TextOf(cell->txt_RemainingAttempts).back(), '0');
    cell->OnClickBtn_Buy();
    EXPECT_EQ(ads->showRequests.size(), 1u);
    EXPECT_EQ(MessageText(), "Today's attempts have been used up.");
}

}  // namespace
