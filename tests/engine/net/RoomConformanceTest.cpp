// One table of the room service's guarantees, run over the in-process hub and over ENet on 127.0.0.1.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "RoomTestBed.h"
#include "engine/core/Log.h"
#include "engine/net/RoomProtocol.h"

using namespace eng;
using roomtest::Bed;

namespace {

// Runs each guarantee as a scenario between real room clients and checks what they were told, in
// order. Peer owns one client, writes every callback it overrides into a log of short lines, and
// binds a View to each network object to record its calls and updates. The fixture owns the bed
// and the peers. Nothing moves until Frame steps the bed and services the peers, so a test issues
// a request and then uses RunUntil to wait for its effect. The usual order is Add, Connect or
// Pair, then Boxes where objects are needed. RawPeer skips the client and writes wire messages by
// hand.
struct Call {
    std::string method;
    std::vector<RoomValue> args;
    int32_t sender;
};

// Records what one network object receives.
class View final : public NetObjectObserver {
public:
    // Serves both directions: the writing branch fills the stream, the reading branch notes who
    // sent the update and leaves the content unread.
    void OnSerialize(SerializeStream& s, const RoomMessageInfo& info) override {
        if (s.IsWriting()) {
            if (writeValue) s.Send(RoomValue(std::vector<uint8_t>{0x01, 0x07, 0x0A, 0x14, 0x05, 0x00}));
            // Counted even when nothing was put in the stream, so writes tells how often the
            // object was asked, not how much was sent.
            ++writes;
        } else {
            updates.push_back(info.sender);
        }
    }
    void OnRemoteCall(const std::string& method, const std::vector<RoomValue>& args,
                      const RoomMessageInfo& info) override {
        calls.push_back({method, args, info.sender});
    }
    // Set to false, the object is still asked to write but leaves the stream empty, which is how a
    // test checks that an empty write produces no update on the other side.
    bool writeValue = true;
    int writes = 0;
    // One sender actor per update received, so the size is the update count.
    std::vector<int32_t> updates;
    std::vector<Call> calls;
};

// A client with everything it was told, in order.
class Peer final : public RoomCallbacks {
public:
    Peer(Bed& bed, std::string name, std::string version = roomtest::kVersion)
        : client(roomtest::ClientSettings(std::move(version)), bed.Links()), name_(std::move(name)) {
        // Registered before any test can call Connect, so the log misses nothing from the first
        // callback on.
        client.AddCallbackTarget(*this);
        // Uses name_, because the parameter name has already been moved from.
        client.SetNickname(name_);
    }

    void OnConnectedToMaster() override { log.push_back("master"); }
    void OnDisconnected(DisconnectCause c) override {
        log.push_back(std::string("disconnected ") + DisconnectCauseName(c));
    }
    void OnCreatedRoom() override { log.push_back("created"); }
    void OnCreateRoomFailed(RoomErrorCode c, const std::string&) override {
        log.push_back(std::string("create failed ") + RoomErrorCodeName(c));
    }
    // Relies on CurrentRoom being set by the time this callback runs. The line logged carries the
    // player count and the role: "joined 1 master" for a creator alone in its room, "joined 2" for
    // the player who follows.
    void OnJoinedRoom() override {
        const RoomInfo* r = client.CurrentRoom();
        log.push_back("joined " + std::to_string(r->PlayerCount()) + (client.IsMasterClient() ? " master" : ""));
        // A copy taken at this moment, so a test can check what the client knew when it was told
        // it joined, not what it learned later.
        joinedPlayers = r->players;
    }
    void OnJoinRoomFailed(RoomErrorCode c, const std::string&) override {
        log.push_back(std::string("join failed ") + RoomErrorCodeName(c));
    }
    void OnJoinRandomFailed(RoomErrorCode c, const std::string&) override {
        log.push_back(std::string("random failed ") + RoomErrorCodeName(c));
    }
    void OnLeftRoom() override { log.push_back("left"); }
    // Keeps the latest arrival only; tests also use entered as the sign that this client has heard
    // of the other player.
    void OnPlayerEnteredRoom(const RoomPlayer& p) override {
        log.push_back("entered " + p.nickname);
        entered = p;
    }
    void OnPlayerLeftRoom(const RoomPlayer& p) override { log.push_back("player left " + p.nickname); }
    void OnMasterClientSwitched(const RoomPlayer& p) override { log.push_back("master switched " + p.nickname); }
    void OnEvent(uint8_t code, const RoomValue& content, int32_t sender) override {
        log.push_back("event " + std::to_string(code));
        events.push_back({code, content, sender});
    }
    // Runs for the client's own objects as well as for copies of the other player's, so views
    // holds one entry per object id seen. The object gets a raw pointer and the map keeps the
    // ownership; moving the unique_ptr into the map does not move the View, so the bound pointer
    // stays good.
    void OnNetObjectCreated(NetObject& o) override {
        log.push_back(std::string("object ") + (o.IsMine() ? "mine" : "other"));
        auto v = std::make_unique<View>();
        o.Bind(v.get());
        views[o.Id()] = std::move(v);
    }
    // Leaves the View in the map, so its records can still be read after the object is gone, and
    // views.size() does not shrink.
    void OnNetObjectDestroyed(NetObject& o) override { log.push_back("object gone " + std::to_string(o.Id())); }

