#include "play/SimpleParticle.h"

#include "engine/scene/Node.h"

eng::ParticleSystem* SimpleParticle::ps() {
    if (!_ps && GetNode()) _ps = node().GetComponent<eng::ParticleSystem>();
    return _ps.Get();
}

eng::ParticleSettings* SimpleParticle::mainModule() {
    eng::ParticleSystem* system = ps();
    return system ? &system->settings : nullptr;
}

void SimpleParticle::OnEnable() { Listen(); }

void SimpleParticle::RemapReferences(const eng::CloneMap&) { Listen(); }

void SimpleParticle::Listen() {
    if (stopped_.Active()) return;
    eng::ParticleSystem* system = ps();
    if (!system) return;
    eng::Handle<SimpleParticle> self(this);
    stopped_ = system->onStopped.Subscribe([self](eng::ParticleSystem&) {
        SimpleParticle* me = self.Get();
        if (!me || !me->callBack) return;
        // Held apart while it runs, since it may replace itself; put back unless it did (a copy would
        // allocate for each effect that ends).
        eng::InlineFunction<void()> fn = std::move(me->callBack);
        me->callBack = nullptr;
        fn();
        if (SimpleParticle* still = self.Get(); still && !still->callBack) still->callBack = std::move(fn);
    });
}
