#pragma once
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

// A main-thread action queue on the node "[MainLoop]": actions enqueued from any thread run in the
// next frame's Update, in order. The node itself must first be made on the main thread (instance()).
class MainLoop : public eng::Component {
    ENG_COMPONENT(MainLoop)
public:
    MainLoop() { WantUpdate(); }
    MainLoop(const MainLoop& other) : eng::Component(other) {}

    // Finds or makes the one "[MainLoop]" node; the first call belongs on the main thread.
    static MainLoop* instance();
    void Enqueue(std::function<void()> action);
    static void DispatchMainQueue(std::function<void()> action);

    void Update() override;
    void OnDestroy() override;

private:
    static inline eng::Handle<MainLoop> m_Instance;
    static inline std::mutex m_AsyncLock_Instance;
    static inline std::mutex m_AsyncLock_FuncList;
    std::vector<std::function<void()>> m_FuncList;
};
