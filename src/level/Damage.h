#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"

// What a weapon hands to what it hits: the health it takes, the push a hit piece gets away from the source
// (0 = none) and where the hit comes from (null = no push). The shared instances live for the whole run;
// the scratch one is filled and used within one call on the main thread.
class Damage {
public:
    Damage() = default;
    explicit Damage(int damage) : damage(damage) {}
    Damage(int damage, eng::Node* source) : damage(damage), trans_DamageSource(source) {}
    Damage(int damage, int impactForce, eng::Node* source)
        : damage(damage), impactForce(impactForce), trans_DamageSource(source) {}

    int damage = 0;
    int impactForce = 0;
    eng::Handle<eng::Node> trans_DamageSource;

    void SetValue(int d) { SetValue(d, 0, nullptr); }
    void SetValue(int d, int force, eng::Node* source) {
        damage = d;
        impactForce = force;
        trans_DamageSource = source;
    }

    // 1 point, no push, no source.
    static const Damage& one() {
        static const Damage d(1);
        return d;
    }
    // 9999 points, no push, no source.
    static const Damage& max() {
        static const Damage d(9999);
        return d;
    }
    // The shared scratch instance; every caller fills all three fields before use.
    static Damage& GetTempDamage() {
        static Damage d(0);
        return d;
    }
};
