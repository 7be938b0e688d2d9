/*
 * Holds the picture and number label of one cell, filled together through SetData. The number
 * arrives as text, not as a count.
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

// An item picture with "+" and a number (the check-in day cells).
class Mul_ItemLoader : public eng::Component {
    ENG_COMPONENT(Mul_ItemLoader)
public:
    Mul_ItemLoader() = default;
    Mul_ItemLoader(const Mul_ItemLoader& other) : Component(other) { eng::CopyFields(*this, other); }

    eng::Handle<GImage_SizeAdaptive> img_Item;
    eng::Handle<eng::Text> txt_Num;

    void SetData(std::shared_ptr<eng::Sprite> sprite, const std::string& num);
    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        // The copy constructor copies only what is listed here besides the base, and
        // RemapReferences uses the same list, so a new handle has to be added.
        return v(s.img_Item, s.txt_Num);
    }
};
