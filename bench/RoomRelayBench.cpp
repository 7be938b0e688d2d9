// roomd's core relaying 1,000 concurrent duels on one core: per simulated second, every player sends 3
// snapshots and 2 remote calls. Reports the server's relay time per message (p50/p99) and the message rate.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/net/RoomServerCore.h"

using namespace eng;
using room::Msg;

namespace {

// Drives the room server core in process, with no network: a sink that only adds up byte counts
// stands in for the transport, and a hand-advanced clock stands in for real time. The benchmark
// first takes each player through hello, matchmaking and the creation of one object, then feeds
// the core updates and calls as encoded bytes. Just the PeerData calls go into the latency
// samples, while the message rate comes from the benchmark's own timer over the whole loop.
class CountingSink final : public RoomServerCore::Sink {
public:
    void Send(RoomServerCore::PeerId, int, std::span<const uint8_t> bytes) override { bytes_ += bytes.size(); }
    void Close(RoomServerCore::PeerId) override {}
    uint64_t bytes_ = 0;
};

// Builds one wire message: the type byte goes first, then whatever fields the callback writes, so
// those must follow the order the core reads.
std::vector<uint8_t> Msg0(Msg m, const std::function<void(WireWriter&)>& fill) {
    WireWriter w;
    w.U8(static_cast<uint8_t>(m));
    fill(w);
    return w.Take();
}

void BM_RelayThousandDuels(benchmark::State& state) {
    Log::SetEnabled(false);
    const int duels = static_cast<int>(state.range(0));
    // The core reads this through the lambda, so simulated time stands still until the loop moves
    // it. Like the sink, it is declared before the core and so outlives it.
    int64_t now = 0;
    CountingSink sink;
    RoomServerCore::Options options;
    options.maxRooms = duels;
    options.maxPeers = duels * 2;
    RoomServerCore core(options, sink, [&] { return now; });
    const auto hello = Msg0(Msg::Hello, [](WireWriter& w) {
        w.U16(room::kProtocolVersion);
        w.Str("1.0");
        w.Str("bench");
        w.Map(RoomMap{{"matchCount", RoomValue(int32_t{3})}});
    });
    const auto find = Msg0(Msg::FindOrCreateRandom, [](WireWriter& w) {
        w.U8(2);
        w.Bool(true);
    });
    const int players = duels * 2;
    for (int p = 1; p <= players; ++p) {
        core.PeerConnected(p);
        core.PeerData(p, 0, hello);
        core.PeerData(p, 0, find);
        // The first of a pair is actor 1, the second actor 2.
        const int32_t actor = (p % 2) ? 1 : 2;
        core.PeerData(p, 0, Msg0(Msg::Instantiate, [&](WireWriter& w) {
                          w.I32(actor * room::kObjectIdsPerActor + 1);
                          w.Str("ShowBoxModel");
                          room::WritePose(w, {}, {});
                      }));
    }
    std::vector<uint8_t> snapshot(1 + 30 * 5, 0x11);
    std::vector<std::vector<uint8_t>> updates(3), calls(2);
    std::vector<double> micros;
    // Room for one iteration's samples: 2,000 players times 3 updates and 2 calls is 10,000, so
    // the vector does not grow while measuring.
    micros.reserve(static_cast<std::size_t>(players) * 5);
    uint64_t messages = 0;
    uint32_t seq = 0;
    for (auto _ : state) {
        // The percentiles therefore describe the last iteration, while the message count runs over
        // all of them.
        micros.clear();
        for (int round = 0; round < 3; ++round) {
            ++seq;
            for (int p = 1; p <= players; ++p) {
                // Must match the id sent with Instantiate: player 3 is odd, so actor 1, and
                // addresses kObjectIdsPerActor + 1.
                const int32_t id = ((p % 2) ? 1 : 2) * room::kObjectIdsPerActor + 1;
                auto update = Msg0(Msg::Update, [&](WireWriter& w) {
                    w.I32(id);
                    w.U32(seq);
                    w.U8(1);
                    w.Value(RoomValue(snapshot));
                });
                // The clock starts after the message is encoded, so the sample holds the core's
                // work alone.
                auto t0 = std::chrono::steady_clock::now();
                core.PeerData(p, 1, update);
                micros.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
                // Rounds 0 and 1 of the three carry a call, which makes two per player.
                if (round < 2) {
                    auto call = Msg0(Msg::Call, [&](WireWriter& w) {
                        w.I32(id);
                        w.Str("OnPlumoraMerge");
                        w.U8(0);
                        w.U8(3);
                        w.Value(RoomValue("12"));
                        w.Value(RoomValue("13"));
                        w.Value(RoomValue(int32_t{4}));
                    });
                    t0 = std::chrono::steady_clock::now();
                    core.PeerData(p, 0, call);
                    micros.push_back(
                        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
                }
            }
            // Three steps of 333 make 999, about one second in milliseconds.
            now += 333;  // the simulated second passes: rate limits refill, nobody times out
        }
        core.Tick();
        messages += micros.size();
    }
    std::sort(micros.begin(), micros.end());
    state.counters["rooms"] = static_cast<double>(core.RoomCount());
    state.counters["relay_p50_us"] = micros[micros.size() / 2];
    // With 10,000 sorted samples this is index 9,900.
    state.counters["relay_p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["msgs_per_s"] = benchmark::Counter(static_cast<double>(messages), benchmark::Counter::kIsRate);
    Log::SetEnabled(true);
}
BENCHMARK(BM_RelayThousandDuels)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
