#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "level/ChainShape.h"

class ChainNode;

// Builds a chain or rope of hinged links from the shared link pool (MapPropLoadHelper::chainNodePool) under
// its own node, each link hinged to the one before it, laid out in a line from `startPos`. Holds one chain at a
// time. Canvas units of the spawner's node; main thread only.
class ChainSpawner : public eng::Component {
    ENG_COMPONENT(ChainSpawner)
public:
    // Links of the chain look overlap by kChainOffset. Fourteen links of this size span the box's inside, so the
    // lock rope's end links sit in the glass walls instead of running through them.
    static constexpr float kChainOffset = -17;
    static constexpr float kLinkHeight = 80;  // drawn height of every link
    static constexpr float kLinkMass = 5;

    ChainSpawner() = default;
    ChainSpawner(const ChainSpawner& other) : Component(other), offset(other.offset) {}

    std::vector<eng::Handle<ChainNode>> outListNode;
    float interval = 0;
    float offset = 0;
    eng::Vec2 startPos{};

    void CreateChain(ChainShape chainShape, int NodeCount, bool isVertical, bool isMiddle);
    ChainNode* GetHeadNode() const;
    ChainNode* GetMiddleNode() const;
    ChainNode* GetLastNode() const;
    void RecycleAllNode();
    void DisableChainNode();

private:
    void SetChainNodeShape(ChainNode* node, ChainShape shape, float heighSize);
    void CatualateInterval(bool isVertical, bool isMiddle, int NodeCount);
};
