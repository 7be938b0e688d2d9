#pragma once
#include <memory>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "player/SingleRewardsData.h"
#include "ui/GImage_SizeAdaptive.h"

// A reward cell: the picture and "X" (when isNeedX) + the number + the unit ("X30min").
class GetRewardsLoader : public eng::Component {
    ENG_COMPONENT(GetRewardsLoader)
public:
    GetRewardsLoader() = default;
    GetRewardsLoader(const GetRewardsLoader& other) : Component(other) { eng::CopyFields(*this, other); }

    eng::Handle<GImage_SizeAdaptive> img_Cover;
    eng::Handle<eng::Text> txt_Num;
    bool isNeedX = false;

    eng::RectTransform* rectTransform();
    void SetData(std::shared_ptr<eng::Sprite> cover, int num, NumberUnit numberUnit);
    // A font size other than -1 becomes the size and the top of the best-fit range (its bottom 1).
    void Setting(bool isNeedX, int fontSize);
    static std::string CellText(bool isNeedX, int num, NumberUnit unit);

    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.img_Cover, s.txt_Num, s.isNeedX);
    }

private:
    eng::Handle<eng::RectTransform> rect_;
};
