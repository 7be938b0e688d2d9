#pragma once
#include "engine/anim/SkeletalAnimation.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

// The level dropper's skin: the body idles while the player can drop; while dropping is held (pause, game
// over, a combo pay-out) it holds on tight and a hand, re-parented to an anchor of the dropper, grips the
// waiting piece. Parts are the children "cloud_Body" and "cloud_Hand". Main thread only.
class Skin_Cloud_Level : public eng::Component {
    ENG_COMPONENT(Skin_Cloud_Level)
public:
    Skin_Cloud_Level() = default;
    Skin_Cloud_Level(const Skin_Cloud_Level& other) = default;

    eng::Handle<eng::SkeletalAnimation> cloud_Body;
    eng::Handle<eng::SkeletalAnimation> cloud_Hand;

    void SetNormal();
    void SetHandOn(eng::Node* handTrans);
    // The hand back under the skin, keeping its world place.
    void ResetHandTrans();
    void SetHandTrans(eng::Node* handTrans);
    // Binds the two parts by their names.
    void Find();

    void Awake() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.cloud_Body, s.cloud_Hand);
    }
};
