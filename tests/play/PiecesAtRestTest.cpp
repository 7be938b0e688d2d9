#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ClassicTestSupport.h"
#include "engine/canvas/RectTransform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "play/Cloud.h"
#include "play/Collider_Wall.h"
#include "play/GameMediation.h"
#include "play/Img_loseCtr.h"
#include "play/Panel_MainGame.h"
#include "play/Plumora.h"
#include "play/templates/PlayTemplates.h"

namespace classictest {
namespace {

// The inside of the box as it is drawn: the inner faces of the pictured walls and floor, with the
// picture's rounded bottom corners (canvas units).
struct DrawnBox {
    float left, right, floor, radius;

    static DrawnBox Of(Panel_MainGame* game) {
        eng::Node* img = game->GetNode()->DeepFind("img_Box");
        auto corners = img->GetComponent<eng::RectTransform>()->GetWorldCorners();
        return {corners[0].x + kBoxArtWallInset, corners[2].x - kBoxArtWallInset, corners[0].y + kBoxArtFloorInset,
                kBoxArtCornerRadius};
    }

    // How far a circle reaches out of the drawn inside (0 when it lies within).
    float Overshoot(eng::Vec2 c, float r) const {
        float out = std::max({left - (c.x - r), (c.x + r) - right, floor - (c.y - r), 0.0f});
        const float cx = std::clamp(c.x, left + radius, right - radius);
        if (c.y < floor + radius && cx != c.x) {
            const float d = std::hypot(c.x - cx, c.y - (floor + radius));
            out = std::max(out, d + r - radius);
        }
        return out;
    }
};

float CanvasRadius(Plumora* pm) { return pm->_collider->GetRadius() * std::fabs(pm->node().GetLossyScale().x); }

// What is wrong with a piece that should lie still in the box; empty when it rests where it is drawn.
std::string Fault(Plumora* pm, const DrawnBox& box) {
    eng::Rigidbody2D* rb = pm->rigibody.Get();
    if (!rb->IsSimulated()) return "not simulated";
    if (rb->GetBodyType() != eng::RigidbodyType2D::Dynamic) return "not dynamic";
    if (rb->GetGravityScale() <= 0) return "no gravity";
    if (!pm->_collider->IsEnabled()) return "no collider";
    const eng::Vec3 p = pm->node().GetPosition();
    const eng::Rect shape = pm->_collider->GetBounds();
    const float dx = shape.x + shape.width / 2 - p.x, dy = shape.y + shape.height / 2 - p.y;
    if (std::hypot(dx, dy) > 2)
        return "collider " + std::to_string(dx) + ", " + std::to_string(dy) + " off the picture";
    if (float out = box.Overshoot({p.x, p.y}, CanvasRadius(pm)); out > 3)
        return "reaches " + std::to_string(out) + " out of the drawn box";
    const eng::Vec2 v = rb->GetVelocity();
    if (std::hypot(v.x, v.y) > 0.05f) return "";  // still moving: judged at a later look
    if (rb->GetContacts(1).empty()) return "rests on nothing";
    return "";
}

// A long seeded game as a player plays it, aiming at a piece of the same level where one lies: every look
// finds each landed piece simulated, inside the box as it is drawn and held from below.
TEST_F(ClassicTest, ALongGameKeepsEveryPieceRestingInsideTheDrawnBox) {
    Panel_MainGame* game = Launch();
    const DrawnBox box = DrawnBox::Of(game);
    {
        eng::Node* l = game->GetNode()->DeepFind("coll_left");
        for (const char* w : {"coll_left", "coll_Right", "coll_buttom"}) {
            auto* c = game->GetNode()->DeepFind(w)->GetComponent<eng::BoxCollider2D>();
            eng::Rect b = c->GetBounds();
            std::printf("%s bounds %f %f %f %f shapes %d\n", w, b.x, b.y, b.width, b.height, c->ShapeCount());
        }
        std::printf("left wall %f %f floor %f box %f %f %f\n", l->GetPosition().x, l->GetLossyScale().x,
                    game->GetNode()->DeepFind("coll_buttom")->GetPosition().y, box.left, box.right, box.floor);
    }
    std::mt19937 random(23);
    bool died = false;
    eng::Subscription dead = game->img_LoseCtr->onDead.Subscribe([&died] { died = true; });
    int drops = 0, looks = 0;
    std::vector<std::string> faults;
    auto look = [&] {
        ++looks;
        for (Plumora* pm : Dropper()->GetAllPMs_InContainer()) {
            if (pm->IsMerging() || pm->node().GetLayer() != kLayerPM || pm->node().GetLocalScale().x != 1) continue;
            if (std::string fault = Fault(pm, box); !fault.empty()) {
                const eng::Vec3 p = pm->node().GetPosition();
                std::ostringstream line;
                line << "drop " << drops << ": level " << pm->cur_level << " at (" << p.x << ", " << p.y << ") "
                     << fault;
                faults.push_back(line.str());
            }
        }
    };
    while (!died && drops < 160 && GameMediation::m_GameState() == GameState::playing) {
        Cloud* cloud = Dropper();
        if (!cloud->GetNowPM()) Frames(15);
        Plumora* now = cloud->GetNowPM();
        if (!now) break;
        float x = std::uniform_real_distribution<float>(-2.6f, 2.6f)(random);
        for (Plumora* pm : cloud->GetAllPMs_InContainer())
            if (pm->cur_level == now->cur_level && random() % 3 != 0) x = pm->node().GetLocalPosition().x;
        if (!DropAt(kCentreX + std::clamp(x, -2.6f, 2.6f) * 150)) break;
        ++drops;
        if (drops % 8 == 0) {
            Frames(90);
            look();
        }
    }
    Snapshot("classic_long_game.png");
    EXPECT_GE(drops, 60) << "the game was too short to tell";
    EXPECT_GT(looks, 5);
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

}  // namespace
}  // namespace classictest
