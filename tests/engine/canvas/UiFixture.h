/*
 * Gives canvas tests a live scene, helpers that place rectangles and images in it, and helpers
 * that feed pointer input and run a frame. With the screen fixed at 1080x1920, a node at {0, 0}
 * under the root is centred on screen point {540, 960}, which tests can feed directly.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Headless.h"

namespace uitest {

using namespace eng;

// A headless scene with one root canvas covering the 1080x1920 screen.
class UiTest : public ::testing::Test {
protected:
    UiTest() {
        // Input is static and outlives a test, so it is reset here and in the destructor to keep
        // held pointers or keys from leaking across.
        Input::Reset();
        CanvasSystem::SetScreenSize({1080, 1920});
        root = Node::Create("Canvas");
        canvas = root->AddComponent<Canvas>();
    }
    ~UiTest() override { Input::Reset(); }

    Scene& scene() { return hs.scene(); }
    CanvasSystem& canvases() { return scene().GetSystem<CanvasSystem>(); }
    EventSystem& events() { return scene().GetSystem<EventSystem>(); }

    // A node with a centred rectangle at `pos` (from the parent's centre) of `size`.
    static RectTransform* Rect(const std::string& name, Node* parent, Vec2 pos, Vec2 size) {
        Node* n = Node::Create(name, parent);
        auto* rt = n->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    static Image* Box(const std::string& name, Node* parent, Vec2 pos, Vec2 size, Color c = Color::White()) {
        auto* img = Rect(name, parent, pos, size)->GetNode()->AddComponent<Image>();
        img->SetColor(c);
        return img;
    }
    // Screen point of a node's rectangle centre.
    static Vec2 Centre(const Node* n) {
        return n->TransformPoint(Vec3{n->GetComponent<RectTransform>()->GetRect().center()}).xy();
    }

    static void Frame() { eng::testing::Frames(1); }
    // Press and release reach the same frame; to observe the held state, feed them separately with
    // a Frame() between.
    static void Tap(Vec2 p, int finger = 0) {
        Input::FeedPointerDown(finger, p);
        Input::FeedPointerUp(finger, p);
        Frame();
    }

    // Built before the constructor body, which already needs a scene for Node::Create.
    eng::testing::HeadlessScene hs;
    Node* root = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace uitest
