#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Raster.h"

namespace art {

// The map props' pictures, one per state skin of the prop tables ("prop_<kind>_<health>"): square props at
// 128 px, the planks at 320x56; fewer hit points left show more cracks.
std::vector<std::pair<std::string, Image>> PropSprites();

}  // namespace art
