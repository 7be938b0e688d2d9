/*
 * Tests hooks, which are named slots for callables that may be left unset, and the registry that
 * lists them. An unset optional hook answers with an empty value, while an unset required one logs
 * or stops the program, depending on a global switch. The hooks, the switch and the log sink are
 * all shared by the process, so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Hook.h"
#include "engine/core/Log.h"

namespace {

struct Seams {
    // Static members are constructed once for the program, so both hooks are in the registry
    // before any test body runs.
    static inline eng::Hook<int(int)> required{"Seams::required", eng::HookNeed::Required};
    static inline eng::Hook<std::string()> optional{"Seams::optional", eng::HookNeed::Optional};
};

// The result points into the given vector and is valid only as long as that lives; a temporary
// list lasts to the end of the full expression.
const eng::HookInfo* Find(const std::vector<eng::HookInfo>& all, std::string_view name) {
    for (const eng::HookInfo& h : all)
        if (h.name == name) return &h;
    return nullptr;
}

class HookTest : public ::testing::Test {
protected:
    ~HookTest() override {
        Seams::required = nullptr;
        Seams::optional = nullptr;
        eng::Hooks::SetStopOnUnsetRequired(stopBefore_);
        eng::Log::SetSink(std::move(sinkBefore_));
    }
    // Call this at most once per test: a second call would save the recorder itself as the sink to
    // restore.
    void RecordLog() {
        sinkBefore_ = eng::Log::SetSink([this](eng::LogLevel level, std::string_view m) {
            if (level >= eng::LogLevel::Error) errors.emplace_back(m);
        });
    }

    std::vector<std::string> errors;

private:
    // Read while the fixture is constructed, before the test body can change the switch.
    bool stopBefore_ = eng::Hooks::StopOnUnsetRequired();
    eng::Log::Sink sinkBefore_;
};

TEST_F(HookTest, EveryHookIsRegisteredWithItsNeedAndWhetherItIsInstalled) {
    auto before = eng::Hooks::All();
    ASSERT_NE(Find(before, "Seams::required"), nullptr);
    EXPECT_TRUE(Find(before, "Seams::required")->required);
    EXPECT_FALSE(Find(before, "Seams::required")->installed);
    EXPECT_FALSE(Find(before, "Seams::optional")->required);

    Seams::required = [](int x) { return x * 2; };
    EXPECT_TRUE(Find(eng::Hooks::All(), "Seams::required")->installed);
    EXPECT_EQ(Seams::required(21), 42);
    Seams::required = nullptr;
    EXPECT_FALSE(Find(eng::Hooks::All(), "Seams::required")->installed);
}

TEST_F(HookTest, AnUnsetOptionalHookAnswersNothingQuietly) {
    RecordLog();
    EXPECT_FALSE(Seams::optional);
    EXPECT_EQ(Seams::optional(), "");
    EXPECT_TRUE(errors.empty());
}

TEST_F(HookTest, AnUnsetRequiredHookIsLoggedOnceByNameWhenItDoesNotStopTheProgram) {
    RecordLog();
    eng::Hooks::SetStopOnUnsetRequired(false);
    EXPECT_EQ(Seams::required(5), 0);
    EXPECT_EQ(Seams::required(6), 0);
    EXPECT_EQ(errors, std::vector<std::string>{"required hook not installed: Seams::required"});
}

TEST_F(HookTest, AnUnsetRequiredHookStopsTheProgramWithItsName) {
    eng::Hooks::SetStopOnUnsetRequired(true);
    // The call runs in a child process, so the stop does not end the test run, and the text is
    // matched against the child's error output.
    EXPECT_DEATH(Seams::required(1), "required hook not installed: Seams::required");
}

#ifdef NDEBUG
TEST(HookBuildTest, ReleaseBuildsLogInsteadOfStopping) { EXPECT_FALSE(eng::Hooks::StopOnUnsetRequired()); }
#else
TEST(HookBuildTest, DebugBuildsStop) { EXPECT_TRUE(eng::Hooks::StopOnUnsetRequired()); }
#endif

}  // namespace
