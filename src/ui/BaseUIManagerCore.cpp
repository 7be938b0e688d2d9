/*
 * Creates, shows, hides and destroys windows, with at most one registered per window class.
 * m_AllWindowsDic holds the registered windows and m_ShownWindowsDic the shown ones, both through
 * handles, so a window that died elsewhere reads as null. A show finds or creates the window, sets
 * its depth and mask and runs its hooks; a hide keeps it registered for the next show, and a
 * destroy removes both entries. Animated and awaited steps finish later, so they look up manager
 * and window again. Changes to the shown list must mark the top window dirty, or
 * Base_GetCurrentTopWindow answers from its cache.
 */
#include "ui/BaseUIManagerCore.h"

#include <algorithm>
#include <string>

#include "app/ListPool.h"
#include "app/ResourceManager.h"
#include "app/ZelmorDebug.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateAsset.h"
#include "engine/task/Routine.h"
#include "engine/tween/Tweens.h"
#include "ui/IWindowAnimation.h"
#include "ui/IWindowInit.h"
#include "ui/UIResourceDefine.h"
#include "ui/UITools.h"

namespace {

// The coroutine outlives its caller: it takes the handle and the data by value, and `type` must
// still be valid after the wait. A negative delay counts as 0.
eng::Routine ShowDelayRoutine(eng::Handle<BaseUIManagerCore> self, const UIWindowClass* type, float delay,
                              UIWindowContextDataPtr showData) {
    co_yield eng::WaitForSeconds{std::max(delay, 0.0f)};
    if (BaseUIManagerCore* m = self.Get()) m->ShowWindow(*type, std::move(showData));
}

// The yield lets the hide that asked for this finish first. Without it, a hide with no animation
// could hand the listeners of onWindowHideImmediate a window already being destroyed.
eng::Routine DestroyNextFrameRoutine(eng::Handle<BaseUIManagerCore> self, const UIWindowClass* type) {
    co_yield nullptr;
    if (BaseUIManagerCore* m = self.Get()) m->Base_DestroyWindow(*type);
}

void Deactivate(BaseWindow* window) {
    if (eng::Node* n = window->GetNode()) n->SetActive(false);
}

}  // namespace

BaseWindow* BaseUIManagerCore::Find(const std::vector<WindowEntry>& registry, const UIWindowClass* id) {
    for (const auto& e : registry)
        if (e.id == id) return e.window.Get();
    return nullptr;
}

void BaseUIManagerCore::Erase(std::vector<WindowEntry>& registry, const UIWindowClass* id) {
    std::erase_if(registry, [id](const WindowEntry& e) { return e.id == id; });
}

// Drops the entries only and leaves the windows' nodes as they are. The flag makes the next
// top-window query scan instead of trusting the emptied cache.
void BaseUIManagerCore::ClearRegistries() {
    m_AllWindowsDic.clear();
    m_ShownWindowsDic.clear();
    m_TopWindowCache.Reset();
    m_CheckTopWindowFlag = true;
}

bool BaseUIManagerCore::IsWindowShown(const UIWindowClass& type) const {
    return std::any_of(m_ShownWindowsDic.begin(), m_ShownWindowsDic.end(),
                       [&](const WindowEntry& e) { return e.id == type.id; });
}

BaseWindow* BaseUIManagerCore::Base_GetWindow(const UIWindowClass& type) const {
    return Find(m_AllWindowsDic, type.id);
}

std::vector<BaseWindow*> BaseUIManagerCore::Base_GetAllShownWindows() const {
    std::vector<BaseWindow*> out;
    for (const auto& e : m_ShownWindowsDic)
        if (BaseWindow* w = e.window.Get()) out.push_back(w);
    return out;
}

