#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "config/cfg/Enums.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace cfg {
class AvatarsData;
}
namespace eng {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace eng
class AvatarLoader;

// One podium place: avatar, name, value, an optional flag and a gift button. Parts by name: "avatar",
// "txt_Name", "txt_Score", "img_Flag" (only when isFlag), "btn_Reward".
class SingleRank_Top3 : public eng::Component {
    ENG_COMPONENT(SingleRank_Top3)
public:
    using SpritePtr = std::shared_ptr<eng::Sprite>;
    static constexpr const char* kEmptyName = "...";
    SingleRank_Top3() = default;
    SingleRank_Top3(const SingleRank_Top3& other) : eng::Component(other), isFlag(other.isFlag) {}

    std::function<void()> onClickGift;
    eng::Handle<AvatarLoader> avatar;
    eng::Handle<eng::Text> txt_Name, txt_Score;
    bool isFlag = true;
    eng::Handle<eng::Image> img_Flag;
    eng::Handle<eng::Button> btn_Reward;

    void SetData(const std::map<std::string, std::string>* avatarData, const std::string& name,
                 const std::string& score, SpritePtr flag);
    void SetData(const std::map<cfg::AvatarType, const cfg::AvatarsData*>& avatarData, const std::string& name,
                 const std::string& score, SpritePtr flag);
    void _SetData(const std::string& name, const std::string& score, SpritePtr flag);
    // Default avatar, "...", "0" and no flag.
    void SetDefault();
    eng::Vec3 GetRewardPos();
    void OnClickBtn_Reward();

    void Awake() override;

private:
    void Bind();
    bool bound_ = false;
    bool clickWired_ = false;
};
