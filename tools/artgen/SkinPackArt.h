#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Raster.h"

// The piece packs beside the fruit pieces, the dropper skins and the shop's pack pictures. Each pack's
// sprites are named after its skins in the skin table: "<skin>_Body" the bare ball (the faces are the
// shared Plumora_N_Stay / _Collision), "<skin>" the ball with its resting face for lists and icons.
namespace art {

enum class PiecePack { Fruit, Candy, Ocean };

// The skin names of a pack, level 1 first ("candy_01_jelly_bean" ...).
const std::vector<std::string>& PackSkinNames(PiecePack pack);
// Atlas of a pack's pieces ("Skin_Plumora_Candy"); the fruit pieces live in Skin_Plumora_All.
const char* PackAtlasName(PiecePack pack);

Image PackBody(PiecePack pack, int level);
Image PackPreview(PiecePack pack, int level);
// A square shop picture: three of the pack's pieces on a round backdrop of the pack's colours.
Image PackCover(PiecePack pack, int size);

Image RainbowCloud();
Image Ufo();

}  // namespace art
