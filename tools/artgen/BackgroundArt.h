#pragma once
#include "Raster.h"

// The play-field backgrounds of the skin table, each in two layers: the back scene behind the box and the
// front strip that the game lifts above the box. Both are drawn around the box's floor line, which the game
// puts at the layers' pivots: kBackBelowFloor / kFrontBelowFloor pixels of each picture lie below it.
namespace art {

enum class Scenery { FruitGarden, CandyLand, DeepSea };

constexpr int kBackWidth = 1080, kBackHeight = 2240, kBackBelowFloor = 420;
constexpr int kFrontWidth = 1080, kFrontHeight = 420, kFrontBelowFloor = 270;

Image SceneryBack(Scenery scenery);
// Transparent above the floor except at the two corners, so the pieces in the box stay in sight.
Image SceneryFront(Scenery scenery);

}  // namespace art
