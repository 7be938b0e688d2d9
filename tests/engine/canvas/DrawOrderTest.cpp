#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/RectMask2D.h"
#include "engine/canvas/SortingLayers.h"

namespace uitest {
namespace {

// Each batch is told apart by the red channel of its one full-screen image.
class DrawOrderTest : public UiTest {
protected:
    Canvas* AddCanvas(const char* name, Node* parent, const char* layer, int order, float tag, bool override = false) {
        Node* n = Node::Create(name, parent);
        auto* c = n->AddComponent<Canvas>();
        c->sortingLayerName = layer;
        c->sortingOrder = order;
        c->overrideSorting = override;
        auto* rt = n->GetComponent<RectTransform>();
        if (parent) rt->StretchToParent();
        Box(std::string(name) + "_img", n, {0, 0}, {400, 400}, Color{tag, 0, 0, 1});
        return c;
    }

    std::vector<float> DrawnTags() {
        DrawList list;
        canvases().BuildDrawList(list);
        std::vector<float> tags;
        for (auto& cmd : list.commands)
            if (cmd.kind == DrawCommand::Kind::Triangles && !cmd.vertices.empty())
                tags.push_back(cmd.vertices[0].color.r);
        return tags;
    }

    float TopTag(Vec2 p = {540, 960}) {
        auto hits = events().Raycast(p);
        if (hits.empty()) return -1;
        return hits.front().graphic->GetColor().r;
    }

