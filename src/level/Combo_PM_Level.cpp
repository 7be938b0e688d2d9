/*
 * Runs one piece's combo state on three stopwatches that InitSet builds and Update ticks.
 * Combo_ResetAndTrigger stores each merge and, from the threshold on, restarts the timers, shows
 * the label and raises onComboSucc. When watch runs out, onComboEnd fires and the counters go to
 * zero, while the label lives one second longer and fades. InitSet has to come first: until then
 * no timer exists, so nothing ends or fades.
 */
#include "level/Combo_PM_Level.h"

#include <algorithm>
#include <string>

#include "app/ZelmorDebug.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"

Combo_PM_Level::Combo_PM_Level() { WantUpdate(); }

// Only what Fields lists is copied. Stopwatches, listeners and the running combo start out empty,
// so a copy needs its own InitSet.
Combo_PM_Level::Combo_PM_Level(const Combo_PM_Level& other) : Component(other) {
    eng::CopyFields(*this, other);
    WantUpdate();
}

void Combo_PM_Level::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

// Values outside 2 to 5 all take the name for 5, so 3 gives "combo 3" and 7 gives "combo 5".
std::string Combo_PM_Level::AnimationFor(int combo) {
    const int n = combo >= 2 && combo <= kLongestShown ? combo : kLongestShown;
    return "combo " + std::to_string(n);
}

void Combo_PM_Level::InitSet(float resetTime, int threshold) {
    comboResetTime = resetTime;
    latestComboCount = threshold;
    watch = std::make_unique<Timer_Stopwatch>(comboResetTime);
    watch_ShowTip = std::make_unique<Timer_Stopwatch>(comboResetTime + 1);
    latestComboCountClear = std::make_unique<Timer_Stopwatch>(comboResetTime);
    eng::Handle<Combo_PM_Level> self(this);
    watch->onFinish = [self] {
        Combo_PM_Level* me = self.Get();
        if (!me) return;
        // Listeners get the values before ResetCombo zeroes them; false leaves the label to its
        // own timer.
        me->onComboEnd(me->combo, me->nowMaxLevel);
        me->ResetCombo(false);
    };
    watch_ShowTip->onFinish = [self] {
        if (self) self->ComDisTip(0);
    };
    latestComboCountClear->onFinish = [self] {
        if (self) self->ResetCombo(false);
    };
    if (!canvasGroup)
        if (eng::Node* child = node().FindChild("canvasGroup"))
            canvasGroup = eng::Handle<eng::CanvasGroup>(child->GetComponent<eng::CanvasGroup>());
    if (!canvasGroup) ZelmorDebug::LogError("Combo_PM没有找到canvasGroup组件！");
}

void Combo_PM_Level::Combo_ResetAndTrigger(int c, int level, eng::Vec3 comboPos) {
    combo = c;
    nowMaxLevel = level;
    // Restarted below the threshold too, so a chain too short to show is still forgotten, without
    // onComboEnd.
    if (latestComboCountClear) latestComboCountClear->Restart();
    if (c < latestComboCount) return;
    if (watch) watch->Restart();
    if (watch_ShowTip) watch_ShowTip->Restart();
    ComDisTip(1);
    comboMovePos = comboPos;
    if (txt_Combo) txt_Combo->SetText("x" + std::to_string(c));
    if (eng::SkeletalAnimation* graphic = combo_OstrelGraphic.Get()) {
        const std::string name = AnimationFor(c);
        if (graphic->HasAnimation(name)) {
            graphic->node().SetActive(true);
            graphic->SetAnimation(1, name, true);
        } else {
            ZelmorDebug::LogWarning("torvel动画为空，不进行操作");
            graphic->node().SetActive(false);
        }
    }
    onComboSucc(c, level, comboPos);
}

void Combo_PM_Level::ResetCombo(bool isResetShowTip) {
    if (watch) watch->Reset();
    if (isResetShowTip) {
        ComDisTip(0);
        if (watch_ShowTip) watch_ShowTip->Reset();
    }
    combo = 0;
    nowMaxLevel = 0;
}

void Combo_PM_Level::StopCombo() {
    if (watch) watch->Stop();
    if (watch_ShowTip) watch_ShowTip->Stop();
}

// Values outside 0 to 1 are ignored, not clamped; with isShowTip off the group's alpha is forced
// to 0 whatever v is.
void Combo_PM_Level::ComDisTip(float v) {
    eng::CanvasGroup* group = canvasGroup.Get();
    if (!isShowTip) {
        if (group) group->alpha = 0;
        return;
    }
    if (v < 0 || v > 1) return;
    if (group) group->alpha = v;
    if (eng::SkeletalAnimation* graphic = combo_OstrelGraphic.Get()) graphic->color = {1, 1, 1, v};
}

void Combo_PM_Level::OnEnable() {
    if (comboLight) comboLight->SetActive(false);
}

void Combo_PM_Level::Update() {
    // Written anew every frame so that a moving or turning parent can't carry the display off the
    // merge point.
    if (eng::Node* display = comboMoveTrans.Get()) {
        display->SetRotationZ(0);
        display->SetPosition(comboMovePos);
    }
    // watch before the clear: the end must still see the chain's combo when both run out in one frame.
    if (watch) watch->Update();
    if (watch_ShowTip) watch_ShowTip->Update();
    if (latestComboCountClear) latestComboCountClear->Update();
    if (watch_ShowTip && watch_ShowTip->isRun) {
        // timer is the time left. With a reset time of 2 the label runs 3 seconds, and at 0.25 it
        // fades over the last 0.75: 0.3 left gives alpha 0.4.
        const float d = watch_ShowTip->time * comboDisTipTime;
        const float t = watch_ShowTip->timer;
        if (d > 0 && t < d) ComDisTip(std::max(0.0f, t) / d);
    }
}
