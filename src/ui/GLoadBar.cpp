/*
 * Sets a slider's value at once or through a tween, with the slider looked up on first use and
 * kept in a handle.
 */
#include "ui/GLoadBar.h"

#include "engine/scene/CloneFields.h"
#include "engine/tween/Tweens.h"

eng::Slider* GLoadBar::FindSlider() {
    if (!slider) slider = eng::Handle<eng::Slider>(GetComponent<eng::Slider>());
    return slider.Get();
}

void GLoadBar::Start() { FindSlider(); }

float GLoadBar::GetValue() const {
    // Does no lookup of its own, so it gives 0 until Start or SetValue has found the slider.
    const eng::Slider* s = slider.Get();
    return s ? s->GetValue() : 0.0f;
}

void GLoadBar::SetValue(float v, bool isAnimation) {
    eng::Slider* s = FindSlider();
    if (!s) return;
    // Needed before a jump too, or a slide still running would overwrite the new value.
    eng::tween::KillTweensOf(s);
    if (!isAnimation) {
        s->SetValue(v);
        return;
    }
    // Bound to the slider: the closures never run once it is gone.
    eng::tween::To(
        eng::Handle<eng::Object>(s), [s] { return s->GetValue(); }, [s](float value) { s->SetValue(value); }, v,
        kSlideSeconds);
}

void GLoadBar::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }
