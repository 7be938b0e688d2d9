/*
 * Supplies what window tests share: a window that records its hooks, a small window builder and a
 * fixture. A test window derives from TracedWindow, whose hooks append strings to the list in
 * Trace(), and the test compares that list with the order it expects. WindowTest resets the
 * process-wide input, screen size, extensions and trace before a test body runs, because these
 * outlive a single test. Tap and Frames then drive the scene, and a tap goes through the input
 * system instead of calling a window directly.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/testing/Headless.h"
#include "support/LogCapture.h"
#include "ui/BaseWindow.h"
#include "ui/IUIManagerExtension.h"
#include "ui/IWindowInit.h"
#include "ui/UIManager.h"
#include "ui/UIManagerExtension.h"
#include "ui/templates/UIBuilder.h"
#include "ui/templates/UITemplates.h"

namespace uitest {

// What the hooks of the test windows did, in order.
inline std::vector<std::string>& Trace() {
    // A static local of an inline function is one object for the whole program, so windows and
    // tests in different sources append to the same list.
    static std::vector<std::string> trace;
    return trace;
}
inline void Mark(std::string s) { Trace().push_back(std::move(s)); }

// Collects log lines while it lives.
using Logs = testsupport::LogCapture;

// A window that writes every hook into the trace as "<tag>.<hook>". Self declares kLayer, kMask and
// kDontDestroy.
template <class Self>
class TracedWindow : public BaseWindow {
public:
    // Declaring the copy constructor below suppresses the implicit default one, so it is requested
    // here.
    TracedWindow() = default;
    // Copies the BaseWindow part alone. The counters fall back to their initialisers, so a copy of
    // a window with clicks == 3 starts at 0 with an empty clicked list.
    TracedWindow(const TracedWindow& o) : BaseWindow(o) {}

    int clicks = 0;
    std::vector<std::string> clicked;
    int maskClicks = 0;
    int backs = 0;
    int keyUpdates = 0;

    // Self must also have a kName that converts to std::string.
    std::string Tag() const { return Self::kName; }

protected:
    void OnInitProperty(UIWindowProperty& p) override {
        Mark(Tag() + ".OnInitProperty");
        // Read from Self at compile time, so a test window sets these with constants and needs no
        // override of its own.
        p.windowType = Self::kLayer;
        p.bgMaskMode = Self::kMask;
        p.dontDestroy = Self::kDontDestroy;
    }
    void OnInit() override { Mark(Tag() + ".OnInit"); }
    void OnRefreshLanguage() override { Mark(Tag() + ".OnRefreshLanguage"); }
    void OnInitEnd() override { Mark(Tag() + ".OnInitEnd"); }
    void OnAddBgMask(eng::Node*) override { Mark(Tag() + ".OnAddBgMask"); }
    void OnBeforeShow(const UIWindowContextDataPtr&) override { Mark(Tag() + ".OnBeforeShow"); }
    // Appends state words in a fixed order, so a full entry reads "<tag>.OnShow shown registered
    // active" and a missing word tells which condition did not hold yet. The manager pointer may
    // be null, in which case " registered" is left out.
    void OnShow(const UIWindowContextDataPtr&) override {
        auto* m = UIManager::InstanceNotAutoCreate();
        Mark(Tag() + ".OnShow" + (IsShown() ? " shown" : "") +
             (m && m->IsWindowShown(GetWindowClass()) ? " registered" : "") +
             (GetNode()->ActiveInHierarchy() ? " active" : ""));
    }
    void OnAfterShow(const UIWindowContextDataPtr&) override {
        Mark(Tag() + ".OnAfterShow" + (IsLock() ? " locked" : ""));
    }
    void OnBeforeHide(const UIWindowContextDataPtr&) override { Mark(Tag() + ".OnBeforeHide"); }
    void OnHide(const UIWindowContextDataPtr&) override {
        // ActiveSelf looks at this node's own flag, while OnShow asks about the whole parent
        // chain.
        Mark(Tag() + ".OnHide" + (GetNode()->ActiveSelf() ? " active" : ""));
    }
    void OnAfterHide(const UIWindowContextDataPtr&) override {
        auto* m = UIManager::InstanceNotAutoCreate();
        Mark(Tag() + ".OnAfterHide" + (IsShown() ? " shown" : "") +
             (m && m->IsWindowShown(GetWindowClass()) ? " registered" : "") +
             (GetNode()->ActiveSelf() ? " active" : ""));
    }
    // A null object is recorded as an empty name, so the trace entry then ends in "Click " with a
    // trailing space.
    void OnClickCollider(eng::Node* clickedObj) override {
        ++clicks;
        clicked.push_back(clickedObj ? clickedObj->GetName() : "");
        Mark(Tag() + ".Click " + (clickedObj ? clickedObj->GetName() : ""));
    }
    // Counted but not traced, as is OnInputKeyUpdate, so neither adds entries to an expected hook
    // order.
    void OnClickBgMask() override { ++maskClicks; }
    void OnAndroidBackDown() override {
        ++backs;
        Mark(Tag() + ".Back");
    }
    void OnInputKeyUpdate() override { ++keyUpdates; }
    void OnStart() override { Mark(Tag() + ".OnStart"); }
    void OnDestroyWindow() override { Mark(Tag() + ".OnDestroyWindow"); }
};

// Child part that hears the end of its window's initialisation.
class InitListener : public eng::Component, public IWindowInit {
    ENG_COMPONENT(InitListener)
public:
    // The prefix is the fixed word "child", so listeners in two windows leave identical entries.
    void OnWindowInitEnd() override { Mark("child.OnWindowInitEnd"); }
};

// A window template: root canvas at order 0, a nested canvas at `innerOrder` (when >= 0), a button
// "btn_ok" and an InitListener child.
inline eng::Node* BuildTestWindow(eng::Node* parent, const std::string& name, int rootOrder, int innerOrder) {
    eng::Node* root = ui::WindowRoot(parent, name);
    root->GetComponent<eng::Canvas>()->sortingOrder = rootOrder;
    ui::Button(root, "btn_ok", ui::At({-200, 0}, {200, 120}));
    ui::Button(root, "btn_other", ui::At({200, 0}, {200, 120}));
    eng::Node* listener = ui::Panel(root, "listener", ui::At({0, 300}, {10, 10}));
    listener->AddComponent<InitListener>();
    // Zero is a real order and still creates the nested canvas; pass a negative number to leave it
    // out.
    if (innerOrder >= 0) {
        eng::Node* inner = ui::Panel(root, "inner", ui::At({0, -300}, {300, 100}));
        auto* c = inner->AddComponent<eng::Canvas>();
        c->overrideSorting = true;
        c->sortingOrder = innerOrder;
    }
    return root;
}

// A headless scene with the window framework's templates and a clean process-wide UI state.
class WindowTest : public ::testing::Test {
protected:
    // The member hs is built before this body runs, so the resets happen with the scene already in
    // place.
    WindowTest() {
        eng::Input::Reset();
        eng::CanvasSystem::SetScreenSize({1080, 1920});
        UIManagerExtension::Clear();
        Trace().clear();
        ui::RegisterUITemplates();
    }
    ~WindowTest() override {
        // Runs before hs is destroyed. Trace entries written during that teardown stay until the
        // next fixture clears them.
        eng::Input::Reset();
        UIManagerExtension::Clear();
    }

    static void Frames(int n = 1) { eng::testing::Frames(n); }
    // Frames until `seconds` of game time went by (at 60 frames a second).
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    UIManager* Manager() { return UIManager::Instance(); }

    // The screen point at the centre of a node's rectangle.
    static eng::Vec2 Centre(eng::Node* n) {
        // Brings the layout up to date first; otherwise a node created or moved in this frame
        // could report an old rectangle.
        eng::Canvas::ForceUpdateCanvases();
        auto* rt = n->GetComponent<eng::RectTransform>();
        // The rectangle is in the node's local space, so its centre goes through the node's
        // transform, and z is dropped.
        eng::Vec3 c = n->TransformPoint(eng::Vec3{rt->GetRect().center().x, rt->GetRect().center().y, 0});
        return {c.x, c.y};
    }
    // Down and up in one frame.
    static void Tap(eng::Node* n, int finger = 0) {
        eng::Vec2 p = Centre(n);
        // Both events are queued at the same point before the frame runs. A test of a held press
        // has to feed them itself with frames in between.
        eng::Input::FeedPointerDown(finger, p);
        eng::Input::FeedPointerUp(finger, p);
        Frames(1);
    }

    eng::testing::HeadlessScene hs;
};

}  // namespace uitest