    std::vector<float> HitTags(Vec2 p = {540, 960}) {
        std::vector<float> tags;
        for (auto& h : events().Raycast(p)) tags.push_back(h.graphic->GetColor().r);
        return tags;
    }
};

// Each canvas's hit list is its own: room given to one batch, changes under each between hit tests, and a
// canvas gone with another made after it never show one canvas's graphics for another's.
// Classes of their own, more of them than the walks keep a quick answer for: an image tinted by its number and
// a component that draws nothing.
template <std::size_t N>
class NumberedImage final : public Image {
    ENG_COMPONENT(NumberedImage)
};
template <std::size_t N>
class NumberedMark final : public Component {
    ENG_COMPONENT(NumberedMark)
};

// However many component classes a game has, each is still drawn and hit as what it is, in hierarchy order.
TEST_F(DrawOrderTest, EveryComponentClassIsDrawnAndHitAsWhatItIsPastTheWalksQuickTable) {
    constexpr std::size_t kClasses = 320;
    std::vector<Image*> images;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        auto add = [&]<std::size_t K>(std::integral_constant<std::size_t, K>) {
            Node* n = Rect("n" + std::to_string(K), root, {0, 0}, {400, 400})->GetNode();
            n->AddComponent<NumberedMark<K>>();
            auto* img = n->AddComponent<NumberedImage<K>>();
            img->SetColor({static_cast<float>(K) / kClasses, 0, 0, 1});
            images.push_back(img);
        };
        (add(std::integral_constant<std::size_t, I>{}), ...);
    }
    (std::make_index_sequence<kClasses>{});
    Frame();
    for (int pass = 0; pass < 2; ++pass) {  // the classes learnt, then as learnt
        DrawList list;
        canvases().BuildDrawList(list);
        std::vector<float> tags;  // each image's red, in the order drawn, however the commands batch them
        for (auto& cmd : list.commands)
            for (auto& v : cmd.vertices)
                if (tags.empty() || tags.back() != v.color.r) tags.push_back(v.color.r);
        ASSERT_EQ(tags.size(), kClasses);
        for (std::size_t i = 0; i < kClasses; ++i) EXPECT_FLOAT_EQ(tags[i], static_cast<float>(i) / kClasses);
        std::vector<RaycastResult> hits;
        canvases().Raycast({540, 960}, hits);
        ASSERT_EQ(hits.size(), kClasses);
        EXPECT_EQ(hits.front().graphic.Get(), images.back());
        EXPECT_EQ(hits.back().graphic.Get(), images.front());
    }
}

TEST_F(DrawOrderTest, HitsFollowEachCanvasThroughRoomKeptAndCanvasesComingAndGoing) {
    Canvas* front = AddCanvas("front", nullptr, "Default", 5, 0.5f);
    // A nested canvas without its own sorting: the room goes to the batch that draws the box, the root's.
    Node* inner = Rect("inner", root, {0, 0}, {600, 600})->GetNode();
    inner->AddComponent<Canvas>();
    Node* box = Rect("box", inner, {0, 0}, {600, 600})->GetNode();
    canvases().KeepHitTargetRoom(*box, 64);
    EXPECT_EQ(HitTags(), (std::vector<float>{0.5f}));

    Box("piece", box, {0, 0}, {100, 100}, Color{0.2f, 0, 0, 1});
    EXPECT_EQ(HitTags(), (std::vector<float>{0.5f, 0.2f})) << "a piece added under the box";
    Box("front_top", front->GetNode(), {0, 0}, {100, 100}, Color{0.6f, 0, 0, 1});
    EXPECT_EQ(HitTags(), (std::vector<float>{0.6f, 0.5f, 0.2f})) << "then one under the other canvas";

    Node::Destroy(front->GetNode());
    Frame();
    EXPECT_EQ(HitTags(), (std::vector<float>{0.2f})) << "a canvas gone";
    AddCanvas("late", nullptr, "Default", 7, 0.7f);
    Box("piece2", box, {0, 0}, {100, 100}, Color{0.3f, 0, 0, 1});
    EXPECT_EQ(HitTags(), (std::vector<float>{0.7f, 0.3f, 0.2f})) << "a canvas made after it";
    canvases().KeepHitTargetRoom(*box, 64);
    EXPECT_EQ(HitTags(), (std::vector<float>{0.7f, 0.3f, 0.2f})) << "room given again keeps the list";
}

TEST_F(DrawOrderTest, LayerThenOrderThenHierarchyForDrawingAndHits) {
    // `root` (Default, 0) holds nothing drawn itself.
    AddCanvas("B", nullptr, "Default", 5, 0.5f);
    AddCanvas("C", nullptr, "BG", -10, 0.75f);  // a later layer wins over any order
    AddCanvas("A", nullptr, "Default", 0, 0.25f);
    AddCanvas("A2", nullptr, "Default", 0, 0.3f);    // same layer and order as A: later in the hierarchy
    AddCanvas("D", root, "Default", 1, 0.4f, true);  // nested with its own sorting
    AddCanvas("E", root, "pop", 99, 0.9f, false);    // nested without override: drawn with `root`
    EXPECT_EQ(DrawnTags(), (std::vector<float>{0.9f, 0.25f, 0.3f, 0.4f, 0.5f, 0.75f}));
    EXPECT_FLOAT_EQ(TopTag(), 0.75f);

    // Hits skip graphics that do not take them, and follow the same order downwards.
    Node::Find("C_img")->GetComponent<Image>()->raycastTarget = false;
    EXPECT_FLOAT_EQ(TopTag(), 0.5f);
    auto hits = events().Raycast({540, 960});
    std::vector<float> order;
    for (auto& h : hits) order.push_back(h.graphic->GetColor().r);
    EXPECT_EQ(order, (std::vector<float>{0.5f, 0.4f, 0.3f, 0.25f, 0.9f}));

    // Registered layers go in front of the table.
    SortingLayers::Add("Top");
    Node::Find("A")->GetComponent<Canvas>()->sortingLayerName = "Top";
    EXPECT_EQ(DrawnTags().back(), 0.25f);
    EXPECT_FLOAT_EQ(TopTag(), 0.25f);
    SortingLayers::SetNames({"Default", "BG", "pop"});
}

TEST_F(DrawOrderTest, HierarchyOrderInsideACanvasAndOutsideTheRectangle) {
    Box("first", root, {0, 0}, {100, 100}, Color{0.1f, 0, 0, 1});
    auto* second = Box("second", root, {50, 0}, {100, 100}, Color{0.2f, 0, 0, 1});
    EXPECT_EQ(DrawnTags(), (std::vector<float>{0.1f, 0.2f}));
    EXPECT_FLOAT_EQ(TopTag({540 + 20, 960}), 0.2f);
    EXPECT_FLOAT_EQ(TopTag({540 - 40, 960}), 0.1f);
    EXPECT_FLOAT_EQ(TopTag({540 + 200, 960}), -1);
    second->GetNode()->SetAsFirstSibling();
    EXPECT_EQ(DrawnTags(), (std::vector<float>{0.2f, 0.1f}));
    EXPECT_FLOAT_EQ(TopTag({540 + 20, 960}), 0.1f);
    second->GetNode()->SetActive(false);
    EXPECT_EQ(DrawnTags(), (std::vector<float>{0.1f}));
    // A switched-off canvas hides what it holds.
    canvas->SetEnabled(false);
    EXPECT_TRUE(DrawnTags().empty());
    EXPECT_FLOAT_EQ(TopTag(), -1);
}

// A button keeps the groups above it between frames: a group added, switched or told to ignore its parents
// after the button first asked must still count.
TEST_F(DrawOrderTest, AButtonFollowsGroupsAddedSwitchedOrIgnoringAboveItLater) {
    Node* outer = Rect("outer", root, {0, 0}, {300, 300})->GetNode();
    Node* inner = Rect("inner", outer, {0, 0}, {300, 300})->GetNode();
    auto* button = Box("front", inner, {0, 0}, {300, 300})->GetNode()->AddComponent<Button>();
    Frame();
    ASSERT_TRUE(button->IsInteractable());

    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    outerGroup->interactable = false;
    EXPECT_FALSE(button->IsInteractable()) << "a group added above";
    outerGroup->SetEnabled(false);
    EXPECT_TRUE(button->IsInteractable()) << "that group switched off";
    outerGroup->SetEnabled(true);
    EXPECT_FALSE(button->IsInteractable()) << "and on again";
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->ignoreParentGroups = true;
    EXPECT_TRUE(button->IsInteractable()) << "a nearer group ignoring its parents";
    innerGroup->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    innerGroup->interactable = true;
    button->GetNode()->SetParent(outer, false);
    EXPECT_FALSE(button->IsInteractable()) << "moved out from under the ignoring group";
}

// Whether a canvas is a root follows every change above it, asked before or after a frame.
TEST_F(DrawOrderTest, ACanvasIsARootExactlyWhileNoCanvasAboveItIsOn) {
    Node* holder = Node::Create("holder");
    Canvas* nested = AddCanvas("nested", holder, "Default", 0, 0.5f);
    Frame();
    EXPECT_TRUE(nested->IsRootCanvas()) << "under a plain node";
    auto* above = holder->AddComponent<Canvas>();
    EXPECT_FALSE(nested->IsRootCanvas()) << "a canvas added above";
    above->SetEnabled(false);
    EXPECT_TRUE(nested->IsRootCanvas()) << "that canvas switched off";
    above->SetEnabled(true);
    Frame();
    EXPECT_FALSE(nested->IsRootCanvas()) << "and on again";
    nested->GetNode()->SetParent(nullptr, true);
    EXPECT_TRUE(nested->IsRootCanvas()) << "moved out";
    nested->GetNode()->SetParent(root, false);
    EXPECT_FALSE(nested->IsRootCanvas()) << "moved under the screen's canvas";
    canvas->GetNode()->SetActive(false);
    canvas->GetNode()->SetActive(true);
    EXPECT_FALSE(nested->IsRootCanvas()) << "its canvas switched off and on with its node";
    nested->GetNode()->SetParent(holder, false);
    Frame();
    EXPECT_FALSE(nested->IsRootCanvas());
    Node::Destroy(above);
    EXPECT_TRUE(nested->IsRootCanvas()) << "the canvas above destroyed";
    Frame();
    EXPECT_TRUE(nested->IsRootCanvas());
    const Vec2 screen = CanvasSystem::ScreenSize() / nested->scaleFactor;
    EXPECT_EQ(nested->GetNode()->GetComponent<RectTransform>()->GetRect().size(), screen)
        << "placed over the screen as a root";
}

TEST_F(DrawOrderTest, CanvasGroupsBlockHitsAndMultiplyAlpha) {
    auto* back = Box("back", root, {0, 0}, {300, 300}, Color{0.1f, 0, 0, 1});
    Node* panel = Rect("panel", root, {0, 0}, {300, 300})->GetNode();
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* front = Box("front", panel, {0, 0}, {300, 300}, Color{0.2f, 0, 0, 0.8f});
    auto* button = front->GetNode()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    EXPECT_FLOAT_EQ(TopTag(), 0.2f);
    group->blocksRaycasts = false;
    EXPECT_FLOAT_EQ(TopTag(), 0.1f);
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);

