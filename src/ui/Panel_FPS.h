#pragma once
#include <string>
#include <vector>

#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "ui/BaseWindow.h"

// A diagnostic overlay with the frame rate over the last interval and the "1% low" of the recent samples.
// Nothing opens it; a build may.
class Panel_FPS : public BaseWindow {
    UI_WINDOW(Panel_FPS)
    UI_RES_PATH("UITemplates/Panel_FPS/Panel_FPS")
public:
    Panel_FPS() {
        WantUpdate();
        WantLateUpdate();
    }
    Panel_FPS(const Panel_FPS& other);

    eng::Handle<eng::Text> RunTime_FpsText;
    eng::Handle<eng::Text> RunTime_LowFpsText;
    float timeInterval = 0.5f;  // seconds, real time
    float m_FpsTimer = 0;
    int m_FramesCount = 0;
    float m_Fps = 0;
    float m_RealDeltaTime = 0;
    double m_LastRealTimeSinceStartup = -1;
    std::vector<float> m_FpsSamples;
    int maxSamples = 10;
    float m_OnePercentLowFps = 0;

    // One frame at real time `now` (seconds); the first call only starts the clock.
    void Sample(double now);
    std::string FpsLine() const;
    // Empty until maxSamples samples exist.
    std::string LowLine() const;

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
};
