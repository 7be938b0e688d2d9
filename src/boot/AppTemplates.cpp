#include "boot/AppTemplates.h"

#include <vector>

#include "duel/templates/DuelTemplates.h"
#include "home/templates/HomeTemplates.h"
#include "level/templates/LevelTemplates.h"
#include "play/Panel_Alive.h"
#include "play/templates/PlayTemplates.h"
#include "player/templates/EconomyTemplates.h"
#include "ranking/templates/RankTemplates.h"
#include "ui/Panel_Loading.h"
#include "ui/PlaceholderWindow.h"
#include "ui/templates/UITemplates.h"

namespace {

// The windows that exist only by name, layer and template path until their own subsystem builds them.
// None at the moment: every window the game opens has its class.
const std::vector<PlaceholderWindow::Entry>& PlaceholderWindows() {
    static const std::vector<PlaceholderWindow::Entry> table;
    return table;
}

}  // namespace

void AppTemplates::Register() {
    ui::RegisterUITemplates();
    Panel_Loading::RegisterTemplate();
    RegisterClassicWindowTemplates();
    RegisterGoldCoinTemplate();
    RegisterEconomyTemplates();
    Panel_Alive::RegisterTemplate();
    RegisterDuelTemplates();
    HomeTemplates::Register();
    RegisterRankTemplates();
    RegisterLevelWindowTemplates();
    RegisterLevelEndTemplates();
    RegisterLevelMapTemplates();
    RegisterPlaceholders();
}

void AppTemplates::RegisterPlaceholders() { PlaceholderWindow::Register(PlaceholderWindows()); }
