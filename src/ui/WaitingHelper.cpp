/*
 * Logs each request, then passes it to the window manager; while there is no manager instance, the
 * log line is all that happens.
 */
#include "ui/WaitingHelper.h"

#include "app/ZelmorDebug.h"
#include "ui/Panel_Waiting.h"
#include "ui/UIManager.h"

void WaitingHelper::Show() {
    ZelmorDebug::Log("show loading");
    if (UIManager* m = UIManager::Instance()) m->ShowWindow<Panel_Waiting>();
}

void WaitingHelper::Hide() {
    ZelmorDebug::Log("hide loading");
    if (UIManager* m = UIManager::Instance()) m->HideWindow<Panel_Waiting>(true);
}
