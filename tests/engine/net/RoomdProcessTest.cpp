// roomd and two probe clients as processes of their own on 127.0.0.1, replaying a duel's use of the service.
#include "TestPaths.h"
#if defined(ROOMD_EXECUTABLE) && defined(ROOMD_PROBE_EXECUTABLE)
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

using Process = testsupport::ChildProcess;

// The last STATS line's value of `key`, -1 without one.
long Stat(const std::string& out, const std::string& key) {
    auto line = out.rfind("STATS ");
    if (line == std::string::npos) return -1;
    auto at = out.find(" " + key + "=", line);
    return at == std::string::npos ? -1 : std::stol(out.substr(at + key.size() + 2));
}

class RoomdProcess : public ::testing::Test {
protected:
    void SetUp() override {
        roomd_ = std::make_unique<Process>(
            std::vector<std::string>{ROOMD_EXECUTABLE, "--port", "0", "--timeout-ms", "2000", "--idle-exit", "60"},
            dir_.Path() / "roomd.txt");
        ASSERT_TRUE(roomd_->WaitFor("listening on", 10000)) << roomd_->Output();
        std::string out = roomd_->Output();
        port_ = out.substr(out.rfind(':') + 1);
        port_ = port_.substr(0, port_.find('\n'));
    }
    std::unique_ptr<Process> Probe(const std::string& name, const std::string& then) {
        return std::make_unique<Process>(
            std::vector<std::string>{ROOMD_PROBE_EXECUTABLE, "--port", port_, "--name", name, "--then", then,
                                     "--timeout-ms", "2000", "--max-seconds", "40"},
            dir_.Path() / (name + ".txt"));
    }

    static long Offset(const std::string& out) {
        auto at = out.find("GAMING offset=");
        return at == std::string::npos ? 0 : std::stol(out.substr(at + 14));
    }

    testsupport::TempDir dir_;
    std::unique_ptr<Process> roomd_;
    std::string port_;
};

TEST_F(RoomdProcess, TwoClientProcessesPlayADuelsTrafficThroughRoomd) {
    auto a = Probe("A", "leave");
    ASSERT_TRUE(a->WaitFor("JOINED", 30000)) << a->Output();
    auto b = Probe("B", "leave");
    EXPECT_EQ(a->Wait(30000), 0) << a->Output();
    EXPECT_EQ(b->Wait(30000), 0) << b->Output();
    const std::string oa = a->Output(), ob = b->Output();
    EXPECT_NE(oa.find("JOINED players=1 master=yes"), std::string::npos) << oa;
    EXPECT_NE(oa.find("ENTERED B matchCount=7"), std::string::npos) << oa;
    EXPECT_NE(ob.find("JOINED players=2 master=no"), std::string::npos) << ob;
    EXPECT_NE(oa.find("OTHER_OBJECT ShowBoxModel"), std::string::npos);
    // Both accepted the master's verdict after the other side's 100 calls, in order, and some snapshots.
    EXPECT_NE(oa.find("VERDICT merges=100"), std::string::npos) << oa;
    EXPECT_NE(ob.find("VERDICT merges=100"), std::string::npos) << ob;
    EXPECT_EQ(oa.find("OUT_OF_ORDER"), std::string::npos);
    EXPECT_EQ(ob.find("snapshots=0"), std::string::npos) << ob;
    EXPECT_NE(ob.find("DISCONNECTED ByClient"), std::string::npos);
    EXPECT_LE(std::abs(Offset(oa) - Offset(ob)), 50) << "server clocks agree";
    EXPECT_NE(roomd_->Output().find("joined room"), std::string::npos) << "roomd logs joins";
}

