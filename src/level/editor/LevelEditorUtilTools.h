#pragma once
#include "config/cfg/Enums.h"

namespace eng {
class Image;
}

// Helpers of the level editor's panels.
class LevelEditorUtilTools {
public:
    // A piece (isPM): the image turns see-through and shows the player's chosen skin of `skinType` inside it,
    // scaled to it, through a skin slot it gets or keeps; anything else: the image turns opaque white and
    // its first child, when it has one, is hidden.
    static void SetPMImgSkin(eng::Image* image, cfg::SkinType skinType, bool isPM);
};
