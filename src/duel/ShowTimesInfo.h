#pragma once
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"

// One queued bonus text of a duel side: the seconds, the anchor it floats at and the text it is cloned from.
struct ShowTimesInfo {
    int time = 0;
    eng::Handle<eng::Node> parent;
    eng::Handle<eng::Text> showText;
};
