/*
 * Fades a mask in and out and keeps a message label up to date while its dots change. Show and
 * Hide share one tween and kill it before starting their own fade, and the Dots routine runs from
 * OnEnable to OnDisable. Show and Dots both write the label through loadMessage, which joins the
 * message and the current dots.
 */
#include "duel/OnlineLoading.h"

#include "engine/canvas/CanvasTweens.h"
#include "engine/scene/Node.h"

void OnlineLoading::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void OnlineLoading::loadMessage(std::string dots) {
    _loadMessage = std::move(dots);
    if (eng::Text* t = text.Get()) t->SetText(message + _loadMessage);
}

void OnlineLoading::Show(std::string content, float time) {
    message = std::move(content);
    Show(time);
}

void OnlineLoading::Show(float time) {
    tween.Kill();
    GetNode()->SetActive(true);
    loadMessage(_loadMessage);
    if (eng::Image* m = mask.Get())
        tween = eng::tween::Fade(eng::Handle<eng::Graphic>(m), kShownAlpha, time).SetEase(eng::Ease::OutQuart);
}

void OnlineLoading::Hide(std::function<void()> end) {
    tween.Kill();
    eng::Handle<OnlineLoading> self(this);
    // Deactivating comes before the callback, so a callback that calls Show again isn't undone by
    // it.
    auto done = [self, end = std::move(end)] {
        if (self) self->GetNode()->SetActive(false);
        if (end) end();
    };
    eng::Image* m = mask.Get();
    if (!m) return done();
    tween = eng::tween::Fade(eng::Handle<eng::Graphic>(m), 0, kHideSeconds)
                .SetEase(eng::Ease::InQuart)
                .OnComplete(std::move(done));
}

void OnlineLoading::OnEnable() {
    StopRoutine(dots_);
    dots_ = StartRoutine(Dots(eng::Handle<OnlineLoading>(this)));
}

void OnlineLoading::OnDisable() { StopRoutine(dots_); }

eng::Routine OnlineLoading::Dots(eng::Handle<OnlineLoading> self) {
    // The handle is tested again after each wait. The count runs 0, 1, 2, 3, 0, so the first step
    // clears the dots.
    for (int n = 0; self; n = (n + 1) % 4) {
        std::string dots;
        for (int i = 0; i < n; ++i) dots += "\u00b7";
        self->loadMessage(std::move(dots));
        co_yield eng::WaitForSeconds{kDotSeconds};
    }
}
