// Private rooms by readable number: two duel managers on the loopback room service, the numbers from a real
// rankd on a loopback port; and the busy service.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "duel/DuelTestBed.h"
#include "duel/RoomEvent.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "ranking/ZelmorRankHelper.h"
#include "support/Rankd.h"
#include "ui/Panel_Messagebox.h"
#include "ui/UIManager.h"

namespace {

class DuelRoomNumberTest : public dueltest::DuelTest {
protected:
    void SetUp() override {
        DuelTest::SetUp();
        ASSERT_TRUE(rankd.Running());
        rankd.ConfigureClient();
    }
    void TearDown() override {
        DuelTest::TearDown();
        ZelmorRankHelper::Configure({});
    }
    // Steps with a short real wait each, so rankd's answers arrive; bounded by steps and by 20 s.
    bool StepUntilAnswered(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < 4000 && !done() && std::chrono::steady_clock::now() < deadline; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // A creates a private room; its readable number once rankd gave one.
    std::string CreateRoomWithNumber() {
        A->CreateRoomType = ZelmorCreateRoomType::CreateRoom;
        A->PlayerRoomIdentity = PvpPlayerRoomIdentity::Create;
        (void)A->EnterGame();
        std::optional<std::pair<bool, std::string>> got;
        auto sub =
            RoomEvent::OnGetZelmorRoomID.Subscribe([&](bool found, const std::string& n) { got.emplace(found, n); });
        A->CreatePvpRoom();
        EXPECT_TRUE(StepUntilAnswered([&] { return got.has_value(); }));
        if (!got) return {};
        EXPECT_TRUE(got->first);
        return got->second;
    }

    testsupport::RankdProcess rankd;
};

TEST_F(DuelRoomNumberTest, CreatorGetsANumberFromTheRankingServiceAndAFriendJoinsByIt) {
    const std::string number = CreateRoomWithNumber();
    ASSERT_FALSE(number.empty());
    EXPECT_EQ(A->ZelmorRoomID(), number);
    ASSERT_TRUE(A->Client()->InRoom());
    EXPECT_FALSE(A->Client()->CurrentRoom()->visible) << "kept out of random matching";
    EXPECT_EQ(A->ZelmorRoomGUID, A->Client()->CurrentRoom()->name);

    std::optional<std::pair<bool, std::string>> lookup;
    auto sub = RoomEvent::OnGetZelmorRoomGUID.Subscribe(
        [&](bool joining, const std::string& n) { lookup.emplace(joining, n); });
    B->CreateRoomType = ZelmorCreateRoomType::JoinRoom;
    B->PlayerRoomIdentity = PvpPlayerRoomIdentity::Join;
    (void)B->EnterGame();
    B->JoinPvpRoom(number);
    ASSERT_TRUE(StepUntilAnswered(
        [&] { return A->PvpState == ZelmorPvpState::AlreadyMatch && B->PvpState == ZelmorPvpState::AlreadyMatch; }));
    ASSERT_TRUE(lookup.has_value());
    EXPECT_TRUE(lookup->first);
    EXPECT_EQ(lookup->second, A->ZelmorRoomGUID);
    EXPECT_EQ(B->Client()->CurrentRoom()->name, A->Client()->CurrentRoom()->name);
    EXPECT_TRUE(A->IsMasterClient());

    // Leaving releases the number: it no longer leads anyone to the room.
    A->LeaveGame(false);
    EXPECT_TRUE(A->ZelmorRoomID().empty());
    // The release is a request of its own, so a lookup sent right after it may still be answered first.
    std::optional<std::optional<std::string>> after;
    auto ask = [&]() -> eng::Task<void> {
        after = co_await ZelmorRankHelper::RequestRoomGUID("someone", "Kim", number);
    };
    for (int attempt = 0; attempt < 10; ++attempt) {
        after.reset();
        auto task = ask();
        ASSERT_TRUE(StepUntilAnswered([&] { return after.has_value(); }));
        if (!after->has_value()) break;
    }
    EXPECT_FALSE(after->has_value()) << **after;
}

TEST_F(DuelRoomNumberTest, UnknownNumberFailsTheLookupAndSendsNoJoin) {
    std::optional<std::pair<bool, std::string>> lookup;
    auto sub = RoomEvent::OnGetZelmorRoomGUID.Subscribe(
        [&](bool joining, const std::string& n) { lookup.emplace(joining, n); });
    int joinFailed = 0;
    auto failSub = RoomEvent::JoinRoomFailed.Subscribe([&] { ++joinFailed; });
    B->CreateRoomType = ZelmorCreateRoomType::JoinRoom;
    B->PlayerRoomIdentity = PvpPlayerRoomIdentity::Join;
    (void)B->EnterGame();
    B->JoinPvpRoom("999999");
    ASSERT_TRUE(StepUntilAnswered([&] { return lookup.has_value(); }));
    EXPECT_FALSE(lookup->first);
    EXPECT_TRUE(lookup->second.empty());
    Step(50);
    // No join request went to the room service: the client never left the master server.
    EXPECT_EQ(B->Client()->State(), eng::RoomClientState::ConnectedToMaster);
    EXPECT_EQ(joinFailed, 0);
    EXPECT_EQ(B->PvpState, ZelmorPvpState::WantMatch);
}

// Not a rankd case, but the same service failure seen by the player: a room service that has no room to
// give fails every search; after a few retries the player gets the busy message and goes home.
TEST_F(DuelRoomNumberTest, AFullServiceShowsTheBusyMessageAndItsConfirmEndsInNone) {
    A->UseRoomClient(nullptr);
    B->UseRoomClient(nullptr);
    auto options = roomtest::ServerOptions();
    options.maxRooms = 0;
    hub = std::make_unique<eng::LoopbackRoomHub>(options, true);
    A->UseRoomClient(NewClient());
    int searches = 0;
    auto failSub = RoomEvent::JoinRandomRoomFail.Subscribe([&](const std::string&) { ++searches; });
    (void)A->EnterGame();
    A->SearchPvp();
    auto* ui = UIManager::Instance();
    auto boxShown = [&] {
        auto* box = ui->GetWindow<Panel_Messagebox>();
        return box && box->IsShown();
    };
    ASSERT_TRUE(StepUntil(boxShown, 2000));
    EXPECT_EQ(searches, 1 + PMRumoMgr::kMaxSearchRetries);
    Step(100);
    EXPECT_EQ(searches, 1 + PMRumoMgr::kMaxSearchRetries) << "no more requests while the message shows";
    auto* box = ui->GetWindow<Panel_Messagebox>();
    EXPECT_EQ(box->txtDetial()->GetText(), "Server is busy, please try again later.");
    Step(10);
    box->btnYes()->Click();
    ASSERT_TRUE(StepUntil([&] { return A->PvpState == ZelmorPvpState::None; }));
    EXPECT_EQ(A->Client()->State(), eng::RoomClientState::Disconnected);
}

}  // namespace
