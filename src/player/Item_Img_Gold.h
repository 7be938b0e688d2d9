#pragma once
#include "player/ScalePopAnim.h"
#include "player/StraightLineMember.h"

// A flying coin; its picture is its template's, so SetToken changes nothing.
class Item_Img_Gold : public StraightLineMember {
    ENG_COMPONENT(Item_Img_Gold)
public:
    Item_Img_Gold() = default;
    Item_Img_Gold(const Item_Img_Gold& other) : StraightLineMember(other) {}

    ScalePopAnim pop;

    void Awake() override { pop.curve = ScalePopAnim::DesignerCurve("overshoot_Bigger"); }
    void IDoScaleAnime() override { pop.Play(*this); }
    void SetToken(std::shared_ptr<eng::Sprite>) override {}
};
