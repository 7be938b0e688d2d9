/*
 * Shows short notices in one shared window. Each call gets the window from ShownWindow and hands
 * it the text; if no window can be had, the notice is dropped.
 */
#include "ui/NoticeHelper.h"

#include "ui/LocalizationMgr.h"
#include "ui/Panel_Notice.h"
#include "ui/UIManager.h"

Panel_Notice* NoticeHelper::ShownWindow() {
    UIManager* m = UIManager::Instance();
    if (!m) return nullptr;
    // Preloads only while the cached handle is empty; later notices reuse the same window.
    if (!m_window) m_window = eng::Handle<Panel_Notice>(m->PreLoadWindow<Panel_Notice>());
    if (!m_window) return nullptr;
    if (!m->IsWindowShown<Panel_Notice>()) m->ShowWindow<Panel_Notice>();
    return m_window.Get();
}

void NoticeHelper::ShowNotcie(std::string text, bool isStartRoutine, float time) {
    if (Panel_Notice* w = ShownWindow()) w->__ShowNotice(std::move(text), isStartRoutine, time);
}

void NoticeHelper::ShowAdNotReady() { ShowNotcie(LocalizationMgr::GetString("Video not ready"), true, kDefaultTime); }

void NoticeHelper::ShowNotic_OnlyText(eng::Color color, std::string text, float time) {
    if (Panel_Notice* w = ShownWindow()) w->__ShowNotice_OnlyText(color, std::move(text), time);
}