    bool Saw(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    // Gives 0 outside a room.
    int32_t Actor() const { return client.CurrentRoom() ? client.CurrentRoom()->selfActor : 0; }
    // Returns null for an id that was never announced to this client.
    View* ViewOf(int32_t id) { return views.count(id) ? views[id].get() : nullptr; }

    struct Ev {
        uint8_t code;
        RoomValue content;
        int32_t sender;
    };
    RoomClient client;
    std::vector<std::string> log;
    std::vector<RoomPlayer> joinedPlayers;
    std::optional<RoomPlayer> entered;
    std::vector<Ev> events;
    std::map<int32_t, std::unique_ptr<View>> views;

private:
    std::string name_;
};

class RoomConformance : public ::testing::TestWithParam<std::string> {
protected:
    // The parameter picks the bed; every value other than "enet" gets the loopback one. Ok() is
    // asked before the pointer is stored as a plain Bed. A fatal failure here makes gtest skip the
    // test body, so no test runs on a null bed.
    void SetUp() override {
        Log::SetMinLevel(LogLevel::Error);
        if (GetParam() == "enet") {
            auto b = std::make_unique<roomtest::EnetBed>();
            ASSERT_TRUE(b->Ok()) << "cannot bind a loopback port";
            bed = std::move(b);
        } else {
            bed = std::make_unique<roomtest::LoopbackBed>();
        }
    }
    // The minimum level is shared by the whole process, so it is put back for the tests that
    // follow.
    void TearDown() override { Log::SetMinLevel(LogLevel::Message); }

