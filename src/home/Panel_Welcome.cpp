#include "home/Panel_Welcome.h"

#include "play/Panel_MainGame.h"
#include "player/PlayerSave_LevelManager.h"
#include "ui/UIManager.h"

void Panel_Welcome::OnClickCollider(eng::Node* clicked) {
    if (clicked->GetName() == "btn_Start") StartClassicGame();
}

void Panel_Welcome::StartClassicGame() {
    PlayerSave_LevelManager* save = PlayerSave_LevelManager::Instance();
    if (save->data().fruitDatas.empty()) save->CleanChallengeLevelData();
    UIManager::Instance()->ShowWindow<Panel_MainGame>();
    Hide(false);
}
