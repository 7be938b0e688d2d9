#pragma once
#include <memory>

#include "engine/assets/Texture.h"
#include "engine/scene/Component.h"

// A flying reward icon: it pops as its flight starts and shows a picture.
class StraightLineMember : public eng::Component {
public:
    virtual void IDoScaleAnime() = 0;
    virtual void SetToken(std::shared_ptr<eng::Sprite> sprite) = 0;

protected:
    StraightLineMember() = default;
    StraightLineMember(const StraightLineMember& other) = default;
};
