/*
 * Holds handles to the coin's picture and its animated graphic, and lets a clone exchange them for
 * its own counterparts.
 */
#pragma once
#include "engine/anim/SkeletalAnimation.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"

// The flying coin of the gold payout: its picture and the spinning graphic ("animation").
class GoldCoinAnim : public eng::Component {
    ENG_COMPONENT(GoldCoinAnim)
public:
    GoldCoinAnim() = default;
    // Both handles still point at the source's objects until RemapReferences runs on the copy.
    GoldCoinAnim(const GoldCoinAnim& other)
        : Component(other), goldImg(other.goldImg), ostrelGraphic(other.ostrelGraphic) {}

    eng::Handle<eng::RectTransform> goldImg;
    eng::Handle<eng::SkeletalAnimation> ostrelGraphic;

    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        // A handle missing from this list would not be remapped.
        return v(s.goldImg, s.ostrelGraphic);
    }
};
