/*
 * Opens and closes the loading window through the window manager; if Instance() gives null, both
 * calls only log.
 */
#include "ui/LoadingHelper.h"

#include "app/ZelmorDebug.h"
#include "ui/Panel_Loading.h"
#include "ui/UIManager.h"

void LoadingHelper::Show() {
    ZelmorDebug::Log("show loading");
    if (UIManager* ui = UIManager::Instance()) ui->ShowWindow<Panel_Loading>();
}

void LoadingHelper::Hide() {
    ZelmorDebug::Log("hide loading");
    if (UIManager* ui = UIManager::Instance()) ui->HideWindow<Panel_Loading>(true);
}