    group->blocksRaycasts = true;
    group->interactable = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsInteractable());
    group->interactable = true;
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);

    // Alpha: 0.5 (outer) x 0.5 (inner) x 0.8 (colour); an inner group ignoring its parents stands alone.
    root->AddComponent<CanvasGroup>()->alpha = 0.5f;
    group->alpha = 0.5f;
    DrawList list;
    canvases().BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_FLOAT_EQ(list.commands[0].vertices[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(list.commands[1].vertices[0].color.a, 0.2f);
    group->ignoreParentGroups = true;
    list.commands.clear();
    canvases().BuildDrawList(list);
    EXPECT_FLOAT_EQ(list.commands[1].vertices[0].color.a, 0.4f);
    // Fully faded: nothing drawn, still hit.
    group->alpha = 0;
    list.commands.clear();
    canvases().BuildDrawList(list);
    EXPECT_EQ(list.commands.size(), 1u);
    EXPECT_FLOAT_EQ(TopTag(), 0.2f);
    (void)back;
}

TEST_F(DrawOrderTest, SmallSceneEmitsPositionedColouredTrianglesWithClips) {
    auto* panel = Box("panel", root, {0, 0}, {200, 100}, Color{1, 0, 0, 1});
    panel->GetNode()->AddComponent<RectMask2D>();
    auto tex = std::make_shared<Texture>();
    tex->width = 64;
    tex->height = 32;
    tex->Pixels().assign(64 * 32 * 4, 255);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = tex;
    sprite->rect = {32, 0, 32, 32};
    auto* icon = Box("icon", panel->GetNode(), {100, 0}, {50, 50}, Color{0, 1, 0, 0.5f});
    icon->SetSprite(sprite);
    icon->GetNode()->SetLocalRotationZ(90);

    DrawList list;
    canvases().BuildDrawList(list);
    EXPECT_EQ(list.canvasSize, (Vec2{1080, 1920}));
    ASSERT_EQ(list.commands.size(), 4u);
    // The mask opens around its own node, graphic included.
    ASSERT_EQ(list.commands[0].kind, DrawCommand::Kind::PushClip);
    EXPECT_EQ(list.commands[0].clip, (eng::Rect{440, 910, 200, 100}));
    const auto& p = list.commands[1];
    ASSERT_EQ(p.kind, DrawCommand::Kind::Triangles);
    EXPECT_EQ(p.texture, nullptr);
    ASSERT_EQ(p.vertices.size(), 4u);
    EXPECT_EQ(p.vertices[0].pos, (Vec2{440, 910}));
    EXPECT_EQ(p.vertices[2].pos, (Vec2{640, 1010}));
    EXPECT_EQ(p.vertices[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(p.indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));

    const auto& i = list.commands[2];
    EXPECT_EQ(i.texture, tex);
    EXPECT_EQ(i.vertices[0].color, (Color{0, 1, 0, 0.5f}));
    // Turned a quarter: the bottom-left corner of the sprite lands at the right-bottom.
    EXPECT_NEAR(i.vertices[0].pos.x, 640 + 25, 1e-3f);
    EXPECT_NEAR(i.vertices[0].pos.y, 960 - 25, 1e-3f);
    // The right half of the texture, rows top-down.
    EXPECT_EQ(i.vertices[0].uv, (Vec2{0.5f, 1}));
    EXPECT_EQ(i.vertices[2].uv, (Vec2{1, 0}));
    EXPECT_EQ(list.commands[3].kind, DrawCommand::Kind::PopClip);

    // The mask also clips hits: the icon sticks out of the panel on the right.
    EXPECT_TRUE(icon->Raycast({540 + 120, 960}));
    auto hits = events().Raycast({540 + 120, 960});
    EXPECT_TRUE(hits.empty());

    // A Mask can hide its own graphic and still clip.
    panel->GetNode()->AddComponent<Mask>()->showMaskGraphic = false;
    list.commands.clear();
    canvases().BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].kind, DrawCommand::Kind::PushClip);
}