// Scans the shown windows only when a change has marked the cache stale. The comparison is strict,
// so of two windows with the same MinPanelDepth the one earlier in the list wins.
BaseWindow* BaseUIManagerCore::Base_GetCurrentTopWindow() {
    if (!m_CheckTopWindowFlag) return m_TopWindowCache.Get();
    BaseWindow* top = nullptr;
    for (const auto& e : m_ShownWindowsDic) {
        BaseWindow* w = e.window.Get();
        if (!w) continue;
        if (!top || w->MinPanelDepth > top->MinPanelDepth) top = w;
    }
    m_TopWindowCache = eng::Handle<BaseWindow>(top);
    m_CheckTopWindowFlag = false;
    return top;
}

std::shared_ptr<eng::TemplateAsset> BaseUIManagerCore::LoadTemplate(std::string_view path) {
    ResourceManager* resources = ResourceManager::Instance();
    return resources ? resources->Load<eng::TemplateAsset>(path) : nullptr;
}

// Null has two causes: the path lookup is switched off, or the class has no path, which is logged
// here. Both callers carry on with the null path and then report the missing template.
const char* BaseUIManagerCore::GetTemplatePath(const UIWindowClass& type) const {
    if (!UIResourceDefine::usePathAttribute) return nullptr;
    if (!type.resPath) {
        ZelmorDebug::LogError(eng::Format("can't get windowTemplatePath from Attribute! windowId = {0}", type.name));
        return nullptr;
    }
    return type.resPath;
}

BaseWindow* BaseUIManagerCore::CreateWindow(const UIWindowClass& type) {
    const char* path = GetTemplatePath(type);
    std::shared_ptr<eng::TemplateAsset> asset = path ? LoadTemplate(path) : nullptr;
    if (!asset || !asset->IsAlive()) {
        ZelmorDebug::LogError(eng::Format("Loaded window template is null! window = {0}, templatePath = {1}", type.name,
                                          path ? path : ""));
        return nullptr;
    }
    return InstantiateWindow(type, *asset);
}

BaseWindow* BaseUIManagerCore::InstantiateWindow(const UIWindowClass& type, const eng::TemplateAsset& asset) {
    eng::Node* copy = asset.Instantiate(nullptr);
    if (!copy) return nullptr;
    BaseWindow* window = type.getOrBindScript(copy, type);
    if (!window) {
        // A copy without its window script would stay behind as a node that no registry knows.
        eng::Node::Destroy(copy);
        return nullptr;
    }
    BeginInitWindow(window);
    EndInitWindow(window, false);
    return window;
}

// The window is parented and registered before InitEnd and the OnWindowInitEnd hooks run, so they
// can already find it with Base_GetWindow. Erasing first keeps one entry per class, even when an
// old entry with a dead window is still there.
void BaseUIManagerCore::EndInitWindow(BaseWindow* window, bool isExistOnInit) {
    eng::Node* root = GetTargetWindowRoot(window->WindowProperty().windowType);
    UITools::AddChildToTarget(root, window->GetNode(), !isExistOnInit, false);
    const UIWindowClass* id = window->GetWindowClass().id;
    Erase(m_AllWindowsDic, id);
    m_AllWindowsDic.push_back({id, eng::Handle<BaseWindow>(window)});
    window->InitEnd();
    auto* inits = ListPool<IWindowInit*>::Pop();
    *inits = window->GetNode()->GetComponentsInChildren<IWindowInit>(false);
    for (IWindowInit* i : *inits) i->OnWindowInitEnd();
    ListPool<IWindowInit*>::Push(inits);
}

eng::Task<BaseWindow*> BaseUIManagerCore::CreateWindowAsync(eng::Handle<BaseUIManagerCore> self,
                                                            const UIWindowClass* type) {
    const char* path = self->GetTemplatePath(*type);
    std::shared_ptr<eng::TemplateAsset> asset;
    if (path) asset = co_await ResourceManager::BuiltInResources().LoadAsync<eng::TemplateAsset>(path);
    // The manager may have gone during the load, so it is looked up again and only `m` is used
    // from here on.
    BaseUIManagerCore* m = self.Get();
    if (!m) co_return nullptr;
    if (!asset || !asset->IsAlive()) {
        ZelmorDebug::LogError(eng::Format("Loaded window template is null! window = {0}, templatePath = {1}",
                                          type->name, path ? path : ""));
        co_return nullptr;
    }
    // Shown or pre-loaded synchronously meanwhile: that one is the window of the class.
    if (BaseWindow* existing = m->Base_GetWindow(*type)) co_return existing;
    co_return m->InstantiateWindow(*type, *asset);
}

