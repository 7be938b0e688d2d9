/*
 * Builds node trees for the main game window: the background skin, the ring of levels, the pause
 * panel and the leaderboard. A builder hangs its nodes under the parent it is given, adds the
 * components, fills their fields with handles to the nodes just made, and returns the component or
 * small rig the window stores. Background, ring and pause panel stay switched off until their
 * fields are set, and are switched on as the last step; the leaderboard is built live. Nothing is
 * kept between calls, so the node tree holds all the state.
 */
#include "play/templates/PlayLayout.h"

#include <cmath>
#include <numbers>

#include "config/cfg/Enums.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/core/Format.h"
#include "play/MainGameBG.h"
#include "play/MainGame_NextCircle.h"
#include "play/NextCircleLoader.h"
#include "play/Tra_pause.h"
#include "ranking/RankText.h"
#include "ranking/Rank_DragModel.h"
#include "ui/GSwitchButon.h"
#include "ui/LocalizationMgr.h"
#include "ui/LocalizationText.h"
#include "ui/PageIndicator.h"
#include "ui/TK_BtnScale.h"
#include "ui/templates/UIWidgetKit.h"
#include "ui/templates/UIWidgets.h"

namespace ui {

// Puts a BG skin loader and its cream image under one root, then ties both to the MainGameBG that
// is returned. trans_FG stays the caller's node and is only referenced here, so it has to exist
// first: the main window makes it before this call and raises it above the box afterwards.
MainGameBG* Backdrop(eng::Node* parent, std::string name, eng::Node* trans_FG, const Place& place) {
    eng::Node* root = Rect(parent, std::move(name), place)->GetNode();
    // Built inactive so that the parts are wired before the first enable.
    root->SetActive(false);
    eng::Node* slot = Rect(root, "BGLoader", Stretch())->GetNode();
    auto* loader = slot->AddComponent<SkinLoader>();
    loader->skin_Type = cfg::SkinType::BG;
    loader->img_Show = eng::Handle<eng::Image>(Image(slot, "img_BG", Stretch(), {.color = colors::kCream}));
    auto* bg = root->AddComponent<MainGameBG>();
    bg->loader = eng::Handle<SkinLoader>(loader);
    bg->trans_FG = eng::Handle<eng::Node>(trans_FG);
    root->SetActive(true);
    return bg;
}

// Spreads the slots evenly round a circle. Sine gives x and cosine gives y, so level 1 sits at the
// top and the levels run clockwise. With eleven slots and radius 64, level 1 lands at (0, 64) and
// level 2, about 32.7 degrees on, near (34.6, 53.8).
MainGame_NextCircle* LevelRing(eng::Node* parent, std::string name, const Place& place, float radius, float slotSize) {
    eng::Node* root = Rect(parent, std::move(name), place)->GetNode();
    // Each loader's skin_Type is set after the loader is added, and group later still; an active
    // root could enable them with these fields unset.
    root->SetActive(false);
    eng::Node* group = Rect(root, "group", Stretch())->GetNode();
    for (int level = 1; level <= MainGame_NextCircle::kSlotCount; ++level) {
        const float angle = 2 * std::numbers::pi_v<float> * (level - 1) / MainGame_NextCircle::kSlotCount;
        const eng::Vec2 pos{radius * std::sin(angle), radius * std::cos(angle)};
        eng::Node* slot = Rect(group, eng::Format("point_{0}", level), At(pos, {slotSize, slotSize}))->GetNode();
        // The cast ties slots to cfg::SkinType by number: level 1 takes value 0, level 2 value 1.
        // Reordering the start of that enum changes which skin a slot asks for.
        slot->AddComponent<NextCircleLoader>()->skin_Type = static_cast<cfg::SkinType>(level - 1);
    }
    auto* ring = root->AddComponent<MainGame_NextCircle>();
    ring->group = eng::Handle<eng::Node>(group);
    root->SetActive(true);
    return ring;
}

namespace {

// The key is copied into the text rather than moved, because it is needed again for the
// LocalizationText.
eng::Text* Label(eng::Node* parent, std::string name, const Place& place, std::string key) {
    eng::Text* text = Text(parent, std::move(name), place, key, {.size = 52, .align = eng::TextAnchor::MiddleLeft});
    text->GetNode()->AddComponent<LocalizationText>()->SetKeyString(key);
    return text;
}

// One row of the card: a label on the left, the switch on the right.
GSwitchButon* SwitchRow(eng::Node* card, const char* name, const char* key, float y) {
    // Label and switch are anchored to opposite edges of the row, each 40 in, so a change of row
    // width keeps both margins.
    eng::Node* row = Rect(card, std::string("row_") + key, At({0, y}, {640, 120}))->GetNode();
    Label(row, "txt_Label",
          Place{.pos = {40, 0}, .size = {380, 100}, .anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f}},
          key);
    return SwitchButton(
        row, name,
        Place{.pos = {-40, 0}, .size = {200, 96}, .anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .pivot = {1, 0.5f}});
}

}  // namespace

