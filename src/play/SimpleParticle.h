#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/InlineFunction.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Component.h"

// On every effect template and instance: runs `callBack` when the effect's particle system (on the same
// node) reports that it stopped. The containers set the callback so that the effect returns itself to
// its pool; nothing polls.
class SimpleParticle : public eng::Component {
    ENG_COMPONENT(SimpleParticle)
public:
    SimpleParticle() = default;
    // A clone listens to its own system; key and callback stay with the source.
    SimpleParticle(const SimpleParticle& other) : Component(other) {}

    std::string key;                       // the pool name of an effect from the shared warehouse
    eng::InlineFunction<void()> callBack;  // a pool's return closure fits in place

    eng::ParticleSystem* ps();
    // The system's settings (null without a system).
    eng::ParticleSettings* mainModule();

    void OnEnable() override;
    // A clone listens to its system from the moment it is built, so that its first activation subscribes nothing.
    void RemapReferences(const eng::CloneMap& map) override;

private:
    void Listen();

    eng::Handle<eng::ParticleSystem> _ps;
    eng::Subscription stopped_;
};
