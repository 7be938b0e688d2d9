// roomd and two probe clients as processes of their own on 127.0.0.1, replaying a duel's use of the service.
#if defined(ROOMD_EXECUTABLE) && defined(ROOMD_PROBE_EXECUTABLE)
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/TempDir.h"

namespace {

// A child process whose stdout goes to a file; killed when the test ends.
class Process {
public:
    Process(std::vector<std::string> args, std::string out) : out_(std::move(out)) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Process() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // The exit code, waiting at most `ms`; -1 when still running.
    int Wait(int ms) {
        for (int t = 0; t < ms && pid_ > 0; t += 10) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }
    std::string Output() const {
        std::ifstream f(out_);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    bool WaitFor(const std::string& text, int ms) const {
        for (int t = 0; t < ms; t += 20) {
            if (Output().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    bool Running() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
    std::string out_;
};

class RoomdProcess : public ::testing::Test {
protected:
    void SetUp() override {
        roomd_ = std::make_unique<Process>(std::vector<std::string>{ROOMD_EXECUTABLE, "--port", "0", "--timeout-ms", "2000",
                                                                     "--idle-exit", "60"},
                                           dir_.Path() / "roomd.txt");
        ASSERT_TRUE(roomd_->WaitFor("listening on", 10000)) << roomd_->Output();
        std::string out = roomd_->Output();
        port_ = out.substr(out.rfind(':') + 1);
        port_ = port_.substr(0, port_.find('\n'));
    }
    std::unique_ptr<Process> Probe(const std::string& name, const std::string& then) {
        return std::make_unique<Process>(std::vector<std::string>{ROOMD_PROBE_EXECUTABLE, "--port", port_, "--name", name,
                                                                  "--then", then, "--timeout-ms", "2000", "--max-seconds", "40"},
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
    ASSERT_TRUE(a->WaitFor("JOINED", 10000)) << a->Output();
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
    ASSERT_TRUE(a->WaitFor("JOINED", 10000)) << a->Output();
    auto b = Probe("B", "stay");
    ASSERT_TRUE(a->WaitFor("VERDICT", 20000)) << a->Output();
    ASSERT_TRUE(b->WaitFor("VERDICT", 20000)) << b->Output();
    b->Kill();
    EXPECT_TRUE(a->WaitFor("PLAYER_LEFT B", 2000 + 3000)) << a->Output();
    roomd_->Kill();
    EXPECT_TRUE(a->WaitFor("DISCONNECTED ServerTimeout", 2000 + 3000)) << a->Output();
    EXPECT_EQ(a->Wait(5000), 0);
}

}  // namespace
#endif
