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
        if (!ui || &manager != PMRumoMgr::InstanceNotAutoCreate()) return;
        auto argument = std::make_shared<UIWindowContextData>();
        argument->name = ai ? "AI" : "Online";
        ui->ShowWindow<Panel_MainGameOnline>(argument);
    });
}
