#pragma once
#include <functional>

// What the duel manager asks of the duel window once it is shown: the end-of-duel explosion of the own
// box (explode, then run the completion) and the step before the outcome is shown.
class IOnlineGameWindow {
public:
    virtual ~IOnlineGameWindow() = default;
    virtual void BoomAction(bool explodeOwn, std::function<void()> onDone) = 0;
    virtual void BeforeLose() = 0;
};
