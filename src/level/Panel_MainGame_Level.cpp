#include "level/Panel_MainGame_Level.h"

#include "player/GlobalDataManager.h"
#include "ui/UIManager.h"

Panel_MainGame_Level* GlobalDataManager::mainGameLevel() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->GetWindow<Panel_MainGame_Level>(false, false) : nullptr;
}
