#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "duel/rules/DuelClock.h"

// How one duel's end is waited out on this side: the own claim waiting for its verdict, the one verdict
// applied, the result post held until the other side took the verdict, and the end without a result
// (after which no post ever runs). Stamps are the room service's ms, compared wrap-safe. A plain value the
// duel manager resets at each duel and asks each frame.
class DuelVerdictWait {
public:
    // Service-clock ms a claim waits for its verdict before the duel ends as no contest.
    static constexpr int kVerdictWaitMs = 10000;
    // Service-clock ms the master's result post waits for the other side to take the verdict.
    static constexpr int kVerdictSettleMs = 5000;

    void Reset() { *this = {}; }

    void ClaimSent(int32_t now) {
        if (!applied_) claimSentAt_ = now;
    }
    void ForgetClaim() { claimSentAt_.reset(); }
    // The verdict applied at `now`; false (and nothing changes) for a second one.
    bool Apply(int32_t now) {
        if (applied_) return false;
        applied_ = true;
        claimSentAt_.reset();
        appliedAt_ = now;
        return true;
    }
    // The duel ends without a result; false when it already had. `verdictWasApplied` tells whether a
    // verdict had counted the duel before.
    bool EndWithoutResult(bool& verdictWasApplied) {
        if (noContest_) return false;
        noContest_ = true;
        post_ = nullptr;
        claimSentAt_.reset();
        verdictWasApplied = applied_;
        applied_ = true;
        return true;
    }
    void OtherTook() { otherTook_ = true; }

    // Holds the result post; whether it is due now (a post that need not wait for the other side, or the
    // other side took the verdict already). Nothing is held after an end without a result.
    bool Hold(std::function<void()> post, bool waitsForOther) {
        if (noContest_ || !post) return false;
        post_ = std::move(post);
        return !waitsForOther || otherTook_;
    }
    // The held post, taken out (empty when none, or after an end without a result).
    std::function<void()> TakePost() {
        if (noContest_) return nullptr;
        return std::exchange(post_, nullptr);
    }

    // The own claim has waited longer than kVerdictWaitMs without a verdict.
    bool ClaimTimedOut(int32_t now) const {
        return claimSentAt_ && !applied_ && DuelClock::Diff(now, *claimSentAt_) > kVerdictWaitMs;
    }
    // The held post should go now: the other side left, or kVerdictSettleMs passed since the verdict.
    bool SettleDue(int32_t now, bool otherLeft) const {
        return post_ && (otherLeft || (appliedAt_ && DuelClock::Diff(now, *appliedAt_) > kVerdictSettleMs));
    }

    bool Applied() const { return applied_; }
    bool NoContest() const { return noContest_; }
    // A verdict (not an end without a result) was applied on this side.
    bool VerdictApplied() const { return appliedAt_.has_value(); }

private:
    bool applied_ = false;
    bool noContest_ = false;
    bool otherTook_ = false;
    std::optional<int32_t> claimSentAt_;
    std::optional<int32_t> appliedAt_;
    std::function<void()> post_;
};
