#include "play/AliveHelper.h"

#include <utility>

#include "app/ZelmorDebug.h"
#include "play/Panel_Alive.h"
#include "ui/UIManager.h"

void AliveHelper::Check(std::function<void()> timeEnd, std::function<void(bool)> watchAd, std::function<void()> skip) {
    UIManager* manager = UIManager::Instance();
    Panel_Alive* window = manager ? manager->ShowWindow<Panel_Alive>() : nullptr;
    if (!window) {
        // Without the offer on screen nothing would ever end the game: it ends as if the time ran out.
        ZelmorDebug::LogError("Panel_Alive could not be shown");
        if (timeEnd) timeEnd();
        return;
    }
    window->onTriggerTimeEndCallback = std::move(timeEnd);
    window->OnWatchAdCallback = std::move(watchAd);
    window->OnTriggerSkipCallback = std::move(skip);
}
