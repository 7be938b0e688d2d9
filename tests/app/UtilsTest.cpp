/*
 * Checks the Utils helpers against small inputs whose results can be worked out by hand. Plain
 * tests cover enumerations, arithmetic, random draws, time and geometry; UtilsSceneTest adds a
 * headless scene for nodes, cameras and textures; UtilsMeshTest also writes mesh and material
 * files into a temporary folder and has ResourceManager read them. Drawing is judged by pixels
 * read back, and failed loads by their log lines and by what they leave untouched. The clock and
 * resource overrides reach beyond a single object, so the code that sets them also clears them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/MainCamera.h"
#include "app/ResourceManager.h"
#include "app/Utils.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/Material.h"
#include "engine/assets/Mesh.h"
#include "engine/assets/Texture.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/SkinnedMeshRenderer.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/testing/Headless.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using testsupport::LogCapture;

using eng::Vec2;

// The gap before 7 keeps position and value apart: Peach is the third member but not number 2.
enum class Fruit { Cherry = 0, Plum = 1, Peach = 7 };
const char* EnumName(Fruit f) {
    switch (f) {
        case Fruit::Cherry:
            return "Cherry";
        case Fruit::Plum:
            return "Plum";
        case Fruit::Peach:
            return "Peach";
    }
    // Reached only for a value that is none of the members, such as 3 cast to Fruit.
    return nullptr;
}

TEST(UtilsTest, EnumerationsByMemberName) {
    EXPECT_EQ(Utils::StringToEnum<Fruit>("Peach"), Fruit::Peach);
    EXPECT_EQ(Utils::StringToEnum<Fruit>("Cherry"), Fruit::Cherry);
    EXPECT_THROW(Utils::StringToEnum<Fruit>("peach"), std::invalid_argument) << "case-sensitive";
    // Text holding a member's number is refused as well; only names match.
    EXPECT_THROW(Utils::StringToEnum<Fruit>("7"), std::invalid_argument);
    // Created just before ToEnum because that call is expected to log the text it was given.
    LogCapture log;
    EXPECT_EQ(Utils::ToEnum<Fruit>("Plum"), Fruit::Plum);
    EXPECT_TRUE(log.Has("Plum"));
}

TEST(UtilsTest, ArithmeticTable) {
    // Digits come most significant first, and the inner zero is kept.
    EXPECT_EQ(Utils::SplitNumber(1203), (std::vector<int>{1, 2, 0, 3}));
    // Zero gives an empty list, not {0}, so callers cannot count on a first digit.
    EXPECT_TRUE(Utils::SplitNumber(0).empty());
    EXPECT_TRUE(Utils::SplitNumber(-5).empty());
    // The sum is n(n+1)/2, for example 11 * 12 / 2 = 66. For -3 that formula would give 3, so the
    // expected 0 shows that numbers below 1 are handled apart.
    std::pair<int, int> series[] = {{1, 1}, {2, 3}, {3, 6}, {4, 10}, {11, 66}, {0, 0}, {-3, 0}};
    for (auto [n, sum] : series) EXPECT_EQ(Utils::SumArithmeticSeries(n), sum) << n;
    EXPECT_EQ(Utils::Gcd(12, 18), 6);
    EXPECT_EQ(Utils::Gcd(0, 7), 7);
    EXPECT_EQ(Utils::LayerMaskToLayer(1u << 9), 9);
    // With several bits set the lowest wins: 9, not 12.
    EXPECT_EQ(Utils::LayerMaskToLayer((1u << 9) | (1u << 12)), 9);
    // Bit 31 is the sign bit of a 32-bit int, so a signed shift or comparison could go wrong here.
    EXPECT_EQ(Utils::LayerMaskToLayer(1u << 31), 31);
    // An empty mask has no layer; -1 cannot be mistaken for layer 0.
    EXPECT_EQ(Utils::LayerMaskToLayer(0), -1);
}

TEST(UtilsTest, MinutesAsText) {
    // A part that is zero is left out, except that 0 itself still reads "0min". Hours do not roll
    // over into days: 1500 / 60 = 25.
    std::pair<int, const char*> cases[] = {{45, "45min"}, {0, "0min"}, {60, "1h"}, {90, "1h30min"}, {1500, "25h"}};
    for (auto [m, text] : cases) EXPECT_EQ(Utils::ConvertMinuteToHour(m), text) << m;
}

TEST(UtilsTest, FittingSizes) {
    // One factor serves both sides, the smaller of 100/200 and 100/100, so 200x100 becomes 100x50
    // and the proportions stay.
    EXPECT_EQ(Utils::WHSizelimit({200, 100}, {100, 100}), (Vec2{100, 50}));
    EXPECT_EQ(Utils::WHSizelimit({50, 20}, {100, 100}), (Vec2{50, 20})) << "never enlarged";
    // Here the height limits: 200/400 = 0.5 turns 100x400 into 50x200.
    EXPECT_EQ(Utils::WHSizelimit({100, 400}, {200, 200}), (Vec2{50, 200}));
    // The ratios of box to picture are 0.5 across and 1.0 down; MinTiled returns the smaller and
    // MaxTiled the larger.
    EXPECT_FLOAT_EQ(Utils::MinTiled({200, 100}, {100, 100}), 0.5f);
    EXPECT_FLOAT_EQ(Utils::MaxTiled({200, 100}, {100, 100}), 1.0f);
}

TEST(UtilsTest, DrawsAtTheirCertainEnds) {
    // A fixed seed makes the counted draws below repeatable.
    eng::Random::Seed(7);
    for (int i = 0; i < 200; ++i) {
        // An int argument is certain to win at 100 and a float one at 1.0f, so the literal's type
        // matters. The two-argument form is certain when both numbers are equal.
        EXPECT_TRUE(Utils::LuckDraw(100));
        EXPECT_FALSE(Utils::LuckDraw(0));
        EXPECT_TRUE(Utils::LuckDraw(1.0f));
        EXPECT_FALSE(Utils::LuckDraw(0.0f));
        EXPECT_TRUE(Utils::LuckDraw(5, 5));
        EXPECT_FALSE(Utils::LuckDraw(0, 5));
    }
    int wins = 0;
    for (int i = 0; i < 2000; ++i) wins += Utils::LuckDraw(1, 2) ? 1 : 0;
    // About 1000 wins are expected from 2000 even draws, with a standard deviation near 22, so a
    // margin of 150 leaves plenty of room while still catching a skewed chance.
    EXPECT_GT(wins, 850);
    EXPECT_LT(wins, 1150);
    for (int i = 0; i < 200; ++i) {
        // The upper bound is exclusive: only 3, 4 and 5 may come out.
        int r = Utils::GetRandom(3, 6);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 6);
    }
}

TEST(UtilsTest, DistinctElementsNeverLoopForever) {
    LogCapture log;
    std::vector<std::string> list = {"a", "b", "a", "c"};
    // Distinct refers to the text, not the position. The list holds exactly three different texts,
    // so asking for three must return a, b and c, with "a" once.
    auto picked = Utils::GetRandomDistinctElements(list, 3);
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(std::set<std::string>(picked->begin(), picked->end()), (std::set<std::string>{"a", "b", "c"}));
    // Drawing until a second different text turns up would never end here, so the request has to
    // be refused although the list is longer than 2.
    EXPECT_FALSE(Utils::GetRandomDistinctElements({"a", "a", "a"}, 2).has_value()) << "only one different text";
    EXPECT_FALSE(Utils::GetRandomDistinctElements(list, 0).has_value());
    EXPECT_FALSE(Utils::GetRandomDistinctElements(list, 5).has_value());
    // One line for each of the three refusals; the successful pick logs none.
    EXPECT_EQ(log.Count("输入参数无效"), 3);
}

TEST(UtilsTest, ListIndexGivesNoneOutsideTheList) {
    std::vector<int> v = {4, 5};
    // An index outside the list gives the element type's zero value: 0 for int, null for a
    // pointer. A caller cannot tell that 0 from a stored 0.
    EXPECT_EQ(Utils::GetListIndex(v, 1), 5);
    EXPECT_EQ(Utils::GetListIndex(v, 2), 0);
    EXPECT_EQ(Utils::GetListIndex(v, -1), 0);
    std::vector<const char*> names = {"x"};
    EXPECT_EQ(Utils::GetListIndex(names, 1), nullptr);
    // The type is spelled out because nullptr gives the compiler nothing to deduce it from.
    EXPECT_EQ(Utils::GetListIndex<int>(nullptr, 0), 0);
}

TEST(UtilsTest, TimeStamps) {
    eng::CivilTime epoch = Utils::ConvertLongtoDataTime(0);
    EXPECT_EQ(epoch.year, 1970);
    EXPECT_EQ(epoch.month, 1);
    EXPECT_EQ(epoch.day, 1);
    EXPECT_EQ(epoch.hour, 0);
    EXPECT_EQ(epoch.second, 0);
    // 3661 = 3600 + 60 + 1, so hour, minute and second must each be 1; a mix-up of units would
    // show.
    eng::CivilTime later = Utils::ConvertLongtoDataTime(3661);
    EXPECT_EQ(later.hour, 1);
    EXPECT_EQ(later.minute, 1);
    EXPECT_EQ(later.second, 1);

    // A pinned clock in a zone two hours ahead: the local wall time maps back to the true UTC seconds.
    auto now = eng::Clock::TimePoint(std::chrono::seconds(1700000000));
    eng::Clock::SetOverride(now);
    eng::Clock::SetUtcOffsetOverride(std::chrono::hours(2));
    EXPECT_EQ(Utils::GetCurrentTimestamp(), 1700000000);
    // The local reading is 7200 seconds ahead of UTC. If the conversion did not take the offset
    // off again, the result would be 1700007200.
    EXPECT_EQ(Utils::GetTimestampFromDateTime(eng::Clock::LocalNowCivil()), Utils::GetCurrentTimestamp());
    // Both overrides outlast this test unless cleared, and later tests in the same program would
    // then see the pinned time.
    eng::Clock::SetOverride(std::nullopt);
    eng::Clock::SetUtcOffsetOverride(std::nullopt);
}

TEST(UtilsTest, GeometryHelpers) {
    std::vector<Vec2> square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    EXPECT_TRUE(Utils::IsPointInPolygon({2, 2}, square));
    EXPECT_FALSE(Utils::IsPointInPolygon({5, 2}, square));
    // A polygon without points contains nothing; the empty list must not be indexed.
    EXPECT_FALSE(Utils::IsPointInPolygon({2, 2}, {}));
    EXPECT_TRUE(Utils::RectOverlaps({0, 0, 2, 2}, {1, 1, 2, 2}));
    EXPECT_FALSE(Utils::RectOverlaps({0, 0, 2, 2}, {2, 0, 2, 2})) << "touching edges do not overlap";
    EXPECT_EQ(Utils::CalculateIntersectionBetter(5, 5, 10, 10), (Vec2{5, 5}));
    // Only the coordinate past its limit changes: x drops from 20 to 10 and y stays 5. Moving the
    // point along its line to the origin would give (10, 2.5) instead.
    EXPECT_EQ(Utils::CalculateIntersectionBetter(20, 5, 10, 10), (Vec2{10, 5}));
    EXPECT_EQ(Utils::GetBetweenPointInPercentage({0, 0, 0}, {10, 0, 0}, 0.3f), (eng::Vec3{3, 0, 0}));
    // Two equal points have no direction, and normalising the zero difference would divide by
    // zero; the point itself comes back.
    EXPECT_EQ(Utils::GetBetweenPointInLength({1, 1, 0}, {1, 1, 0}, 5), (eng::Vec3{1, 1, 0}));
    EXPECT_TRUE(Utils::CheckInView(1, 1, 2, 2));
    // An x of exactly 0 already counts as out of view.
    EXPECT_FALSE(Utils::CheckInView(0, 1, 2, 2));
}

class UtilsSceneTest : public ::testing::Test {
protected:
    eng::testing::HeadlessScene headless;
};

TEST_F(UtilsSceneTest, SceneObjectHelpers) {
    eng::Node* root = eng::Node::Create("root");
    for (int i = 0; i < 5; ++i) Utils::CreateNewSceneObject(root, std::string("c").append(std::to_string(i)));
    // Two nodes share the name "target", one under c0 and one under c4; the search must return the
    // one under the earlier child.
    eng::Node* deep = Utils::CreateNewSceneObject(root->GetChild(0), "target");
    Utils::CreateNewSceneObject(root->GetChild(4), "target");
    EXPECT_EQ(Utils::FindChildInTransform(root, "target"), deep);
    EXPECT_EQ(Utils::FindChildInTransform(root, "c3"), root->GetChild(3)) << "direct children first";
    Utils::HideAllChildren(root);
    EXPECT_FALSE(root->GetChild(2)->ActiveSelf());
    // The 2 is how many children stay, counted from the front: c0 and c1. No frame runs before the
    // count is checked, so the others must leave the parent at once.
    Utils::DestroyAllChildren(root, 2);
    EXPECT_EQ(root->ChildCount(), 2);
    EXPECT_EQ(root->GetChild(1)->GetName(), "c1");
}

// The position is the rectangle's centre in world coordinates, which the overlap cases below build
// on. It is set after the parent is known, so it does not depend on the parent's own place.
eng::RectTransform* RectAt(eng::Node* parent, Vec2 position, Vec2 size) {
    eng::Node* n = eng::Node::Create("rect", parent);
    auto* r = n->AddComponent<eng::RectTransform>();
    r->SetSizeDelta(size);
    n->SetPosition({position.x, position.y, 0});
    return r;
}

TEST_F(UtilsSceneTest, PictureFitsItsTargetByOneSide) {
    eng::Node* root = eng::Node::Create("root");
    eng::RectTransform* own = RectAt(root, {0, 0}, {200, 100});
    eng::RectTransform* target = RectAt(root, {0, 0}, {50, 300});
    // With (false, true) the result is the width ratio, 50 / 200, and the node is left alone. With
    // (true, false) it is the height ratio, 300 / 100, and it is written to all three axes of the
    // scale.
    EXPECT_FLOAT_EQ(Utils::AdapatImgToTargetImg(*own, *target, false, true), 0.25f);
    EXPECT_EQ(own->GetNode()->GetLocalScale(), (eng::Vec3{1, 1, 1})) << "only measured";
    EXPECT_FLOAT_EQ(Utils::AdapatImgToTargetImg(*own, *target, true, false), 3.0f);
    EXPECT_EQ(own->GetNode()->GetLocalScale(), (eng::Vec3{3, 3, 3}));
    // A size of zero would divide by zero. The result is 0, and it is not applied as a scale even
    // though both flags are set.
    eng::RectTransform* empty = RectAt(root, {0, 0}, {0, 0});
    EXPECT_EQ(Utils::AdapatImgToTargetImg(*empty, *target, true, true), 0.0f);
    EXPECT_EQ(empty->GetNode()->GetLocalScale(), (eng::Vec3{1, 1, 1})) << "an empty picture keeps its scale";
}

TEST_F(UtilsSceneTest, RectanglesOverlapAsTheCameraSeesThem) {
    eng::Node* root = eng::Node::Create("root");
    // A camera over (100, 100)-(300, 300) at two pixels per unit.
    eng::RectTransform* view = RectAt(root, {200, 200}, {200, 200});
    auto* camera = view->GetNode()->AddComponent<eng::Camera>();
    camera->pixelsPerUnit = 2;
    struct Case {
        Vec2 a, aSize, b, bSize;
        bool overlap;
    };
    // The first rectangle covers 140 to 160 on both axes. A second one at x 165 starts at 155 and
    // overlaps; at 170 it starts at 160 and only touches. At y 181 with height 40 it starts at
    // 161, one unit clear; at 179 it starts at 159, one unit inside.
    const Case cases[] = {
        {{150, 150}, {20, 20}, {165, 150}, {20, 20}, true},
        {{150, 150}, {20, 20}, {170, 150}, {20, 20}, false},  // touching
        {{150, 150}, {20, 20}, {150, 181}, {20, 40}, false},
        {{150, 150}, {20, 20}, {150, 179}, {20, 40}, true},
        {{150, 150}, {2, 2}, {150, 150}, {2, 2}, true},
    };
    for (const Case& c : cases) {
        eng::RectTransform* a = RectAt(root, c.a, c.aSize);
        eng::RectTransform* b = RectAt(root, c.b, c.bSize);
        EXPECT_EQ(Utils::RectOverlaps(*a, *b, camera), c.overlap) << c.b.x << "," << c.b.y;
        // Without a camera the world rectangles are compared directly; doubling every coordinate
        // cannot change which ones overlap.
        EXPECT_EQ(Utils::RectOverlaps(*a, *b, nullptr), c.overlap) << "the scale does not change the answer";
    }
    // Checked before and after a main camera exists, because the result must be the same in both
    // cases.
    EXPECT_EQ(Utils::PointVec2ToVec3({12, 34}, 5), (eng::Vec3{12, 34, 5}));
    MainCamera::Create();
    EXPECT_EQ(Utils::PointVec2ToVec3({12, 34}, 5), (eng::Vec3{12, 34, 5})) << "the main camera draws screen pixels";
}

TEST_F(UtilsSceneTest, BlitDrawsTheTextureThroughTheMaterialAtAFractionOfItsSize) {
    auto texture = std::make_shared<eng::Texture>();
    texture->width = 8;
    texture->height = 4;
    for (int i = 0; i < 8 * 4; ++i) texture->Pixels().insert(texture->Pixels().end(), {200, 40, 0, 255});

    // The last argument divides both sides, so 8x4 becomes 4x2.
    auto plain = Utils::GetBlitRenderTexture(texture, {}, 2);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->width, 4);
    EXPECT_EQ(plain->height, 2);
    // 2 rows of 4 pixels with 4 bytes each, 32 in all.
    ASSERT_EQ(plain->Pixels().size(), 4u * 2 * 4);
    for (std::size_t i = 0; i < plain->Pixels().size(); i += 4) {
        // Colours may be off by 2 from rounding on the way through the renderer. Alpha must be
        // exact, since a pixel covered only in part would show less than 255.
        EXPECT_NEAR(plain->Pixels()[i], 200, 2);
        EXPECT_NEAR(plain->Pixels()[i + 1], 40, 2);
        EXPECT_EQ(plain->Pixels()[i + 3], 255) << "covered whole";
    }
    auto grey = Utils::GetBlitRenderTexture(texture, {"grey", {}}, 1);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->width, 8);
    // The source channels are 200, 40 and 0, so equal channels can only come from the material.
    EXPECT_EQ(grey->Pixels()[0], grey->Pixels()[1]) << "drawn through the material";
    EXPECT_EQ(grey->Pixels()[1], grey->Pixels()[2]);

    struct Refused {
        std::shared_ptr<eng::Texture> texture;
        int accuracy;
    };
    // Zero and negative divisors are refused, and so is 5, because 4 / 5 in whole numbers would
    // leave a picture without rows. The last case has no texture at all.
    for (const Refused& c : {Refused{texture, 0}, Refused{texture, -2}, Refused{texture, 5}, Refused{nullptr, 1}}) {
        // A new capture for each case, so the count of one belongs to this call alone.
        testsupport::LogCapture log;
        EXPECT_EQ(Utils::GetBlitRenderTexture(c.texture, {}, c.accuracy), nullptr) << c.accuracy;
        ASSERT_EQ(log.Lines().size(), 1u) << c.accuracy;
        // rfind with position 0 tests only the start of the text, which leaves the reason after
        // the prefix free.
        EXPECT_EQ(log.Lines()[0].text.rfind("GetBlitRenderTexture: ", 0), 0u) << log.Lines()[0].text;
    }
}

TEST_F(UtilsSceneTest, FramesAndSprites) {
    eng::Texture frame;
    frame.width = 2;
    frame.height = 1;
    // One pixel is fully transparent and one half transparent; the copy must keep their colours
    // and make both opaque.
    frame.Pixels() = {10, 20, 30, 0, 40, 50, 60, 128};
    auto kept = Utils::RenderTexture2Texture2D(frame);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->width, 2);
    EXPECT_EQ(kept->Pixels(), (std::vector<std::uint8_t>{10, 20, 30, 255, 40, 50, 60, 255}));

    eng::Node* n = eng::Node::Create("picture");
    n->AddComponent<eng::RectTransform>();
    auto* image = n->AddComponent<eng::Image>();
    testsupport::LogCapture log;
    Utils::LoadImage(*image, "Textures/NoSuchPicture");
    EXPECT_EQ(image->GetSprite(), nullptr);
    // A failed load says so in exactly one line, which names the requested path, and the image
    // stays without a sprite.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.rfind("加载图片失败:Textures/NoSuchPicture / ", 0), 0u) << log.Lines()[0].text;

    Utils::LoadImage(*image, "Textures/Backdrop");
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_NE(image->GetSprite(), ResourceManager::Instance()->Load<eng::Sprite>("Textures/Backdrop"))
        << "a copy: changing the image's sprite leaves the shared one alone";
}

// Meshes and materials from resource files the test writes: a right triangle of 100 units on its two
// short sides, a plain 4x4 picture, and materials over it.
class UtilsMeshTest : public ::testing::Test {
protected:
    UtilsMeshTest() {
        // The vertices differ on purpose: one without a colour, one with three colour components
        // and one with four, so the loader has to accept each form. Resource paths are given
        // without the extension elsewhere in these tests.
        Write("Meshes/Corner.mesh",
              R"({"vertices": [{"position": [0, 0], "uv": [0, 1]},
                               {"position": [100, 0], "uv": [1, 1], "color": [1, 1, 1]},
                               {"position": [0, 100], "uv": [0, 0], "color": [1, 1, 1, 1]}],
                  "triangles": [0, 1, 2]})");
        eng::Texture skin;
        skin.width = skin.height = 4;
        // Each pixel has the same colour, so the colour expected on screen does not depend on
        // where the texture is sampled.
        for (int i = 0; i < 16; ++i) skin.Pixels().insert(skin.Pixels().end(), {200, 200, 100, 255});
        std::filesystem::create_directories(temp / "Meshes");
        EXPECT_TRUE(eng::ImageCodec::WritePng(skin, temp / "Meshes/Skin.png"));
        Write("Meshes/Tinted.mat", R"({"texture": "Meshes/Skin", "color": [1, 0.5, 1, 1]})");
        Write("Meshes/Glow.mat", R"({"color": [0, 0.5, 0], "blend": "additive"})");
        // The roots are set before the registry is handed over, so the first lookup already finds
        // the temporary folder.
        registry.SetRoots({temp.Path()});
        ResourceManager::SetBuiltInResources(&registry);
    }
    // ResourceManager was given the address of a member. This body runs before members are
    // destroyed, so the pointer is cleared while the registry still exists.
    ~UtilsMeshTest() override { ResourceManager::SetBuiltInResources(nullptr); }

    // Creates the parent folders first, because opening an output file does not create them.
    // Binary mode writes the text byte for byte on every platform.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((temp / path).parent_path());
        std::ofstream(temp / path, std::ios::binary) << text;
    }

    eng::testing::HeadlessScene headless;
    testsupport::TempDir temp;
    eng::AssetRegistry registry;
};

TEST_F(UtilsMeshTest, ALoadedMeshDrawsWhereItsNodeIsWithTheMaterialsTextureTintAndBlend) {
    // Screen, backdrop and renderer share one size, so a screen unit is one pixel and positions
    // can be used as pixel coordinates.
    eng::CanvasSystem::SetScreenSize({1080, 1920});
    eng::Node* root = eng::Node::Create("Canvas");
    root->AddComponent<eng::Canvas>();
    eng::Node* backdrop = eng::Node::Create("backdrop", root);
    backdrop->AddComponent<eng::RectTransform>()->SetSizeDelta({1080, 1920});
    // A blue of 0.8 becomes 0.8 * 255 = 204 in the frame.
    backdrop->AddComponent<eng::Image>()->SetColor({0, 0, 0.8f, 1});

    // Two copies of the triangle, moved and doubled by their nodes: one tinted over its picture, one
    // added to the backdrop.
    struct Shown {
        const char* material;
        eng::Vec3 position;
        int rgb[3];  // inside the triangle
    };
    // Tinted multiplies the picture's (200, 200, 100) by (1, 0.5, 1), giving (200, 100, 100). Glow
    // has no picture and adds half green, about 128, to the backdrop's (0, 0, 204).
    const Shown shown[] = {
        {"Meshes/Tinted", {-300, -200, 0}, {200, 100, 100}},
        {"Meshes/Glow", {100, 300, 0}, {0, 128, 204}},
    };
    std::vector<eng::Node*> nodes;
    for (const Shown& s : shown) {
        eng::Node* n = eng::Node::Create(s.material, root);
        n->SetLocalPosition(s.position);
        n->SetLocalScale({2, 2, 1});
        auto* mesh = n->AddComponent<eng::SkinnedMeshRenderer>();
        Utils::LoadMesh(*mesh, "Meshes/Corner");
        nodes.push_back(n);
    }
    // Returns the number of draw commands, not of triangles. Each call fills a new list, so
    // earlier calls do not add to the count.
    auto drawnTriangles = [&] {
        eng::DrawList list;
        headless.scene().GetSystem<eng::CanvasSystem>().BuildDrawList(list);
        return list.commands.size();
    };
    // The single command is the backdrop: both renderers have their mesh by now but no material
    // yet.
    EXPECT_EQ(drawnTriangles(), 1u) << "a mesh without a material draws nothing beside the backdrop";

    // nodes and shown run in parallel: entry i of one belongs to entry i of the other.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        Utils::LoadMaterial(*nodes[i]->GetComponent<eng::SkinnedMeshRenderer>(), shown[i].material);
    eng::DrawList list;
    headless.scene().GetSystem<eng::CanvasSystem>().BuildDrawList(list);
    auto renderer = eng::Renderer::CreateHeadless(1080, 1920);
    ASSERT_NE(renderer, nullptr);
    renderer->Draw(list);
    auto frame = renderer->ReadFrame();
    ASSERT_NE(frame, nullptr);
    // The frame's colour at an offset in screen units from the node.
    auto pixel = [&](const eng::Node* n, eng::Vec2 offset) {
        const eng::Vec3 p = n->GetPosition() + eng::Vec3{offset.x, offset.y, 0};
        const auto x = static_cast<std::size_t>(p.x);
        // World y grows upwards while the frame's rows start at the top, so y = 0 is the last row,
        // height - 1.
        const auto row = static_cast<std::size_t>(frame->height - 1 - static_cast<int>(p.y));
        // Pixels lie row by row with four bytes each; the alpha byte is dropped from the result.
        const std::uint8_t* c = &frame->Pixels()[(row * static_cast<std::size_t>(frame->width) + x) * 4];
        return std::vector<int>{c[0], c[1], c[2]};
    };
    const std::vector<int> blue{0, 0, 204};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const std::vector<int> inside(shown[i].rgb, shown[i].rgb + 3);
        // At scale 2 a point lies inside while both offsets are positive and their sum is below
        // 200. (30, 30) would pass unscaled too, but (180, 10), with sum 190, is inside only if
        // the node's scale is applied.
        const std::vector<int> near = pixel(nodes[i], {30, 30});
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(near[k], inside[k], 2) << shown[i].material << " channel " << k;
        // Doubled: the short sides reach 200 units.
        EXPECT_EQ(pixel(nodes[i], {180, 10}), near) << "scaled with its node";
        // The sum is 240, past the long side but still inside the square around the triangle, so
        // drawing a full rectangle would fail here.
        EXPECT_EQ(pixel(nodes[i], {120, 120}), blue) << "beyond the long side";
        EXPECT_EQ(pixel(nodes[i], {-10, 40}), blue) << "left of the triangle";
    }
}

TEST_F(UtilsMeshTest, TheRendererGetsItsOwnCopiesAndTheCacheStaysAsLoaded) {
    eng::Node* n = eng::Node::Create("mesh");
    auto* first = n->AddComponent<eng::SkinnedMeshRenderer>();
    auto* second = eng::Node::Create("other")->AddComponent<eng::SkinnedMeshRenderer>();
    // Both renderers load the same two paths, so any sharing between them or with the cache would
    // show up below.
    for (auto* r : {first, second}) {
        Utils::LoadMesh(*r, "Meshes/Corner");
        Utils::LoadMaterial(*r, "Meshes/Tinted");
        ASSERT_NE(r->sharedMesh, nullptr);
        ASSERT_NE(r->material, nullptr);
    }
    // Changes a vertex, the colour and the texture of the first renderer only; the values checked
    // later are those from the files.
    first->sharedMesh->vertices[1].pos = {500, 0};
    first->material->color = eng::Color::Black();
    first->material->texture = nullptr;

    ResourceManager* resources = ResourceManager::Instance();
    // Loaded after the edits. If the renderer held the cached object itself, vertex 1 would now
    // read (500, 0) here.
    auto cachedMesh = resources->Load<eng::Mesh>("Meshes/Corner");
    auto cachedMaterial = resources->Load<eng::Material>("Meshes/Tinted");
    ASSERT_NE(cachedMesh, nullptr);
    ASSERT_NE(cachedMaterial, nullptr);
    EXPECT_NE(first->sharedMesh, cachedMesh);
    for (const auto& mesh : {cachedMesh, second->sharedMesh}) {
        EXPECT_EQ(mesh->vertices[1].pos, (eng::Vec2{100, 0}));
        EXPECT_EQ(mesh->triangles, (std::vector<int>{0, 1, 2}));
    }
    for (const auto& material : {cachedMaterial, second->material}) {
        EXPECT_EQ(material->color, (eng::Color{1, 0.5f, 1, 1}));
        ASSERT_NE(material->texture, nullptr);
        EXPECT_EQ(material->texture->width, 4);
        // The path stays as written in the material file, without folder or extension added.
        EXPECT_EQ(material->texturePath, "Meshes/Skin");
    }
}

TEST_F(UtilsMeshTest, AFailedLoadLogsWhyAndLeavesTheRendererAsItWas) {
    std::string tooMany = R"({"triangles": [], "vertices": [)";
    // The loop includes the limit itself, so it writes 65537 vertices, one more than allowed.
    for (std::size_t i = 0; i <= eng::Mesh::kMaxVertices; ++i) tooMany += R"({"position": [0, 0]},)";
    // Each vertex ends with a comma. Overwriting the last one with the bracket closes the list and
    // avoids a trailing comma, which would make the file fail as bad JSON before its vertices are
    // counted.
    tooMany.back() = ']';
    tooMany += "}";
    Write("Bad/TooMany.mesh", tooMany);
    Write("Bad/NotJson.mesh", R"({"vertices": [{"position": [0, 0]})");
    // Three vertices allow the indices 0 to 2, so 3 is the first one past the end.
    Write(
        "Bad/OutOfRange.mesh",
        R"({"vertices": [{"position": [0, 0]}, {"position": [1, 0]}, {"position": [0, 1]}], "triangles": [0, 1, 3]})");
    Write(
        "Bad/Negative.mesh",
        R"({"vertices": [{"position": [0, 0]}, {"position": [1, 0]}, {"position": [0, 1]}], "triangles": [0, -1, 2]})");
    Write("Bad/HalfTriangle.mesh",
          R"({"vertices": [{"position": [0, 0]}, {"position": [1, 0]}], "triangles": [0, 1]})");
    Write("Bad/NoPosition.mesh", R"({"vertices": [{"uv": [0, 0]}], "triangles": []})");
    Write("Bad/NoLists.mesh", R"({"vertices": {}})");
    Write("Bad/NotJson.mat", R"(texture: Meshes/Skin)");
    Write("Bad/NoImage.mat", R"({"texture": "Meshes/Gone"})");
    Write("Bad/Blend.mat", R"({"blend": "multiply"})");
    Write("Bad/Colour.mat", R"({"color": [2, 0, 0]})");

    eng::Node* n = eng::Node::Create("mesh");
    auto* renderer = n->AddComponent<eng::SkinnedMeshRenderer>();
    Utils::LoadMesh(*renderer, "Meshes/Corner");
    Utils::LoadMaterial(*renderer, "Meshes/Tinted");
    // Holding these pointers keeps the good mesh and material alive, so a replacement could not
    // reuse their addresses and pass the comparisons below.
    const auto mesh = renderer->sharedMesh;
    const auto material = renderer->material;
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(material, nullptr);

    struct Case {
        bool isMesh;
        const char* path;
        std::string why;  // what the error line says after its opening
    };
    // In the index messages the first number is the place in the triangle list and the bracketed
    // one the value found there: in [0, -1, 2] that is index 1 (-1). Meshes/Tinted was loaded as a
    // material above, so asking for it as a mesh meets an asset of another kind.
    const Case cases[] = {
        {true, "Meshes/Missing", R"(no Mesh at "Meshes/Missing")"},
        {true, "Bad/NotJson", R"(Mesh "Bad/NotJson": not JSON)"},
        {true, "Bad/OutOfRange", R"(Mesh "Bad/OutOfRange": triangle index 2 (3) is not a vertex of the 3)"},
        {true, "Bad/Negative", R"(Mesh "Bad/Negative": triangle index 1 (-1) is not a vertex of the 3)"},
        {true, "Bad/TooMany", R"(Mesh "Bad/TooMany": 65537 vertices, over the 65536 allowed)"},
        {true, "Bad/HalfTriangle", R"(Mesh "Bad/HalfTriangle": 2 triangle indices, not three a triangle)"},
        {true, "Bad/NoPosition", R"(Mesh "Bad/NoPosition": vertex 0 has no position [x, y])"},
        {true, "Bad/NoLists", R"(Mesh "Bad/NoLists": needs a "vertices" list and a "triangles" list)"},
        {true, "Meshes/Tinted", R"(the asset loaded from "Meshes/Tinted" is of another kind)"},  // its material
        {false, "Meshes/Missing", R"(no Material at "Meshes/Missing")"},
        {false, "Bad/NotJson", R"(Material "Bad/NotJson": not JSON)"},
        {false, "Bad/NoImage", R"(Material "Bad/NoImage": no image at "Meshes/Gone")"},
        {false, "Bad/Blend", R"(Material "Bad/Blend": blend "multiply" is neither "alpha" nor "additive")"},
        {false, "Bad/Colour", R"(Material "Bad/Colour": "color" is not [r, g, b, a] within 0..1)"},
        {false, "", "an empty path"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        if (c.isMesh)
            Utils::LoadMesh(*renderer, c.path);
        else
            Utils::LoadMaterial(*renderer, c.path);
        // Gathers only the error lines, so output at other levels does not affect the comparison.
        std::vector<std::string> errors;
        for (const auto& line : log.Lines())
            if (line.level == eng::LogLevel::Error) errors.push_back(line.text);
        // Comparing the whole list demands exactly one error per failed load, with the opening for
        // its kind followed by the reason.
        EXPECT_EQ(errors, std::vector<std::string>{(c.isMesh ? "加载Mesh失败" : "加载Material失败") + c.why}) << c.path;
        // The same object must still be in place: a failed load may neither clear the renderer nor
        // give it a partly read asset.
        EXPECT_EQ(renderer->sharedMesh, mesh) << c.path;
        EXPECT_EQ(renderer->material, material) << c.path;
    }
}

}  // namespace
