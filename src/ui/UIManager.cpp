#include "ui/UIManager.h"

#include <algorithm>
#include <stdexcept>

#include "app/MainCamera.h"
#include "app/ZelmorDebug.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateAsset.h"
#include "ui/BaseWindow.h"
#include "ui/UIResourceDefine.h"
#include "ui/UITools.h"

namespace {

[[noreturn]] void Fail(eng::Node* manager, const char* message) {
    ZelmorDebug::LogError(message);
    // The next Instance() tries again instead of handing out a manager without a root.
    if (manager) eng::Node::Destroy(manager);
    throw std::runtime_error(message);
}

bool ExcludedTag(const std::string& tag) {
    const auto& tags = UIResourceDefine::excludeTagsForUIRoot;
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace

void UIManager::Awake() {
    BaseUIManager<UIManager>::Awake();
    DontDes = true;
    // A click gate left shut by a scene that is gone (its clearing went with it) must not swallow this
    // manager's first tap.
    BaseWindow::touchQuick = false;
}

void UIManager::OnInit() {
    FindUIRoot();
    // The camera object of the UI: "UICamera", else nothing (canvases draw without one).
    if (eng::Node* root = uiRootTrans.Get()) m_uiCamera = eng::Handle<eng::Node>(root->FindChild("UICamera"));
    m_WindowRootDic.clear();
    for (UIWindowType t : kAllWindowTypes) m_WindowRootDic[t] = WindowRootInfo{nullptr, static_cast<int>(t)};
    if (m_uiRootCanvas) AttachExistingWindows();
}

void UIManager::FindUIRoot() {
    if (!uiRootTrans) {
        eng::Node* found = eng::Node::Find("UI Root");
        if (!found) {
            eng::Scene& scene = eng::Scene::Current();
            for (eng::Canvas* c : scene.FindComponents<eng::Canvas>()) {
                if (c->GetParentCanvas() || ExcludedTag(c->GetNode()->GetTag())) continue;
                found = c->GetNode()->GetParent();
                break;
            }
        }
        if (!found) {
            if (auto asset = LoadTemplate(UIResourceDefine::uiRootTemplatePath)) {
                found = asset->Instantiate(nullptr);
                if (found) found->SetName("UI Root");
            }
        }
        uiRootTrans = eng::Handle<eng::Node>(found);
        if (found) {
            for (int i = 0; i < found->ChildCount(); ++i) {
                if (auto* canvas = found->GetChild(i)->GetComponent<eng::Canvas>()) {
                    m_uiRootCanvas = eng::Handle<eng::Canvas>(canvas);
                    break;
                }
            }
        }
    }
    if (!uiRootTrans) Fail(GetNode(), "UIManager : Can not find UIRoot!");
    if (!m_uiRootCanvas) Fail(GetNode(), "UIManager : Can not find Canvas Root!");
}

void UIManager::AttachExistingWindows() {
    // Windows placed in the scene beforehand: registered, not counted as shown.
    for (BaseWindow* w : uiRootTrans->GetComponentsInChildren<BaseWindow>(true)) {
        if (Base_GetWindow(w->GetWindowClass())) continue;  // a second one of a class stays out
        BeginInitWindow(w);
        EndInitWindow(w, true);
        if (w->GetNode()->ActiveSelf()) ApplyWindowShowProperty(w);
    }
}

eng::Node* UIManager::GetTargetWindowRoot(UIWindowType layer) {
    auto it = m_WindowRootDic.find(layer);
    if (it == m_WindowRootDic.end()) return nullptr;
    WindowRootInfo& info = it->second;
    if (!info.root) {
        eng::Canvas* canvas = m_uiRootCanvas.Get();
        if (!canvas) return nullptr;
        eng::Node* root = eng::Node::Create(std::string(UIWindowTypeName(layer)) + "Root");
        UITools::AddChildToTarget(canvas->GetNode(), root, true, true);
        UITools::FillInCanvas(root->AddComponent<eng::RectTransform>());
        info.root = eng::Handle<eng::Node>(root);
    }
    return info.root.Get();
}

int UIManager::GetTargetWindowBaseDepth(UIWindowType layer) {
    auto it = m_WindowRootDic.find(layer);
    return it == m_WindowRootDic.end() ? 1 : it->second.startDepth;
}

void UIManager::Update() {
    if (BaseWindow* top = GetCurrentTopWindow()) top->InputKeyUpdate();
}

void UIManager::RefreshAllWindowsLanguage() {
    UIManager* m = InstanceNotAutoCreate();
    if (!m) return;
    // A copy: a window's hook may create or destroy windows.
    const auto windows = m->AllWindowsDic();
    for (const auto& e : windows)
        if (BaseWindow* w = e.window.Get()) w->RefreshLanguage();
}

void UIManager::OnDestroy() {
    BaseUIManager<UIManager>::OnDestroy();
    ClearRegistries();
    m_WindowRootDic.clear();
}

MainCamera* UIManager::GameCamera() {
    MainCamera* camera = m_gameCamera.Get();
    if (!camera || camera->IsDestroyed()) {
        camera = MainCamera::main();
        m_gameCamera = eng::Handle<MainCamera>(camera);
    }
    return camera;
}

namespace {
// The game camera's screen point of a world point (the screen's pixels are the world's without one).
eng::Vec3 GameScreenPoint(UIManager* ui, eng::Vec3 worldPos) {
    MainCamera* camera = ui ? ui->GameCamera() : MainCamera::main();
    return camera ? camera->WorldToScreenPoint(worldPos) : worldPos;
}
}  // namespace

// The UI draws in screen pixels: its world point of a screen point is that point.
eng::Vec3 UIManager::ConvertWorldPosToUIPos(eng::Vec3 worldPos) {
    return GameScreenPoint(InstanceNotAutoCreate(), worldPos);
}

bool UIManager::IsLeft(eng::Vec3 worldPos) {
    return GameScreenPoint(InstanceNotAutoCreate(), worldPos).x < static_cast<float>(eng::Screen::Width()) * 0.5f;
}

eng::Vec3 UIManager::TranslatePoint(eng::Vec3 worldPos) {
    eng::Vec3 p = GameScreenPoint(this, worldPos);
    if (const eng::Canvas* root = Root()) p.z = root->GetNode()->GetPosition().z;
    return p;
}
