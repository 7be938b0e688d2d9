/*
 * Puts a sprite on the entry's cover, if one is bound.
 */
#include "home/SkinLoader_Radiobutton.h"

#include "engine/canvas/Image.h"

void SkinLoader_Radiobutton::SetData(std::shared_ptr<eng::Sprite> sprite) {
    if (eng::Image* img = img_Cover.Get()) img->SetSprite(std::move(sprite));
}
