#pragma once

class Damage;

// What a blast, a bullet or a bomb prop can hurt or kill: map props and level pieces.
class IBomb {
public:
    virtual ~IBomb() = default;
    // Removed at once with its own effect.
    virtual void Kill() = 0;
    // Takes the hit now; `damage` may be the shared scratch instance, so it is not kept past the call.
    virtual void Hurt(const Damage& damage) = 0;
};