// The panel comes back switched on. A caller that wants it hidden at first must switch its node
// off, as the main game window does.
Tra_pause* PausePanel(eng::Node* parent) {
    eng::Node* root = Rect(parent, "tra_pause", Stretch())->GetNode();
    root->SetActive(false);
    // Catches the touches meant for the box below.
    Image(root, "img_Mask", Stretch(), {.color = colors::kDim, .raycastTarget = true});
    // The dim mask stays outside this CanvasGroup, so fading the group changes the card and leaves
    // the mask as it is.
    eng::Node* animation = Rect(root, "tra_animation", Stretch())->GetNode();
    animation->AddComponent<eng::CanvasGroup>();
    eng::Node* card = Card(animation, "trans_Card", At({0, 0}, {820, 1000}));
    Ribbon(card, "Pause");
    auto* pause = root->AddComponent<Tra_pause>();
    // Rows are 120 high and 140 apart. A fourth would go at -170 and end at -230, just above the
    // buttons, whose top is at -245.
    pause->switcher_Music = eng::Handle<GSwitchButon>(SwitchRow(card, "switcher_Music", "Music", 250));
    pause->switcher_Sound = eng::Handle<GSwitchButon>(SwitchRow(card, "switcher_Sound", "Sound", 110));
    pause->switcher_Shake = eng::Handle<GSwitchButon>(SwitchRow(card, "switcher_Shake", "Vibration", -30));
    Button(card, "btn_close",
           Place{.pos = {10, 10}, .size = {130, 130}, .anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}},
           {.sprite = "Btn_Close", .fallback = colors::kRed});
    Button(card, "btn_restart", At({-180, -320}, {330, 150}),
           {.sprite = "Btn_Yellow", .fallback = colors::kYellow, .label = "Restart", .labelSize = 46});
    Button(card, "btn_main", At({180, -320}, {330, 150}),
           {.sprite = "Btn_Green", .fallback = colors::kGreen, .label = "Home", .labelSize = 46});
    root->SetActive(true);
    return pause;
}

