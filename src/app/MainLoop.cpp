/*
 * Passes work from other threads to the frame update: Enqueue appends under the list lock, and
 * Update swaps the list out and runs it. A separate lock guards the cached handle, which
 * instance() renews by node name once the old loop is gone or being destroyed.
 */
#include "app/MainLoop.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

MainLoop* MainLoop::instance() {
    std::lock_guard lock(m_AsyncLock_Instance);
    if (MainLoop* alive = m_Instance.Get(); alive && !alive->GetNode()->IsDestroying()) return alive;
    eng::Node* node = eng::Node::Find("[MainLoop]");
    MainLoop* loop = node ? node->GetComponent<MainLoop>() : nullptr;
    if (!loop) {
        if (!node) node = eng::Node::Create("[MainLoop]");
        loop = node->AddComponent<MainLoop>();
    }
    m_Instance = eng::Handle<MainLoop>(loop);
    return loop;
}

void MainLoop::Enqueue(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(m_AsyncLock_FuncList);
    m_FuncList.push_back(std::move(action));
}

void MainLoop::DispatchMainQueue(std::function<void()> action) {
    if (MainLoop* loop = instance()) loop->Enqueue(std::move(action));
}

void MainLoop::Update() {
    std::vector<std::function<void()>> run;
    {
        // Taken out under the lock and run outside it, so that an action may enqueue the next one.
        std::lock_guard lock(m_AsyncLock_FuncList);
        // An action enqueued during the run lands in the emptied list and waits for the next
        // Update.
        run.swap(m_FuncList);
    }
    for (auto& action : run) action();
}

void MainLoop::OnDestroy() {
    std::lock_guard lock(m_AsyncLock_Instance);
    // Another loop may already be cached by now, and its handle must stay.
    if (m_Instance.Get() == this) m_Instance.Reset();
}
