/*
 * Places tweens, gaps and callbacks on a sequence's timeline. Nothing changes unless the handle
 * has a core and Accepts agrees. Tweens and callbacks then become entries through AddEntry, while
 * intervals only move times, and lastAddedAt remembers where a following Join goes.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenCore.h"

namespace eng {

Sequence& Sequence::Append(const Tween& tween) {
    if (core_ && tween.Core() && core_->Accepts(tween.Core(), "Append"))
        core_->AddEntry({core_->duration, tween.Core(), nullptr});
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (core_ && tween.Core() && core_->Accepts(tween.Core(), "Join"))
        core_->AddEntry({core_->lastAddedAt, tween.Core(), nullptr});
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    // A negative or NaN time becomes 0.
    if (core_ && tween.Core() && core_->Accepts(tween.Core(), "Insert"))
        core_->AddEntry({atTime > 0 ? atTime : 0, tween.Core(), nullptr});
    return *this;
}

namespace {
// Moves the entries and the end together, so spacing is kept. Entries at 0 and 2 in a sequence of
// length 3, shifted by 1, end up at 1 and 3 in a length of 4.
void ShiftAll(detail::TweenCore& seq, double by) {
    for (auto& e : seq.entries) e.at += by;
    seq.duration += by;
}
}  // namespace

Sequence& Sequence::Prepend(const Tween& tween) {
    if (core_ && tween.Core() && core_->Accepts(tween.Core(), "Prepend")) {
        tween.Core()->parent = core_.get();  // its length as a child: forever loops count once
        // Shifting comes before AddEntry, or the new tween would be moved along with the others.
        ShiftAll(*core_, tween.Core()->FullDuration());
        core_->AddEntry({0, tween.Core(), nullptr});
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (core_ && core_->Accepts(nullptr, "AppendInterval") && seconds > 0) {
        // Taken before the duration grows, so it marks the start of the gap: after 2 seconds of
        // content, a Join that follows starts at 2, alongside the gap.
        core_->lastAddedAt = core_->duration;
        core_->duration += seconds;
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (core_ && core_->Accepts(nullptr, "PrependInterval") && seconds > 0) {
        ShiftAll(*core_, seconds);
        core_->lastAddedAt = 0;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback fn) {
    if (core_ && fn && core_->Accepts(nullptr, "AppendCallback"))
        core_->AddEntry({core_->duration, nullptr, std::move(fn)});
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, TweenCallback fn) {
    if (core_ && fn && core_->Accepts(nullptr, "InsertCallback"))
        core_->AddEntry({atTime > 0 ? atTime : 0, nullptr, std::move(fn)});
    return *this;
}

}  // namespace eng