    // Each Peer lives on the heap, so the returned reference stays valid when later calls make the
    // vector grow.
    Peer& Add(const std::string& name, std::string version = roomtest::kVersion) {
        peers.push_back(std::make_unique<Peer>(*bed, name, std::move(version)));
        return *peers.back();
    }
    // One round: the transport first, then each client once in the order they were added. A
    // request and its answer may take several rounds, hence RunUntil.
    void Frame() {
        bed->Step();
        for (auto& p : peers) p->client.Service();
    }
    // Frames until the condition holds, for at most `ms` of the bed's time.
    bool RunUntil(const std::function<bool()>& done, int ms = 3000) {
        // The condition is tested before each frame, so one that already holds costs no time. With
        // a step of 10 and ms of 100, t runs from 0 to 100 and gives 11 frames; the last return
        // looks at the result of the final one. StepMs must be above zero for the loop to end.
        for (int t = 0; t <= ms; t += bed->StepMs()) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Frames(int ms) {
        // A condition that never holds makes RunUntil spend the whole time. Used where a test must
        // show that nothing more arrives.
        RunUntil([] { return false; }, ms);
    }

    bool Connect(Peer& p) {
        // Connect only starts the attempt, so its true is not enough; the state is awaited as
        // well. A refused start returns false without running a frame.
        return p.client.Connect() && RunUntil([&] { return p.client.State() == RoomClientState::ConnectedToMaster; });
    }
    // A creates a visible room at random, B joins it.
    void Pair(Peer& a, Peer& b) {
        // ASSERT macros need a function that returns void, which is why Pair hands nothing back. A
        // must be in its room before B searches, otherwise it would not be settled who is master.
        ASSERT_TRUE(Connect(a));
        ASSERT_TRUE(Connect(b));
        ASSERT_TRUE(a.client.FindOrCreateRandomRoom());
        ASSERT_TRUE(RunUntil([&] { return a.client.InRoom(); }));
        ASSERT_TRUE(b.client.FindOrCreateRandomRoom());
        // B being in the room does not mean A has heard of it yet, so both sides are awaited.
        ASSERT_TRUE(RunUntil([&] { return b.client.InRoom() && a.entered.has_value(); }));
    }
    // Both players own one box object and see the other's.
    std::pair<NetObject*, NetObject*> Boxes(Peer& a, Peer& b) {
        // Each pointer belongs to the client that made the object. To reach the other side's copy,
        // look it up by id with FindObject or ViewOf. The checks are EXPECT because the function
        // returns a value.
        NetObject* oa = a.client.Instantiate("ShowBoxModel");
        NetObject* ob = b.client.Instantiate("ShowBoxModel");
        EXPECT_TRUE(oa && ob);
        EXPECT_TRUE(RunUntil([&] { return a.views.size() == 2 && b.views.size() == 2; }));
        return {oa, ob};
    }

    // Declared before peers and so destroyed after them: the clients and their links go while the
    // bed still exists.
    std::unique_ptr<Bed> bed;
    std::vector<std::unique_ptr<Peer>> peers;
};

TEST_P(RoomConformance, SimultaneousSearchersShareOneRoomAndAThirdGetsANewOne) {
    Peer& a = Add("A");
    Peer& b = Add("B");
    Peer& c = Add("C");
    ASSERT_TRUE(Connect(a) && Connect(b) && Connect(c));
    // Both searches are issued before a frame runs, so neither client has had an answer when the
    // other one asks.
    ASSERT_TRUE(a.client.FindOrCreateRandomRoom());
    ASSERT_TRUE(b.client.FindOrCreateRandomRoom());
    // Waiting for a.entered as well makes "entered B" the last line of A's log, which is checked
    // below.
    ASSERT_TRUE(RunUntil([&] { return a.client.InRoom() && b.client.InRoom() && a.entered; }));
    EXPECT_EQ(a.client.CurrentRoom()->name, b.client.CurrentRoom()->name);
    EXPECT_EQ(a.client.CurrentRoom()->name.size(), 32u);
    EXPECT_TRUE(a.client.IsMasterClient());
    EXPECT_FALSE(b.client.IsMasterClient());
    // The creator is told of the creation before the join; the joiner sees both players at once.
    auto created = std::find(a.log.begin(), a.log.end(), "created");
    // Guards the next line, which reads the entry after this one. A's log here is "master",
    // "created", "joined 1 master", "entered B".
    ASSERT_NE(created, a.log.end());
    EXPECT_EQ(*(created + 1), "joined 1 master");
    EXPECT_TRUE(b.Saw("joined 2"));
    EXPECT_FALSE(b.Saw("created"));
    EXPECT_EQ(a.log.back(), "entered B");

    ASSERT_TRUE(a.client.SetRoomOpen(false));
    // The refusal is the return value itself; no frame is run for it.
    EXPECT_FALSE(b.client.SetRoomOpen(true)) << "only the master opens or closes";
    ASSERT_TRUE(c.client.FindOrCreateRandomRoom());
    ASSERT_TRUE(RunUntil([&] { return c.client.InRoom(); }));
    EXPECT_NE(c.client.CurrentRoom()->name, a.client.CurrentRoom()->name);
    EXPECT_TRUE(c.client.IsMasterClient());
    EXPECT_EQ(c.client.CurrentRoom()->PlayerCount(), 1);
}

TEST_P(RoomConformance, InvisibleRoomsAreNotMatchedAndJoinsFailWithTheirCode) {
    Peer& a = Add("A");
    Peer& b = Add("B");
    Peer& c = Add("C");
    Peer& d = Add("D");
    ASSERT_TRUE(Connect(a) && Connect(b) && Connect(c) && Connect(d));
    // Without a name the service picks one, so it is read back from CurrentRoom after the join.
    ASSERT_TRUE(a.client.CreateRoom(std::nullopt, RoomOptions{2, false, true}));
    ASSERT_TRUE(RunUntil([&] { return a.client.InRoom(); }));
    const std::string invisible = a.client.CurrentRoom()->name;

    // The hidden room still has a free place here, so B creating its own room shows that it was
    // passed over and not merely full.
    ASSERT_TRUE(b.client.FindOrCreateRandomRoom());
    ASSERT_TRUE(RunUntil([&] { return b.client.InRoom(); }));
    EXPECT_NE(b.client.CurrentRoom()->name, invisible);
    EXPECT_TRUE(b.Saw("created"));
    const std::string visible = b.client.CurrentRoom()->name;

    // A hidden room is entered by its number, never by its name.
    const std::string number = a.client.CurrentRoom()->number;
    ASSERT_EQ(number.size(), 6u);
    // C takes the second and last place, which sets up the RoomFull case below.
    ASSERT_TRUE(c.client.JoinRoomByNumber(number));
    ASSERT_TRUE(RunUntil([&] { return c.client.InRoom(); }));
    EXPECT_EQ(c.client.CurrentRoom()->name, invisible);
    EXPECT_EQ(c.client.CurrentRoom()->number, number);
    ASSERT_TRUE(b.client.SetRoomOpen(false));
    // Peer logs nothing when a room closes, so there is no line to wait for; a fixed time lets the
    // close reach the server before D tries.
    Frames(100);

    struct Case {
        std::string room;
        bool byNumber;
        std::string expected;
    };
    // The same room answers differently by key: its number gives RoomFull, its name gives
    // RoomNotFound, just like a name that does not exist. D is reused for all cases, so each
    // failure must bring it back to ConnectedToMaster before the next try.
    for (const Case& k :
         {Case{number, true, "join failed RoomFull"}, Case{invisible, false, "join failed RoomNotFound"},
          Case{visible, false, "join failed RoomClosed"}, Case{"no-such-room", false, "join failed RoomNotFound"}}) {
        // Cleared for each case so that the comparison below proves exactly one callback per
        // failed join.
        d.log.clear();
        ASSERT_TRUE(k.byNumber ? d.client.JoinRoomByNumber(k.room) : d.client.JoinRoom(k.room));
        // The state changes inside the call, before any frame has run.
        EXPECT_EQ(d.client.State(), RoomClientState::Joining);
        ASSERT_TRUE(RunUntil([&] { return !d.log.empty(); })) << k.room;
        EXPECT_EQ(d.log, std::vector<std::string>{k.expected});
        EXPECT_EQ(d.client.State(), RoomClientState::ConnectedToMaster);
    }
    // A name that cannot be joined is still taken: creating with it fails although JoinRoom has
    // just reported it as not found.
    ASSERT_TRUE(d.client.CreateRoom(invisible, RoomOptions{2, true, true}));
    ASSERT_TRUE(RunUntil([&] { return d.Saw("create failed InvalidOperation"); })) << "names are unique";
}

TEST_P(RoomConformance, PropertiesSetOfflineTravelWithTheJoin) {
    Peer& a = Add("A");
    Peer& b = Add("B");
    // Both maps are set before Pair connects the clients, so the values have to be kept locally
    // and sent along later.
    a.client.SetCustomProperties(RoomMap{{"matchCount", RoomValue(int32_t{12})}, {"country", RoomValue("fr")}});
    b.client.SetCustomProperties(RoomMap{{"matchRate", RoomValue(0.25f)},
                                         {"skinData", RoomValue(std::vector<uint8_t>{0x04, 0x00, 0x0A, 0x16, 0x04})},
                                         {"gadgetEquiped", RoomValue(std::vector<int32_t>{60001, 60003})}});
    Pair(a, b);
    // An ASSERT that fails inside Pair ends only Pair, so the optional is checked again before it
    // is dereferenced.
    ASSERT_TRUE(a.entered);
    EXPECT_EQ(a.entered->nickname, "B");
    EXPECT_FALSE(a.entered->userId.empty());
    // Get returns null for an absent key, and the next line dereferences the result.
    ASSERT_NE(a.entered->properties.Get("matchRate"), nullptr);
    // Exact comparison is fine because 0.25 has an exact binary form.
    EXPECT_EQ(*a.entered->properties.Get("matchRate")->Float(), 0.25f);
    EXPECT_EQ(*a.entered->properties.Get("gadgetEquiped")->IntArray(), (std::vector<int32_t>{60001, 60003}));
    // Searched in the copy made by OnJoinedRoom, not in the current room, since the point is what
    // B knew at that moment.
    const RoomPlayer* seenByB = nullptr;
    for (const auto& p : b.joinedPlayers)
        if (!p.isLocal) seenByB = &p;
    ASSERT_NE(seenByB, nullptr) << "the joiner knows the other player when it is told it joined";
    EXPECT_EQ(seenByB->nickname, "A");
    EXPECT_EQ(*seenByB->properties.Get("matchCount")->Int(), 12);
    // A typed reader returns null when the stored type differs; the int 12 is not converted to a
    // float.
    EXPECT_EQ(seenByB->properties.Get("matchCount")->Float(), nullptr) << "readers type-check";
    EXPECT_EQ(*seenByB->properties.Get("country")->String(), "fr");
}

TEST_P(RoomConformance, EventsReachOthersStampedWithTheSender) {
    Peer& a = Add("A");
    Peer& b = Add("B");
    Pair(a, b);
    // A null value must arrive as a null value; IsNull is checked on the other side.
    ASSERT_TRUE(b.client.RaiseEvent(1, RoomValue()));
    ASSERT_TRUE(RunUntil([&] { return !a.events.empty(); }));
    ASSERT_TRUE(a.client.RaiseEvent(2, RoomMap{{"onlineStartTime", RoomValue(a.client.ServerTimestamp() + 2000)}}));
    ASSERT_TRUE(RunUntil([&] { return !b.events.empty(); }));
    // Leaves time for an echo or a duplicate to turn up before the counts are compared with
    // exactly one.
    Frames(100);
    ASSERT_EQ(a.events.size(), 1u) << "Others: not back to the sender";
    EXPECT_EQ(a.events[0].code, 1);
    EXPECT_TRUE(a.events[0].content.IsNull());
    EXPECT_EQ(a.events[0].sender, b.Actor());
    ASSERT_EQ(b.events.size(), 1u);
    EXPECT_EQ(b.events[0].sender, a.Actor());
    ASSERT_TRUE(b.events[0].content.Map());
    EXPECT_NE(b.events[0].content.Map()->Get("onlineStartTime"), nullptr);
}

TEST_P(RoomConformance, ObjectsCallsAndUpdatesFollowTheirRules) {
    Peer& a = Add("A");
    Peer& b = Add("B");
    Pair(a, b);
    auto [oa, ob] = Boxes(a, b);
    ASSERT_TRUE(oa && ob);
    EXPECT_TRUE(oa->IsMine());
    // A's copy of B's object: same id, but a different NetObject from ob, and not A's to control.
    NetObject* copyOfB = a.client.FindObject(ob->Id());
    ASSERT_NE(copyOfB, nullptr);
    EXPECT_FALSE(copyOfB->IsMine());
    EXPECT_EQ(copyOfB->TemplateName(), "ShowBoxModel");
    // A already owns one object from Boxes, so this second one is accepted and the third, on the
    // next line, is refused with null.
    EXPECT_EQ(a.client.Instantiate("ShowBoxModel") != nullptr, true);
    EXPECT_EQ(a.client.Instantiate("ShowBoxModel"), nullptr) << "two objects per player at most";

    // 100 calls to Others arrive once and in order, stamped with the sender.
    for (int32_t i = 0; i < 100; ++i)
        ASSERT_TRUE(ob->Call("OnPlumoraMerge", CallTarget::Others, {RoomValue("2"), RoomValue("3"), RoomValue(i)}));
    View* atA = a.ViewOf(ob->Id());
    // Waits for at least 100, then runs on a little, so that a call delivered twice shows up in
    // the exact count below.
    ASSERT_TRUE(RunUntil([&] { return atA->calls.size() >= 100; }));
    Frames(50);
    ASSERT_EQ(atA->calls.size(), 100u);
    for (int32_t i = 0; i < 100; ++i) {
        // The loop index travels as the third argument, so a lost, repeated or reordered call
        // breaks the match with its position.
        EXPECT_EQ(*atA->calls[i].args[2].Int(), i);
        EXPECT_EQ(atA->calls[i].sender, b.Actor());
    }
    EXPECT_TRUE(b.ViewOf(ob->Id())->calls.empty()) << "Others never runs on the sender";

    // AllThroughServer: both clients, the senders too, see one order.
    for (int32_t i = 0; i < 20; ++i) {
        // A makes both calls, one on its own object and one on its copy of B's. Calling does not
        // require owning the object.
        oa->Call("OnGameOverJudgeResult", CallTarget::AllThroughServer, {RoomValue(true), RoomValue(i)});
        copyOfB->Call("MakeGameOverJudge", CallTarget::AllThroughServer, {RoomValue(false), RoomValue(i)});
    }
    View* aOwn = a.ViewOf(oa->Id());
    View* bCopy = b.ViewOf(oa->Id());
    View* aCopy = a.ViewOf(ob->Id());
    View* bOwn = b.ViewOf(ob->Id());
    ASSERT_TRUE(RunUntil([&] {
        // aCopy is the same View as atA above and still holds the 100 earlier calls, so 20 more
        // make 120. The other three start from zero.
        return aOwn->calls.size() == 20 && bCopy->calls.size() == 20 && aCopy->calls.size() == 120 &&
               bOwn->calls.size() == 20;
    }));
    // For aOwn and bCopy, position i must hold the call numbered i, so the sender and the other
    // client saw the same sequence.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(*aOwn->calls[i].args[1].Int(), i);
        EXPECT_EQ(*bCopy->calls[i].args[1].Int(), i);
        EXPECT_EQ(bCopy->calls[i].sender, a.Actor());
        // A call made on another player's copy is stamped with its real sender.
        EXPECT_EQ(bOwn->calls[i].sender, a.Actor());
        EXPECT_EQ(bOwn->calls[i].method, "MakeGameOverJudge");
    }

