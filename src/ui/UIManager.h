#pragma once
#include <map>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "ui/BaseUIManager.h"
#include "ui/UIWindowType.h"

class MainCamera;

namespace eng {
class Canvas;
class Node;
}  // namespace eng

// The game's window manager: every window of every subsystem is shown, hidden, looked up, pre-loaded and
// destroyed through it, by class:
//
//   UIManager::Instance()->ShowWindow<Panel_Setting>();
//   UIManager::Instance()->HideWindow<Panel_Setting>();
//   auto* box = UIManager::Instance()->GetWindow<Panel_Messagebox>();
//
// Windows live under the UI root ("UI Root": found in the scene, else made from the template
// "UITemplates/UI Root"): its first child with a canvas is the root canvas, and each layer gets a root
// "<Layer>Root" there on first use. Every frame the top window gets its key update and, alone, the back key.
class UIManager : public BaseUIManager<UIManager> {
    ENG_COMPONENT(UIManager)
public:
    struct WindowRootInfo {
        eng::Handle<eng::Node> root;  // made on first need
        int startDepth = 0;           // the layer's base drawing depth
    };

    UIManager() { WantUpdate(); }
    UIManager(const UIManager& other) : BaseUIManager<UIManager>(other) { WantUpdate(); }

    // The UI root object.
    eng::Handle<eng::Node> uiRootTrans;
    // The root canvas under the UI root.
    eng::Canvas* Root() const { return m_uiRootCanvas.Get(); }
    // The UI root's "UICamera" child (the engine draws canvases without a camera object; this is the node).
    eng::Node* uiCamera() const { return m_uiCamera.Get(); }
    const std::map<UIWindowType, WindowRootInfo>& WindowRoots() const { return m_WindowRootDic; }

    // The main camera ("Main Camera", made by the start-up), looked up on first read and kept; null without one.
    MainCamera* GameCamera();

    // A world point of the game's view where the UI draws it: the game camera's screen point, read back by
    // the UI (whose world units are screen pixels). Without a camera the screen's pixels are the world's.
    static eng::Vec3 ConvertWorldPosToUIPos(eng::Vec3 worldPos);
    // The game camera's screen point of the position lies in the left half of the screen.
    static bool IsLeft(eng::Vec3 worldPos);
    // The point as the UI sees it, at the depth of the root canvas (its own depth without one).
    eng::Vec3 TranslatePoint(eng::Vec3 worldPos);

    // OnRefreshLanguage of every registered window, shown or not (nothing before the manager exists).
    static void RefreshAllWindowsLanguage();

    eng::Node* GetTargetWindowRoot(UIWindowType layer) override;
    int GetTargetWindowBaseDepth(UIWindowType layer) override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

protected:
    // Finds or makes the UI root and its canvas; throws std::runtime_error ("UIManager : Can not find
    // UIRoot!" / "UIManager : Can not find Canvas Root!") when there is neither.
    void OnInit() override;

private:
    void FindUIRoot();
    void AttachExistingWindows();

    eng::Handle<eng::Canvas> m_uiRootCanvas;
    eng::Handle<eng::Node> m_uiCamera;
    eng::Handle<MainCamera> m_gameCamera;
    std::map<UIWindowType, WindowRootInfo> m_WindowRootDic;
};
