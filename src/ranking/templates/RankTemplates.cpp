/*
 * Builds the node trees of the leaderboard window, its rules window and the rank-up window in
 * code, and registers a builder for each under its panel's resource path. Small helpers make the
 * shared parts (tabs, medals, gift buttons, rows, podium places, lists), the page builders arrange
 * them on same-sized pages, and the window builders put everything under one root. The nodes hold
 * layout, fixed labels and placeholder texts but no ranking data. In rows, pages and windows
 * alike, the controller component is added last, when the children it sits above already exist.
 */
#include "ranking/templates/RankTemplates.h"

#include <string>
#include <string_view>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/ContentSizeFitter.h"
#include "engine/canvas/RectMask2D.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/VerticalLayoutGroup.h"
#include "engine/scene/TemplateRegistry.h"
#include "player/AvatarLoader.h"
#include "player/templates/EconomyTemplates.h"
#include "ranking/Panel_Rank.h"
#include "ranking/Panel_RankExplain.h"
#include "ranking/Panel_RankUp.h"
#include "ranking/RankText.h"
#include "ranking/Rank_OverRansk.h"
#include "ranking/Rank_Season.h"
#include "ranking/Rank_SeasonHis.h"
#include "ranking/Rank_ThreeRank.h"
#include "ranking/SingleRank_Nor.h"
#include "ranking/SingleRank_Top3.h"
#include "ranking/SingleRank_Top3_Group.h"
#include "ui/ERedPointItem.h"
#include "ui/GRadioButton.h"
#include "ui/GRadioButtonLoader.h"
#include "ui/GUICyclicList_V.h"
#include "ui/LocalizationText.h"
#include "ui/templates/UIWidgetKit.h"
#include "ui/templates/UIWidgets.h"

