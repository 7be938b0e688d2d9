#pragma once
#include <memory>
#include <vector>

#include "app/GObjPool.h"
#include "app/Timer_Stopwatch.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "play/ComboShowImg.h"

struct GameSettingConfig;

// The combo display of one duel box. A chain is a run of merges whose new pieces have consecutive levels;
// a chain reaching latestComboCount (T) merges becomes the displayed combo for comboresetTime seconds,
// during which only the next level extends it. Digits are drawn most significant first, one pooled
// picture each under rect_ComboParent, showing sprites[digit]. Main thread only.
class Combo_PM_OL : public eng::Component {
    ENG_COMPONENT(Combo_PM_OL)
public:
    struct ComboRecord {
        int level = 0;
        int combo = 0;
        float liveTime = 0;  // seconds, game time
    };

    Combo_PM_OL() = default;
    Combo_PM_OL(const Combo_PM_OL& other);

    eng::Event<int, int> onComboSucc;  // combo, level
    int combo = 0;
    int nowMaxLevel = 0;
    std::vector<ComboRecord> combos;
    float comboDisTipTime = 0.25f;
    eng::Handle<eng::Node> rect_ComboParent;
    eng::Handle<ComboShowImg> template_Combo;
    std::unique_ptr<GObjPool<ComboShowImg>> comboPool;
    std::vector<std::shared_ptr<eng::Sprite>> sprites;  // index = digit
    eng::Handle<eng::Node> comboLight;
    eng::Handle<eng::CanvasGroup> canvasGroup;
    std::unique_ptr<Timer_Stopwatch> watch;
    const GameSettingConfig* gameSetting = nullptr;

    void Init();
    void ResetCombo();
    void Combo(int level);
    void ComDisTip(float value);
    // The digits shown, most significant first ("" when none).
    std::string ShownDigits() const;

    void OnEnable() override;
    void Update() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.comboDisTipTime, s.rect_ComboParent, s.template_Combo, s.comboLight, s.canvasGroup);
    }

private:
    void Display(int level);
    float ResetTime() const;
    int Threshold() const;
    void RecycleDigits();
    std::vector<eng::Handle<ComboShowImg>> shown_;  // pictures taken from the pool, in display order
};
