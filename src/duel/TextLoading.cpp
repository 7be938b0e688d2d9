/*
 * Shows a message while a routine, started on enable and stopped on disable, keeps changing the
 * dots after it.
 */
#include "duel/TextLoading.h"

#include "engine/scene/Node.h"

void TextLoading::Show(std::string content) {
    message = std::move(content);
    // On a first showing text may still be empty; OnEnable then finds it and Dots writes the
    // message.
    if (eng::Text* t = text.Get()) t->SetText(message + point);
    GetNode()->SetActive(true);
}

void TextLoading::Hide() { GetNode()->SetActive(false); }

void TextLoading::OnEnable() {
    if (!text) text = eng::Handle<eng::Text>(GetNode()->GetComponent<eng::Text>());
    // Stops any earlier routine so that two never add dots at once.
    StopRoutine(dots_);
    dots_ = StartRoutine(Dots(eng::Handle<TextLoading>(this)));
}

void TextLoading::OnDisable() { StopRoutine(dots_); }

eng::Routine TextLoading::Dots(eng::Handle<TextLoading> self) {
    int count = 0;
    while (self) {
        self->point += ".";
        if (++count > 3) {
            self->point.clear();
            count = 0;
        }
        if (eng::Text* t = self->text.Get()) t->SetText(self->message + self->point);
        co_yield eng::WaitForSeconds{kStepSeconds};
    }
}
