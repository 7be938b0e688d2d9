#pragma once
#include <string>

#include "engine/core/Math.h"

class SimpleParticle;

namespace eng {
class Node;
}

// Shows the named shared effect at a canvas position with local scale one, drawn in `layer` when given (the
// store's own holder lies behind the game windows); null when the effect store is missing or has no such
// effect (logged there). The effect goes back to its pool by itself when it stops.
SimpleParticle* PlaceCommonEffect(const std::string& name, eng::Vec3 position, eng::Node* layer = nullptr);
