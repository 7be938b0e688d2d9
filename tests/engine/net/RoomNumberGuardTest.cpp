// Rooms hidden from random matching are entered by the number the service drew for them, and guessing
// numbers is limited per client and per source address.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RoomTestBed.h"
#include "engine/net/RoomCallbacks.h"

namespace {

struct Seen final : eng::RoomCallbacks {
    std::vector<eng::RoomErrorCode> joinFailures;
    bool disconnected = false;
    void OnJoinRoomFailed(eng::RoomErrorCode code, const std::string&) override { joinFailures.push_back(code); }
    void OnDisconnected(eng::DisconnectCause) override { disconnected = true; }
};

class RoomNumbers : public ::testing::Test {
protected:
    struct Client {
        std::unique_ptr<eng::RoomClient> client;
        Seen seen;
    };
    Client& Connect(const std::string& origin) {
        auto c = std::make_unique<Client>();
        c->client = std::make_unique<eng::RoomClient>(roomtest::ClientSettings(), bed.Hub().LinkFactory(origin));
        c->client->AddCallbackTarget(c->seen);
        c->client->Connect();
        clients.push_back(std::move(c));
        Client& made = *clients.back();
        Until([&] { return made.client->State() == eng::RoomClientState::ConnectedToMaster; });
        return made;
    }
    void Until(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) Step();
    }
    void Step() {
        bed.Step();
        for (auto& c : clients) c->client->Service();
    }
    // A hidden room of `owner`; its number.
    std::string Hide(Client& owner) {
        owner.client->CreateRoom(std::nullopt, {.maxPlayers = 2, .visible = false, .publishUserId = true});
        Until([&] { return owner.client->InRoom(); });
        return owner.client->InRoom() ? owner.client->CurrentRoom()->number : std::string();
    }
    // One try of `number` by `c`: the failure code, or nothing when it got in.
    std::optional<eng::RoomErrorCode> Try(Client& c, const std::string& number) {
        const std::size_t failures = c.seen.joinFailures.size();
        if (!c.client->JoinRoomByNumber(number)) return eng::RoomErrorCode::InvalidOperation;
        Until([&] { return c.client->State() != eng::RoomClientState::Joining; });
        if (c.seen.joinFailures.size() > failures) return c.seen.joinFailures.back();
        return std::nullopt;
    }

    roomtest::LoopbackBed bed;
    std::vector<std::unique_ptr<Client>> clients;
};

TEST_F(RoomNumbers, EachHiddenRoomGetsItsOwnSixDigitNumberAndOnlyItLetsAFriendIn) {
    std::set<std::string> numbers;
    for (int i = 0; i < 5; ++i) numbers.insert(Hide(Connect("owner" + std::to_string(i))));
    EXPECT_EQ(numbers.size(), 5u);
    for (const std::string& n : numbers) {
        EXPECT_EQ(n.size(), 6u);
        EXPECT_GE(std::stoi(n), eng::room::kRoomNumberMin);
    }
    Client& friendly = Connect("friend");
    const std::string number = *numbers.begin();
    EXPECT_EQ(Try(friendly, number), std::nullopt);
    EXPECT_TRUE(friendly.client->InRoom());
    EXPECT_FALSE(friendly.client->CurrentRoom()->visible);
    // A room that random matching may find has no number.
    Client& open = Connect("open");
    open.client->FindOrCreateRandomRoom();
    Until([&] { return open.client->InRoom(); });
    EXPECT_TRUE(open.client->CurrentRoom()->number.empty());
}

TEST_F(RoomNumbers, WrongNumbersCostAClientItsLinkAndAnAddressItsTriesForAWhile) {
    Client& owner = Connect("home");
    const std::string number = Hide(owner);
    const eng::RoomServerCore::Options limits;
    auto wrong = [&](int i) {
        std::string n = std::to_string(eng::room::kRoomNumberMin + i);
        return n == number ? std::to_string(eng::room::kRoomNumberMax - i) : n;
    };
    // One client: each wrong number is "not found" until the allowance is spent, then the link goes.
    int tried = 0;
    Client& first = Connect("storm");
    for (; tried < limits.wrongNumbersPerClient; ++tried)
        EXPECT_EQ(Try(first, wrong(tried)), eng::RoomErrorCode::RoomNotFound);
    (void)Try(first, wrong(tried++));
    Until([&] { return first.seen.disconnected; });
    EXPECT_TRUE(first.seen.disconnected);
    // The same address with new clients: once it has tried its window's worth, even the right number is refused.
    while (tried < limits.wrongNumbersPerOrigin) {
        Client& next = Connect("storm");
        for (int i = 0; i < limits.wrongNumbersPerClient && tried < limits.wrongNumbersPerOrigin; ++i)
            (void)Try(next, wrong(tried++));
    }
    Client& late = Connect("storm");
    EXPECT_EQ(Try(late, number), eng::RoomErrorCode::InvalidOperation);
    // Another address is untouched, and the storm's window passes.
    Client& other = Connect("elsewhere");
    EXPECT_EQ(Try(other, wrong(99)), eng::RoomErrorCode::RoomNotFound);
    // The clients keep their links alive while the window passes.
    for (int ms = 0; ms <= limits.wrongNumberWindowMs; ms += 500) {
        bed.Hub().AdvanceTime(490);
        Step();
    }
    Client& later = Connect("storm");
    EXPECT_EQ(Try(later, number), std::nullopt);
    EXPECT_TRUE(later.client->InRoom());
}

}  // namespace
