#pragma once
#include "engine/core/Event.h"

namespace eng {
class Node;
}
class IPlumoraCreater;
class Plumora;
class Plumora_Level;

// What a merge buff needs of the piece that carries it.
class IBuff_Merge_PMLevel {
public:
    static constexpr const char* kInterfaceName = "IBuff_Merge_PMLevel";
    virtual ~IBuff_Merge_PMLevel() = default;

    // World radius of the circle examined around a merge.
    virtual float checkRoundRadius() const = 0;
    // Raised with (the piece whose buff fires, its partner) when a merge completes; a merge buff subscribes.
    virtual eng::Event<Plumora_Level*, Plumora_Level*>& afterMerge_Level() = 0;
    virtual IPlumoraCreater* plumoraCreater_Level() const = 0;
    virtual Plumora* plumora() = 0;
    virtual eng::Node* GetBuffShowFG() = 0;
    virtual eng::Node* GetBuffShowBG() = 0;
    // Display size of the piece's level in the level-mode sizes.
    virtual float GetSize() const = 0;
};
