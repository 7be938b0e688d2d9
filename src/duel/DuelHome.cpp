#include "duel/DuelHome.h"

#include "ui/UIManager.h"

namespace {
void HideAll() {
    if (UIManager* ui = UIManager::Instance()) ui->HideAllWindow(false);
}
}  // namespace

void DuelHome::Show() {
    if (show) return show();
    HideAll();
}

void DuelHome::ShowWithChooser() {
    if (showWithChooser) return showWithChooser();
    Show();
}
