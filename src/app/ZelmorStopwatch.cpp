/*
 * Times a step with one shared stopwatch and a flag that Start sets and End clears.
 */
#include "app/ZelmorStopwatch.h"

#include <cstdint>

#include "app/ZelmorDebug.h"

void ZelmorStopwatch::Start() {
    // Created before the flag is set, because End uses sw without a null check.
    if (!sw) sw = std::make_unique<eng::Stopwatch>();
    startRecord = true;
    sw->Restart();
}

void ZelmorStopwatch::End(std::string_view methodName) {
    if (!startRecord) {
        ZelmorDebug::LogError("ZelmorStopwatch Start and End Method应该配对使用");
        return;
    }
    sw->Stop();
    std::int64_t ms = sw->ElapsedMilliseconds();
    ZelmorDebug::Log(eng::Format("Stopwatch total:{0} ms ----------{1}", ms, methodName));
    startRecord = false;
}
