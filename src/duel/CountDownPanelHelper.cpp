#include "duel/CountDownPanelHelper.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/task/Task.h"

namespace {

eng::Task<void> Run(std::string format, int seconds, std::function<void()> onZero) {
    for (int left = seconds; left > 0; --left) {
        eng::Log::Info(eng::Format(format, left));
        co_await eng::Delay(1000, eng::DelayType::RealTime);
    }
    if (onZero) onZero();
}

}  // namespace

void CountDownPanelHelper::StartCountDown(std::string format, int seconds, std::function<void()> onZero) {
    (void)Run(std::move(format), seconds, std::move(onZero));
}
