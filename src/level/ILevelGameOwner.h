#pragma once
#include "level/FruitEditorLevelData.h"

namespace eng {
class RectTransform;
}

// What the level pieces, props and the level dropper need of the level game that owns them (the level game
// window; a test box in tests). Main thread only.
class ILevelGameOwner {
public:
    virtual ~ILevelGameOwner() = default;
    // Changes at every start of a level game; a merge that began in an earlier game is refused.
    virtual int restartGameIndex() const = 0;
    // False once a step game has no steps left or a time game no time left.
    virtual bool GetIsCanPlayGame() const = 0;
    // One more step spent.
    virtual void AddExpendStep() = 0;
    // Steps left in a step game (0 in a time game).
    virtual int StepsLeft() const = 0;
    // The icon a collected prop of target (kind, target id, buff id or -1) flies to; null when the game shows
    // none. Only the look depends on it: the target is credited when the prop dies.
    virtual eng::RectTransform* TargetIcon(TargetTranType kind, int targetId, int buffId) = 0;
};
