/*
 * Chains popups: showing one arms its onHide to fetch the next, so the queue advances itself until
 * it is empty. A window leaves the queue before it is shown.
 */
#include "ui/UIManagerExtension.h"

#include <algorithm>

std::deque<UIShowQueueData>& UIManagerExtension::Queue() {
    static std::deque<UIShowQueueData> queue;
    return queue;
}

void UIManagerExtension::SetDequeueOnHide(IUIManagerExtension* panel) {
    eng::Handle<eng::Component> owner(dynamic_cast<eng::Component*>(panel));
    panel->onHide = [panel, owner] {
        if (owner) DequeueUI(panel);
    };
}

void UIManagerExtension::Append(IUIManagerExtension* panel, UIWindowContextDataPtr data, bool setOnHide) {
    auto& queue = Queue();
    // The owner is tested as well because a destroyed window's address may be reused, and its dead
    // entry must not block the new one.
    if (std::any_of(queue.begin(), queue.end(),
                    [panel](const UIShowQueueData& e) { return e.owner && e.wind == panel; }))
        return;
    if (setOnHide) SetDequeueOnHide(panel);
    queue.push_back({panel, eng::Handle<eng::Component>(dynamic_cast<eng::Component*>(panel)), std::move(data)});
}

void UIManagerExtension::EnqueueUI(UIManager* /*uiManager*/, IUIManagerExtension* panel, UIWindowContextDataPtr data) {
    if (!panel) return;
    Append(panel, std::move(data), true);
}

void UIManagerExtension::StartDequeueUI(UIManager* /*uiManager*/) { DequeueUI(nullptr); }

void UIManagerExtension::DequeueUI(IUIManagerExtension* lastPanel) {
    if (lastPanel) lastPanel->onHide = nullptr;
    auto& queue = Queue();
    // Entries whose window was destroyed meanwhile are skipped.
    while (!queue.empty() && !queue.front().owner) queue.pop_front();
    if (queue.empty()) return;
    UIShowQueueData next = std::move(queue.front());
    queue.pop_front();
    // Set here too, since the template EnqueueUI queues windows without the hook; unset, the chain
    // would stop at this window.
    SetDequeueOnHide(next.wind);
    UIManager* manager = UIManager::InstanceNotAutoCreate();
    if (!manager) manager = UIManager::Instance();
    if (manager) manager->ShowWindow(next.wind->type(), next.data);
}
