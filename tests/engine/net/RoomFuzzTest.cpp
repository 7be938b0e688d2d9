// Random and mutated datagrams thrown at the server core. The count is short here; set
// PLUMORA_ROOM_FUZZ_COUNT=1000000 to run the long version by hand (under the sanitizers).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "engine/core/Log.h"
#include "engine/net/LoopbackRoomHub.h"
#include "engine/net/RoomClient.h"
#include "engine/net/RoomProtocol.h"

using namespace eng;

namespace {

// Sends a long run of damaged messages into the in-process hub, then checks that the server has
// let go of every peer and room and can still pair two real clients. Seeds builds valid messages,
// and the test mixes random bytes, seeds with flipped bits, and seeds cut or lengthened. Raw peers
// are replaced as the run goes on, each opening with a valid hello. A count that is unset, not a
// number, zero or negative falls back to 20000.
long FuzzCount() {
    const char* env = std::getenv("PLUMORA_ROOM_FUZZ_COUNT");
    long n = env ? std::strtol(env, nullptr, 10) : 0;
    return n > 0 ? n : 20000;
}

// Well-formed messages to mutate, so that most inputs get past the first byte.
std::vector<std::vector<uint8_t>> Seeds() {
    using room::Msg;
    std::vector<std::vector<uint8_t>> seeds;
    // Writes the type byte, then the body. Every seed therefore has at least one byte, which the
    // test needs when it takes a remainder by the size.
    auto add = [&](Msg m, auto fill) {
        WireWriter w;
        w.U8(static_cast<uint8_t>(m));
        fill(w);
        seeds.push_back(w.Take());
    };
    // Must stay first: the test sends seeds[0] to put a peer in a room.
    add(Msg::FindOrCreateRandom, [](WireWriter& w) {
        w.U8(2);
        w.Bool(true);
    });
    add(Msg::CreateRoom, [](WireWriter& w) {
        w.Str("room");
        w.U8(2);
        w.Bool(false);
        w.Bool(true);
    });
    add(Msg::JoinRoom, [](WireWriter& w) { w.Str("room"); });
    add(Msg::SetProps, [](WireWriter& w) {
        w.Map(RoomMap{{"a", RoomValue(std::vector<int32_t>{1, 2})}, {"b", RoomValue(RoomMap{{"c", RoomValue(1.5f)}})}});
    });
    add(Msg::RaiseEvent, [](WireWriter& w) {
        w.U8(2);
        w.Value(RoomMap{{"onlineStartTime", RoomValue(int32_t{9})}});
        w.U8(0);
    });
    add(Msg::Instantiate, [](WireWriter& w) {
        w.I32(1001);
        w.Str("ShowBoxModel");
        room::WritePose(w, {}, {});
    });
    add(Msg::Call, [](WireWriter& w) {
        w.I32(1001);
        w.Str("OnPlumoraMerge");
        w.U8(3);
        w.U8(2);
        w.Value(RoomValue("1"));
        w.Value(RoomValue(std::vector<uint8_t>{1, 2}));
    });
    add(Msg::Update, [](WireWriter& w) {
        w.I32(1001);
        w.U32(7);
        w.U8(1);
        w.Value(RoomValue(std::vector<uint8_t>{0}));
    });
    add(Msg::Destroy, [](WireWriter& w) { w.I32(1001); });
    add(Msg::LeaveRoom, [](WireWriter&) {});
    add(Msg::SetRoomOpen, [](WireWriter& w) { w.Bool(false); });
    return seeds;
}

TEST(RoomFuzz, MalformedDatagramsNeverCrashOrWedgeTheServer) {
    Log::Sink previous = Log::SetSink([](LogLevel, std::string_view) {});
    RoomServerCore::Options options;
    // The normal limits would drop a peer for its rate before its messages were parsed.
    options.reliablePerSecond = 1000000;  // let every datagram reach the readers
    options.unreliablePerSecond = 1000000;
    LoopbackRoomHub hub(options, true, 7);
    // A fixed seed gives the same sequence each run, so a failure can be repeated.
    std::mt19937_64 rng(12345);
    const auto seeds = Seeds();
    std::vector<uint8_t> hello;
    {
        WireWriter w;
        w.U8(static_cast<uint8_t>(room::Msg::Hello));
        w.U16(room::kProtocolVersion);
        w.Str("1.0");
        w.Str("fuzz");
        w.Map(RoomMap{});
        hello = w.Take();
    }
    const long count = FuzzCount();
    RoomServerCore::PeerId peer = 0;
    for (long i = 0; i < count; ++i) {
        // A fresh peer every 64 datagrams, because the server may have dropped the current one.
        // The default 20000 gives 313 peers.
        if (i % 64 == 0) {
            if (peer) hub.CloseRawPeer(peer);
            peer = hub.OpenRawPeer();
            hub.SendRaw(peer, 0, hello);
            // A room to act in, for half of the peers.
            if (rng() & 1) hub.SendRaw(peer, 0, seeds[0]);
        }
        std::vector<uint8_t> d;
        switch (rng() % 3) {
            case 0: {  // random bytes
                d.resize(rng() % 64);
                for (auto& b : d) b = static_cast<uint8_t>(rng());
                break;
            }
            case 1: {  // a seed with bytes flipped
                d = seeds[rng() % seeds.size()];
                // One to three single-bit flips, which may hit the same bit twice.
                for (int k = 0, n = 1 + static_cast<int>(rng() % 3); k < n; ++k)
                    d[rng() % d.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
                break;
            }
            default: {  // a seed cut short or with junk appended
                d = seeds[rng() % seeds.size()];
                if (rng() & 1)
                    d.resize(rng() % d.size());
                else
                    d.push_back(static_cast<uint8_t>(rng()));
            }
        }
        // Random data and cut seeds can both end up empty; this way at least one byte is sent.
        if (d.empty()) d.push_back(static_cast<uint8_t>(rng()));
        hub.SendRaw(peer, static_cast<int>(rng() % 3), d);
        // Time moves rarely and by little: 20 times in the default run.
        if (i % 1024 == 0) {
            hub.AdvanceTime(1);
            hub.Pump();
        }
    }
    // The last peer is still open after the loop and would keep the count below from being zero.
    if (peer) hub.CloseRawPeer(peer);
    Log::SetSink(previous);

    // Nothing is left behind, and the server still serves a real pair.
    EXPECT_EQ(hub.Core().PeerCount(), 0u);
    EXPECT_EQ(hub.Core().RoomCount(), 0u);
    RoomServiceSettings settings;
    settings.appVersion = "1.0";
    RoomClient a(settings, hub.LinkFactory()), b(settings, hub.LinkFactory());
    ASSERT_TRUE(a.Connect() && b.Connect());
    for (int i = 0; i < 10; ++i) {
        a.Service();
        b.Service();
    }
    ASSERT_TRUE(a.FindOrCreateRandomRoom());
    // Only A is serviced, so its room exists before B searches.
    for (int i = 0; i < 5; ++i) a.Service();
    ASSERT_TRUE(b.FindOrCreateRandomRoom());
    for (int i = 0; i < 10; ++i) {
        a.Service();
        b.Service();
    }
    ASSERT_TRUE(b.InRoom());
    EXPECT_EQ(b.CurrentRoom()->PlayerCount(), 2);
}

}  // namespace
