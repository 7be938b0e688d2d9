#pragma once
#include <memory>

#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "player/SingleRewardsData.h"
#include "ui/GImage_SizeAdaptive.h"

// A reward cell of the month-card window: the picture fitted to its frame and "X" with the number and unit.
// Its parts are the children "img_Show" and "txt_Num".
class VipUnlockItemLoader : public eng::Component {
    ENG_COMPONENT(VipUnlockItemLoader)
public:
    eng::Handle<GImage_SizeAdaptive> img_Show;
    eng::Handle<eng::Text> txt_Num;

    void SetData(std::shared_ptr<eng::Sprite> sprite, int num, NumberUnit unit);
    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.img_Show, s.txt_Num);
    }
};
