#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "ui/ICyclicItem.h"

namespace eng {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace eng
class AvatarLoader;

// One leaderboard row: place (medal for 1 to 3, else the number on a striped background), avatar, name,
// value, flag and a reward button. The cell of the season lists and the player's own row. Parts are found
// by name under the row on first use: "bg1", "bg2", "bg3", "bgeven", "bgodd", "rank1", "rank2", "rank3",
// "rankOther", "txt_Other", "avatar", "txt_Name", "txt_Score", "btn_Reward", "img_Flag", "obj_Hand".
class SingleRank_Nor : public eng::Component, public ICyclicItem {
    ENG_COMPONENT(SingleRank_Nor)
public:
    using SpritePtr = std::shared_ptr<eng::Sprite>;
    SingleRank_Nor() = default;
    // A copy finds its own parts.
    SingleRank_Nor(const SingleRank_Nor& other) : eng::Component(other) {}

    eng::Handle<eng::RectTransform> _rectTransform;
    eng::Handle<eng::Node> img_1, img_2, img_3, img_even, img_odd;
    eng::Handle<eng::Node> rank1, rank2, rank3, rankOther;
    eng::Handle<eng::Text> txt_Other;
    eng::Handle<AvatarLoader> avatarLoader;
    eng::Handle<eng::Text> txt_Name, txt_Score;
    eng::Handle<eng::Button> btn_Reward;
    eng::Handle<eng::Image> _img_Btn_Reward;
    eng::Handle<eng::Image> img_Flag;
    eng::Handle<eng::Node> obj_Hand;
    std::function<void()> onClickReward;

    // The whole row; avatar as kind name -> id text (null: the default parts). The reward button shows for
    // places 1 and up.
    void SetData(int rank, const std::map<std::string, std::string>* avatar, const std::string& name,
                 const std::string& score, SpritePtr flag, std::function<void()> onClickReward);
    // The same, leaving the avatar as it is.
    void SetData(int rank, const std::string& name, const std::string& score, SpritePtr flag,
                 std::function<void()> onClickReward);
    // A null sprite keeps the picture.
    void SetRewardBtnData(SpritePtr sprite);
    // World position of the reward button, where reward tooltips open.
    eng::Vec3 GetBtn_RewardPos();
    void OnClickBtn_Reward();

    void InitSet(float width, float height) override;
    void SetIndex(int) override {}
    void Refresh() override {}
    eng::RectTransform* GetRectTransform() override;

    // The reward button starts hidden.
    void Awake() override;

private:
    void Bind();
    void ShowPlace(int rank);
    bool bound_ = false;
    bool clickWired_ = false;
};