    // Updates: only what was written is sent, at most the set rate.
    a.client.SetSerializationRate(3);
    View* aWriter = a.ViewOf(oa->Id());
    View* bReader = b.ViewOf(oa->Id());
    View* aSilent = a.ViewOf(ob->Id());
    // B's own object goes silent, so A's copy of it should receive nothing from now on.
    b.ViewOf(ob->Id())->writeValue = false;
    // Updates already on their way from before the change land in this time and are then cleared,
    // so the measurement starts clean.
    Frames(200);
    bReader->updates.clear();
    aSilent->updates.clear();
    const int64_t from = bed->NowMs();
    Frames(2000);
    // A loaded machine stretches the real time of the ENet run: the bound follows the time that passed.
    const double expected = 3.0 * static_cast<double>(bed->NowMs() - from) / 1000.0;
    EXPECT_GE(bReader->updates.size(), 1u) << "updates flow";
    // The hub's manual clock makes the count exact; real time on a loaded machine only bounds it above.
    if (GetParam() == "loopback") {
        EXPECT_GE(static_cast<double>(bReader->updates.size()), expected - 1);
    }
    EXPECT_LE(static_cast<double>(bReader->updates.size()), expected + 2) << "never above the set rate";
    // Counts write requests since the object was made, not only those in the measured window.
    EXPECT_GE(aWriter->writes, 5);
    EXPECT_TRUE(aSilent->updates.empty()) << "an empty write sends nothing";
    for (int32_t s : bReader->updates) EXPECT_EQ(s, a.Actor());

