/*
 * Counts frames on the real-time clock and turns each full interval into one frame-rate sample in
 * a sliding list. OnUpdate feeds Sample, and OnLateUpdate then writes both lines to their labels.
 */
#include "ui/Panel_FPS.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/Time.h"
#include "ui/Finder.h"

namespace {
std::string OneDecimal(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}
}  // namespace

// Only the two settings carry over: a copy starts with a stopped clock and no samples. The default
// constructor does not run for a copy, so the updates are requested again here.
Panel_FPS::Panel_FPS(const Panel_FPS& other)
    : BaseWindow(other), timeInterval(other.timeInterval), maxSamples(other.maxSamples) {
    WantUpdate();
    WantLateUpdate();
}

void Panel_FPS::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Top2;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_FPS::OnInit() {
    RunTime_FpsText = Finder::Bind<eng::Text>(GetNode(), "RunTime_FpsText");
    RunTime_LowFpsText = Finder::Bind<eng::Text>(GetNode(), "RunTime_LowFpsText");
}

void Panel_FPS::Sample(double now) {
    // A negative time means the clock has not started. Without this return the first delta would
    // be measured from -1 and fill an interval at once.
    if (m_LastRealTimeSinceStartup < 0) {
        m_LastRealTimeSinceStartup = now;
        return;
    }
    m_RealDeltaTime = static_cast<float>(now - m_LastRealTimeSinceStartup);
    m_LastRealTimeSinceStartup = now;
    ++m_FramesCount;
    m_FpsTimer += m_RealDeltaTime;
    if (m_FpsTimer < timeInterval) return;
    m_Fps = m_FramesCount / std::max(timeInterval, 0.001f);
    m_FpsSamples.push_back(m_Fps);
    // The oldest sample goes first, so the low figure follows the recent rate.
    if (static_cast<int>(m_FpsSamples.size()) > maxSamples) m_FpsSamples.erase(m_FpsSamples.begin());
    // Worked out as soon as the line shows (from the maxSamples-th sample), not one interval later.
    if (maxSamples > 0 && static_cast<int>(m_FpsSamples.size()) >= maxSamples) {
        std::vector<float> sorted = m_FpsSamples;
        std::sort(sorted.begin(), sorted.end());
        // Ascending order, so the index counts up from the slowest sample: the default 10 gives 10
        // / 100 = 0, the lowest, while 200 would give 2, the third lowest. The size check above
        // keeps it in range.
        m_OnePercentLowFps = sorted[static_cast<std::size_t>(maxSamples / 100)];
    }
    m_FpsTimer = 0;
    m_FramesCount = 0;
}

std::string Panel_FPS::FpsLine() const { return "FPS: " + OneDecimal(m_Fps); }

std::string Panel_FPS::LowLine() const {
    if (static_cast<int>(m_FpsSamples.size()) < maxSamples) return {};
    return "1% Low: " + OneDecimal(m_OnePercentLowFps);
}

void Panel_FPS::OnUpdate() { Sample(eng::Time::realtimeSinceStartup()); }

void Panel_FPS::OnLateUpdate() {
    if (eng::Text* t = RunTime_FpsText.Get()) t->SetText(FpsLine());
    if (eng::Text* t = RunTime_LowFpsText.Get()) t->SetText(LowLine());
}