namespace {

using namespace ui;

// The three medal tints are shared by the row backgrounds, the medals and the podium, so a place
// keeps one colour wherever it appears.
constexpr eng::Color kGoldTint{1.0f, 0.84f, 0.30f, 1};
constexpr eng::Color kSilverTint{0.80f, 0.84f, 0.90f, 1};
constexpr eng::Color kBronzeTint{0.90f, 0.60f, 0.36f, 1};
constexpr eng::Color kEvenRow{1.0f, 0.95f, 0.86f, 1};
constexpr eng::Color kOddRow{1.0f, 0.99f, 0.96f, 1};
constexpr eng::Color kOwnRow{0.70f, 0.88f, 1.0f, 1};
constexpr eng::Color kPageBack{1.0f, 0.93f, 0.80f, 1};
// Shared by the list's row template, the list's item size and the player's own row. The horizontal
// offsets in RankRow are tuned to a 980-wide row centred on 0, that is -490 to 490, so a change of
// width means moving those too.
constexpr eng::Vec2 kRowSize{980, 120};

// Returns what LocalizedLabel returns, so a caller can go on from it, as BuildSeasonPage does to
// hide its board message.
eng::Text* Localized(eng::Text* text) { return ui::LocalizedLabel(text, 20); }

// Wrapping is off, so a long name or score stays on one line instead of growing into the row
// below.
TextStyle Label(int size, eng::Color color = colors::kInk, eng::TextAnchor align = eng::TextAnchor::MiddleCenter) {
    return {.size = size, .color = color, .align = align, .bold = true, .wrap = false};
}

GRadioButton* Tab(eng::Node* parent, const char* name, eng::Vec2 pos, eng::Vec2 size, const char* label,
                  GRadioButtonLoader* group) {
    // RadioTab gets an empty label because the caption is added below as a separate child, with
    // its own insets, outline and localization.
    GRadioButton* tab = RadioTab(parent, name, At(pos, size), "", group);
    Localized(Text(tab->GetNode(), "Text", Stretch({12, 8}, {-12, -6}), label,
                   {.size = 42, .color = colors::kWhite, .bold = true, .outline = 3, .wrap = false}));
    return tab;
}

// A medal of places 1 to 3: a tinted disc with the number.
eng::Node* Medal(eng::Node* parent, const char* name, eng::Vec2 pos, float size, eng::Color tint, const char* number) {
    eng::Node* medal =
        Image(parent, name, At(pos, {size, size}), {.sprite = "Circle", .color = tint, .fallback = tint})->GetNode();
    // The ring is 78% of the disc, about 65.5 for a medal of 84. Its fallback colour has alpha 0,
    // while the disc's fallback repeats the tint, so falling back leaves a plain coloured disc and
    // no ring.
    Image(medal, "img_Ring", At({0, 0}, {size * 0.78f, size * 0.78f}),
          {.sprite = "Ring", .color = {1, 1, 1, 0.8f}, .fallback = {0, 0, 0, 0}});
    // The digit is half the disc size with the fraction cut off: 42 for a row medal of 84, 32 for
    // a podium medal of 64.
    Text(medal, "txt_Place", Stretch(), number,
         {.size = static_cast<int>(size * 0.5f), .color = colors::kWhite, .bold = true, .outline = 3, .wrap = false});
    return medal;
}

// A season reward's gift; rows swap the picture for their place's reward, the podium keeps its medal colour.
eng::Button* GiftButton(eng::Node* parent, eng::Vec2 pos, float size, const char* gift = "season_gift_basic") {
    eng::Button* button =
        Button(parent, "btn_Reward", At(pos, {size, size}), {.sprite = "Icon_Trophy", .fallback = colors::kYellow});
    // The trophy stays when the gift sprite is not found or the button node has no Image. On a
    // swap the colour is reset to opaque white, so that no tint carries over to the gift picture.
    if (auto picture = FindSprite("Item", gift))
        if (auto* image = button->GetNode()->GetComponent<eng::Image>()) {
            image->SetSprite(picture);
            image->SetColor(eng::Color{1, 1, 1, 1});
        }
    return button;
}

// One list row; also the player's own row.
SingleRank_Nor* RankRow(eng::Node* parent, const char* name, const Place& place, bool own) {
    // Every look of a row is built at once: five stacked backgrounds, and three medals plus the
    // plain number on the same spot. None of these variants is hidden here, so a row straight from
    // this function has all of them active.
    eng::Node* row = Rect(parent, name, place)->GetNode();
    const ImageStyle back{.sprite = "Panel_Inner"};
    auto bg = [&](const char* n, eng::Color c) {
        ImageStyle s = back;
        // For the player's own row all five backgrounds take the same blue, so the row keeps its
        // colour whichever background is shown.
        s.color = own ? kOwnRow : c;
        s.fallback = s.color;
        Image(row, n, Stretch(), s);
    };
    bg("bg1", kGoldTint);
    bg("bg2", kSilverTint);
    bg("bg3", kBronzeTint);
    bg("bgeven", kEvenRow);
    bg("bgodd", kOddRow);
    Medal(row, "rank1", {-420, 0}, 84, kGoldTint, "1");
    Medal(row, "rank2", {-420, 0}, 84, kSilverTint, "2");
    Medal(row, "rank3", {-420, 0}, 84, kBronzeTint, "3");
    eng::Node* other = Panel(row, "rankOther", At({-420, 0}, {100, 84}));
    Text(other, "txt_Other", Stretch(), "4", Label(44));
    Portrait(row, "avatar", At({-310, 0}, {100, 100}), true);
    Text(row, "txt_Name", At({-60, 0}, {360, 80}), "", Label(40, colors::kInk, eng::TextAnchor::MiddleLeft));
    Image(row, "img_Flag", At({165, 0}, {64, 44}), {.sprite = "Icon_Flag", .atlas = "Common"});
    Text(row, "txt_Score", At({300, 0}, {190, 80}), "", Label(42, colors::kInk, eng::TextAnchor::MiddleRight));
    GiftButton(row, {430, 0}, 90);
    // The hand shares the gift button's x of 430 and sits 40 lower, over its bottom edge. It
    // starts inactive, so it must be switched on before it can be seen.
    eng::Node* hand = Image(row, "obj_Hand", At({430, -40}, {60, 60}), {.sprite = "Arrow_Down"})->GetNode();
    hand->SetActive(false);
    return row->AddComponent<SingleRank_Nor>();
}

SingleRank_Top3* Podium(eng::Node* parent, const char* name, eng::Vec2 pos, float portrait, eng::Color tint,
                        const char* number) {
    // Offsets follow from the portrait size, with the portrait centred at y 60. For a portrait of
    // 150 the node is 320 high, the medal sits near the upper left corner at (-75, 115), the name
    // at y -45, the score at y -95 and the gift at (95, 5). A new portrait size therefore needs no
    // other change here.
    eng::Node* node = Rect(parent, name, At(pos, {300, portrait + 170}))->GetNode();
    Portrait(node, "avatar", At({0, 60}, {portrait, portrait}), true);
    Medal(node, "img_Medal", {-portrait / 2, 60 + portrait / 2 - 20}, 64, tint, number);
    Text(node, "txt_Name", At({0, 60 - portrait / 2 - 30}, {290, 56}), "...", Label(38));
    Text(node, "txt_Score", At({0, 60 - portrait / 2 - 80}, {220, 52}), "0", Label(40, colors::kBlue));
    Image(node, "img_Flag", At({portrait / 2, 60 + portrait / 2 - 20}, {56, 38}), {.sprite = "Icon_Flag"});
    // The view makes the comparisons below go by text; == on two const char pointers would compare
    // addresses. Any number other than "1" or "2" gets the bronze gift.
    const std::string_view place(number);
    GiftButton(node, {portrait / 2 + 20, 60 - portrait / 2 + 20}, 70,
               place == "1"   ? "season_gift_gold"
               : place == "2" ? "season_gift_silver"
                              : "season_gift_bronze");
    return node->AddComponent<SingleRank_Top3>();
}

General::GUICyclicList_V* RowList(eng::Node* page, const Place& place) {
    // The callback builds the row that serves as the list's template. It passes own as false, so
    // the gold, silver, bronze, even and odd colours stay distinct.
    General::GUICyclicList_V* list = CyclicList(page, "cyc", place, [](eng::Node* l) -> eng::Component* {
        return RankRow(l, "template_SingleRank", At({0, 0}, kRowSize), false);
    });
    list->itemSize = kRowSize;
    list->spacing = 10;
    list->num_H = 1;
    // Whole rows that fit at a pitch of 130 (120 plus the spacing of 10), cut to an integer, plus
    // one. The season list of 720 gives 5 + 1 = 6, the all-time list of 1230 gives 9 + 1 = 10. The
    // literal 10 has to match the spacing set above.
    list->num_V = static_cast<int>(place.size.y / (kRowSize.y + 10)) + 1;
    list->catchNum = 2;
    list->TB = {6, 6};
    return list;
}

eng::Node* Page(eng::Node* parent, const char* name) {
    // All pages take this same rectangle, so they lie exactly on top of each other. Children are
    // placed from its centre, with y running from -740 to 740.
    eng::Node* page = Rect(parent, name, At({0, -40}, {1040, 1480}))->GetNode();
    Image(page, "img_PageBG", Stretch(), {.sprite = "Panel_Inner", .color = kPageBack, .fallback = kPageBack});
    return page;
}

void BuildSeasonPage(eng::Node* parent) {
    eng::Node* page = Page(parent, "Rank_Season");
    eng::Node* btns = Panel(page, "obj_Btns", At({0, 670}, {900, 110}));
    auto* group = btns->AddComponent<GRadioButtonLoader>();
    // The badge is given the tab's own size, so the two sizes in each call have to be changed
    // together.
    RedBadge(Tab(btns, "radioBtn_Score", {-220, 0}, {420, 104}, "Score", group)->GetNode(), {420, 104},
             {Vorn::ERedPointItem::Season_Score});
    RedBadge(Tab(btns, "radioBtn_VictoryPoint", {220, 0}, {420, 104}, "Victory Points", group)->GetNode(), {420, 104},
             {Vorn::ERedPointItem::Season_Integal});
    Text(page, "txt_Title2", At({0, 570}, {700, 80}), "", Label(56, colors::kInk));
    Button(page, "btn_Info", At({440, 570}, {90, 90}),
           {.sprite = "BtnRound_Blue", .fallback = colors::kBlue, .label = "i", .labelSize = 54});
    eng::Node* clock = Panel(page, "obj_Clock", At({-370, 570}, {240, 70}));
    Image(clock, "img_Clock", At({-95, 0}, {50, 50}),
          {.sprite = "Icon_Calendar", .color = colors::kGrey, .fallback = colors::kGrey});
    // Room for the padded days:hh:mm:ss countdown.
    Text(clock, "txt_RemainingTime_Week_2", At({45, 0}, {220, 60}), "",
         Label(32, colors::kGrey, eng::TextAnchor::MiddleLeft));
    // Built in the order 2, 1, 3 from left to right. First place stands in the middle, 40 higher
    // and with a portrait of 180 instead of 150.
    eng::Node* podium = Panel(page, "obj_Podium", At({0, 330}, {1000, 380}));
    Podium(podium, "singleRank_T2", {-330, -20}, 150, kSilverTint, "2");
    Podium(podium, "singleRank_T1", {0, 20}, 180, kGoldTint, "1");
    Podium(podium, "singleRank_T3", {330, -20}, 150, kBronzeTint, "3");
    // The list spans y 135 down to -585, just under the podium panel, which ends at 140. The own
    // row below spans -605 to -725, which leaves a gap of 20 and stays inside the page's lower
    // edge at -740.
    RowList(page, At({0, -225}, {1000, 720}));
    // Lies over the list area and starts both empty and inactive, so whoever shows it has to set
    // the text as well as activate the node.
    Localized(Text(page, "txt_BoardState", At({0, -60}, {900, 90}), "", Label(44, colors::kGrey)))
        ->GetNode()
        ->SetActive(false);
    // A child of the page and not of the list, so the player's own row stays put while the list
    // scrolls.
    RankRow(page, "user_Personal_NowRank", At({0, -665}, kRowSize), true);
    page->AddComponent<Rank_Season>();
}

void BuildSeasonHisPage(eng::Node* parent) {
    eng::Node* page = Page(parent, "Rank_SeasonHis");
    eng::Node* btns = Panel(page, "obj_Btns", At({0, 670}, {900, 110}));
    auto* group = btns->AddComponent<GRadioButtonLoader>();
    Tab(btns, "radioBtn_Normal", {-220, 0}, {420, 104}, "Score", group);
    Tab(btns, "radioBtn_VictoryPoint", {220, 0}, {420, 104}, "Victory Points", group);

    eng::Node* view = Rect(page, "seasonScrollRect", At({0, -60}, {1000, 1340}))->GetNode();
    eng::Node* viewport = Panel(view, "viewport", Stretch());
    viewport->AddComponent<eng::RectMask2D>();
    // With alpha 0.01 the image is practically invisible, yet it fills the whole viewport with a
    // graphic, including the gaps between the season blocks.
    viewport->AddComponent<eng::Image>()->SetColor(eng::Color{1, 1, 1, 0.01f});
    // Anchored to the viewport's top edge across its full width, with the pivot at the top, so the
    // content grows downwards as its height increases. The height starts at 0 and is left to the
    // size fitter below.
    eng::RectTransform* content =
        Rect(viewport, "content",
             Place{.pos = {0, 0}, .size = {0, 0}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}});
    // The column places the season blocks but leaves their heights alone, so a block keeps its
    // 430. The fitter then sizes the content to the sum: three blocks take 3 * 430 + 2 * 20 = 1330
    // and still fit the view of 1340, a fourth makes 1780 and needs scrolling.
    auto* column = content->GetNode()->AddComponent<eng::VerticalLayoutGroup>();
    column->SetSpacing(20);
    column->SetChildForceExpandHeight(false);
    column->SetChildControlHeight(false);
    content->GetNode()->AddComponent<eng::ContentSizeFitter>()->SetVerticalFit(
        eng::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    scroll->horizontal = false;
    scroll->SetViewport(viewport->GetComponent<eng::RectTransform>());
    scroll->SetContent(content);
    ScrollHint(scroll);

    // A direct child of the layout column, so its vertical position comes from the column and not
    // from the offset given here. The offsets of its own children count from the block's centre.
    eng::Node* block = Image(content->GetNode(), "template_Season_Top3", At({0, 0}, {980, 430}),
                             {.sprite = "Panel_Inner", .color = colors::kCard, .fallback = colors::kCard})
                           ->GetNode();
    Image(block, "img_TitleBack", At({0, 170}, {600, 76}), {.sprite = "Panel_Ribbon_Blue", .fallback = colors::kBlue});
    Text(block, "txt_Title2", At({0, 174}, {560, 70}), "", Label(46, colors::kWhite));
    // Places in hierarchy order are places 1, 2, 3.
    Podium(block, "place_1", {0, -40}, 150, kGoldTint, "1");
    Podium(block, "place_2", {-320, -70}, 130, kSilverTint, "2");
    Podium(block, "place_3", {320, -70}, 130, kBronzeTint, "3");
    block->AddComponent<SingleRank_Top3_Group>();
    page->AddComponent<Rank_SeasonHis>();
}

void BuildOverRanskPage(eng::Node* parent) {
    eng::Node* page = Page(parent, "Rank_OverRansk");
    eng::Node* types = Panel(page, "obj_TypeBtns", At({0, 670}, {1000, 110}));
    // Board type and country use separate radio groups, so choosing in one leaves the other's
    // choice alone, giving 3 * 2 = 6 combinations. Putting the tabs in one group would lose that.
    auto* typeGroup = types->AddComponent<GRadioButtonLoader>();
    Tab(types, "radioBtn_Score", {-325, 0}, {310, 104}, "Score", typeGroup);
    Tab(types, "radioBtn_Fast", {0, 0}, {310, 104}, "Speed", typeGroup);
    Tab(types, "radioBtn_VictoryPoint", {325, 0}, {310, 104}, "Victory Points", typeGroup);
    eng::Node* countries = Panel(page, "obj_CountryBtns", At({0, 560}, {700, 90}));
    auto* countryGroup = countries->AddComponent<GRadioButtonLoader>();
    Tab(countries, "radioBtn_Global", {-170, 0}, {320, 86}, "Global", countryGroup);
    Tab(countries, "radioBtn_Country", {170, 0}, {320, 86}, "My Country", countryGroup);
    RowList(page, At({0, -125}, {1000, 1230}));
    page->AddComponent<Rank_OverRansk>();
}

eng::Node* BuildRank(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_Rank::kName);
    // Hangs on the root and not on the safe area, so the background fills the whole window. As a
    // raycast target it also catches touches that miss the controls, keeping them from what lies
    // behind.
    Image(root, "img_BG", Stretch(), {.color = colors::kCream, .raycastTarget = true});
    eng::Node* area = Panel(root, "safeArea", Stretch());
    Image(area, "img_Top",
          Place{.pos = {0, 0}, .size = {0, 230}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}},
          {.color = colors::kBlue, .fallback = colors::kBlue});
    Button(area, "btn_Back", At({-450, 860}, {120, 120}),
           {.sprite = "BtnRound_Yellow", .fallback = colors::kYellow, .icon = "Icon_Back", .iconSize = {70, 70}});
    Localized(Text(area, "txt_Title", At({0, 875}, {620, 100}), "Leaderboard",
                   {.size = 72, .color = colors::kWhite, .bold = true, .outline = 4, .wrap = false}));
    eng::Node* clock =
        Image(area, "img_Countdown", At({0, 775}, {640, 70}), {.sprite = "Panel_Inner", .color = {1, 1, 1, 0.9f}})
            ->GetNode();
    // Inside the pill's left half: a long label shrinks rather than spilling out of the pill.
    Localized(Text(clock, "txt_SeasonEnds", At({-155, 0}, {310, 60}), "Season ends in",
                   Label(34, colors::kInk, eng::TextAnchor::MiddleRight)));
    Text(clock, "txt_RemainingTime_Week_1", At({170, 0}, {260, 60}), "",
         Label(38, colors::kRed, eng::TextAnchor::MiddleLeft));

    // The three pages are built over one another in the same area and all are left active; this
    // builder does not pick the one to show.
    BuildSeasonPage(area);
    BuildSeasonHisPage(area);
    BuildOverRanskPage(area);

    // Anchored to the bottom edge of the safe area, 30 above it, so the main tabs follow that edge
    // on screens of other heights, while the pages keep their offset from the centre.
    eng::Node* tabs = Panel(
        area, "gRadioButtonLoader",
        Place{.pos = {0, 30}, .size = {1040, 130}, .anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}});
    auto* group = tabs->AddComponent<GRadioButtonLoader>();
    // Each button is named btn_GRadioButton_ followed by the node name of the page it stands for,
    // such as Rank_Season. Keep the two names in step when renaming.
    Tab(tabs, "btn_GRadioButton_Rank_Season", {-345, 0}, {330, 124}, "Season", group);
    Tab(tabs, "btn_GRadioButton_Rank_SeasonHis", {0, 0}, {330, 124}, "Past Seasons", group);
    Tab(tabs, "btn_GRadioButton_Rank_OverRansk", {345, 0}, {330, 124}, "All Time", group);

    eng::Node* gold = Panel(root, "GoldShowerBigTirggerArea", At({300, 860}, {300, 90}));
    // Alpha 0 hides the gold display and its children while the nodes stay active, so it can be
    // shown by raising one value.
    gold->AddComponent<eng::CanvasGroup>()->alpha = 0;
    Image(gold, "img_Gold", At({-100, 0}, {80, 80}), {.sprite = "Icon_Gold", .fallback = colors::kYellow});
    Text(gold, "txt_GoldGet", At({40, 0}, {180, 70}), "", Label(44, colors::kWhite));
    root->AddComponent<Panel_Rank>();
    return root;
}