void BaseUIManagerCore::ApplyWindowShowProperty(BaseWindow* window) {
    AdjustWindowDepth(window);
    AddColliderBgForWindow(window);
}

// Puts the window just above the layer's present top: with a base of 1000 and a highest panel at
// 1004 it gets 1005, and with a top below the base it gets 1000.
void BaseUIManagerCore::AdjustWindowDepth(BaseWindow* window) {
    const UIWindowType layer = window->WindowProperty().windowType;
    eng::Node* root = GetTargetWindowRoot(layer);
    if (!root) return;
    const int base = GetTargetWindowBaseDepth(layer);
    int depth = base;
    int max = UITools::GetTargetMaxPanelDepth(root, false);
    if (max + 1 > depth) depth = max + 1;
    // Two windows of a layer opened in turn climb over each other for ever; before the window would reach
    // the next layer's base and draw over it, the layer's other open windows close ranks from its base.
    const int ceiling = NextLayerBaseDepth(layer);
    // The other open windows decide here, not `depth`. With a ceiling of 2000 and their top at
    // 1995, this window would start at 1996: 4 panels give 1996 + 4 = 2000, which still fits as
    // the last panel sits at 1999, while 5 give 2001 and close the ranks.
    if (ceiling > base && AboveOpenLayerMates(root, window, base) + PanelCount(window) > ceiling) {
        CloseRanks(root, window, base);
        // CloseRanks has moved the other windows, so the top is measured again before this one is
        // placed.
        max = UITools::GetTargetMaxPanelDepth(root, false);
        depth = std::max(base, max + 1);
    }
    // An unchanged depth is left alone. MinPanelDepth must follow the panels, since the top-window
    // scan and CloseRanks order the windows by it.
    if (depth != window->MinPanelDepth) {
        UITools::SetTargetMinPanelDepth(window->GetNode(), depth);
        window->MinPanelDepth = depth;
    }
}

// Takes the layer that follows in kAllWindowTypes, so the order of that list matters. 0 stands for
// no next layer and switches the caller's ceiling test off for a base of 0 or more.
int BaseUIManagerCore::NextLayerBaseDepth(UIWindowType layer) {
    const auto it = std::find(kAllWindowTypes.begin(), kAllWindowTypes.end(), layer);
    if (it == kAllWindowTypes.end() || it + 1 == kAllWindowTypes.end()) return 0;
    return GetTargetWindowBaseDepth(*(it + 1));
}

// Open means an active node directly under this root, not an entry in m_ShownWindowsDic: a window
// playing its exit animation has left that list, but its node is still active and takes up depth.
// The result runs from the lowest to the highest depth, and equal depths keep their registration
// order.
std::vector<BaseWindow*> BaseUIManagerCore::OpenLayerMates(eng::Node* root, BaseWindow* window) const {
    std::vector<BaseWindow*> open;
    for (const auto& e : m_AllWindowsDic) {
        BaseWindow* w = e.window.Get();
        if (w && w != window && w->GetNode() && w->GetNode()->GetParent() == root && w->GetNode()->ActiveInHierarchy())
            open.push_back(w);
    }
    std::stable_sort(open.begin(), open.end(),
                     [](const BaseWindow* a, const BaseWindow* b) { return a->MinPanelDepth < b->MinPanelDepth; });
    return open;
}

// One above the highest panel of the other open windows, or `base` when there are none.
int BaseUIManagerCore::AboveOpenLayerMates(eng::Node* root, BaseWindow* window, int base) const {
    int depth = base;
    for (BaseWindow* w : OpenLayerMates(root, window))
        depth = std::max(depth, UITools::GetTargetMaxPanelDepth(w->GetNode(), false) + 1);
    return depth;
}

