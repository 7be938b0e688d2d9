/*
 * Checks small display components by setting them up on bare nodes and reading back what they
 * wrote to materials, positions and sprites. Param reads a material value with a fallback that
 * none of the tests expects, so a value that was never written cannot pass for a zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PlayTestSupport.h"
#include "engine/canvas/Image.h"
#include "engine/scene/Node.h"
#include "engine/testing/Headless.h"
#include "play/BubbleAnimation.h"
#include "play/ComboShowImg.h"
#include "play/CusPosCircleCtr.h"
#include "play/PMLight.h"

namespace playtest {
namespace {

class DisplayHelpersTest : public PlayTest {};

// Returns -1 for a key the material lacks, which keeps an unset parameter apart from one set to 0.
float Param(const eng::Graphic& g, const std::string& key) { return g.material.Get(key, -1); }

TEST_F(DisplayHelpersTest, CirclesFillTheirSlotsAndTheRestStayZero) {
    eng::Node* n = eng::Node::Create("hint");
    auto* image = n->AddComponent<eng::Image>();
    for (int i = 0; i < 8; ++i) eng::Node::Create("circle" + std::to_string(i), n)->AddComponent<eng::Image>();
    auto* ctr = n->AddComponent<CusPosCircleCtr>();
    ctr->img = eng::Handle<eng::Image>(image);
    // Makes eight slots, one per child circle; this size is what kArraySize reports, however many
    // positions are passed.
    ctr->arrayValues.resize(8);
    ctr->ResetPositions({{10, 20, 30, 1}, {40, 50, 60, 1}, {70, 80, 90, 1}, {1, 1, 1, 1}});
    EXPECT_EQ(Param(*image, CusPosCircleCtr::kArraySize), 8);
    // One position fewer than before: slot 3 held ones, so its zeros below prove that stale values
    // are cleared and not merely left unused.
    ctr->ResetPositions({{10, 20, 30, 1}, {40, 50, 60, 1}, {70, 80, 90, 1}});
    EXPECT_EQ(Param(*image, "_MyArray[2].x"), 70);
    EXPECT_EQ(Param(*image, "_MyArray[2].z"), 90);
    for (int i = 3; i < 8; ++i) {
        const std::string slot = "_MyArray[" + std::to_string(i) + "].";
        for (const char* c : {"x", "y", "z", "w"}) EXPECT_EQ(Param(*image, slot + c), 0) << slot << c;
        EXPECT_FALSE(n->FindChild("circle" + std::to_string(i))->ActiveSelf());
    }
    EXPECT_TRUE(n->FindChild("circle2")->ActiveSelf());
    EXPECT_EQ(Param(*image, CusPosCircleCtr::kArraySize), 8) << "the slot count never changes";
    ctr->Stop();
    // The first slot's w was 1 until Stop.
    EXPECT_EQ(Param(*image, "_MyArray[0].w"), 0);
}

TEST_F(DisplayHelpersTest, TwoBubblesWithTheSameSettingsDriftApart) {
    eng::Node* a = eng::Node::Create("a");
    eng::Node* b = eng::Node::Create("b");
    a->SetLocalPosition({0, 100, 0});
    b->SetLocalPosition({0, 100, 0});
    auto* first = a->AddComponent<BubbleAnimation>();
    auto* second = b->AddComponent<BubbleAnimation>();
    Frames(2);
    EXPECT_EQ(first->oriPosition.y, 100);
    EXPECT_NE(first->speed, second->speed) << "each draws its own change";
    // The draws stay within 0.1 of speed 1 and 0.01 of scale 0.05; the small extra allows for
    // float rounding.
    EXPECT_LE(std::abs(first->speed - 1.0f), 0.1f + 1e-5f);
    EXPECT_LE(std::abs(first->scale - 0.05f), 0.01f + 1e-5f);
    bool apart = false;
    for (int i = 0; i < 300 && !apart; ++i) {
        Frames(1);
        // The drift is bounded by the bubble's own scale: at the largest scale, 0.06, y stays
        // between 99.94 and 100.06.
        EXPECT_LE(std::abs(a->GetLocalPosition().y - 100), first->scale + 1e-4f);
        // The loop ends at the first visible difference, and 300 frames is the limit for two
        // slightly different speeds to show one.
        apart = std::abs(a->GetLocalPosition().y - b->GetLocalPosition().y) > 1e-4f;
    }
    EXPECT_TRUE(apart);
}

TEST_F(DisplayHelpersTest, TheLightDrivesTheOutlineStrengthAndTheDigitItsPicture) {
    eng::Node* n = eng::Node::Create("piece");
    auto* image = n->AddComponent<eng::Image>();
    image->material = {"outline", {}};
    auto* light = n->AddComponent<PMLight>();
    light->mLightMat = eng::Handle<eng::Graphic>(image);
    // Called once mLightMat is set. The material starts without parameters, so the 0 read next has
    // to come from the light.
    light->Awake();
    EXPECT_EQ(Param(*image, PMLight::kStrength), 0);
    light->mStrength = 0.7f;
    // The new strength reaches the material when a frame runs.
    Frames(1);
    EXPECT_FLOAT_EQ(Param(*image, PMLight::kStrength), 0.7f);

    auto* digit = n->AddComponent<ComboShowImg>();
    digit->image = eng::Handle<eng::Image>(image);
    auto sprite = std::make_shared<eng::Sprite>();
    digit->sprite(sprite);
    EXPECT_EQ(image->GetSprite(), sprite);
}

}  // namespace
}  // namespace playtest