    // Destroy is the owner's: the copy goes on the other side.
    EXPECT_FALSE(a.client.Destroy(*copyOfB));
    // Kept aside so that the lines after Destroy need not touch oa.
    const int32_t id = oa->Id();
    ASSERT_EQ(a.client.FindObject(id), oa);
    ASSERT_TRUE(a.client.Destroy(*oa));
    ASSERT_TRUE(RunUntil([&] { return b.client.FindObject(id) == nullptr; }));
    EXPECT_TRUE(b.Saw("object gone " + std::to_string(id)));
}

TEST_P(RoomConformance, LeavingGivesLeftThenMasterAndPromotesTheOther) {
    Peer& a = Add("A");
    Peer& b = Add("B");
    Pair(a, b);
    auto [oa, ob] = Boxes(a, b);
    // Read while the object exists; leaving destroys it on both sides.
    const int32_t aObject = oa->Id();
    // Cleared so that the positions checked below count from the moment of leaving.
    a.log.clear();
    b.log.clear();
    ASSERT_TRUE(a.client.LeaveRoom());
    EXPECT_EQ(a.client.State(), RoomClientState::Leaving);
    ASSERT_TRUE(RunUntil([&] { return a.log.size() >= 2 && b.client.IsMasterClient() && b.log.size() >= 3; }));
    EXPECT_EQ(a.log[0], "object gone " + std::to_string(aObject));
    // The last two lines are compared because the log opens with the objects being dropped,
    // starting with A's own.
    EXPECT_EQ(std::vector<std::string>(a.log.end() - 2, a.log.end()), (std::vector<std::string>{"left", "master"}));
    EXPECT_EQ(a.client.State(), RoomClientState::ConnectedToMaster);
    EXPECT_TRUE(a.client.Objects().empty()) << "leaving drops every local copy";
    // The full order on the side that stays: the player goes, the master moves, then the departed
    // player's object is destroyed. B's own object survives.
    EXPECT_EQ(b.log, (std::vector<std::string>{"player left A", "master switched B",
                                               "object gone " + std::to_string(aObject)}));
    EXPECT_NE(b.client.FindObject(ob->Id()), nullptr);
    EXPECT_EQ(b.client.CurrentRoom()->PlayerCount(), 1);
}

TEST_P(RoomConformance, OwnDisconnectIsReportedOnTheNextService) {
    Peer& a = Add("A");
    Peer& b = Add("B");
    Pair(a, b);
    a.log.clear();
    a.client.Disconnect();
    EXPECT_TRUE(a.log.empty()) << "never inside the call";
    EXPECT_EQ(a.client.State(), RoomClientState::Disconnecting);
    // A second call while the first is pending must not add a second report, which the exact log
    // below confirms.
    a.client.Disconnect();
    // Service is called directly, without stepping the bed, so the report has to come from the
    // client itself.
    a.client.Service();
    EXPECT_EQ(a.log, std::vector<std::string>{"disconnected ByClient"});
    EXPECT_EQ(a.client.State(), RoomClientState::Disconnected);
    a.client.Disconnect();
    a.client.Service();
    EXPECT_EQ(a.log.size(), 1u) << "disconnecting while disconnected does nothing";
    ASSERT_TRUE(RunUntil([&] { return b.Saw("player left A"); }));
    EXPECT_TRUE(b.client.IsMasterClient());
    // Works because the client has connected before; a client that never did gets false.
    ASSERT_TRUE(a.client.Reconnect());
    ASSERT_TRUE(RunUntil([&] { return a.client.State() == RoomClientState::ConnectedToMaster; }));
}

TEST_P(RoomConformance, AKilledClientLeavesTheRoomWithinTheTimeout) {
    Peer& a = Add("A");
    Peer& b = Add("B");
    Pair(a, b);
    // B creates the pairing's second room so that it is master of it, then A joins.
    ASSERT_TRUE(a.client.LeaveRoom());
    ASSERT_TRUE(RunUntil([&] { return a.client.State() == RoomClientState::ConnectedToMaster; }));
    // A's leaving promoted B in the room they already shared. A then returns to that room by name,
    // which its visibility allows, so the master is the one to be killed.
    ASSERT_TRUE(b.client.IsMasterClient());
    ASSERT_TRUE(a.client.JoinRoom(b.client.CurrentRoom()->name));
    ASSERT_TRUE(RunUntil([&] { return a.client.InRoom(); }));
    a.log.clear();
    bed->Kill(b.client);
    // The timeout the clients are set up with, plus 1500 ms for noticing the loss and passing on
    // the news.
    const int limit = roomtest::kTimeoutMs + 1500;
    ASSERT_TRUE(RunUntil([&] { return a.Saw("master switched A"); }, limit));
    // The departure is reported before the promotion, and nothing else is reported in between.
    EXPECT_EQ(a.log, (std::vector<std::string>{"player left B", "master switched A"}));
    EXPECT_TRUE(a.client.IsMasterClient());
}

TEST_P(RoomConformance, AKilledServerGivesServerTimeout) {
    Peer& a = Add("A");
    Peer& b = Add("B");
    Pair(a, b);
    bed->KillServer();
    ASSERT_TRUE(RunUntil([&] { return a.Saw("disconnected ServerTimeout") && b.Saw("disconnected ServerTimeout"); },
                         roomtest::kTimeoutMs + 1500));
    EXPECT_EQ(a.client.State(), RoomClientState::Disconnected);
    EXPECT_FALSE(a.client.InRoom());
}

TEST_P(RoomConformance, ClocksAgreeAndNeverGoBack) {
    Peer& a = Add("A");
    Peer& b = Add("B");
    Pair(a, b);
    // Gives both clients time to settle their estimate of the server's clock before it is judged.
    Frames(1000);
    int32_t lastA = a.client.ServerTimestamp(), lastB = b.client.ServerTimestamp();
    for (int i = 0; i < 100; ++i) {
        Frame();
        // Both clocks are read back to back after the same frame, so the difference is between the
        // clients and not between two moments.
        int32_t ta = a.client.ServerTimestamp();
        int32_t tb = b.client.ServerTimestamp();
        EXPECT_LE(std::abs(ta - tb), 50);
        // Equal readings pass; only a step backwards fails.
        EXPECT_GE(ta - lastA, 0);
        EXPECT_GE(tb - lastB, 0);
        lastA = ta;
        lastB = tb;
    }
}

TEST_P(RoomConformance, OtherAppVersionsAreRefused) {
    Peer& old = Add("old", "0.9");
    // The client's own Connect is used, not the fixture's, which would wait for a state this
    // client never reaches. The request is accepted, and the refusal comes as a callback.
    ASSERT_TRUE(old.client.Connect());
    ASSERT_TRUE(RunUntil([&] { return !old.log.empty(); }));
    // Comparing the whole log also shows that "master" was never reported first.
    EXPECT_EQ(old.log, std::vector<std::string>{"disconnected VersionMismatch"});
}

TEST_P(RoomConformance, OperationsInTheWrongStateAreRefusedAtOnce) {
    Peer& a = Add("A");
    // No frame runs in this test, so every answer has to come from the client's own state and not
    // from the server.
    EXPECT_FALSE(a.client.FindOrCreateRandomRoom());
    EXPECT_FALSE(a.client.LeaveRoom());
    EXPECT_FALSE(a.client.RaiseEvent(1, RoomValue()));
    EXPECT_EQ(a.client.Instantiate("ShowBoxModel"), nullptr);
    EXPECT_FALSE(a.client.Reconnect()) << "no last server yet";
    EXPECT_TRUE(a.client.SetCustomProperties(RoomMap{{"k", RoomValue(int32_t{1})}})) << "kept for the next join";
    ASSERT_TRUE(a.client.Connect());
    // The first attempt is still under way, so a second one is refused.
    EXPECT_FALSE(a.client.Connect());
    EXPECT_FALSE(a.client.JoinRoom("x")) << "still connecting";
}

// Raw links speak the protocol without the client's checks, as a hostile peer would.
class RawPeer {
public:
    // Links() gives a factory; the second pair of parentheses makes the link.
    explicit RawPeer(Bed& bed) : link_(bed.Links()()) { link_->Open(); }
    void Send(int channel, WireWriter& w) { link_->Send(channel, w.Data()); }
    void SendBytes(int channel, std::vector<uint8_t> b) { link_->Send(channel, b); }
    void Poll() { link_->Poll(in_); }
    // Sees only what Poll has fetched, so Poll is called first in each wait.
    bool Closed() const {
        return std::any_of(in_.begin(), in_.end(),
                           [](const RoomLink::Incoming& i) { return i.kind == RoomLink::Incoming::Kind::Closed; });
    }
    bool Connected() const {
        return std::any_of(in_.begin(), in_.end(),
                           [](const RoomLink::Incoming& i) { return i.kind == RoomLink::Incoming::Kind::Connected; });
    }
    // Has to come before any other message: the "message before hello" case expects the link to be
    // dropped for skipping it. The fields are read in the order written here.
    void Hello() {
        WireWriter w;
        w.U8(static_cast<uint8_t>(room::Msg::Hello));
        w.U16(room::kProtocolVersion);
        w.Str(roomtest::kVersion);
        w.Str("raw");
        w.Map(RoomMap{});
        Send(0, w);
    }

private:
    std::unique_ptr<RoomLink> link_;
    std::vector<RoomLink::Incoming> in_;
};

TEST_P(RoomConformance, SpoofedSendersAndBadMessagesDropTheOffenderOnly) {
    Peer& a = Add("A");
    Peer& b = Add("B");
    Pair(a, b);
    auto [oa, ob] = Boxes(a, b);
    (void)ob;
    using room::Msg;
    struct Case {
        const char* what;
        std::function<void(RawPeer&)> send;
    };
    const std::string roomName = a.client.CurrentRoom()->name;
    const std::vector<Case> cases = {
        {"garbage",
         [](RawPeer& r) {
             r.SendBytes(0, {0xFF, 0x00, 0x13});
         }},
        {"message before hello", [](RawPeer& r) { r.SendBytes(0, {static_cast<uint8_t>(Msg::LeaveRoom)}); }},
        {"event with a claimed sender appended",
         [&](RawPeer& r) {
             r.Hello();
             WireWriter w;
             w.U8(static_cast<uint8_t>(Msg::RaiseEvent));
             w.U8(1);
             w.Value(RoomValue());
             w.U8(0);
             // The event is complete after the byte before this. The extra actor number has no
             // field to go into, so the message is too long and the link must close.
             w.I32(a.Actor());
             r.Send(0, w);
         }},
        {"string over its limit",
         [](RawPeer& r) {
             r.Hello();
             WireWriter w;
             w.U8(static_cast<uint8_t>(Msg::SetNickname));
             // The length is written by hand and followed by 300 real bytes, so the message is
             // complete and only the limit on the string is crossed.
             w.U16(300);
             w.Data().resize(w.Data().size() + 300, 'x');
             r.Send(0, w);
         }},
        {"template outside the list",
         [](RawPeer& r) {
             r.Hello();
             WireWriter w;
             w.U8(static_cast<uint8_t>(Msg::Instantiate));
             w.I32(1001);
             w.Str("Anything");
             room::WritePose(w, {}, {});
             r.Send(0, w);
         }},
        {"oversize message",
         [](RawPeer& r) { r.SendBytes(0, std::vector<uint8_t>(RoomWireLimits::kMessageBytes + 1, 1)); }},
        {"over the message rate",
         [](RawPeer& r) {
             r.Hello();
             // All 300 go out without a frame in between, so the server's clock has no chance to
             // spread them over time.
             for (int i = 0; i < 300; ++i) {
                 WireWriter w;
                 w.U8(static_cast<uint8_t>(Msg::SetNickname));
                 w.Str("spam");
                 r.Send(0, w);
             }
         }},
    };
    for (const Case& k : cases) {
        // A new link for each case, because the one before it was dropped.
        RawPeer raw(*bed);
        ASSERT_TRUE(RunUntil([&] {
            // The raw link is not among the peers, so Frame does not service it and the condition
            // has to poll.
            raw.Poll();
            return raw.Connected();
        })) << k.what;
        k.send(raw);
        EXPECT_TRUE(RunUntil([&] {
            raw.Poll();
            return raw.Closed();
        })) << k.what;
    }
    // Anything wrongly passed on to the room would have time to arrive before the event lists are
    // checked.
    Frames(100);
    EXPECT_TRUE(a.events.empty() && b.events.empty());
    // The room carries on.
    ASSERT_TRUE(oa->Call("OnPlumoraDestroy", CallTarget::Others, {RoomValue("7")}));
    ASSERT_TRUE(RunUntil([&] { return b.ViewOf(oa->Id())->calls.size() == 1; }));
    EXPECT_EQ(b.ViewOf(oa->Id())->calls[0].sender, a.Actor());
}

// The values are what SetUp compares against. They also become part of the test names, so they may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Transports, RoomConformance, ::testing::Values("loopback", "enet"),
                         [](const auto& info) { return info.param; });

}  // namespace
