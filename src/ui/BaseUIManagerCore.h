#pragma once
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/task/Task.h"
#include "ui/BaseWindow.h"
#include "ui/UIWindowClass.h"
#include "ui/UIWindowContextData.h"
#include "ui/UIWindowType.h"

namespace eng {
class Node;
class TemplateAsset;
}  // namespace eng

// What every window manager does, whatever its root and layers: it creates windows from their templates
// (at most one per class), registers, shows, hides, pre-loads and destroys them in a fixed hook order,
// gives an opening window a drawing depth above its open layer mates, adds the background mask, and tells
// which shown window is on top. Windows are addressed by class; the registries keep insertion order.
// Main thread only. A subclass (UIManager, through BaseUIManager<T>) supplies the layer roots and depths.
class BaseUIManagerCore : public eng::Component {
public:
    // After every successful show / every single hide; before a window's object is destroyed.
    eng::Event<BaseWindow*> onWindowShowImmediate;
    eng::Event<BaseWindow*> onWindowHideImmediate;
    eng::Event<BaseWindow*> onWindowDestroyImmediate;

    // Animated, no completion. Returns the window (also when it was already shown), null on failure.
    template <class T>
    T* ShowWindow(UIWindowContextDataPtr showData = nullptr) {
        return As<T>(Base_ShowWindow(UIWindowClass::Of<T>(), true, nullptr, std::move(showData)));
    }
    template <class T>
    T* ShowWindow(bool animate, UIWindowContextDataPtr showData = nullptr) {
        return As<T>(Base_ShowWindow(UIWindowClass::Of<T>(), animate, nullptr, std::move(showData)));
    }
    // onComplete(T*) runs after the window's OnAfterShow (never for a refused show).
    template <class T, class F>
    requires std::invocable<F, T*> T* ShowWindow(F&& onComplete, UIWindowContextDataPtr showData = nullptr) {
        std::function<void(T*)> fn(std::forward<F>(onComplete));
        return As<T>(Base_ShowWindow(
            UIWindowClass::Of<T>(), true, [fn](BaseWindow* w) { fn(As<T>(w)); }, std::move(showData)));
    }
    // Waits max(delay, 0) seconds on the manager, then ShowWindow<T>(showData).
    template <class T>
    void ShowWindowDelay(float delay, UIWindowContextDataPtr showData = nullptr) {
        ShowWindowDelay(UIWindowClass::Of<T>(), delay, std::move(showData));
    }
    template <class T>
    void HideWindow(bool animate = true, UIWindowContextDataPtr hideData = nullptr) {
        Base_HideWindow(UIWindowClass::Of<T>(), animate, nullptr, std::move(hideData));
    }
    template <class T, class F>
    requires std::invocable<F>
    void HideWindow(F&& onComplete, UIWindowContextDataPtr hideData = nullptr) {
        Base_HideWindow(UIWindowClass::Of<T>(), true, std::function<void()>(std::forward<F>(onComplete)),
                        std::move(hideData));
    }
    // Hides, then destroys one frame after the hide completed.
    template <class T>
    void HideWindowAndDestroy() {
        HideWindowAndDestroy(UIWindowClass::Of<T>());
    }
    // The registered window; a hidden one is shown first when autoShowIfNotShown; a missing one is created
    // and shown when autoCreateIfNotExist, else null.
    template <class T>
    T* GetWindow(bool autoCreateIfNotExist = false, bool autoShowIfNotShown = false) {
        const UIWindowClass& c = UIWindowClass::Of<T>();
        if (BaseWindow* w = Base_GetWindow(c)) {
            if (autoShowIfNotShown && !IsWindowShown(c)) ShowWindow<T>();
            return As<T>(w);
        }
        return autoCreateIfNotExist ? ShowWindow<T>() : nullptr;
    }
    template <class T>
    bool IsWindowShown() const {
        return IsWindowShown(UIWindowClass::Of<T>());
    }
    // Created (or prepared) and left hidden; a shown or locked window is returned untouched.
    template <class T>
    T* PreLoadWindow() {
        return As<T>(Base_PreLoadWindow(UIWindowClass::Of<T>()));
    }
    // The template is loaded asynchronously; the window comes back hidden (null on failure). Pre-loads of
    // one class that overlap share one creation.
    template <class T>
    eng::Task<T*> PreLoadWindowAsync() {
        return PreLoadAsTask<T>(Base_PreLoadWindowAsync(UIWindowClass::Of<T>()));
    }
    template <class T>
    void DestroyWindow() {
        Base_DestroyWindow(UIWindowClass::Of<T>());
    }
    template <class T>
    void ResetWindow() {
        Base_ResetWindow(UIWindowClass::Of<T>());
    }

    BaseWindow* ShowWindow(const UIWindowClass& type, UIWindowContextDataPtr showData = nullptr) {
        return Base_ShowWindow(type, true, nullptr, std::move(showData));
    }
    void ShowWindowDelay(const UIWindowClass& type, float delay, UIWindowContextDataPtr showData = nullptr);
    void HideWindow(BaseWindow* window, bool animate = true, UIWindowContextDataPtr hideData = nullptr);
    template <class F>
    requires std::invocable<F>
    void HideWindow(BaseWindow* window, F&& onComplete, UIWindowContextDataPtr hideData = nullptr) {
        HideWindowWithCallback(window, std::function<void()>(std::forward<F>(onComplete)), std::move(hideData));
    }
    void HideWindowWithCallback(BaseWindow* window, std::function<void()> onComplete, UIWindowContextDataPtr hideData);
    void HideWindowAndDestroy(const UIWindowClass& type);
    void DestroyWindow(BaseWindow* window);
    // Hides every shown window (layer Fixed only when includeFixed) at once: no animation, completion or event.
    void HideAllWindow(bool includeFixed) { Base_HideAllWindow(includeFixed); }
    // Destroys every window without dontDestroy: no animation, no hide hooks.
    void DestroyAllWindow() { Base_DestroyAllWindow(); }
    // The shown windows in registry order (empty when none).
    std::vector<BaseWindow*> GetAllShownWindows() const { return Base_GetAllShownWindows(); }
    // The shown window with the highest MinPanelDepth (the earlier one on a tie); cached until a change.
    BaseWindow* GetCurrentTopWindow() { return Base_GetCurrentTopWindow(); }
    BaseWindow* GetCurrentFocusWindow() { return Base_GetCurrentTopWindow(); }
    bool IsWindowShown(const UIWindowClass& type) const;

