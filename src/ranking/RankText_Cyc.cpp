/*
 * Extends the plain line with a medal picture and place colours, for cells that a list reuses.
 * SetData lets RankText fill the texts and avatar, then picks the medal and colours from the
 * number place; the string medal is just text to show. Colouring ends in TintExtras, where a
 * derived line can tint more parts.
 */
#include "ranking/RankText_Cyc.h"
#include "player/AvatarLoader.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "ui/Finder.h"

// RankText's copy constructor leaves its handles unset, so Fields lists them for CopyFields.
// _rectTransform is not listed, and the copy looks up its own.
RankText_Cyc::RankText_Cyc(const RankText_Cyc& other) : RankText(other), ICyclicItem(other) {
    eng::CopyFields(*this, other);
}

void RankText_Cyc::RemapReferences(const eng::CloneMap& map) {
    RankText::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void RankText_Cyc::Awake() {
    RankText::Awake();
    BindCyc();
}

void RankText_Cyc::BindCyc() {
    Bind();
    eng::Node* root = GetNode();
    if (!bg) bg = Finder::Bind<eng::Image>(root, "bg");
    if (!img_Medal_1) img_Medal_1 = Finder::Bind<eng::Image>(root, "img_Medal_1");
    if (!img_Medal_2) img_Medal_2 = Finder::Bind<eng::Image>(root, "img_Medal_2");
    if (!img_Medal_3) img_Medal_3 = Finder::Bind<eng::Image>(root, "img_Medal_3");
    if (!img_Medal_Nor) img_Medal_Nor = Finder::Bind<eng::Image>(root, "img_Medal_Nor");
    if (!_rectTransform) _rectTransform = eng::Handle<eng::RectTransform>(root->GetComponent<eng::RectTransform>());
}

eng::RectTransform* RankText_Cyc::GetRectTransform() {
    // Binding here lets the rect be asked for before Awake has run.
    BindCyc();
    return _rectTransform.Get();
}

void RankText_Cyc::SetData(const std::string& medal, const std::string& name, const std::string& score, int place,
                           const std::map<cfg::AvatarType, const cfg::AvatarsData*>& avatarData) {
    RankText::SetData(medal, name, score, avatarData);
    ShowMedalImg(place);
    SetColor(place);
}

void RankText_Cyc::SetData(const std::string& medal, const std::string& name, const std::string& score, int place,
                           const std::map<std::string, std::string>* avatarData) {
    RankText::SetData(medal, name, score, avatarData);
    ShowMedalImg(place);
    SetColor(place);
}

void RankText_Cyc::ShowMedalImg(int place) {
    BindCyc();
    eng::Image* medals[] = {img_Medal_1.Get(), img_Medal_2.Get(), img_Medal_3.Get(), img_Medal_Nor.Get()};
    // All four go off first, since a reused cell still shows the medal of its former place.
    for (eng::Image* m : medals)
        if (m) m->GetNode()->SetActive(false);
    if (place <= 0) return;
    // Place 2 picks index 1, place 3 index 2, and places 4 or 57 index 3, the normal medal.
    if (eng::Image* shown = medals[place <= 3 ? place - 1 : 3]) shown->GetNode()->SetActive(true);
}

void RankText_Cyc::SetColor(int place) {
    if (place <= 0) return;
    BindCyc();
    // Places 1 to 3 are tested before parity, so 3 gets its own pair and not the odd one; 4 is
    // even, 5 odd.
    const auto [text, back] = place == 1   ? std::pair{color_Text_1, color_Bg_1}
                              : place == 2 ? std::pair{color_Text_2, color_Bg_2}
                              : place == 3 ? std::pair{color_Text_3, color_Bg_3}
                              : place % 2  ? std::pair{color_Text_odd, color_Bg_odd}
                                           : std::pair{color_Text_even, color_Bg_even};
    for (eng::Text* t : {text_Medal.Get(), text_PlayerName.Get(), text_PlayerScore.Get()})
        if (t) t->SetColor(text);
    if (eng::Image* b = bg.Get()) b->SetColor(back);
    TintExtras(text);
}