eng::Node* BuildRankExplain(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_RankExplain::kName);
    Image(root, "img_Dim", Stretch(), {.color = colors::kDim, .raycastTarget = true});
    eng::Node* card = Card(root, "safearea", At({0, 0}, {900, 760}));
    Ribbon(card, "Rules");
    auto rules = [&](const char* name, const char* heading, const char* body) {
        // Both rule sheets fill the same rectangle, 800 by 460 inside the 900 by 760 card, and
        // both are left active. The heading takes y 40 to 120 from the sheet's top and the text
        // starts at 140, which leaves it 320 of height.
        eng::Node* picture = Panel(card, name, Stretch({50, 150}, {-50, -150}));
        Localized(
            Text(picture, "txt_Heading",
                 Place{.pos = {0, -40}, .size = {0, 80}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}},
                 heading, Label(52, colors::kBlue)));
        // The English text is at once the text shown and the localization key, so rewording a rule
        // also changes its key. Wrapping is not switched off here, unlike in Label, because the
        // rules run over several lines.
        Text(picture, "txt_Rules", Stretch({0, 0}, {0, -140}), body,
             {.size = 40, .color = colors::kInk, .align = eng::TextAnchor::UpperLeft})
            ->GetNode()
            ->AddComponent<LocalizationText>()
            ->SetKeyString(body);
    };
    rules(
        "Img1_PVE", "Single game rules",
        "Every classic game you finish posts its score. Your best score of the week is your place on the season board. "
        "When the week ends, the best players of the season win the rewards of their place.");
    // The adjacent literals join into one string that is also the key, so the space at the end of
    // each piece is part of it.
    rules("Img1_PVP", "Duel rules",
          "Every random duel you win earns victory points; a lost duel costs some. The players with the most victory "
          "points "
          "of the week win the rewards of their place when the season ends.");
    Button(card, "btn_Close", At({390, 330}, {110, 110}), {.sprite = "Btn_Close", .fallback = colors::kRed});
    root->AddComponent<Panel_RankExplain>();
    return root;
}