// The returned panel is the whole overlay, dim included, while rank sits on the card inside it;
// hiding only the card would leave the dim catching touches.
RankBoardRig RankBoard(eng::Node* root) {
    // Ten rows of 92 plus 30 make a list 950 high, from 515 down to -435 on the card. The arrow
    // buttons begin at -500, so raising either constant soon runs the list into them.
    constexpr int kRows = 10;
    constexpr float kRowH = 92;
    eng::Node* panel = ui::Panel(root, "RankPanel");
    ui::Image(panel, "img_Dim", ui::Stretch(), {.color = ui::colors::kDim, .raycastTarget = true});
    eng::Node* card = ui::Card(panel, "trans_Card", At({0, 20}, {940, 1480}));
    auto* rank = card->AddComponent<Rank_DragModel>();
    eng::Text* title = ui::Ribbon(card, "", "Panel_Ribbon", false);
    title->GetNode()->SetName("txt_Title");
    // The ribbon's own font size becomes the upper limit, so best fit can shrink a long title down
    // to 28 but never enlarge a short one.
    title->SetResizeTextMaxSize(title->GetFontSize());
    title->SetResizeTextMinSize(28);
    title->SetResizeTextForBestFit(true);
    eng::Node* list = ui::Image(card, "img_List", At({0, 40}, {820, kRows * kRowH + 30}),
                                {.sprite = "Panel_Inner", .fallback = ui::colors::kCream})
                          ->GetNode();
    // The lines slide and fade as one during a page turn; the list's background stays put.
    eng::Node* lines = ui::Rect(list, "rankTextCanvasGroup", ui::Stretch())->GetNode();
    lines->AddComponent<eng::CanvasGroup>();
    for (int i = 0; i < kRows; ++i) {
        // Centres the rows on the list: row 0 is at 4.5 * 92 = 414 and row 9 at -414. The 2.0f
        // matters, as whole-number division would give 4 and drop all the rows by 46.
        const float y = (kRows - 1) / 2.0f * kRowH - static_cast<float>(i) * kRowH;
        eng::Node* row = ui::Rect(lines, "row_" + std::to_string(i), At({0, y}, {780, kRowH - 8}))->GetNode();
        if (i % 2 == 0)
            ui::Image(row, "img_Band", ui::Stretch(),
                      {.sprite = "White_Rounded", .color = {1, 1, 1, 0.45f}, .fallback = {1, 1, 1, 0.45f}});
        // From the fourth row on the medal is fully transparent instead of left out, so rows have
        // the same medal node whatever their place.
        const eng::Color medal = i == 0   ? eng::Color{1, 0.78f, 0.2f, 1}
                                 : i == 1 ? eng::Color{0.75f, 0.78f, 0.84f, 1}
                                 : i == 2 ? eng::Color{0.85f, 0.55f, 0.3f, 1}
                                          : eng::Color{0, 0, 0, 0};
        ui::Image(row, "img_Medal", At({-330, 0}, {70, 70}), {.sprite = "Circle", .color = medal, .fallback = medal});
        auto* line = row->AddComponent<RankText>();
        // Made after the medal, so the number is drawn over it; white with an outline on the three
        // medals, plain ink elsewhere.
        line->text_Medal =
            eng::Handle<eng::Text>(ui::Text(row, "txt_Medal", At({-330, 0}, {90, 70}), std::to_string(i + 1),
                                            {.size = 40,
                                             .color = i < 3 ? ui::colors::kWhite : ui::colors::kInk,
                                             .bold = true,
                                             .outline = i < 3 ? 2 : 0,
                                             .wrap = false}));
        // The name box ends at 170 and the score box starts at 200. Both hold the model's empty
        // texts until real entries are filled in.
        line->text_PlayerName = eng::Handle<eng::Text>(
            ui::Text(row, "txt_PlayerName", At({-40, 0}, {420, 70}), Rank_DragModel::kEmptyName,
                     {.size = 38, .color = ui::colors::kInk, .align = eng::TextAnchor::MiddleLeft, .wrap = false}));
        line->text_PlayerScore = eng::Handle<eng::Text>(ui::Text(row, "txt_PlayerScore", At({290, 0}, {180, 70}),
                                                                 Rank_DragModel::kEmptyScore,
                                                                 {.size = 40,
                                                                  .color = ui::colors::kPink,
                                                                  .align = eng::TextAnchor::MiddleRight,
                                                                  .bold = true,
                                                                  .wrap = false}));
    }
    ui::ScaleButton(card, "btn_Left", At({-330, -560}, {140, 120}),
                    {.sprite = "BtnRound_Blue", .fallback = ui::colors::kBlue, .label = "<"});
    ui::ScaleButton(card, "btn_Right", At({330, -560}, {140, 120}),
                    {.sprite = "BtnRound_Blue", .fallback = ui::colors::kBlue, .label = ">"});
    // The dots' template is used straight away, so PageDots must return with it set; a template
    // without an Image just keeps its look.
    PageIndicator* dots = ui::PageDots(card, "pageIndicator", At({0, -530}, {420, 34}));
    // White dots vanish on the cream card.
    if (auto* normal = dots->template_PageIndicator_Normal->GetComponent<eng::Image>())
        normal->SetColor({0.55f, 0.45f, 0.4f, 0.45f});
    // The title is right-aligned and ends at 50, the value left-aligned from 70, so the gap
    // between them stays 20 for short and long scores.
    eng::Node* last = ui::Rect(card, "tra_LastScore", At({0, -610}, {420, 60}))->GetNode();
    eng::Text* lastTitle = ui::Text(last, "txt_LastTitle", At({-80, 0}, {260, 60}), LocalizationMgr::GetString("Last"),
                                    {.size = 34, .color = ui::colors::kGrey, .align = eng::TextAnchor::MiddleRight});
    lastTitle->GetNode()->AddComponent<LocalizationText>()->SetKeyString("Last");
    rank->txt_LastScore = eng::Handle<eng::Text>(
        ui::Text(last, "txt_LastScore", At({170, 0}, {200, 60}), "0",
                 {.size = 40, .color = ui::colors::kPink, .align = eng::TextAnchor::MiddleLeft, .bold = true}));
    eng::Node* close =
        ui::ScaleButton(card, "closeRankBtn",
                        Place{.pos = {-10, -10}, .size = {120, 120}, .anchorMin = {1, 1}, .anchorMax = {1, 1}},
                        {.sprite = "Btn_Close", .fallback = ui::colors::kRed})
            ->GetNode();
    return {.rank = rank, .panel = panel, .closeButton = close};
}

}  // namespace ui
