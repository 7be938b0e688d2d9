#include "boot/Boot.h"

#include "home/Panel_Welcome.h"
#include "player/PlayerSoundSettings.h"
#include "ui/LocalizationMgr.h"

void Boot::InstallLinks() {
    LocalizationMgr::ReceiveTableTexts();
    PlayerSoundSettings::Install();
    Panel_Welcome::ListenForExitToHome();
}