eng::Node* BuildRankUp(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_RankUp::kName);
    Image(root, "img_Dim", Stretch(), {.color = colors::kDim, .raycastTarget = true});
    eng::Node* card = Card(root, "trans_Card", At({0, 0}, {900, 900}));
    Ribbon(card, "Ranking Up");
    Text(card, "txt_Detial", At({0, 250}, {780, 120}), "", {.size = 44, .color = colors::kInk, .bold = true});
    eng::Node* three = Panel(card, "rank_ThreeRank", At({0, -60}, {800, 420}));
    // The lines sit at y 140, 0 and -140, which leaves 20 between lines of 120. The middle one, i
    // == 1, has the colour of the player's own row. The dashes are placeholders until real values
    // are set.
    for (int i = 0; i < 3; ++i) {
        eng::Node* line = Image(three, "line_" + std::to_string(i), At({0, 140.0f - 140 * i}, {800, 120}),
                                {.sprite = "Panel_Inner", .color = i == 1 ? kOwnRow : kEvenRow, .fallback = kEvenRow})
                              ->GetNode();
        Text(line, "txt_Medal", At({-330, 0}, {110, 80}), "--", Label(44));
        Portrait(line, "avatar", At({-210, 0}, {100, 100}), true);
        Text(line, "txt_PlayerName", At({20, 0}, {320, 80}), "---------",
             Label(40, colors::kInk, eng::TextAnchor::MiddleLeft));
        Text(line, "txt_PlayerScore", At({280, 0}, {200, 80}), "--",
             Label(40, colors::kInk, eng::TextAnchor::MiddleRight));
        line->AddComponent<RankText>();
    }
    Text(three, "txt_TodayPlayerCount", At({0, -260}, {780, 60}), "", Label(34, colors::kGrey));
    // Added after the loop, so all three lines already carry their RankText when this component
    // arrives on their parent.
    three->AddComponent<Rank_ThreeRank>();
    Button(card, "btn_Close", At({390, 400}, {110, 110}), {.sprite = "Btn_Close", .fallback = colors::kRed});
    root->AddComponent<Panel_RankUp>();
    return root;
}

}  // namespace

// Hands over the builder functions, not finished nodes, so each call of a builder makes a fresh
// tree under the parent it is given. This has to run before any of these three resource paths is
// looked up in the registry.
void RegisterRankTemplates() {
    auto& registry = eng::TemplateRegistry::Instance();
    registry.Register(Panel_Rank::kResPath, &BuildRank);
    registry.Register(Panel_RankExplain::kResPath, &BuildRankExplain);
    registry.Register(Panel_RankUp::kResPath, &BuildRankUp);
}
