/*
 * Fills one leaderboard row and recycles it for different places. The public calls that touch the
 * named parts go through Bind first, so a row can be filled before its Awake has run. ShowPlace
 * picks the background and medal, and SetData writes the rest and stores the click action. The
 * button's listener is added once by InitSet and looks up the stored action at click time, so
 * refilling the row changes what a click does without adding listeners.
 */
#include "ranking/SingleRank_Nor.h"

#include <utility>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "player/AvatarLoader.h"
#include "ui/Finder.h"

void SingleRank_Nor::Awake() { Bind(); }

void SingleRank_Nor::Bind() {
    // The search runs once per row, and parts added or renamed later are not picked up. As the
    // first SetData already gets here, a later Awake returns at once and cannot hide a reward
    // button that SetData has shown.
    if (bound_) return;
    bound_ = true;
    eng::Node* root = GetNode();
    auto node = [root](const char* name) { return Finder::Bind<eng::Node>(root, name); };
    img_1 = node("bg1");
    img_2 = node("bg2");
    img_3 = node("bg3");
    img_even = node("bgeven");
    img_odd = node("bgodd");
    rank1 = node("rank1");
    rank2 = node("rank2");
    rank3 = node("rank3");
    rankOther = node("rankOther");
    obj_Hand = node("obj_Hand");
    txt_Other = Finder::Bind<eng::Text>(root, "txt_Other");
    avatarLoader = Finder::Bind<AvatarLoader>(root, "avatar");
    txt_Name = Finder::Bind<eng::Text>(root, "txt_Name");
    txt_Score = Finder::Bind<eng::Text>(root, "txt_Score");
    btn_Reward = Finder::Bind<eng::Button>(root, "btn_Reward");
    if (eng::Button* b = btn_Reward.Get())
        _img_Btn_Reward = eng::Handle<eng::Image>(b->GetNode()->GetComponent<eng::Image>());
    img_Flag = Finder::Bind<eng::Image>(root, "img_Flag");
    // Hidden from the start, whichever comes first: the first SetData or Awake (late on an inactive page).
    if (eng::Button* b = btn_Reward.Get()) b->GetNode()->SetActive(false);
}

// Turns the nine backgrounds and medals off before turning two on, since a reused row still shows
// those of its last place. Place 2 gives "bg2" and "rank2", place 7 "bgodd" and "rankOther", place
// 10 "bgeven" and "rankOther".
void SingleRank_Nor::ShowPlace(int rank) {
    if (eng::Text* t = txt_Other.Get()) t->SetText(std::to_string(rank));
    for (auto* h : {&img_1, &img_2, &img_3, &img_even, &img_odd, &rank1, &rank2, &rank3, &rankOther})
        if (eng::Node* n = h->Get()) n->SetActive(false);
    eng::Node* bg = nullptr;
    eng::Node* medal = nullptr;
    switch (rank) {
        case 1:
            bg = img_1.Get(), medal = rank1.Get();
            break;
        case 2:
            bg = img_2.Get(), medal = rank2.Get();
            break;
        case 3:
            bg = img_3.Get(), medal = rank3.Get();
            break;
        default:
            bg = (rank % 2 != 0 ? img_odd : img_even).Get(), medal = rankOther.Get();
            break;
    }
    if (bg) bg->SetActive(true);
    if (medal) medal->SetActive(true);
}

void SingleRank_Nor::SetData(int rank, const std::map<std::string, std::string>* avatar, const std::string& name,
                             const std::string& score, SpritePtr flag, std::function<void()> onClick) {
    Bind();
    if (AvatarLoader* a = avatarLoader.Get()) a->SetCustomData(avatar);
    SetData(rank, name, score, std::move(flag), std::move(onClick));
}

void SingleRank_Nor::SetData(int rank, const std::string& name, const std::string& score, SpritePtr flag,
                             std::function<void()> onClick) {
    Bind();
    ShowPlace(rank);
    if (eng::Text* t = txt_Name.Get()) t->SetText(name);
    if (eng::Text* t = txt_Score.Get()) t->SetText(score);
    if (eng::Image* f = img_Flag.Get()) {
        // No flag picture rather than a blank box.
        f->GetNode()->SetActive(static_cast<bool>(flag));
        f->SetSprite(std::move(flag));
    }
    if (eng::Button* b = btn_Reward.Get()) b->GetNode()->SetActive(rank >= 1);
    // Replaced on each fill, so a reused row never runs the action of its former entry; an empty
    // function makes the click do nothing.
    onClickReward = std::move(onClick);
}

void SingleRank_Nor::SetRewardBtnData(SpritePtr sprite) {
    Bind();
    if (!sprite) return;
    if (eng::Image* img = _img_Btn_Reward.Get()) img->SetSprite(std::move(sprite));
}

eng::Vec3 SingleRank_Nor::GetBtn_RewardPos() {
    Bind();
    eng::Button* b = btn_Reward.Get();
    return b ? b->GetNode()->GetPosition() : GetNode()->GetPosition();
}

void SingleRank_Nor::OnClickBtn_Reward() {
    if (onClickReward) onClickReward();
}

// The size is ignored. The flag keeps a second call from adding a second listener, which would run
// the action twice per click. Bind does not wire the button, so a row used outside a list needs
// this call too.
void SingleRank_Nor::InitSet(float, float) {
    Bind();
    if (clickWired_) return;
    clickWired_ = true;
    eng::Handle<SingleRank_Nor> self(this);
    if (eng::Button* b = btn_Reward.Get())
        b->onClick.AddListener([self] {
            if (self) self->OnClickBtn_Reward();
        });
}

eng::RectTransform* SingleRank_Nor::GetRectTransform() {
    // Looked up again for as long as the handle is empty, then served from it.
    if (!_rectTransform)
        _rectTransform = eng::Handle<eng::RectTransform>(GetNode()->GetComponent<eng::RectTransform>());
    return _rectTransform.Get();
}