TEST_F(RoomdProcess, KillingAClientThenRoomdIsNoticedWithinTheTimeouts) {
    auto a = Probe("A", "stay");
    ASSERT_TRUE(a->WaitFor("JOINED", 30000)) << a->Output();
    auto b = Probe("B", "stay");
    ASSERT_TRUE(a->WaitFor("VERDICT", 40000)) << a->Output();
    ASSERT_TRUE(b->WaitFor("VERDICT", 40000)) << b->Output();
    b->Kill();
    // The time-outs are 2 s of silence; the bounds only turn a time-out that never comes into a failure.
    EXPECT_TRUE(a->WaitFor("PLAYER_LEFT B", 30000)) << a->Output();
    roomd_->Kill();
    EXPECT_TRUE(a->WaitFor("DISCONNECTED ServerTimeout", 30000)) << a->Output();
    EXPECT_EQ(a->Wait(30000), 0);
}

// Forged connect datagrams from one loopback address take a few handshake slots for a few seconds: two
// clients from other loopback addresses connect, match and end their duel meanwhile, and roomd's memory
// stays where it was.
TEST(RoomdFlood, AConnectFloodFromOneAddressLeavesTheOthersAlone) {
    testsupport::TempDir dir;
    Process roomd({ROOMD_EXECUTABLE, "--port", "0", "--timeout-ms", "2000", "--idle-exit", "60", "--report-ms", "200"},
                  dir.Path() / "roomd.txt");
    ASSERT_TRUE(roomd.WaitFor("listening on", 10000)) << roomd.Output();
    std::string out = roomd.Output();
    std::string port = out.substr(out.rfind(':') + 1);
    port = port.substr(0, port.find('\n'));
    ASSERT_TRUE(roomd.WaitFor("STATS ", 30000));
    const long before = Stat(roomd.Output(), "rss_kb");
    Process flood({ROOMD_PROBE_EXECUTABLE, "--port", port, "--bind", "127.0.0.1", "--flood-connects", "50000",
                   "--flood-ms", "6000"},
                  dir.Path() / "flood.txt");
    ASSERT_TRUE(flood.WaitFor("FLOODING", 30000)) << flood.Output();
    auto client = [&](const char* name, const char* bind) {
        return std::make_unique<Process>(
            std::vector<std::string>{ROOMD_PROBE_EXECUTABLE, "--port", port, "--name", name, "--then", "leave",
                                     "--timeout-ms", "2000", "--max-seconds", "40", "--bind", bind},
            dir.Path() / (std::string(name) + ".txt"));
    };
    auto a = client("A", "127.0.0.2");
    ASSERT_TRUE(a->WaitFor("JOINED", 15000)) << a->Output();
    auto b = client("B", "127.0.0.3");
    EXPECT_EQ(a->Wait(30000), 0) << a->Output();
    EXPECT_EQ(b->Wait(30000), 0) << b->Output();
    EXPECT_NE(a->Output().find("VERDICT"), std::string::npos) << a->Output();
    EXPECT_NE(b->Output().find("VERDICT"), std::string::npos) << b->Output();
    EXPECT_EQ(flood.Wait(30000), 0) << flood.Output();
    EXPECT_NE(flood.Output().find("FLOODED sent=50000"), std::string::npos) << flood.Output();
    // Wait for a report after the flood, then compare.
    const std::size_t seen = roomd.Output().size();
    for (int i = 0; i < 300 && roomd.Output().find("STATS ", seen) == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string stats = roomd.Output();
    // The flood reached roomd (the system may drop some of it on a busy machine) and nearly every handshake
    // it saw was turned away: a few per expiry reach the handshake slots.
    const long handshakes = Stat(stats, "handshakes"), refused = Stat(stats, "refused_handshakes");
    EXPECT_GT(handshakes, 1000) << stats.substr(stats.rfind("STATS "));
    EXPECT_GE(refused, handshakes - 200) << stats.substr(stats.rfind("STATS "));
    // Well under what keeping anything per forged datagram would take (50,000 of them).
    EXPECT_LT(Stat(stats, "rss_kb") - before, 8192) << "kB grown during the flood";
    EXPECT_EQ(roomd.Wait(0), -1) << "roomd still serving";
}

}  // namespace
#endif