int BaseUIManagerCore::PanelCount(BaseWindow* window) {
    auto* canvases = ListPool<eng::Canvas*>::Pop();
    UITools::GetSortedPanel(window->GetNode(), true, *canvases);
    // Read before Push, because the list belongs to the pool again afterwards.
    const int count = static_cast<int>(canvases->size());
    ListPool<eng::Canvas*>::Push(canvases);
    return count;
}

// Restacks from the lowest window up, which keeps their order: with a base of 1000 and a first
// window whose panels then end at 1002, the second starts at 1003. The window being placed is left
// out, as the caller positions it afterwards.
void BaseUIManagerCore::CloseRanks(eng::Node* root, BaseWindow* window, int base) {
    int next = base;
    for (BaseWindow* w : OpenLayerMates(root, window)) {
        UITools::SetTargetMinPanelDepth(w->GetNode(), next);
        w->MinPanelDepth = next;
        next = std::max(next, UITools::GetTargetMaxPanelDepth(w->GetNode(), true) + 1);
    }
}

void BaseUIManagerCore::AddColliderBgForWindow(BaseWindow* window) {
    const UIWindowProperty& p = window->WindowProperty();
    // HasColliderBg keeps a window that is shown again from getting a second mask.
    if (window->HasColliderBg() || p.bgMaskMode == UIWindowBgMaskMode::None) return;
    bool isNew = false;
    eng::Node* mask = UITools::AddBgColliderToTarget(window->GetNode(), p.bgMaskMode == UIWindowBgMaskMode::Normal,
                                                     isNew, p.bgMaskAlpha);
    if (!mask) {
        ZelmorDebug::LogError(
            eng::Format("AddColliderBgForWindow() failed! window = {0}", window->GetWindowClass().name));
        return;
    }
    window->AfterAddBgMask(mask);
}

// True means `window` is ready to be shown. On false it still holds a window that is already shown
// or locked, or is null when that window is being destroyed or could not be created; the callers
// return it as it is.
bool BaseUIManagerCore::PrepareToShowWindow(const UIWindowClass& type, BaseWindow*& window) {
    window = Find(m_AllWindowsDic, type.id);
    if (IsWindowShown(type) || (window && window->IsLock())) return false;
    // On its way out through a destroy's close animation: not brought back.
    if (window && window->IsBeingDestroyed()) {
        window = nullptr;
        return false;
    }
    if (!window) {
        window = CreateWindow(type);
        if (!window) {
            ZelmorDebug::LogError(eng::Format("CreateWindow() failed! window = {0}", type.name));
            return false;
        }
    }
    ApplyWindowShowProperty(window);
    return true;
}

// The order is BeforeShow, activation, _Internal_OnShow, AfterShow; with an animation, AfterShow
// and onComplete wait for its end. When PrepareToShowWindow refuses, neither the hooks nor
// onComplete run, and the caller gets the existing window or null.
BaseWindow* BaseUIManagerCore::Base_ShowWindow(const UIWindowClass& type, bool animate,
                                               std::function<void(BaseWindow*)> onComplete,
                                               UIWindowContextDataPtr showData) {
    BaseWindow* window = nullptr;
    if (!PrepareToShowWindow(type, window)) return window;
    eng::Handle<BaseWindow> handle(window);
    window->BeforeShow(showData);
    window->GetNode()->SetActive(true);
    window->_Internal_OnShow(showData);
    auto* animation = dynamic_cast<IWindowAnimation*>(window);
    if (animate && animation) {
        animation->EnterAnimation(showData, [handle, showData, onComplete] {
            BaseWindow* w = handle.Get();
            // Force-hidden meanwhile (hide-all): the show is over.
            if (!w || !w->IsShown()) return;
            w->AfterShow(showData);
            if (onComplete) onComplete(w);
        });
        // Added without waiting for the animation's end, so a second show of the class is refused
        // while it plays.
        m_ShownWindowsDic.push_back({type.id, handle});
        MarkTopWindowDirty();
    } else {
        // AfterShow runs before the entry exists and onComplete after it, so only onComplete can
        // count on IsWindowShown being true.
        window->AfterShow(showData);
        m_ShownWindowsDic.push_back({type.id, handle});
        MarkTopWindowDirty();
        if (onComplete) onComplete(window);
    }
    onWindowShowImmediate.Invoke(window);
    return window;
}

