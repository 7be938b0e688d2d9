/*
 * Gives a flying token its picture and its scale pop, through the hooks of StraightLineMember.
 * Awake loads the pop's curve, which IDoScaleAnime then plays.
 */
#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "player/ScalePopAnim.h"
#include "player/StraightLineMember.h"
#include "ui/GImage_SizeAdaptive.h"

// A flying token: the given picture, or the default one when none is given.
class Item_Img_Token : public StraightLineMember {
    ENG_COMPONENT(Item_Img_Token)
public:
    Item_Img_Token() = default;
    Item_Img_Token(const Item_Img_Token& other) : StraightLineMember(other) { eng::CopyFields(*this, other); }

    eng::Handle<GImage_SizeAdaptive> img_Token;
    eng::Handle<eng::Node> img_Default;
    ScalePopAnim pop;

    void Awake() override { pop.curve = ScalePopAnim::DesignerCurve("overshoot_Bigger"); }
    void IDoScaleAnime() override { pop.Play(*this); }
    void SetToken(std::shared_ptr<eng::Sprite> sprite) override;
    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        // pop is left out, so a copy begins with a default one and depends on its own Awake for
        // the curve. A new handle belongs in this list to be copied and remapped.
        return v(s.img_Token, s.img_Default);
    }
};