TEST_F(DrawOrderTest, SubtreeDrawForARenderTarget) {
    Box("outside", root, {-300, 0}, {100, 100}, Color{0.1f, 0, 0, 1});
    auto* holder = Box("holder", root, {300, 0}, {200, 200}, Color{0.2f, 0, 0, 1});
    Box("inner", holder->GetNode(), {0, 0}, {50, 50}, Color{0.3f, 0, 0, 1});

    CanvasSystem::DrawOptions o;
    o.subtreeRoot = holder->GetNode();
    // Map the holder's screen area (740..940 x 860..1060) onto a 200x200 target.
    o.transform = Affine2{1, 0, 0, 1, -740, -860, 0};
    DrawList list;
    list.canvasSize = {200, 200};
    canvases().BuildDrawList(list, o);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_FLOAT_EQ(list.commands[0].vertices[0].color.r, 0.2f);
    EXPECT_FLOAT_EQ(list.commands[1].vertices[0].color.r, 0.3f);
    EXPECT_EQ(list.commands[0].vertices[0].pos, (Vec2{0, 0}));
    EXPECT_EQ(list.commands[1].vertices[2].pos, (Vec2{125, 125}));
    EXPECT_EQ(list.canvasSize, (Vec2{200, 200}));

    // A subtree outside every canvas is drawn on its own.
    Node* loose = Node::Create("loose");
    Box("piece", loose, {10, 10}, {20, 20}, Color{0.4f, 0, 0, 1});
    list.commands.clear();
    canvases().BuildDrawList(list, loose);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_FLOAT_EQ(list.commands[0].vertices[0].color.r, 0.4f);
    // ... and never on the screen.
    list.commands.clear();
    canvases().BuildDrawList(list);
    EXPECT_EQ(list.commands.size(), 3u);
}

}  // namespace
}  // namespace uitest
