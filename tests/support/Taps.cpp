/*
 * Turns a node, a button or a button's name into a pointer press and release at the node's centre.
 * The Tap overloads lead into one another, from name to button to node; the node form waits for
 * the guard, lets FeedTap check and feed, then runs the frame that delivers the events. FeedTap
 * returns its reason as text, and Tap makes a test failure of it. BaseWindow::touchQuick is the
 * state they share with the windows: true while the guard is shut.
 */
#include "support/Taps.h"

#include <gtest/gtest.h>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Headless.h"
#include "ui/BaseWindow.h"

namespace testsupport {
namespace {

// Counted in frames, so a custom step with a longer frame time also waits longer.
constexpr int kGuardFrames = 60;

void RunFrame(const FrameStep& step) {
    if (step)
        step();
    else
        eng::testing::Frames(1);
}

// A node counts as under itself, so a hit on a button or on a label inside it both pass.
bool IsUnder(const eng::Node* node, const eng::Node* ancestor) {
    for (; node; node = node->GetParent())
        if (node == ancestor) return true;
    return false;
}

std::string PathOf(const eng::Node* node) {
    std::string path;
    // Built from the leaf up by putting each parent in front: Ok in Panel in Root gives
    // /Root/Panel/Ok.
    for (; node; node = node->GetParent()) path = "/" + node->GetName() + path;
    return path;
}

eng::Button* Find(std::string_view name, eng::Node* root) {
    eng::Node* top = root ? root : &eng::Scene::Current().Root();
    eng::Button* inactive = nullptr;
    for (eng::Button* b : top->GetComponentsInChildren<eng::Button>(true)) {
        if (b->GetNode()->GetName() != name) continue;
        if (b->GetNode()->ActiveInHierarchy()) return b;
        // Kept as a fallback, so that FeedTap can report the button as not shown instead of Tap
        // reporting it as missing.
        if (!inactive) inactive = b;
    }
    return inactive;
}

eng::Vec2 ScreenCentre(eng::Node* node) {
    // Pending layout has to be applied first, or the rectangle read below could be out of date.
    eng::Canvas::ForceUpdateCanvases();
    auto* rect = node->GetComponent<eng::RectTransform>();
    const eng::Vec2 centre = rect ? rect->GetRect().center() : eng::Vec2{};
    const eng::Vec3 world = node->TransformPoint(eng::Vec3{centre.x, centre.y, 0});
    return {world.x, world.y};
}

}  // namespace

bool WaitForTapGuard(const FrameStep& step) {
    for (int i = 0; i < kGuardFrames && BaseWindow::touchQuick; ++i) RunFrame(step);
    // Read again after the loop, so a guard that opened in the last frame still counts.
    if (!BaseWindow::touchQuick) return true;
    ADD_FAILURE() << "the tap guard never let go";
    return false;
}

void TapAt(eng::Node* node, const FrameStep& step) {
    ASSERT_NE(node, nullptr);
    const eng::Vec2 point = ScreenCentre(node);
    eng::Input::FeedPointerDown(0, point);
    eng::Input::FeedPointerUp(0, point);
    RunFrame(step);
}

std::string FeedTap(eng::Node* node) {
    if (!node) return "nothing to tap";
    if (BaseWindow::touchQuick) return "the tap guard is shut";
    if (!node->ActiveInHierarchy()) return PathOf(node) + " is not shown";
    const eng::Vec2 point = ScreenCentre(node);
    eng::EventSystem* events = eng::EventSystem::Current();
    if (!events) return "no event system";
    // Only the front hit matters: when another object covers the node, the message names the path
    // of that cover.
    auto hits = events->Raycast(point);
    if (hits.empty() || !IsUnder(hits.front().node.Get(), node))
        return "a tap at the centre of " + PathOf(node) + " (" + std::to_string(point.x) + ", " +
               std::to_string(point.y) + ") hits " +
               (hits.empty() ? std::string("nothing") : PathOf(hits.front().node.Get()));
    eng::Input::FeedPointerDown(0, point);
    eng::Input::FeedPointerUp(0, point);
    return {};
}

bool Tap(eng::Node* node, const FrameStep& step) {
    if (!node) {
        ADD_FAILURE() << "nothing to tap";
        return false;
    }
    if (!WaitForTapGuard(step)) return false;
    if (std::string why = FeedTap(node); !why.empty()) {
        ADD_FAILURE() << why;
        return false;
    }
    RunFrame(step);
    return true;
}

bool Tap(eng::Button* button, const FrameStep& step) {
    if (!button) {
        ADD_FAILURE() << "no button to tap";
        return false;
    }
    return Tap(button->GetNode(), step);
}

bool Tap(std::string_view name, eng::Node* root, const FrameStep& step) {
    eng::Button* button = Find(name, root);
    if (!button) {
        ADD_FAILURE() << "no button \"" << name << "\"" << (root ? " under " + PathOf(root) : std::string());
        return false;
    }
    return Tap(button, step);
}

}  // namespace testsupport
