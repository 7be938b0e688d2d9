#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"

// One cell of the level editor's grid and what stands on it.
struct EditGridNode {
    eng::Handle<eng::Node> currentStayObj;
};
