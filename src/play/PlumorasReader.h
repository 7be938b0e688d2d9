#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "player/FruitData.h"

class Cloud;

// Rebuilds a saved box through its dropper. The caller then sets the waiting and next levels with
// Cloud::Reload(now, next).
class PlumorasReader : public eng::Component {
    ENG_COMPONENT(PlumorasReader)
public:
    static constexpr float kRestoreStartScale = 0.9f;
    static constexpr float kRestorePopTime = 0.3f;

    PlumorasReader() = default;
    PlumorasReader(const PlumorasReader& other) : eng::Component(other), cloud(other.cloud) {}

    eng::Handle<Cloud> cloud;

    // One piece per record, in list order, at rest at its saved place on the not-landed layer (it lands
    // at its first contact), popping from 0.9 to full size in 0.3 s.
    void InstantiatePlumoras(const std::vector<FruitData>& records);

    void RemapReferences(const eng::CloneMap& map) override;
};
