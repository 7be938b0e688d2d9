/*
 * Passes a digit's picture through to an image held by handle; while that handle is empty, setting
 * does nothing and reading gives null.
 */
#pragma once
#include <memory>

#include "engine/canvas/Image.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// One digit of the duel's combo number: setting its sprite sets the image's picture.
class ComboShowImg : public eng::Component {
    ENG_COMPONENT(ComboShowImg)
public:
    eng::Handle<eng::Image> image;

    void sprite(std::shared_ptr<eng::Sprite> picture) {
        if (eng::Image* i = image.Get()) i->SetSprite(std::move(picture));
    }
    std::shared_ptr<eng::Sprite> sprite() const { return image ? image->GetSprite() : nullptr; }
    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        // RemapFields works through this list, so a handle added to the class has to be added here
        // as well.
        return v(s.image);
    }
};
