/*
 * Calls the installed hook for the home window, with a fallback chain: chooser, then plain home,
 * then hiding windows.
 */
#include "duel/DuelHome.h"

#include "ui/UIManager.h"

namespace {
void HideAll() {
    if (UIManager* ui = UIManager::Instance()) ui->HideAllWindow(false);
}
}  // namespace

void DuelHome::Show() {
    // The hook is called even when empty, so that it can report itself missing.
    const bool installed = static_cast<bool>(show);
    show();
    if (!installed) HideAll();
}

void DuelHome::ShowWithChooser() {
    const bool installed = static_cast<bool>(showWithChooser);
    showWithChooser();
    if (!installed) Show();
}
