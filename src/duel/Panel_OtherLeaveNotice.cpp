/*
 * Runs a countdown as one tween from the total down to 0, which updates the ring, the number and
 * the time field together. At zero the action runs first and the window hides after it.
 */
#include "duel/Panel_OtherLeaveNotice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/tween/Tweens.h"
#include "ui/LocalizationMgr.h"

void Panel_OtherLeaveNotice::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup2;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_OtherLeaveNotice::StartCountDown(std::function<void()> action, std::string message, int total) {
    EndCountDown();
    // A total of zero or less falls back to totalTime, which also keeps the division for the ring
    // away from zero.
    if (total <= 0) total = totalTime;
    if (message.empty()) message = LocalizationMgr::GetString(kDefaultMessage);
    if (txt_message) txt_message->SetText(eng::Format(message, total));
    time = static_cast<float>(total);
    eng::Handle<Panel_OtherLeaveNotice> self(this);
    const float all = static_cast<float>(total);
    auto step = [self, all](float v) {
        if (!self) return;
        self->time = v;
        // The whole part + 1, never above the total: 3, 2, 1 for 3 s.
        const int shown = std::min(static_cast<int>(std::floor(v)) + 1, static_cast<int>(all));
        if (self->txt_time) self->txt_time->SetText(std::to_string(shown));
        if (self->img_time) self->img_time->SetFillAmount(v / all);
    };
    // Draws the full ring and number at once instead of waiting for the tween's first update.
    step(all);
    tween =
        eng::tween::Value(all, 0, all, step).SetEase(eng::Ease::Linear).OnComplete([self, action = std::move(action)] {
            if (action) action();
            if (self) self->Hide(false);
        });
}

void Panel_OtherLeaveNotice::EndCountDown() {
    if (tween.IsActive()) tween.Kill();
}
