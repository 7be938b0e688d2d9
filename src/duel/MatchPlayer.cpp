/*
 * Fills a player card and brings it into view. Bind finds the children, works out the slide target
 * and sets the start position. Show slides to the target, ShowRightNow jumps there and
 * ShowDefaultPos leaves the position alone, each after SetData has filled in the texts and badge.
 * Show, ShowRightNow and Hide kill the slide held in tween_ before going on.
 */
#include "duel/MatchPlayer.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "player/AvatarLoader.h"
#include "ui/Finder.h"
#include "ui/LocalizationMgr.h"

void MatchPlayer::Bind() {
    eng::Node* root = GetNode();
    txt_name = Finder::Bind<eng::Text>(root, "txt_name");
    txt_count = Finder::Bind<eng::Text>(root, "txt_count");
    txt_rate = Finder::Bind<eng::Text>(root, "txt_rate");
    txt_rank = Finder::Bind<eng::Text>(root, "txt_rank");
    img_Flag = Finder::Bind<eng::Image>(root, "img_Flag");
    tra1 = Finder::Bind<eng::RectTransform>(root, "tra1");
    if (AvatarLoader* avatar = Finder::Bind<AvatarLoader>(root, "avatar").Get(); avatar && avatar->isCustom)
        avatar->SetDefault();
    rank1 = Finder::Bind<eng::Node>(root, "rank1");
    rank2 = Finder::Bind<eng::Node>(root, "rank2");
    rank3 = Finder::Bind<eng::Node>(root, "rank3");
    rankOther = Finder::Bind<eng::Node>(root, "rankOther");
    // matchDir must be set before Bind, since the target is worked out here: a width of 400 gives
    // -400 for Right and 400 otherwise.
    if (eng::RectTransform* t = tra1.Get()) {
        const float width = t->GetSizeDelta().x;
        showPosX = matchDir == MatchDir::Right ? -width : width;
    }
    SetInfoHide();
}

void MatchPlayer::SetInfoHide() {
    // A Default card does not slide, so it keeps the position it was laid out with.
    if (matchDir == MatchDir::Default) return;
    if (eng::RectTransform* t = tra1.Get()) t->SetAnchoredPositionX(0);
}

std::string MatchPlayer::Percent(float rate) {
    // Ties to even, as the round-to-nearest mode does.
    const int prev = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double hundredths = std::nearbyint(static_cast<double>(rate) * 100.0 * 100.0);
    // The rounding mode belongs to the whole thread, so it is put back for the code that runs
    // after this.
    std::fesetround(prev);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", hundredths / 100.0);
    std::string text = buffer;
    // Zeros are cut only when there is a point, and the point stops the loop: "100.00" becomes
    // "100.", then "100".
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    // A tiny negative rate rounds to negative zero, which prints as "-0.00" and is trimmed to
    // "-0".
    if (text == "-0") text = "0";
    return text;
}

std::string MatchPlayer::RateText(float rate) {
    return LocalizationMgr::GetString("win rate") + ":" + Percent(rate) + "%";
}

void MatchPlayer::ShowBadge(int rank, eng::Node* first, eng::Node* second, eng::Node* third, eng::Node* other) {
    // All four are hidden first, so a card used again does not keep its former badge; a rank of 0
    // or less leaves them hidden.
    for (eng::Node* n : {first, second, third, other})
        if (n) n->SetActive(false);
    if (rank <= 0) return;
    eng::Node* shown = rank == 1 ? first : rank == 2 ? second : rank == 3 ? third : other;
    if (shown) shown->SetActive(true);
}

void MatchPlayer::SetData(const std::string& name, std::shared_ptr<eng::Sprite> flag, int count, float rate, int rank) {
    if (eng::Text* t = txt_name.Get()) t->SetText(name);
    if (eng::Image* i = img_Flag.Get()) i->SetSprite(std::move(flag));
    if (eng::Text* t = txt_count.Get()) t->SetText(std::to_string(count));
    if (eng::Text* t = txt_rate.Get()) t->SetText(RateText(rate));
    // -1 stands for a season place not loaded: the card shows no number rather than "-1".
    if (eng::Text* t = txt_rank.Get()) {
        t->SetText(std::to_string(rank));
        t->GetNode()->SetActive(rank > 0);
    }
    ShowBadge(rank, rank1.Get(), rank2.Get(), rank3.Get(), rankOther.Get());
}

void MatchPlayer::Show(const std::string& name, std::shared_ptr<eng::Sprite> flag, int count, float rate, int rank) {
    SetData(name, std::move(flag), count, rate, rank);
    GetNode()->SetActive(true);
    // The old slide must end first, or two would write the same position.
    tween_.Kill();
    eng::RectTransform* t = tra1.Get();
    if (!t) return;
    // The callbacks hold a handle rather than the pointer, so they do nothing harmful to a card
    // destroyed in mid-slide. The slide starts from where the card stands, which is 0 after Hide
    // unless matchDir is Default.
    eng::Handle<eng::RectTransform> h(t);
    tween_ = eng::tween::AnchorPosX(
                 h, [h] { return h ? h->GetAnchoredPosition() : eng::Vec2{}; },
                 [h](eng::Vec2 v) {
                     if (h) h->SetAnchoredPosition(v);
                 },
                 showPosX, kSlideTime)
                 .SetEase(eng::Ease::InOutQuad);
}

void MatchPlayer::ShowRightNow(const std::string& name, std::shared_ptr<eng::Sprite> flag, int count, float rate,
                               int rank) {
    SetData(name, std::move(flag), count, rate, rank);
    GetNode()->SetActive(true);
    tween_.Kill();
    if (eng::RectTransform* t = tra1.Get()) t->SetAnchoredPositionX(showPosX);
}

void MatchPlayer::ShowDefaultPos(const std::string& name, std::shared_ptr<eng::Sprite> flag, int count, float rate,
                                 int rank) {
    SetData(name, std::move(flag), count, rate, rank);
    GetNode()->SetActive(true);
}

void MatchPlayer::Hide() {
    // Killed before SetInfoHide, as a slide still running would overwrite the x it sets.
    tween_.Kill();
    GetNode()->SetActive(false);
    SetInfoHide();
}
