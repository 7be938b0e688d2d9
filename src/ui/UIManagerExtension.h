#pragma once
#include <deque>

#include "app/ZelmorDebug.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "ui/IUIManagerExtension.h"
#include "ui/UIManager.h"
#include "ui/UIWindowContextData.h"

// One queued popup: the window and its show argument.
struct UIShowQueueData {
    IUIManagerExtension* wind = nullptr;
    eng::Handle<eng::Component> owner;  // the window component behind `wind`; the entry is dead once it goes
    UIWindowContextDataPtr data;
};

// A first-in first-out queue of popups shown one after another: StartDequeueUI shows the first, and each
// queued window's hide (its OnAfterHide calling onHide) shows the next.
//
//   UIManagerExtension::EnqueueUI<Panel_DailyReward>(UIManager::Instance(), nullptr);
//   UIManagerExtension::EnqueueUI<Panel_Rating>(UIManager::Instance(), nullptr);
//   UIManagerExtension::StartDequeueUI(UIManager::Instance());
class UIManagerExtension {
public:
    // Queues a window instance, unless it is queued already; its onHide is set to show the next one.
    static void EnqueueUI(UIManager* uiManager, IUIManagerExtension* panel, UIWindowContextDataPtr data);
    // Queues the window of class T (pre-loaded when it does not exist yet), unless it is queued already.
    template <class T>
    static void EnqueueUI(UIManager* uiManager, UIWindowContextDataPtr data) {
        if (!uiManager) return;
        T* window = uiManager->GetWindow<T>(false, false);
        if (!window) {
            uiManager->PreLoadWindow<T>();
            window = uiManager->GetWindow<T>(false, false);
        }
        auto* panel = window ? window->GetNode()->template GetComponent<IUIManagerExtension>() : nullptr;
        if (!panel) {
            eng::Log::Error(std::string("此panel未继承IUIManagerExtension，无法加入队列") + T::kName);
            return;
        }
        Append(panel, std::move(data), false);
    }
    static void StartDequeueUI(UIManager* uiManager);
    // Shows the next queued window (the queue's onHide calls this with the window that hid).
    static void DequeueUI(IUIManagerExtension* lastPanel);

    static const std::deque<UIShowQueueData>& UIShowQueue() { return Queue(); }
    // Forgets every queued entry (a new scene).
    static void Clear() { Queue().clear(); }

private:
    static std::deque<UIShowQueueData>& Queue();
    static void Append(IUIManagerExtension* panel, UIWindowContextDataPtr data, bool setOnHide);
    static void SetDequeueOnHide(IUIManagerExtension* panel);
};
