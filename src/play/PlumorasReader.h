#pragma once
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "player/FruitData.h"

class Cloud;
class Collider_Wall;

// Rebuilds a saved box through its dropper. The caller then sets the waiting and next levels with
// Cloud::Reload(now, next).
class PlumorasReader : public eng::Component {
    ENG_COMPONENT(PlumorasReader)
public:
    static constexpr float kRestoreStartScale = 0.9f;
    static constexpr float kRestorePopTime = 0.3f;

    static constexpr int kMaxLevel = 11;
    // How far outside the walls (a share of the box's inner width) a saved piece may lie.
    static constexpr float kBoxTolerance = 0.1f;

    PlumorasReader() = default;
    PlumorasReader(const PlumorasReader& other) : eng::Component(other) { eng::CopyFields(*this, other); }

    eng::Handle<Cloud> cloud;
    // The box the saved pieces must lie in; without it only levels and finite positions are checked.
    eng::Handle<Collider_Wall> walls;

    // One piece per record, in list order, at rest at its saved place on the not-landed layer (it lands
    // at its first contact), popping from 0.9 to full size in 0.3 s. Records with a level outside 1-11 or
    // a position that is not finite or outside the box are dropped with a log; the rest are kept.
    void InstantiatePlumoras(const std::vector<FruitData>& records);
    // The inside of the walls in world units, widened by kBoxTolerance; none without walls.
    std::optional<eng::Rect> BoxBounds() const;

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.cloud, s.walls);
    }
};