void BaseUIManagerCore::ShowWindowDelay(const UIWindowClass& type, float delay, UIWindowContextDataPtr showData) {
    StartRoutine(ShowDelayRoutine(eng::Handle<BaseUIManagerCore>(this), &type, delay, std::move(showData)));
}

// A class that is not shown and a window that is locked are left alone, and onComplete is not
// called for them.
void BaseUIManagerCore::Base_HideWindow(const UIWindowClass& type, bool animate, std::function<void()> onComplete,
                                        UIWindowContextDataPtr hideData) {
    if (!IsWindowShown(type)) return;
    BaseWindow* window = Find(m_ShownWindowsDic, type.id);
    if (!window || window->IsLock()) return;
    window->BeforeHide(hideData);
    auto* animation = dynamic_cast<IWindowAnimation*>(window);
    const bool animated = animate && animation;
    if (animated) {
        eng::Handle<BaseWindow> handle(window);
        animation->ExitAnimation(hideData, [handle, hideData, onComplete] {
            BaseWindow* w = handle.Get();
            // Force-hidden meanwhile (hide-all) or gone: its hide already ran.
            if (!w || !w->IsShown()) return;
            w->_Internal_OnHide(hideData);
            Deactivate(w);
            w->AfterHide(hideData);
            if (onComplete) onComplete();
        });
    } else {
        window->_Internal_OnHide(hideData);
        Deactivate(window);
        window->AfterHide(hideData);
    }
    // The entry goes at once, even while the exit animation plays: the window then counts as
    // hidden although its node stays active until the callback deactivates it.
    Erase(m_ShownWindowsDic, type.id);
    MarkTopWindowDirty();
    // Without an animation onComplete waits for the updated registry; with one, the callback above
    // calls it.
    if (!animated && onComplete) onComplete();
    onWindowHideImmediate.Invoke(window);
}

void BaseUIManagerCore::HideWindow(BaseWindow* window, bool animate, UIWindowContextDataPtr hideData) {
    if (!window) return;
    Base_HideWindow(window->GetWindowClass(), animate, nullptr, std::move(hideData));
}

void BaseUIManagerCore::HideWindowWithCallback(BaseWindow* window, std::function<void()> onComplete,
                                               UIWindowContextDataPtr hideData) {
    if (!window) return;
    Base_HideWindow(window->GetWindowClass(), true, std::move(onComplete), std::move(hideData));
}

// The destroy hangs on the hide's onComplete, so a window that is not shown or is locked is not
// destroyed either. `type` is kept by address until the routine has run and must stay valid that
// long.
void BaseUIManagerCore::HideWindowAndDestroy(const UIWindowClass& type) {
    eng::Handle<BaseUIManagerCore> self(this);
    const UIWindowClass* t = &type;
    Base_HideWindow(
        type, true,
        [self, t] {
            if (BaseUIManagerCore* m = self.Get()) m->StartRoutine(DestroyNextFrameRoutine(self, t));
        },
        nullptr);
}

// Runs the hide hooks at once, with no animation and no lock check, and leaves the registry to the
// caller.
void BaseUIManagerCore::ForceHide(BaseWindow* window) {
    window->BeforeHide(nullptr);
    window->_Internal_OnHide(nullptr);
    Deactivate(window);
    window->AfterHide(nullptr);
}

