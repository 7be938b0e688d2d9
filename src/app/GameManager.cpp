#include "app/GameManager.h"

#include "duel/Panel_MainGameOnline.h"
#include "level/Panel_MainGame_Level.h"
#include "play/Panel_MainGame.h"
#include "ui/UIManager.h"

bool GameManager::isAnyMainGameRuning() const {
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    if (!ui) return false;
    return ui->IsWindowShown<Panel_MainGame>() || ui->IsWindowShown<Panel_MainGameOnline>() ||
           ui->IsWindowShown<Panel_MainGame_Level>();
}
