/*
 * Holds a cover image whose handle is carried over to clones and redirected there, since Init
 * binds nothing.
 */
#pragma once
#include <memory>

#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"

namespace eng {
class Image;
class Sprite;
}  // namespace eng

// A radio list entry that only shows a cover picture.
class SkinLoader_Radiobutton : public eng::Component {
    ENG_COMPONENT(SkinLoader_Radiobutton)
public:
    SkinLoader_Radiobutton() = default;
    SkinLoader_Radiobutton(const SkinLoader_Radiobutton& other) : eng::Component(other) {
        eng::CopyFields(*this, other);
    }

    eng::Handle<eng::Image> img_Cover;

    void Init() {}
    void SetData(std::shared_ptr<eng::Sprite> sprite);
    void Refresh() {}

    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    // Names the handles that copying and remapping work through; a new handle left out here would
    // not follow the clone.
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.img_Cover);
    }
};
