#pragma once
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "player/SingleRewardsData.h"
#include "ui/GImage_SizeAdaptive.h"

// An entry cell of the treasure box: the picture and a count tag for numbers above 1; floats while shown.
class GetRewards_BoxItem : public eng::Component {
    ENG_COMPONENT(GetRewards_BoxItem)
public:
    GetRewards_BoxItem() = default;
    GetRewards_BoxItem(const GetRewards_BoxItem& other) : Component(other) { eng::CopyFields(*this, other); }

    eng::Handle<GImage_SizeAdaptive> rewardImg;
    eng::Handle<eng::Text> rewardCountTxt;
    eng::Handle<eng::Node> rewardCountImg;
    SingleRewardsDataPtr singleRewardsData;
    eng::Tween floatTweener;

    void InitItem(SingleRewardsDataPtr data);
    // Down 20 and back over 2 + 0.2 x index seconds, without end (until StopFloat).
    void FloatAnim(int index);
    // The pool calls this as the cell goes back, so idle cells keep no endless loop.
    void StopFloat();

    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.rewardImg, s.rewardCountTxt, s.rewardCountImg);
    }
};
