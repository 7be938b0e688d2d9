#pragma once
#include <memory>

#include "app/Timer_Stopwatch.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "play/PMLight.h"
#include "play/PMMergeTipData.h"
#include "ui/BaseWindow.h"

// The high-level merge offer: the picture of a big piece and a video button that puts it in the dropper in
// place of the waiting piece ("PMGet_AD_HighLevelPMs"). Presses count only after a 1.5 s guard. The game
// goes on underneath. A video without reward keeps the offer open; "Video not ready" keeps it open too.
class Panel_PMMergeTip : public BaseWindow {
    UI_WINDOW(Panel_PMMergeTip)
    UI_RES_PATH("UITemplates/Panel_PMMergeTip/Panel_PMMergeTip")
public:
    static constexpr const char* kAdPlacement = "PMGet_AD_HighLevelPMs";
    static constexpr float kGuardTime = 1.5f;
    // One breath of the outline, seconds each way, and its brightest strength.
    static constexpr float kLightBreath = 0.7f, kLightStrength = 0.9f;

    Panel_PMMergeTip() { WantUpdate(); }
    Panel_PMMergeTip(const Panel_PMMergeTip& other);

    eng::Handle<eng::Node> safeArea;
    eng::Handle<eng::Image> uISpriteLoader;
    eng::Handle<eng::Text> txt_Num;
    eng::Handle<eng::Button> btn_OK;
    eng::Handle<eng::Button> btn_Close;
    // The piece's pulsing outline, breathing while the offer is open.
    eng::Handle<PMLight> light;
    std::shared_ptr<PMMergeTipData> tempData;
    std::unique_ptr<Timer_Stopwatch> timer_Stopwatch;

    // The video was asked for and has not answered yet.
    bool IsVideoPlaying() const { return videoPlaying_; }
    // The press guard is still running.
    bool IsGuarded() const { return timer_Stopwatch && timer_Stopwatch->isRun; }

    // A game that ends or restarts takes the offer away without a grant, unless its video is playing.
    static void CloseWithoutGrant();

    static eng::Node* BuildTemplate(eng::Node* parent);
    static void RegisterTemplate();

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.safeArea, s.uISpriteLoader, s.txt_Num, s.btn_OK, s.btn_Close, s.light);
    }

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
    void OnUpdate() override;
    void OnClickCollider(eng::Node* clicked) override;

private:
    void CloseStep();
    void AcceptStep();
    void CloseAnimation();

    bool videoPlaying_ = false;
    bool closing_ = false;
    int showSerial_ = 0;
};
