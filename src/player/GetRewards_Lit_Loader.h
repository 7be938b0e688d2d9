/*
 * Declares a pooled-style tooltip cell that is handed ready text and a sprite, so number
 * formatting is left to the caller.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "ui/GImage_SizeAdaptive.h"

// A cell of the reward tooltip: a picture and a number.
class GetRewards_Lit_Loader : public eng::Component {
    ENG_COMPONENT(GetRewards_Lit_Loader)
public:
    GetRewards_Lit_Loader() = default;
    GetRewards_Lit_Loader(const GetRewards_Lit_Loader& other) : Component(other) { eng::CopyFields(*this, other); }

    eng::Handle<eng::Text> txt_Num;
    eng::Handle<GImage_SizeAdaptive> img;

    void SetData(const std::string& num, std::shared_ptr<eng::Sprite> sprite);
    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    // One list serves both copying and remapping: a new handle missing here would stay unset in a
    // clone and never be redirected to the clone's own children.
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.txt_Num, s.img);
    }
};
