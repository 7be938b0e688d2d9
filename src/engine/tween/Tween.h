#pragma once
#include "engine/tween/TweenBase.h"

namespace eng {

class Sequence;

// Handle on a tween or sequence (a Sequence converts to a Tween). Made by the eng::tween functions.
class Tween : public TweenBase<Tween> {
public:
    Tween() = default;
    Tween(const Sequence& sequence);
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenBase(std::move(core)) {}
};

}  // namespace eng
