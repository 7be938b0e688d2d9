#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

constexpr float kHalfWidth = 400;  // interior, canvas units
constexpr float kBottom = -800;
constexpr float kRadius = 36;

struct BoxRun {
    std::vector<Vec2> positions;  // at the end
    std::vector<float> speeds;
    int escapes = 0;  // frames x balls found outside the walls
};

// 60 circles dropped into a walled box, stepped by the frame loop.
BoxRun RunBox(int frames) {
    eng::testing::HeadlessScene headless;
    auto wall = [](const char* name, Vec2 c, Vec2 s) {
        Node* n = Node::Create(name);
        n->SetPosition(c);
        n->AddComponent<eng::BoxCollider2D>(s);
    };
    wall("coll_buttom", {0, kBottom - 50}, {2 * kHalfWidth + 200, 100});
    wall("left", {-kHalfWidth - 50, 200}, {100, 2200});
    wall("right", {kHalfWidth + 50, 200}, {100, 2200});
    std::vector<Node*> balls;
    for (int i = 0; i < 60; ++i) {
        int col = i % 6, row = i / 6;
        float jitter = (row % 2 ? 12.0f : -12.0f) + static_cast<float>(i % 3);
        Node* n = Node::Create("pm" + std::to_string(i));
        n->SetPosition({-250.0f + col * 100.0f + jitter, -400.0f + row * 95.0f});
        auto* rb = n->AddComponent<eng::Rigidbody2D>();
        rb->SetMass(2.0f * (1 + i % 4));
        rb->SetBullet(true);
        rb->SetVelocity({0, -4});
        n->AddComponent<eng::CircleCollider2D>(kRadius);
        balls.push_back(n);
    }
    BoxRun run;
    const float tol = kRadius / 2;  // landing under a falling stack squeezes a little; tunnelling goes further
    for (int f = 0; f < frames; ++f) {
        eng::testing::Frames(1);
        for (Node* n : balls) {
            Vec3 p = n->GetPosition();
            if (p.x < -kHalfWidth + kRadius - tol || p.x > kHalfWidth - kRadius + tol || p.y < kBottom + kRadius - tol)
                ++run.escapes;
        }
    }
    for (Node* n : balls) {
        run.positions.push_back(n->GetPosition().xy());
        run.speeds.push_back(n->GetComponent<eng::Rigidbody2D>()->GetVelocity().Length());
    }
    return run;
}

TEST(BoxSimulation, SixtyCirclesSettleWithoutTunnellingAndRepeatExactly) {
    BoxRun first = RunBox(600);  // 10 s at 60 frames per second
    EXPECT_EQ(first.escapes, 0);
    for (std::size_t i = 0; i < first.speeds.size(); ++i) {
        EXPECT_LT(first.speeds[i], 0.05f) << "ball " << i;
        Vec2 p = first.positions[i];
        // Heavy pieces on light ones press the bottom row in by a few Box2D slops.
        EXPECT_GE(p.y, kBottom + kRadius - 6) << "ball " << i;
        EXPECT_LE(std::fabs(p.x), kHalfWidth - kRadius + 6) << "ball " << i;
    }

    BoxRun second = RunBox(600);
    ASSERT_EQ(first.positions.size(), second.positions.size());
    for (std::size_t i = 0; i < first.positions.size(); ++i) {
        EXPECT_EQ(first.positions[i].x, second.positions[i].x) << "ball " << i;
        EXPECT_EQ(first.positions[i].y, second.positions[i].y) << "ball " << i;
    }
}

}  // namespace
}  // namespace physics_test
