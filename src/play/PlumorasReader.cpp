/*
 * Checks saved piece records and recreates the good ones through the dropper. The walls' colliders
 * give one world-space box, computed once per call, and each record must pass the level,
 * finiteness and box tests before a piece is taken for it. A rejected record is logged and
 * skipped, so one bad entry does not lose the rest.
 */
#include "play/PlumorasReader.h"

#include <algorithm>
#include <cmath>

#include "app/ZelmorDebug.h"
#include "engine/core/Format.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "play/Cloud.h"
#include "play/Collider_Wall.h"

namespace {
// World-space extent of a wall's box collider.
eng::Rect WallRect(const eng::BoxCollider2D& wall) {
    const eng::Node& node = *wall.GetNode();
    const eng::Vec2 half = wall.GetSize() * 0.5f, offset = wall.GetOffset();
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    // All four corners are transformed, so a rotated or mirrored wall still gives its full
    // axis-aligned extent.
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            const eng::Vec3 p = node.TransformPoint({offset.x + sx * half.x, offset.y + sy * half.y, 0});
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

std::optional<eng::Rect> PlumorasReader::BoxBounds() const {
    const Collider_Wall* box = walls.Get();
    if (!box || !box->coll_left() || !box->coll_Right() || !box->coll_Buttom()) return std::nullopt;
    const eng::Rect left = WallRect(*box->coll_left()), right = WallRect(*box->coll_Right()),
                    bottom = WallRect(*box->coll_Buttom());
    // The inner faces bound the box: the left wall's right edge, the right wall's left edge and
    // the floor's top. The higher of the two side walls sets the top.
    const float x0 = left.xMax(), x1 = right.xMin(), y0 = bottom.yMax();
    const float y1 = std::max(left.yMax(), right.yMax());
    // The margin comes from the width but is applied vertically too: an inner width of 10 gives 1,
    // so the box grows by 1 on every side.
    const float tolerance = kBoxTolerance * std::fabs(x1 - x0);
    return eng::Rect{x0 - tolerance, y0 - tolerance, x1 - x0 + 2 * tolerance, y1 - y0 + 2 * tolerance};
}

void PlumorasReader::InstantiatePlumoras(const std::vector<FruitData>& records) {
    Cloud* dropper = cloud.Get();
    if (!dropper) return;
    const std::optional<eng::Rect> box = BoxBounds();
    for (const FruitData& record : records) {
        const char* problem = nullptr;
        if (record.fruitLevel < 1 || record.fruitLevel > kMaxLevel)
            problem = "a level outside 1-11";
        else if (!std::isfinite(record.posx) || !std::isfinite(record.posy))
            problem = "a position that is not a number";
        else if (box && !box->Contains({record.posx, record.posy}))
            problem = "a position outside the box";
        if (problem) {
            ZelmorDebug::LogError(eng::Format("saved box: piece of level {0} at ({1}, {2}) has {3}; it is left out",
                                              record.fruitLevel, record.posx, record.posy, problem));
            continue;
        }
        Plumora* pm = dropper->GetANewPM(dropper->tans_PlumoraParent.Get());
        // Without a piece from the dropper the restore ends here; pieces already placed stay.
        if (!pm) return;
        pm->SetFruitData(record);
        pm->EnablePlumora({0, 0});
        // The circle collider follows the node's scale, so it also starts at 0.9 of its size and
        // grows with the tween.
        pm->node().SetLocalScale({kRestoreStartScale, kRestoreStartScale, 0});
        eng::tween::Scale(eng::Handle<eng::Node>(pm->GetNode()), 1.0f, kRestorePopTime);
    }
}

void PlumorasReader::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }
