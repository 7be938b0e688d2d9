/*
 * Counts merges whose levels climb one by one and shows the count once it reaches the threshold.
 * Combo feeds the chains in combos until one is long enough; Display then shows the digits,
 * restarts the stopwatch and fires onComboSucc. Update runs that stopwatch, fades the display near
 * its end and ages unfinished chains while nothing is shown. When the stopwatch finishes,
 * ResetCombo clears it all. Init must run first, since it creates the stopwatch and the digit
 * pool.
 */
#include "duel/Combo_PM_OL.h"

#include <algorithm>
#include <string>

#include "app/ZelmorDebug.h"
#include "config/ConfigController.h"
#include "config/GameSettingConfig.h"
#include "engine/canvas/LayoutRebuilder.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

Combo_PM_OL::Combo_PM_OL(const Combo_PM_OL& other) : Component() {
    eng::CopyFields(*this, other);
    sprites = other.sprites;
    WantUpdate();
}

void Combo_PM_OL::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

// Without a config a display lasts 5 seconds and a combo needs 3 merges.
float Combo_PM_OL::ResetTime() const { return gameSetting ? gameSetting->comboresetTime : 5.f; }
int Combo_PM_OL::Threshold() const { return gameSetting ? gameSetting->latestComboCount : 3; }

void Combo_PM_OL::Init() {
    WantUpdate();
    if (auto* cfg = ConfigController::Instance()) gameSetting = cfg->GetGameSettingConfig();
    // The config has to be fetched first, because the stopwatch takes its length from it.
    watch = std::make_unique<Timer_Stopwatch>(ResetTime());
    eng::Handle<Combo_PM_OL> self(this);
    watch->onFinish = [self] {
        if (self) self->ResetCombo();
    };
    if (!canvasGroup) canvasGroup = eng::Handle<eng::CanvasGroup>(GetNode()->GetComponent<eng::CanvasGroup>());
    if (!canvasGroup) ZelmorDebug::LogError("Combo_PM没有找到canvasGroup组件！");
    // A repeated Init keeps the existing pool; the template is hidden once the pool has been made
    // from it.
    if (template_Combo && !comboPool) {
        comboPool = std::make_unique<GObjPool<ComboShowImg>>(rect_ComboParent.Get(), template_Combo.Get(), 2);
        template_Combo->GetNode()->SetActive(false);
    }
    if (sprites.size() != 10) ZelmorDebug::LogError("Combo图片数量不为10！");
    combos.clear();
    ResetCombo();
}

void Combo_PM_OL::OnEnable() {
    if (comboLight) comboLight->SetActive(false);
}

void Combo_PM_OL::ResetCombo() {
    if (watch) watch->Reset();
    ComDisTip(0);
    combo = 0;
    nowMaxLevel = 0;
    combos.clear();
    RecycleDigits();
}

void Combo_PM_OL::RecycleDigits() {
    if (comboPool)
        for (auto& d : shown_) comboPool->RecycleObj(d.Get());
    shown_.clear();
}

void Combo_PM_OL::ComDisTip(float value) {
    // Values outside 0 to 1 are ignored, not clamped, so the last alpha stays.
    if (value < 0 || value > 1) return;
    if (canvasGroup) canvasGroup->alpha = value;
}

// With a threshold of 3, levels 2, 3, 4 carry one record from {2, 1} through {3, 2} to {4, 3},
// which starts the display with combo 3. While it runs, only level 5 raises the count; a higher
// level keeps the count but still refreshes the display.
void Combo_PM_OL::Combo(int level) {
    if (level <= nowMaxLevel) return;
    const int T = Threshold();
    const bool displayed = watch && watch->isRun;
    if (displayed) {
        if (combo >= T && level == nowMaxLevel + 1) {
            ++combo;
            nowMaxLevel = level;
        }
    } else {
        bool reached = false;
        // No break here: every chain waiting for this level advances, not just the first.
        for (ComboRecord& r : combos) {
            if (r.level != level - 1) continue;
            r.level = level;
            ++r.combo;
            if (r.combo >= T) {
                combo = r.combo;
                nowMaxLevel = level;
                reached = true;
            }
        }
        // Unless the threshold is reached, the merge also opens a chain of its own. An advanced
        // chain keeps its remaining time, so the limit runs from its first merge.
        if (!reached) combos.push_back({level, 1, ResetTime()});
    }
    if (combo < T) return;
    Display(level);
}

void Combo_PM_OL::Display(int level) {
    if (comboLight) {
        // Switched off first so that a light already on is activated afresh.
        if (comboLight->ActiveSelf()) comboLight->SetActive(false);
        comboLight->SetActive(true);
    }
    if (watch) watch->Restart();
    ComDisTip(1);
    RecycleDigits();
    if (comboPool) {
        for (char c : std::to_string(combo)) {
            ComboShowImg* digit = comboPool->GetObj();
            if (!digit) break;
            const auto d = static_cast<std::size_t>(c - '0');
            digit->sprite(d < sprites.size() ? sprites[d] : nullptr);
            // Pooled digits can sit anywhere among their siblings; moving each to the end keeps 12
            // from reading as 21.
            digit->GetNode()->SetAsLastSibling();
            shown_.emplace_back(digit);
        }
    }
    if (rect_ComboParent)
        if (auto* rect = rect_ComboParent->GetComponent<eng::RectTransform>())
            eng::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // Fired last, so listeners find the digits and layout finished.
    onComboSucc.Invoke(combo, level);
}

std::string Combo_PM_OL::ShownDigits() const {
    std::string out;
    for (const auto& d : shown_) {
        if (!d || !d->GetNode()->ActiveSelf()) continue;
        const auto it = std::find(sprites.begin(), sprites.end(), d->sprite());
        // A digit whose sprite is not in the list reads as '?'.
        out += it == sprites.end() ? '?' : static_cast<char>('0' + (it - sprites.begin()));
    }
    return out;
}

void Combo_PM_OL::Update() {
    if (!watch) return;
    // This can finish the run and call ResetCombo, so isRun and combo are read only afterwards.
    watch->Update();
    if (watch->isRun && combo > 0) {
        // comboDisTipTime is the share of the run spent fading: at 0.2, a 5 second run fades over
        // its last second, and 0.5 seconds left gives alpha 0.5.
        const float d = watch->time * comboDisTipTime;
        if (d > 0 && watch->timer < d) ComDisTip(std::max(0.f, watch->timer) / d);
    }
    // Chains do not age while a combo is shown; the reset at its end removes them.
    if (!watch->isRun) {
        const float dt = eng::Time::deltaTime();
        for (ComboRecord& r : combos) r.liveTime -= dt;
        std::erase_if(combos, [](const ComboRecord& r) { return r.liveTime <= 0; });
    }
}
