/*
 * Stretches a rectangle from its own position to a target over a set time and reports back through
 * two callbacks. SetData supplies the target, time and callbacks, and Play then starts the Grow
 * routine that uses them. Direction and length are worked out once at the start, so the line does
 * not follow a target that moves later.
 */
#include "play/GadgetSR_LIne.h"

#include <cmath>
#include <numbers>

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

void GadgetSR_LIne::Awake() {
    _rectTransform = eng::Handle<eng::RectTransform>(GetNode()->GetComponent<eng::RectTransform>());
}

void GadgetSR_LIne::SetData(eng::Node* aimNode, float growTime, std::function<void()> trigger,
                            std::function<void(GadgetSR_LIne*)> done) {
    aim = eng::Handle<eng::Node>(aimNode);
    time = growTime;
    onTrigger = std::move(trigger);
    completed = std::move(done);
}

void GadgetSR_LIne::Play() {
    timer = 0;
    hit_ = false;
    StartRoutine(Grow(eng::Handle<GadgetSR_LIne>(this)));
}

eng::Routine GadgetSR_LIne::Grow(eng::Handle<GadgetSR_LIne> self) {
    if (!self) co_return;
    eng::Node* n = self->GetNode();
    // If the target is already gone, the length stays 0 but the timing and the callbacks still
    // run.
    float length = 0;
    if (eng::Node* target = self->aim.Get()) {
        eng::Vec3 to = target->GetPosition() - n->GetPosition();
        to.z = 0;
        const float d = std::sqrt(to.x * to.x + to.y * to.y);
        // For a target straight to the right, dir is (1, 0) and the angle is atan2(-1, 0), or -90
        // degrees. A target at nearly the same point would mean dividing by about zero, so the
        // rotation is left alone.
        const eng::Vec2 dir = d > kZeroLength ? eng::Vec2{to.x / d, to.y / d} : eng::Vec2{0, 0};
        // The up axis along dir: (0, 1) turned by a is (-sin a, cos a).
        if (d > kZeroLength) n->SetRotationZ(std::atan2(-dir.x, dir.y) * 180 / std::numbers::pi_v<float>);
        eng::Vec3 aimWorld = target->GetPosition();
        aimWorld.z = 0;
        eng::Node* parent = n->GetParent();
        // The rectangle's size is in local units, so the length is measured in the parent's space.
        // A local offset of (3, 4) gives a length of 5.
        self->tempPos = parent ? parent->InverseTransformPoint(aimWorld) : aimWorld;
        const eng::Vec3 local = n->GetLocalPosition();
        const float dx = self->tempPos.x - local.x, dy = self->tempPos.y - local.y;
        length = std::sqrt(dx * dx + dy * dy);
    }
    while (self && self->timer < self->time) {
        const float share = self->timer / self->time;
        // With a time of 0.5 s and triggerTime 0.8, this fires on the first frame with the timer
        // above 0.4 s. The flag keeps it to one call per play.
        if (!self->hit_ && share > self->triggerTime) {
            self->hit_ = true;
            if (self->onTrigger) self->onTrigger();
        }
        if (eng::RectTransform* rect = self->_rectTransform.Get())
            rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical,
                                            (self->curve ? self->curve->Evaluate(share) : share) * length);
        self->timer += static_cast<float>(eng::Time::deltaTime());
        co_yield nullptr;
    }
    // The loop also ends when the line is destroyed, so the handle is tested again before the
    // callback.
    if (self && self->completed) self->completed(self.Get());
}
