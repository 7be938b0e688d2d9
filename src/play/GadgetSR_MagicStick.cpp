/*
 * Swings a child node by a curve for a fixed time, as a task the caller can await. The stick shows
 * itself at the start and hides itself at the end.
 */
#include "play/GadgetSR_MagicStick.h"

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

void GadgetSR_MagicStick::Awake() {
    if (eng::Node* n = GetNode()->FindChild("trans_Rotate")) trans_Rotate = eng::Handle<eng::Node>(n);
}

void GadgetSR_MagicStick::Show() { GetNode()->SetActive(true); }
void GadgetSR_MagicStick::Hide() { GetNode()->SetActive(false); }

eng::Task<bool> GadgetSR_MagicStick::Play(eng::Vec3 worldPos) {
    eng::Handle<GadgetSR_MagicStick> self(this);
    GetNode()->SetPosition(worldPos);
    Show();
    scale_Timer = 0;
    while (self && self->scale_Timer < self->time_Scale) {
        // The curve's value is multiplied by scale: 0.5 with a scale of 30 gives 15 degrees.
        // Without a curve the child stays at 0 while the time still runs.
        const float k = self->curve ? self->curve->Evaluate(self->scale_Timer / self->time_Scale) : 0;
        if (eng::Node* r = self->trans_Rotate.Get()) r->SetLocalRotationZ(k * self->scale);
        self->scale_Timer += static_cast<float>(eng::Time::deltaTime());
        co_await eng::NextFrame();
    }
    if (self) self->Hide();
    // The result is also true when the stick was destroyed during the swing, so it does not tell
    // the two endings apart.
    co_return true;
}
