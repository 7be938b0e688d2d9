#pragma once
#include <memory>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "player/SingleRewardsData.h"
#include "ui/GImage_SizeAdaptive.h"

// A reward cell: the picture and "X" (when isNeedX) + the number + the unit ("X30min").
class GetRewardsLoader : public eng::Component {
    ENG_COMPONENT(GetRewardsLoader)
public:
    GetRewardsLoader() = default;
    GetRewardsLoader(const GetRewardsLoader& other)
        : Component(other), img_Cover(other.img_Cover), txt_Num(other.txt_Num), isNeedX(other.isNeedX) {}

    eng::Handle<GImage_SizeAdaptive> img_Cover;
    eng::Handle<eng::Text> txt_Num;
    bool isNeedX = false;

    eng::RectTransform* rectTransform();
    void SetData(std::shared_ptr<eng::Sprite> cover, int num, NumberUnit numberUnit);
    // A font size other than -1 becomes the size and the top of the best-fit range (its bottom 1).
    void Setting(bool isNeedX, int fontSize);
    static std::string CellText(bool isNeedX, int num, NumberUnit unit);

    void RemapReferences(const eng::CloneMap& map) override {
        img_Cover = map.Remap(img_Cover);
        txt_Num = map.Remap(txt_Num);
    }

private:
    eng::Handle<eng::RectTransform> rect_;
};