void BaseUIManagerCore::Base_HideAllWindow(bool includeFixed) {
    // Hooks may show windows (the popup queue): walk a copy, and keep what they showed.
    const std::vector<WindowEntry> snapshot = m_ShownWindowsDic;
    std::vector<eng::Handle<BaseWindow>> hidden;
    for (const auto& e : snapshot) {
        BaseWindow* w = e.window.Get();
        if (!w) continue;
        if (!includeFixed && w->WindowProperty().windowType == UIWindowType::Fixed) continue;
        ForceHide(w);
        hidden.push_back(e.window);
    }
    // An entry goes when its window is dead, or when it was hidden here and is still not shown.
    // Windows that a hook opened meanwhile are not in `hidden` and stay.
    std::erase_if(m_ShownWindowsDic, [&](const WindowEntry& e) {
        BaseWindow* w = e.window.Get();
        if (!w) return true;
        return !w->IsShown() && std::find(hidden.begin(), hidden.end(), e.window) != hidden.end();
    });
    MarkTopWindowDirty();
}

void BaseUIManagerCore::Base_DestroyWindow(const UIWindowClass& type) {
    BaseWindow* window = Find(m_AllWindowsDic, type.id);
    if (!window) {
        ZelmorDebug::Log(eng::Format("the window is not exist, can't destroy it! window = {0}", type.name));
        return;
    }
    // A destroy already plays its close animation: it finishes the job once.
    if (window->m_IsDestroying) return;
    if (window->IsShowAnimation()) {
        // Set before the animation starts, so a second destroy returns above. The window stays
        // registered until FinishDestroy.
        window->m_IsDestroying = true;
        eng::Handle<BaseUIManagerCore> self(this);
        eng::Handle<BaseWindow> handle(window);
        window->OnEndWithAnimation([self, handle] {
            BaseUIManagerCore* m = self.Get();
            if (m && handle) m->FinishDestroy(handle.Get());
        });
    } else {
        FinishDestroy(window);
    }
}

void BaseUIManagerCore::DestroyWindow(BaseWindow* window) {
    if (!window) return;
    Base_DestroyWindow(window->GetWindowClass());
}

void BaseUIManagerCore::FinishDestroy(BaseWindow* window) {
    const UIWindowClass* id = window->GetWindowClass().id;
    // Only while it is still the registered window of its class (destroy-all may have taken it already).
    if (Find(m_AllWindowsDic, id) != window) return;
    eng::Log::Info(std::string("window destroyed: ") + window->TypeName());
    // Unregistered before the event, so listeners receive a window that is still alive but that
    // Base_GetWindow no longer finds.
    Erase(m_ShownWindowsDic, id);
    Erase(m_AllWindowsDic, id);
    MarkTopWindowDirty();
    onWindowDestroyImmediate.Invoke(window);
    eng::Node* node = window->GetNode();
    if (!node || node->IsDestroying()) return;
    // Detached first, so the layer root no longer holds its panels when the next window's depth is
    // measured.
    node->SetParent(nullptr, false);
    eng::Node::Destroy(node);
}

// Destroys the registered windows without their close animations, except those with dontDestroy,
// and also sweeps out entries whose window is gone.
void BaseUIManagerCore::Base_DestroyAllWindow() {
    std::vector<eng::Handle<BaseWindow>> doomed;
    std::vector<const UIWindowClass*> ids;
    for (const auto& e : m_AllWindowsDic) {
        BaseWindow* w = e.window.Get();
        if (!w) {
            ids.push_back(e.id);
        } else if (!w->WindowProperty().dontDestroy) {
            ids.push_back(e.id);
            doomed.push_back(e.window);
        }
    }
    // The ids were collected first because erasing would upset the walk over the vector. All of
    // them leave the registries before the first event, so no listener can still find a doomed
    // window there.
    for (const UIWindowClass* id : ids) {
        Erase(m_ShownWindowsDic, id);
        Erase(m_AllWindowsDic, id);
    }
    MarkTopWindowDirty();
    for (const auto& h : doomed) {
        BaseWindow* w = h.Get();
        if (!w) continue;
        // A close animation of an earlier destroy must not finish the job a second time.
        if (eng::Node* target = w->_showAnimation.Get()) eng::tween::KillTweensOf(eng::Handle<eng::Node>(target));
        onWindowDestroyImmediate.Invoke(w);
        eng::Node* node = w->GetNode();
        if (!node || node->IsDestroying()) continue;
        node->SetParent(nullptr, false);
        eng::Node::Destroy(node);
    }
}