    // Every registered window, shown or not, in registration order.
    struct WindowEntry {
        const UIWindowClass* id;
        eng::Handle<BaseWindow> window;
    };
    const std::vector<WindowEntry>& AllWindowsDic() const { return m_AllWindowsDic; }

    BaseWindow* Base_ShowWindow(const UIWindowClass& type, bool animate, std::function<void(BaseWindow*)> onComplete,
                                UIWindowContextDataPtr showData);
    void Base_HideWindow(const UIWindowClass& type, bool animate, std::function<void()> onComplete,
                         UIWindowContextDataPtr hideData);
    void Base_HideAllWindow(bool includeFixed);
    void Base_DestroyWindow(const UIWindowClass& type);
    void Base_DestroyAllWindow();
    void Base_ResetWindow(const UIWindowClass& type);
    BaseWindow* Base_PreLoadWindow(const UIWindowClass& type);
    eng::Task<BaseWindow*> Base_PreLoadWindowAsync(const UIWindowClass& type);
    BaseWindow* Base_GetWindow(const UIWindowClass& type) const;
    std::vector<BaseWindow*> Base_GetAllShownWindows() const;
    BaseWindow* Base_GetCurrentTopWindow();
    void MarkTopWindowDirty() { m_CheckTopWindowFlag = true; }

    // The layer's root under the root canvas, made on first need (null for a value that is not a layer).
    virtual eng::Node* GetTargetWindowRoot(UIWindowType layer) = 0;
    virtual int GetTargetWindowBaseDepth(UIWindowType layer) = 0;
    // Through the resource manager.
    virtual std::shared_ptr<eng::TemplateAsset> LoadTemplate(std::string_view path);

protected:
    BaseUIManagerCore() = default;
    // A copy is a manager of its own: no windows.
    BaseUIManagerCore(const BaseUIManagerCore& other) : eng::Component(other) {}

    // Creation steps, also for windows found under the UI root at start-up.
    // The window keeps a handle to this manager from here on, so its hooks from OnInit on can reach it.
    void BeginInitWindow(BaseWindow* window) {
        window->m_Manager = eng::Handle<BaseUIManagerCore>(this);
        window->Init();
    }
    void EndInitWindow(BaseWindow* window, bool isExistOnInit);
    void ApplyWindowShowProperty(BaseWindow* window);
    void ClearRegistries();

private:
    template <class T>
    static T* As(BaseWindow* w) {
        return dynamic_cast<T*>(w);
    }
    template <class T>
    static eng::Task<T*> PreLoadAsTask(eng::Task<BaseWindow*> inner) {
        BaseWindow* w = co_await inner;
        co_return As<T>(w);
    }

    struct PendingLoad {
        bool done = false;
        eng::Handle<BaseWindow> window;
    };

    const char* GetTemplatePath(const UIWindowClass& type) const;
    BaseWindow* CreateWindow(const UIWindowClass& type);
    BaseWindow* InstantiateWindow(const UIWindowClass& type, const eng::TemplateAsset& asset);
    static eng::Task<BaseWindow*> CreateWindowAsync(eng::Handle<BaseUIManagerCore> self, const UIWindowClass* type);
    static eng::Task<BaseWindow*> WaitForPending(std::shared_ptr<PendingLoad> pending);
    static eng::Task<BaseWindow*> PreLoadAsync(eng::Handle<BaseUIManagerCore> self, const UIWindowClass* type,
                                               std::shared_ptr<PendingLoad> pending);
    bool PrepareToShowWindow(const UIWindowClass& type, BaseWindow*& window);
    void AdjustWindowDepth(BaseWindow* window);
    // The base depth of the layer above, 0 for the top layer.
    int NextLayerBaseDepth(UIWindowType layer);
    // The layer's open windows but `window`, lowest first.
    std::vector<BaseWindow*> OpenLayerMates(eng::Node* root, BaseWindow* window) const;
    // The depth just above the layer's other open windows, at least `base`.
    int AboveOpenLayerMates(eng::Node* root, BaseWindow* window, int base) const;
    static int PanelCount(BaseWindow* window);
    // Renumbers the layer's other open windows from `base` up, keeping their order.
    void CloseRanks(eng::Node* root, BaseWindow* window, int base);
    void AddColliderBgForWindow(BaseWindow* window);
    void FinishDestroy(BaseWindow* window);
    void ForceHide(BaseWindow* window);

    static BaseWindow* Find(const std::vector<WindowEntry>& registry, const UIWindowClass* id);
    static void Erase(std::vector<WindowEntry>& registry, const UIWindowClass* id);

    std::vector<WindowEntry> m_AllWindowsDic;
    std::vector<WindowEntry> m_ShownWindowsDic;
    bool m_CheckTopWindowFlag = true;
    eng::Handle<BaseWindow> m_TopWindowCache;
    // Asynchronous pre-loads in flight, by class.
    std::map<const UIWindowClass*, std::shared_ptr<PendingLoad>> m_PendingLoads;
};
