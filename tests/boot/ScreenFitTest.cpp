#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Node.h"
#include "home/Panel_Welcome.h"
#include "support/StartupTestSupport.h"
#include "ui/BaseWindow.h"
#include "ui/UIManager.h"

namespace {

using eng::Rect;
using eng::Vec2;

// Phones of other shapes than the reference: the game started on them, as on a device.
class ScreenFitTest : public startuptest::StartupTest {
protected:
    ~ScreenFitTest() override {
        eng::Screen::ResetOverrides();
        eng::CanvasSystem::SetScreenSize({eng::Screen::kReferenceWidth, eng::Screen::kReferenceHeight});
    }

    // The device: its screen (what the canvas lays out over) and its safe area.
    void LaunchOn(Vec2 size, Rect safe) {
        eng::Screen::SetSizeOverride(size);
        eng::CanvasSystem::SetScreenSize(size);
        eng::Screen::SetSafeAreaOverride(safe);
        Restart(kFirstSeed);
        StartNamedAtHome();
    }
    static UIManager* ui() { return UIManager::Instance(); }
    Panel_Welcome* Home() { return ui()->GetWindow<Panel_Welcome>(); }

    // A rectangle's corners in screen pixels (x and y from the bottom-left), through the root canvas's span.
    static Rect PixelsOf(eng::RectTransform* rect, Vec2 screen) {
        eng::RectTransform* root = ui()->Root()->GetRectTransform();
        const std::array<eng::Vec3, 4> r = root->GetWorldCorners();
        const std::array<eng::Vec3, 4> c = rect->GetWorldCorners();
        auto px = [&](float x) { return (x - r[0].x) / (r[2].x - r[0].x) * screen.x; };
        auto py = [&](float y) { return (y - r[0].y) / (r[2].y - r[0].y) * screen.y; };
        return Rect{px(c[0].x), py(c[0].y), px(c[2].x) - px(c[0].x), py(c[2].y) - py(c[0].y)};
    }
};

// Narrower phones than the reference fit the width and wider ones the height, so the canvas always covers
// the screen; on each, home's content lies exactly over the device's safe area, and a screen with a top
// inset gets the dark strip behind the status icons.
TEST_F(ScreenFitTest, HomeFillsTheSafeAreaOfNarrowAndWidePhones) {
    struct Case {
        const char* what;
        Vec2 size;
        Rect safe;
        float match;
        bool notch;
    };
    const std::vector<Case> cases = {
        {"tall phone with a notch", {1080, 2400}, {0, 60, 1080, 2240}, 0, true},
        {"wide phone with a notch", {1440, 1920}, {0, 0, 1440, 1860}, 1, true},
        {"reference screen", {1080, 1920}, {0, 0, 1080, 1920}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LaunchOn(c.size, c.safe);
        ASSERT_NE(Home(), nullptr);
        auto* scaler = ui()->Root()->GetNode()->GetComponent<eng::CanvasScaler>();
        ASSERT_NE(scaler, nullptr);
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match);

        eng::Node* safeNode = Home()->GetNode()->DeepFind("safeArea");
        ASSERT_NE(safeNode, nullptr);
        const Rect got = PixelsOf(safeNode->GetComponent<eng::RectTransform>(), c.size);
        // Whole canvas units: a pixel or two of rounding.
        EXPECT_NEAR(got.x, c.safe.x, 2);
        EXPECT_NEAR(got.y, c.safe.y, 2);
        EXPECT_NEAR(got.x + got.width, c.safe.x + c.safe.width, 2);
        EXPECT_NEAR(got.y + got.height, c.safe.y + c.safe.height, 2);

        eng::Node* cap = Home()->GetNode()->DeepFind("trans_NotchCap");
        ASSERT_NE(cap, nullptr);
        EXPECT_EQ(cap->DeepFind("main_Ios")->ActiveSelf(), c.notch);
        EXPECT_EQ(cap->DeepFind("main_Nor")->ActiveSelf(), !c.notch);
    }
}

}  // namespace
