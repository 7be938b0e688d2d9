// roomd and two probe clients as processes of their own on 127.0.0.1, replaying a duel's use of the service.
#if defined(ROOMD_EXECUTABLE) && defined(ROOMD_PROBE_EXECUTABLE)
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

using Process = testsupport::ChildProcess;

// Real milliseconds. What a probe says comes as soon as it happens; the waits only end early on a hang.
constexpr int kReplyMs = 60000;
// Below the 10 s a room link times out by default.
constexpr int kBeforeDefaultTimeoutMs = 9000;

class RoomdProcess : public ::testing::Test {
protected:
    void SetUp() override {
        roomd_ = std::make_unique<Process>(
            std::vector<std::string>{ROOMD_EXECUTABLE, "--port", "0", "--timeout-ms", "2000", "--idle-exit", "60"},
            dir_.Path() / "roomd.txt");
        ASSERT_TRUE(roomd_->WaitFor("listening on", kReplyMs)) << roomd_->Output();
        std::string out = roomd_->Output();
        port_ = out.substr(out.rfind(':') + 1);
        port_ = port_.substr(0, port_.find('\n'));
    }
    std::unique_ptr<Process> Probe(const std::string& name, const std::string& then) {
        return std::make_unique<Process>(
            std::vector<std::string>{ROOMD_PROBE_EXECUTABLE, "--port", port_, "--name", name, "--then", then,
                                     "--timeout-ms", "2000", "--max-seconds", "120"},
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
    ASSERT_TRUE(a->WaitFor("JOINED", kReplyMs)) << a->Output();
    auto b = Probe("B", "leave");
    EXPECT_EQ(a->Wait(kReplyMs), 0) << a->Output();
    EXPECT_EQ(b->Wait(kReplyMs), 0) << b->Output();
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
    ASSERT_TRUE(a->WaitFor("JOINED", kReplyMs)) << a->Output();
    auto b = Probe("B", "stay");
    ASSERT_TRUE(a->WaitFor("VERDICT", kReplyMs)) << a->Output();
    ASSERT_TRUE(b->WaitFor("VERDICT", kReplyMs)) << b->Output();
    // Both notices come once the 2 s set above has passed; the wait stays short of the 10 s a default timeout
    // would take, so an ignored setting fails, while a busy machine gets the seconds in between.
    b->Kill();
    EXPECT_TRUE(a->WaitFor("PLAYER_LEFT B", kBeforeDefaultTimeoutMs)) << a->Output();
    roomd_->Kill();
    EXPECT_TRUE(a->WaitFor("DISCONNECTED ServerTimeout", kBeforeDefaultTimeoutMs)) << a->Output();
    EXPECT_EQ(a->Wait(kReplyMs), 0);
}

}  // namespace
#endif