void BaseUIManagerCore::Base_ResetWindow(const UIWindowClass& type) {
    BaseWindow* window = Find(m_AllWindowsDic, type.id);
    if (!window) {
        ZelmorDebug::Log(eng::Format("the window is not exist, can't reset it! window = {0}", type.name));
        return;
    }
    window->ResetWindow();
}

// Finds or creates the window, gives it depth and mask and leaves it inactive, without the show
// hooks or an entry in the shown list. A window already shown or locked comes back untouched.
BaseWindow* BaseUIManagerCore::Base_PreLoadWindow(const UIWindowClass& type) {
    BaseWindow* window = nullptr;
    if (PrepareToShowWindow(type, window)) Deactivate(window);
    return window;
}

eng::Task<BaseWindow*> BaseUIManagerCore::Base_PreLoadWindowAsync(const UIWindowClass& type) {
    auto it = m_PendingLoads.find(type.id);
    if (it != m_PendingLoads.end()) {
        // One creation per class: a second pre-load waits for the first and gets its window.
        return WaitForPending(it->second);
    }
    auto pending = std::make_shared<PendingLoad>();
    // PreLoadAsync removes this entry at its end, and for an already registered window it gets
    // there without any wait, so the entry has to be in place before the call.
    m_PendingLoads[type.id] = pending;
    return PreLoadAsync(eng::Handle<BaseUIManagerCore>(this), &type, pending);
}

// The shared pointer keeps the result readable after PreLoadAsync has taken it off the map. The
// answer is null when the load gave no window.
eng::Task<BaseWindow*> BaseUIManagerCore::WaitForPending(std::shared_ptr<PendingLoad> pending) {
    // A named predicate: g++ 12 destroys a capturing lambda temporary inside a co_await expression twice.
    std::function<bool()> done = [pending] { return pending->done; };
    co_await eng::WaitUntil(done);
    co_return pending->window.Get();
}

eng::Task<BaseWindow*> BaseUIManagerCore::PreLoadAsync(eng::Handle<BaseUIManagerCore> self, const UIWindowClass* type,
                                                       std::shared_ptr<PendingLoad> pending) {
    BaseWindow* result = nullptr;
    BaseWindow* registered = self->Find(self->m_AllWindowsDic, type->id);
    if (!registered) {
        BaseWindow* created = co_await CreateWindowAsync(self, type);
        // When the manager is gone after the wait, the result stays null, but the pending load is
        // still completed below.
        if (self) {
            if (!created) {
                ZelmorDebug::LogError(eng::Format("CreateWindow() failed! window = {0}", type->name));
            } else if (created->IsShown() || created->IsLock()) {
                result = created;  // shown meanwhile: left as it is
            } else {
                self->ApplyWindowShowProperty(created);
                Deactivate(created);
                result = created;
            }
        }
    } else if (registered->IsLock() || registered->IsBeingDestroyed()) {
        result = nullptr;
    } else if (self->IsWindowShown(*type)) {
        // A shown window stays shown, as with the synchronous pre-load.
        result = registered;
    } else {
        self->ApplyWindowShowProperty(registered);
        Deactivate(registered);
        result = registered;
    }
    // Reached after failures too: a load that never set `done` would leave the WaitForPending
    // callers waiting.
    pending->done = true;
    pending->window = eng::Handle<BaseWindow>(result);
    if (BaseUIManagerCore* m = self.Get()) {
        auto it = m->m_PendingLoads.find(type->id);
        // The comparison makes sure a load removes its own entry and not one made later for the
        // same class.
        if (it != m->m_PendingLoads.end() && it->second == pending) m->m_PendingLoads.erase(it);
    }
    co_return result;
}
