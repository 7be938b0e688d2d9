/*
 * Checks what effects and animations add to a canvas's draw list. Each test builds nodes under the
 * fixture's root, moves time on with Frame() or Advance(), then reads the triangle commands back
 * in draw order. Frame() must run before particles are expected, while a skeletal pose or an
 * animated alpha can be read straight after Advance(). Expected corners are in canvas units with y
 * up, whereas texture v runs downwards.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "UiFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/fx/ParticleSystem.h"

namespace uitest {
namespace {

// Particle systems and skeletal graphics under a canvas are drawn with its graphics, in hierarchy order.
class EffectDrawTest : public UiTest {
protected:
    // Builds a fresh list on every call, so a result shows the scene as it is now. The commands
    // are copied out because the list is local, and their order is kept, so an index is a place in
    // the draw order.
    std::vector<DrawCommand> Triangles() {
        DrawList list;
        canvases().BuildDrawList(list);
        std::vector<DrawCommand> out;
        for (auto& c : list.commands)
            if (c.kind == DrawCommand::Kind::Triangles) out.push_back(c);
        return out;
    }
    static std::shared_ptr<Sprite> MakeSprite(int w, int h) {
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = std::make_shared<Texture>();
        sprite->texture->width = w;
        sprite->texture->height = h;
        sprite->texture->Pixels().assign(static_cast<std::size_t>(w * h * 4), 255);
        sprite->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
        return sprite;
    }
    // Zero speed keeps the particles on the node, equal start colours leave no colour range, and
    // the fixed seed makes runs repeatable. The tests can therefore predict position, size and
    // colour.
    static ParticleSystem* Burst(Node* parent, Vec2 at, int count) {
        Node* n = Node::Create("burst", parent);
        n->SetPosition({at.x, at.y, 0});
        ParticleSettings s;
        s.bursts = {{0, count}};
        s.startSpeed = 0;
        s.startSize = 10;
        s.startColor = s.startColorAlt = Color{0.5f, 0.5f, 0.5f, 1};
        s.randomSeed = 3;
        return n->AddComponent<ParticleSystem>(s);
    }
};

TEST_F(EffectDrawTest, AParticleBurstIsOneMeshBetweenTheGraphicsAroundIt) {
    Box("before", root, {0, 0}, {100, 100}, Color{0.25f, 0, 0, 1});
    ParticleSystem* ps = Burst(root, {300, 400}, 5);
    Box("after", root, {0, 0}, {100, 100}, Color{0.75f, 0, 0, 1});
    EXPECT_EQ(Triangles().size(), 2u) << "nothing emitted before the first frame";
    Frame();
    ASSERT_EQ(ps->ParticleCount(), 5);

    auto tris = Triangles();
    ASSERT_EQ(tris.size(), 3u);
    EXPECT_FLOAT_EQ(tris[0].vertices[0].color.r, 0.25f);
    EXPECT_FLOAT_EQ(tris[2].vertices[0].color.r, 0.75f);
    const DrawCommand& burst = tris[1];
    // Each particle is a quad of 4 vertices and 6 indices: 5 x 4 = 20 and 5 x 6 = 30.
    EXPECT_EQ(burst.vertices.size(), 20u);
    EXPECT_EQ(burst.indices.size(), 30u);
    ASSERT_NE(burst.texture, nullptr) << "a soft dot without a sprite";
    for (const auto& v : burst.vertices) {
        // A quad of size 10 has its corners 5 x sqrt(2), about 7.07, from its centre however it is
        // rotated.
        EXPECT_LE(Vec2::Distance(v.pos, {300, 400}), 5 * std::sqrt(2.0f) + 1e-3f);
        EXPECT_FLOAT_EQ(v.color.r, 0.5f);
    }

    // A sprite is drawn instead of the dot; a canvas group's alpha reaches the particles; inactive: nothing.
    auto sprite = MakeSprite(4, 4);
    ps->settings.sprite = sprite;
    root->AddComponent<CanvasGroup>()->alpha = 0.5f;
    tris = Triangles();
    ASSERT_EQ(tris.size(), 3u);
    EXPECT_EQ(tris[1].texture, sprite->texture);
    EXPECT_FLOAT_EQ(tris[1].vertices[0].color.a, 0.5f);
    ps->GetNode()->SetActive(false);
    EXPECT_EQ(Triangles().size(), 2u);
}

TEST_F(EffectDrawTest, ParticlesOutsideTheLayerMaskOrAfterTheyDieAreNotDrawn) {
    ParticleSystem* ps = Burst(root, {100, 100}, 3);
    // Set before the first Frame(), which is when the burst is emitted, so these particles already
    // get the short life.
    ps->settings.startLifetime = 0.1f;
    Frame();
    ps->GetNode()->SetLayer(5);
    DrawList list;
    CanvasSystem::DrawOptions o;
    // Every layer bit except bit 5 is set, which leaves out the node just moved to layer 5.
    o.layerMask = ~(1u << 5);
    canvases().BuildDrawList(list, o);
    EXPECT_TRUE(list.commands.empty());
    eng::testing::Frames(10);
    EXPECT_TRUE(Triangles().empty());
}

TEST_F(EffectDrawTest, ASkeletalSpriteAppearsAtItsPoseOnlyWhilePlaying) {
    auto data = std::make_shared<SkeletalData>("coin");
    // The quad takes its size from these 100 x 50 units and not from the 8 x 4 pixel sprite:
    // around (540, 960) it spans 490 to 590 and 935 to 985.
    data->width = 100;
    data->height = 50;
    data->sprite = MakeSprite(8, 4);
    data->AddAnimation("still", 1, SkeletalMotion::None);
    data->AddAnimation("turn", 1, SkeletalMotion::Spin);
    Node* n = Node::Create("coin", root);
    n->SetPosition({540, 960, 0});
    auto* k = n->AddComponent<SkeletalAnimation>(data);
    EXPECT_TRUE(Triangles().empty()) << "no animation, nothing shown";

    k->SetAnimation(0, "still", true);
    k->color = Color{1, 1, 1, 0.5f};
    auto tris = Triangles();
    ASSERT_EQ(tris.size(), 1u);
    EXPECT_EQ(tris[0].texture, data->sprite->texture);
    ASSERT_EQ(tris[0].vertices.size(), 4u);
    EXPECT_EQ(tris[0].vertices[0].pos, (Vec2{490, 935}));  // bottom-left, around the centre pivot
    EXPECT_EQ(tris[0].vertices[2].pos, (Vec2{590, 985}));
    EXPECT_EQ(tris[0].vertices[0].uv, (Vec2{0, 1}));
    EXPECT_FLOAT_EQ(tris[0].vertices[0].color.a, 0.5f);

    // A quarter of the spin turns the sprite a quarter clockwise: bottom-left goes to top-left.
    k->SetAnimation(0, "turn", true);
    k->Advance(0.25f);
    SkeletalAnimation::Pose pose = k->GetPose();
    EXPECT_NEAR(pose.rotation, -90, 1e-3);
    tris = Triangles();
    ASSERT_EQ(tris.size(), 1u);
    // The corner's offset (-50, -25) turned by -90 degrees becomes (-25, 50), which gives (515,
    // 1010).
    EXPECT_NEAR(tris[0].vertices[0].pos.x, 540 - 25, 1e-3);
    EXPECT_NEAR(tris[0].vertices[0].pos.y, 960 + 50, 1e-3);

    k->ClearTracks();
    EXPECT_TRUE(Triangles().empty());
}

TEST_F(EffectDrawTest, AnimatorAlphaKeysFadeTheCanvasGroupElseTheGraphics) {
    auto fade = std::make_shared<AnimationClip>("fade", 1.0f, false);
    fade->AddCurve("", AnimationClip::Property::Alpha, {{0, 1}, {1, 0}});
    auto ctrl = std::make_shared<AnimatorController>("c");
    ctrl->AddState(0, "Fade", fade);

    // Both nodes play the same clip, so only the CanvasGroup on the second can make the outcomes
    // differ. At 0.25 of the way from 1 to 0 the alpha is 0.75.
    Image* plain = Box("plain", root, {0, 0}, {10, 10});
    auto* a = plain->GetNode()->AddComponent<Animator>(ctrl);
    Image* grouped = Box("grouped", root, {0, 0}, {10, 10});
    auto* group = grouped->GetNode()->AddComponent<CanvasGroup>();
    auto* b = grouped->GetNode()->AddComponent<Animator>(ctrl);
    a->Play("Fade");
    b->Play("Fade");
    a->Advance(0.25f);
    b->Advance(0.25f);
    EXPECT_FLOAT_EQ(plain->GetAlpha(), 0.75f);
    EXPECT_FLOAT_EQ(group->alpha, 0.75f);
    // Were the fade written to both the group and the image, it would count twice, as 0.75 x 0.75
    // = 0.5625.
    EXPECT_FLOAT_EQ(grouped->GetAlpha(), 1) << "the group carries the fade";
}

}  // namespace
}  // namespace uitest
