#pragma once
#include "engine/tween/Tween.h"
#include "engine/tween/TweenBase.h"

namespace eng {

// A timeline of tweens, intervals and callbacks that plays as one tween (tween::NewSequence()).
// Added tweens become owned by the sequence: they leave the manager and play on its timeline, which
// captures each one's start values when the timeline reaches it. The sequence lasts until its last
// end; its OnComplete runs after the last child's. Tweens, intervals and callbacks can only be
// added before the sequence starts, and a tween only before it has started or been added elsewhere.
// Callbacks run when the timeline passes them, in either direction (yoyo loops pass them going back).
// A child's delay counts as part of its length; a forever-looping child plays one loop.
class Sequence : public TweenBase<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : TweenBase(std::move(core)) {}

    // At the current end.
    Sequence& Append(const Tween& tween);
    // At the start time of the previously added tween, interval or callback.
    Sequence& Join(const Tween& tween);
    // At a time; the sequence grows if the tween ends later than it.
    Sequence& Insert(float atTime, const Tween& tween);
    // At time 0, shifting everything already added by the tween's length.
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback fn);
    Sequence& InsertCallback(float atTime, TweenCallback fn);
};

}  // namespace eng
