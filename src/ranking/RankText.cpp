/*
 * Writes one leaderboard line into its text and avatar parts. Each setter first binds the parts
 * still unset, so a line can be filled before Awake has run, and a part that isn't found is
 * skipped. SetDataOnline goes through rank and score, which also store the numbers; the text
 * variants change only what is shown.
 */
#include "ranking/RankText.h"

#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "player/AvatarLoader.h"
#include "ui/Finder.h"

void RankText::Awake() { Bind(); }

// A part assigned beforehand wins over the lookup by name, and repeated calls keep what is already
// bound.
void RankText::Bind() {
    eng::Node* root = GetNode();
    if (!text_Medal) text_Medal = Finder::Bind<eng::Text>(root, "txt_Medal");
    if (!text_PlayerName) text_PlayerName = Finder::Bind<eng::Text>(root, "txt_PlayerName");
    if (!text_PlayerScore) text_PlayerScore = Finder::Bind<eng::Text>(root, "txt_PlayerScore");
    // The classic window's board lines carry no portrait.
    if (!avatarLoader) avatarLoader = Finder::Named<AvatarLoader>(root, "avatar");
}

void RankText::score(int value) {
    Bind();
    _score = value;
    // The stored score stays -1; only the text becomes the placeholder.
    if (eng::Text* t = text_PlayerScore.Get()) t->SetText(value == -1 ? kUnknownScore : std::to_string(value));
}

void RankText::rank(int value) {
    Bind();
    _rank = value;
    if (eng::Text* t = text_Medal.Get()) t->SetText(std::to_string(value));
}

// The avatar keeps its last look, as this path carries no avatar data.
void RankText::SetDataOnline(int rankValue, const std::string& name, int scoreValue) {
    Bind();
    if (eng::Text* t = text_PlayerName.Get()) t->SetText(name);
    rank(rankValue);
    score(scoreValue);
}

void RankText::SetTexts(const std::string& medal, const std::string& name, const std::string& scoreText) {
    Bind();
    if (eng::Text* t = text_Medal.Get()) t->SetText(medal);
    if (eng::Text* t = text_PlayerName.Get()) t->SetText(name);
    if (eng::Text* t = text_PlayerScore.Get()) t->SetText(scoreText);
}

void RankText::SetData(const std::string& medal, const std::string& name, const std::string& scoreText,
                       const std::map<cfg::AvatarType, const cfg::AvatarsData*>& avatarData) {
    SetTexts(medal, name, scoreText);
    // SetTexts has already run Bind, so the loader has been looked up by now; without one the line
    // shows its texts alone.
    if (AvatarLoader* a = avatarLoader.Get()) a->SetCustomData(avatarData);
}

void RankText::SetData(const std::string& medal, const std::string& name, const std::string& scoreText,
                       const std::map<std::string, std::string>* avatarData) {
    SetTexts(medal, name, scoreText);
    if (AvatarLoader* a = avatarLoader.Get()) a->SetCustomData(avatarData);
}

void RankText::SetData(eng::Color medalColor, eng::Color nameColor, eng::Color scoreColor, int medalSize, int nameSize,
                       int scoreSize) {
    Bind();
    const std::pair<eng::Text*, std::pair<eng::Color, int>> parts[] = {
        {text_Medal.Get(), {medalColor, medalSize}},
        {text_PlayerName.Get(), {nameColor, nameSize}},
        {text_PlayerScore.Get(), {scoreColor, scoreSize}}};
    for (const auto& [text, look] : parts) {
        if (!text) continue;
        text->SetColor(look.first);
        text->SetFontSize(look.second);
    }
}

// score() and rank() still return the last values set.
void RankText::SetDefault() { SetTexts("--", "---------", "--"); }
