#include "home/Panel_Welcome.h"

#include "app/ZelmorDebug.h"
#include "play/Panel_MainGame.h"
#include "player/PlayerHomeHooks.h"
#include "player/PlayerSave_LevelManager.h"
#include "ui/UIManager.h"

// The counters and the star notice reach home through these while it exists (the shop is not built yet).
void Panel_Welcome::OnInit() {
    eng::Handle<Panel_Welcome> self(this);
    PlayerHomeHooks::clickStart = [self] {
        if (self) self->StartClassicGame();
    };
    PlayerHomeHooks::goShopPanel = [self](ShopFocus, bool onlyWhenShown) {
        if (!self || (onlyWhenShown && !self->IsShown())) return;
        ZelmorDebug::Log("Panel_Welcome: the shop is not built yet");
    };
}

void Panel_Welcome::OnClickCollider(eng::Node* clicked) {
    if (clicked->GetName() == "btn_Start") StartClassicGame();
}

void Panel_Welcome::StartClassicGame() {
    PlayerSave_LevelManager* save = PlayerSave_LevelManager::Instance();
    if (save->data().fruitDatas.empty()) save->CleanChallengeLevelData();
    UIManager::Instance()->ShowWindow<Panel_MainGame>();
    Hide(false);
}

void Panel_Welcome::ListenForExitToHome() {
    static eng::Subscription exitToHome;
    if (exitToHome.Active()) return;
    exitToHome = Panel_MainGame::onExitToHome.Subscribe([] {
        if (UIManager* ui = UIManager::Instance()) ui->ShowWindow<Panel_Welcome>();
    });
}
