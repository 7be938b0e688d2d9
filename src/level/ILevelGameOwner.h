#pragma once

// What the level pieces and the level dropper need of the level game that owns them (the level game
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
};
