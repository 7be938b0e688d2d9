/*
 * Fills one podium place with a player's data or with placeholder values. Bind finds the parts and
 * wires the gift button on first use, whichever call comes first. Both SetData overloads set the
 * avatar in their own form and leave the remaining parts to _SetData. The gift action is a public
 * field that the owner sets; filling the place does not touch it.
 */
#include "ranking/SingleRank_Top3.h"

#include <utility>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "player/AvatarLoader.h"
#include "ui/Finder.h"

void SingleRank_Top3::Awake() { Bind(); }

void SingleRank_Top3::Bind() {
    if (bound_) return;
    bound_ = true;
    eng::Node* root = GetNode();
    avatar = Finder::Bind<AvatarLoader>(root, "avatar");
    txt_Name = Finder::Bind<eng::Text>(root, "txt_Name");
    txt_Score = Finder::Bind<eng::Text>(root, "txt_Score");
    // `isFlag` is read here once, so it must be set before the first call that binds. If it is
    // false at that point, the flag handle stays empty even when the field is turned on later.
    if (isFlag) img_Flag = Finder::Bind<eng::Image>(root, "img_Flag");
    btn_Reward = Finder::Bind<eng::Button>(root, "btn_Reward");
    if (!clickWired_) {
        clickWired_ = true;
        // The listener keeps a handle and tests it on each click instead of holding a raw pointer
        // to this place.
        eng::Handle<SingleRank_Top3> self(this);
        if (eng::Button* b = btn_Reward.Get())
            b->onClick.AddListener([self] {
                if (self) self->OnClickBtn_Reward();
            });
    }
}

void SingleRank_Top3::SetData(const std::map<std::string, std::string>* avatarData, const std::string& name,
                              const std::string& score, SpritePtr flag) {
    Bind();
    if (AvatarLoader* a = avatar.Get()) a->SetCustomData(avatarData);
    _SetData(name, score, std::move(flag));
}

void SingleRank_Top3::SetData(const std::map<cfg::AvatarType, const cfg::AvatarsData*>& avatarData,
                              const std::string& name, const std::string& score, SpritePtr flag) {
    Bind();
    if (AvatarLoader* a = avatar.Get()) a->SetCustomData(avatarData);
    _SetData(name, score, std::move(flag));
}

// Callable directly, hence its own Bind. A null flag hides the flag's node; with `isFlag` off the
// argument is ignored.
void SingleRank_Top3::_SetData(const std::string& name, const std::string& score, SpritePtr flag) {
    Bind();
    if (eng::Text* t = txt_Name.Get()) t->SetText(name);
    if (eng::Text* t = txt_Score.Get()) t->SetText(score);
    if (isFlag)
        if (eng::Image* f = img_Flag.Get()) {
            f->GetNode()->SetActive(static_cast<bool>(flag));
            f->SetSprite(std::move(flag));
        }
}

// Overwrites what an earlier fill left in the avatar, texts and flag. `onClickGift` stays, so the
// owner has to clear or replace it itself.
void SingleRank_Top3::SetDefault() {
    Bind();
    if (AvatarLoader* a = avatar.Get()) a->SetDefault();
    _SetData(kEmptyName, "0", nullptr);
}

eng::Vec3 SingleRank_Top3::GetRewardPos() {
    Bind();
    eng::Button* b = btn_Reward.Get();
    return b ? b->GetNode()->GetPosition() : GetNode()->GetPosition();
}

void SingleRank_Top3::OnClickBtn_Reward() {
    if (onClickGift) onClickGift();
}
