#include "duel/DuelFlow.h"

#include <memory>

#include "duel/DuelEvent.h"
#include "duel/PMRumoMgr.h"
#include "duel/Panel_MainGameOnline.h"
#include "ui/UIManager.h"
#include "ui/UIWindowContextData.h"

void DuelFlow::Install() {
    started_ = DuelEvent::Started.Subscribe([](PMRumoMgr& manager, bool ai) {
        UIManager* ui = UIManager::Instance();
        if (!ui) return;
        // The window plays the duel of the manager that loaded it.
        auto argument = UIWindowContextData::Make(ai ? "AI" : "Online", &manager);
        ui->ShowWindow<Panel_MainGameOnline>(argument);
    });
}
