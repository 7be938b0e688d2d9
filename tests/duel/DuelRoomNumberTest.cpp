// Private rooms by readable number: two duel managers on the loopback room service, which hands out the
// numbers and knows the rooms behind them; a stranger guessing numbers; and the busy service.
#include <gtest/gtest.h>

#include <set>

#include "duel/DuelTestBed.h"
#include "duel/RoomEvent.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/net/RoomProtocol.h"
#include "ui/Panel_Messagebox.h"
#include "ui/UIManager.h"

namespace {

class DuelRoomNumberTest : public dueltest::DuelTest {
protected:
    // A creates a private room; its readable number once the service gave one.
    std::string CreateRoomWithNumber() {
        A->CreateRoomType(ZelmorCreateRoomType::CreateRoom);
        A->PlayerRoomIdentity(PvpPlayerRoomIdentity::Create);
        (void)A->EnterGame();
        std::optional<std::pair<bool, std::string>> got;
        auto sub =
            RoomEvent::OnGetZelmorRoomID.Subscribe([&](bool found, const std::string& n) { got.emplace(found, n); });
        A->CreatePvpRoom();
        EXPECT_TRUE(StepUntil([&] { return got.has_value(); }));
        if (!got) return {};
        EXPECT_TRUE(got->first);
        return got->second;
    }
    // B joins by `number`: what the lookup notice said, once it said it.
    std::optional<bool> JoinAsB(const std::string& number) {
        std::optional<bool> lookup;
        auto sub = RoomEvent::OnGetZelmorRoomGUID.Subscribe([&](bool joining, const std::string&) {
            if (!joining || !lookup) lookup = joining;
        });
        B->CreateRoomType(ZelmorCreateRoomType::JoinRoom);
        B->PlayerRoomIdentity(PvpPlayerRoomIdentity::Join);
        (void)B->EnterGame();
        B->JoinPvpRoom(number);
        StepUntil([&] { return B->Client()->InRoom() || (lookup && !*lookup); }, 600);
        return lookup;
    }
};

TEST_F(DuelRoomNumberTest, CreatorGetsANumberFromTheRoomServiceAndAFriendJoinsByIt) {
    const std::string number = CreateRoomWithNumber();
    ASSERT_EQ(number.size(), 6u);
    EXPECT_GE(std::stoi(number), eng::room::kRoomNumberMin);
    EXPECT_EQ(A->ZelmorRoomID(), number);
    ASSERT_TRUE(A->Client()->InRoom());
    EXPECT_FALSE(A->Client()->CurrentRoom()->visible) << "kept out of random matching";
    EXPECT_EQ(A->ZelmorRoomGUID(), A->Client()->CurrentRoom()->name);

    ASSERT_EQ(JoinAsB(number), std::optional<bool>(true));
    ASSERT_TRUE(StepUntil(
        [&] { return A->PvpState() == ZelmorPvpState::AlreadyMatch && B->PvpState() == ZelmorPvpState::AlreadyMatch; }));
    EXPECT_EQ(B->Client()->CurrentRoom()->name, A->Client()->CurrentRoom()->name);
    EXPECT_TRUE(A->IsMasterClient());

    // Leaving frees the number with the room: it leads nobody anywhere any more.
    A->LeaveGame(false);
    B->LeaveGame(false);
    EXPECT_TRUE(A->ZelmorRoomID().empty());
    ASSERT_TRUE(StepUntil([&] { return B->PvpState() == ZelmorPvpState::None; }));
    EXPECT_EQ(JoinAsB(number), std::optional<bool>(false));
}

TEST_F(DuelRoomNumberTest, AnUnknownNumberIsNotFoundAndTheJoinerStaysOnTheService) {
    int joinFailed = 0;
    auto failSub = RoomEvent::JoinRoomFailed.Subscribe([&] { ++joinFailed; });
    const std::string number = CreateRoomWithNumber();
    ASSERT_FALSE(number.empty());
    // The next number up: what a guesser counting from the creator's number would try.
    const std::string guess = std::to_string(std::stoi(number) % eng::room::kRoomNumberMax + 1);
    EXPECT_EQ(JoinAsB(guess), std::optional<bool>(false));
    EXPECT_EQ(B->Client()->State(), eng::RoomClientState::ConnectedToMaster);
    EXPECT_EQ(joinFailed, 0);
    EXPECT_EQ(A->Client()->CurrentRoom()->PlayerCount(), 1);
}

// A stranger who never got the number: guessing gets it dropped after a few tries, the room's name is no
// way in, and the friend who has the number still takes the seat.
TEST_F(DuelRoomNumberTest, AStrangerCannotTakeTheFriendsSeat) {
    const std::string number = CreateRoomWithNumber();
    ASSERT_FALSE(number.empty());
    std::vector<std::unique_ptr<eng::RoomClient>> strangers;
    // Steps the game and the strangers' own clients, which no manager services.
    auto until = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) {
            Step();
            for (auto& c : strangers) c->Service();
        }
        return done();
    };
    auto stranger = [&](const std::string& origin) {
        strangers.push_back(std::make_unique<eng::RoomClient>(roomtest::ClientSettings(), hub->LinkFactory(origin)));
        eng::RoomClient* c = strangers.back().get();
        c->Connect();
        EXPECT_TRUE(until([&] { return c->State() == eng::RoomClientState::ConnectedToMaster; }));
        return c;
    };
    // The room's name, had it leaked, opens nothing: a hidden room is entered by its number only.
    eng::RoomClient* byName = stranger("elsewhere");
    ASSERT_TRUE(byName->JoinRoom(A->Client()->CurrentRoom()->name));
    ASSERT_TRUE(until([&] { return byName->State() == eng::RoomClientState::ConnectedToMaster; }));
    EXPECT_FALSE(byName->InRoom());

    // Wrong numbers: five answered "not found", the sixth ends the link.
    eng::RoomClient* guesser = stranger("guesser");
    int tries = 0;
    for (int n = eng::room::kRoomNumberMin; tries < 10 && guesser->State() != eng::RoomClientState::Disconnected; ++n) {
        if (std::to_string(n) == number) continue;
        if (!guesser->JoinRoomByNumber(std::to_string(n))) break;
        ++tries;
        until([&] { return guesser->State() != eng::RoomClientState::Joining; });
    }
    EXPECT_EQ(tries, eng::RoomServerCore::Options{}.wrongNumbersPerClient + 1);
    EXPECT_EQ(guesser->State(), eng::RoomClientState::Disconnected);
    EXPECT_EQ(A->Client()->CurrentRoom()->PlayerCount(), 1);

    ASSERT_EQ(JoinAsB(number), std::optional<bool>(true));
    EXPECT_TRUE(StepUntil([&] { return A->PvpState() == ZelmorPvpState::AlreadyMatch; }));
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
    ASSERT_TRUE(StepUntil([&] { return A->PvpState() == ZelmorPvpState::None; }));
    EXPECT_EQ(A->Client()->State(), eng::RoomClientState::Disconnected);
}

}  // namespace
