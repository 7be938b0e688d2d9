/*
 * Builds the node trees of five duel windows: the mode choice, matchmaking, the gadget setup, the
 * rules book and the result. RegisterMatchTemplates stores one builder function per window under
 * its resource path; a builder then takes a parent node, makes the window root, attaches the
 * window's component, adds the children and returns the root. Small helpers supply the parts that
 * recur, such as text styles, rank badges and player cards. The three matchmaking panels share one
 * body made by MatchPanel, and the create and join versions are altered after it returns. Texts
 * that depend on the player or the duel start blank or with a placeholder.
 */
#include "duel/templates/MatchTemplates.h"

#include <string>
#include <string_view>
#include <utility>

#include "app/ResourceManager.h"
#include "duel/GameTips.h"
#include "duel/ItemSetup_Me.h"
#include "duel/Item_EquipLoader.h"
#include "duel/MatchFinding.h"
#include "duel/MatchPlayer.h"
#include "duel/OnlineLoading.h"
#include "duel/OnlineMatch_CreateRoom.h"
#include "duel/OnlineMatch_JoinRoom.h"
#include "duel/OnlineMatch_Rand.h"
#include "duel/OverSettle.h"
#include "duel/PVPGBookUIPage_1.h"
#include "duel/PVPGBookUIPage_2.h"
#include "duel/PVPGBookUIPage_3.h"
#include "duel/Panel_ItemSetup.h"
#include "duel/Panel_OnlineMatch.h"
#include "duel/Panel_OnlineModeChoose.h"
#include "duel/Panel_OnlineOver.h"
#include "duel/Panel_PVPInstruction.h"
#include "duel/TableLine_Online.h"
#include "duel/TextLoading.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/ContentSizeFitter.h"
#include "engine/canvas/GridLayoutGroup.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/VerticalLayoutGroup.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "player/ItemNumLoader.h"
#include "player/templates/EconomyTemplates.h"
#include "ranking/RankText.h"
#include "ui/LocalizationText.h"
#include "ui/TK_BtnScale.h"
#include "ui/UIMaxSize.h"
#include "ui/UISizeFollow.h"
#include "ui/templates/UIBuilder.h"
#include "ui/templates/UIWidgetKit.h"
#include "ui/templates/UIWidgets.h"

namespace {

using namespace ui;

constexpr eng::Color kLabel{1, 1, 1, 1};
// The two row tints serve both the settlement table and the bonus-time page, so a change here
// shows in both windows.
constexpr eng::Color kRowA{1.0f, 0.96f, 0.90f, 1};
constexpr eng::Color kRowB{0.93f, 0.90f, 1.0f, 1};
constexpr eng::Color kGold{1.0f, 0.70f, 0.10f, 1};
// Canvas units of frame beside the room number, both sides together.
constexpr float kRoomNumberMargin = 120;
// The room card is 560 high and centred at -180, so its lower edge lies at -460. A tip 70 high
// centred at -560 has its top at -525 and clears the card by 65.
constexpr float kRoomTipY = -560;
// This gives 900 - 60 - 120 = 720 for the text. With the margin added back the frame is at most
// 840 wide, which leaves 30 units on each side of the 900-wide card.
constexpr int kRoomNumberMaxWidth = 900 - 60 - static_cast<int>(kRoomNumberMargin);  // the frame stays on the card

// The text shows its key's text in the current language, shrinking to minSize when it is too long.
eng::Text* Localized(eng::Text* text, int minSize = 24) { return ui::LocalizedLabel(text, minSize); }

// A text set by code that shrinks to minSize when it is too long.
eng::Text* Fit(eng::Text* text, int minSize) {
    // The size the text was created with becomes the upper limit, so best fit can shrink the text
    // but not enlarge it. The font size must therefore be final before this call.
    text->SetResizeTextMaxSize(text->GetFontSize());
    text->SetResizeTextMinSize(minSize);
    text->SetResizeTextForBestFit(true);
    return text;
}

// Like Ink below, this style switches wrapping off. A caller that needs more than one line has to
// turn it on again, as the tip in MatchPanel does.
TextStyle Bold(int size, eng::Color color = kLabel, int outline = 3) {
    return {.size = size, .color = color, .bold = true, .outline = outline, .wrap = false};
}

TextStyle Ink(int size, bool bold = false) {
    return {.size = size, .color = colors::kInk, .bold = bold, .wrap = false};
}

// The sky behind a full-screen window.
void Backdrop(eng::Node* root) {
    // Each caller adds the sky right after the root, before the other visible children, so that it
    // comes first among its siblings and the rest is drawn over it.
    auto* sky = Panel(root, "img_Sky")->AddComponent<eng::RawImage>();
    sky->SetTexture(ResourceManager::BuiltInResources().Load<eng::Texture>("Textures/Backdrop"));
    // The sky takes the touches that miss the controls, so they don't fall through to whatever
    // lies behind the window.
    sky->raycastTarget = true;
    // Without the texture the image would be plain white; the tint gives it a light blue instead.
    // The tint is applied only in that case, because it would also colour a loaded picture.
    if (!sky->GetTexture()) sky->SetColor(eng::Color::FromRgb(0xB9E7FF));
}

// Makes four circles stacked in the same place, all inactive, so no badge shows until one of them
// is switched on. The rank text isn't made here: both callers add it to the returned node, after
// the circles, so that it ends up on top of them under the name each caller chooses.
eng::Node* Badges(eng::Node* parent, eng::Vec2 pos, float size) {
    eng::Node* badges = Panel(parent, "tra_Rank", At(pos, {size, size}));
    auto badge = [&](const char* n, eng::Color c) {
        Image(badges, n, Stretch(), {.sprite = "Circle", .color = c, .fallback = c})->GetNode()->SetActive(false);
    };
    badge("rank1", eng::Color::FromRgb(0xFFD700));
    badge("rank2", eng::Color::FromRgb(0xC0C0C0));
    badge("rank3", eng::Color::FromRgb(0xCD7F32));
    badge("rankOther", colors::kBlue);
    return badges;
}

// A player card: the sliding inner panel "tra1" with name, flag, duels, win rate and season rank.
MatchPlayer* PlayerCard(eng::Node* parent, const char* name, float y, MatchDir dir, eng::Color accent) {
    // The outer card is 1080 wide and stays put; the inner panel of 800 is what slides. Left pins
    // the panel's right edge to the card's left edge, so it starts outside, from -1340 to -540
    // around the card's centre. Right mirrors this, from 540 to 1340. An x offset of 940 for Left
    // or -940 for Right brings the panel to the centre. Default starts centred and needs no slide.
    constexpr float kW = 800, kH = 250;
    eng::Node* card = Panel(parent, name, At({0, y}, {1080, kH}));
    Place inner = At({0, 0}, {kW, kH});
    if (dir == MatchDir::Left)
        inner =
            Place{.pos = {0, 0}, .size = {kW, kH}, .anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {1, 0.5f}};
    if (dir == MatchDir::Right)
        inner =
            Place{.pos = {0, 0}, .size = {kW, kH}, .anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .pivot = {0, 0.5f}};
    eng::Node* tra1 = Rect(card, "tra1", inner)->GetNode();
    eng::Node* back = Card(tra1, "img_Back", Stretch());
    // Only a Right card is mirrored; Left and Default both put the head on the left. For Right the
    // head is at 300 and textX is -70, so the name box runs from -270 to 190 and stops short of
    // the head ring, which begins at 200.
    const float side = dir == MatchDir::Right ? 1.f : -1.f;
    const float headX = side * 300;
    Image(back, "img_headRing", At({headX, 0}, {200, 200}), {.sprite = "Circle", .color = accent, .fallback = accent});
    // The own card follows the player's parts; the room carries no parts of the other player, who shows the defaults.
    Portrait(back, "avatar", At({headX, 0}, {180, 180}), dir == MatchDir::Right);
    const float textX = -side * 70;
    Image(back, "img_Flag", At({textX - 250, 70}, {70, 48}),
          {.sprite = "Icon_Flag", .fallback = colors::kBlue, .preserveAspect = true});
    Text(back, "txt_name", At({textX + 30, 70}, {460, 70}), "",
         {.size = 50, .color = colors::kInk, .align = eng::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
    Localized(Text(back, "txt_countLabel", At({textX - 130, -5}, {220, 50}), "Battles",
                   {.size = 34, .color = colors::kGrey, .align = eng::TextAnchor::MiddleLeft, .wrap = false}),
              20);
    Text(back, "txt_count", At({textX + 40, -5}, {120, 50}), "0",
         {.size = 38, .color = colors::kInk, .align = eng::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
    Text(back, "txt_rate", At({textX - 40, -70}, {400, 50}), "",
         {.size = 36, .color = colors::kInk, .align = eng::TextAnchor::MiddleLeft, .wrap = false});
    eng::Node* badges = Badges(back, {textX + 220, -40}, 90);
    Text(badges, "txt_rank", Stretch(), "", Bold(34));
    // The component sits on the outer card, not on the panel that moves. Its direction has to be
    // the one used for the anchors above, since these decide on which side the panel waits.
    auto* player = card->AddComponent<MatchPlayer>();
    player->matchDir = dir;
    return player;
}

// The animated "..." text of a panel.
TextLoading* LoadingText(eng::Node* parent, const char* name, const Place& place, int size) {
    // The text starts empty and its node inactive, so whoever starts the animation must also
    // activate the node. The component gets its text through the handle and not by a lookup, and
    // it sits on the same node, so both are switched on and off together.
    eng::Text* text = Text(parent, name, place, "", Bold(size, colors::kInk, 0));
    auto* loading = text->GetNode()->AddComponent<TextLoading>();
    loading->text = eng::Handle<eng::Text>(text);
    text->GetNode()->SetActive(false);
    return loading;
}

// What the three matchmaking panels share: the two cards, the search animation, the countdown, cancel and
// the developer status labels.
template <class P>
P* MatchPanel(eng::Node* root, const char* name, const char* title) {
    eng::Node* panel = Panel(root, name);
    // The component is attached while the panel has no children yet. Anything P wants to find by
    // name exists only after this function has run, and for the create and join panels only after
    // their builder has made its own changes too.
    auto* comp = panel->AddComponent<P>();
    eng::Node* head = Image(panel, "img_Title",
                            Place{.pos = {0, -170}, .size = {760, 130}, .anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}},
                            {.sprite = "Panel_Ribbon", .fallback = colors::kPink})
                          ->GetNode();
    Localized(Text(head, "txt_Title", Stretch({40, 10}, {-40, -10}), title, Bold(60)), 30);
    PlayerCard(panel, "ownMatch", 430, MatchDir::Left, colors::kBlue);
    Text(panel, "txt_VS", At({0, 170}, {300, 160}), "VS", Bold(120, colors::kRed, 6));
    PlayerCard(panel, "otherMatch", -90, MatchDir::Right, colors::kRed);

    // The search animation has the same centre, y = -90, as the opponent's card. This works
    // because that card starts with its inner panel outside on the right, which leaves the place
    // free while the search runs.
    eng::Node* finding = Panel(panel, "matchFinding", At({0, -90}, {600, 380}));
    eng::Node* frame = Image(finding, "img_frame", At({0, 50}, {300, 300}),
                             {.sprite = "Circle", .color = {1, 1, 1, 0.55f}, .fallback = {1, 1, 1, 0.55f}})
                           ->GetNode();
    eng::Node* lens = Panel(frame, "img_find", At({0, 0}, {130, 130}));
    Image(lens, "img_lens", Stretch(), {.sprite = "Ring", .color = colors::kInk, .fallback = colors::kInk});
    // Turned by 45 degrees, the bar lies along the diagonal from the ring's centre to the lower
    // right. Its middle is about 82 units out and half its length is 40, so its inner end at 42
    // lies within the ring's radius of 65 and no gap shows.
    eng::Image* handle = Image(lens, "img_handle", At({58, -58}, {26, 80}), {.color = colors::kInk});
    handle->GetNode()->SetLocalEulerAngles({0, 0, 45});
    // This image has zero alpha and adds nothing to see; the lens is drawn by its two children.
    lens->AddComponent<eng::Image>()->SetColor({0, 0, 0, 0});
    LoadingText(finding, "finLoding", At({0, -160}, {800, 70}), 46);
    finding->AddComponent<MatchFinding>();
    // A tip drawn at random each time the panel shows.
    eng::Node* tipLine = Panel(panel, "gameTips", At({0, -420}, {900, 70}));
    auto* tips = tipLine->AddComponent<GameTips>();
    tips->tips = {"Tip: Big merges add seconds to your clock.", "Tip: Each gadget can be used once in a duel.",
                  "Tip: Merge the top piece first and the duel is yours."};
    // A tip too long for one line takes two, smaller.
    TextStyle tipText = Ink(34);
    // Ink returns a style without wrapping, so wrapping has to be set here, or a long tip would
    // stay on one line.
    tipText.wrap = true;
    tipText.fitMin = 22;
    // The offsets reach 25 units past the line above and below, which turns the height of 70 into
    // 120 and makes room for the second line.
    tips->txt_Detial = eng::Handle<eng::Text>(Text(tipLine, "txt_Detial", Stretch({0, -25}, {0, 25}), "", tipText));

    eng::Text* count =
        Text(panel, "txt_StartCountDown", At({0, -560}, {600, 260}), "3", Bold(220, colors::kYellow, 10));
    // The countdown is hidden at first, with "3" as its starting text, and must be activated to be
    // seen.
    count->GetNode()->SetActive(false);
    eng::Node* objective = Image(panel, "gameObjective", At({0, -760}, {900, 110}),
                                 {.sprite = "White_Rounded", .color = {0, 0, 0, 0.35f}, .fallback = {0, 0, 0, 0.35f}})
                               ->GetNode();
    Localized(Text(objective, "txt_Objective", Stretch({30, 0}, {-30, 0}),
                   "Merge fast: big merges add time to your clock!", Bold(38)),
              22);
    // The objective starts hidden. Its strip reaches down to -815 while the Cancel button reaches
    // up to -760, so the two overlap if both are shown.
    objective->SetActive(false);

    ButtonOf<TK_BtnScale>(panel, "btn_canel", At({0, -830}, {400, 140}),
                          {.sprite = "Btn_Red", .fallback = colors::kRed, .label = "Cancel", .labelSize = 54});
    // The switch is read once, while the panel is being built. Turning logging on later doesn't
    // reveal the lines of a panel that already exists.
    const TextStyle debug{.size = 22, .color = {0, 0, 0, 0.55f}, .align = eng::TextAnchor::MiddleLeft, .wrap = false};
    // The connection's status lines are for developers: shown only with the debug switch on.
    const bool debugOn = eng::Log::Enabled();
    // The lines are 30 high and their centres 30 apart, counted up from the lower left corner, so
    // they stack without overlapping. A further line would need y = 110.
    const std::pair<const char*, float> lines[] = {{"txt_State", 80}, {"txt_ClientState", 50}, {"txt_MasterName", 20}};
    for (const auto& [name, y] : lines)
        Text(panel, name,
             Place{.pos = {20, y}, .size = {1040, 30}, .anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0.5f}},
             "", debug)
            ->GetNode()
            ->SetActive(debugOn);
    return comp;
}

// Builds all three matchmaking panels under one root, whichever mode was chosen. Each gets the
// full shared body first; the blocks after the create and join calls then remove and add what
// differs. A change in MatchPanel thus reaches all three, while a renamed node there must also be
// renamed in the DeepFind calls here.
eng::Node* BuildOnlineMatch(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_OnlineMatch::kName);
    root->AddComponent<Panel_OnlineMatch>();
    Backdrop(root);

    MatchPanel<OnlineMatch_Rand>(root, "matchRanObj", "Random match");
    // A loading overlay ready over the panels (nothing opens it yet).
    eng::Node* loadingNode = Panel(root, "onlineLoading");
    // The overlay's image and text are handed over by handle, and only then is its node hidden, so
    // it can be shown later without further wiring.
    auto* loading = loadingNode->AddComponent<OnlineLoading>();
    loading->mask = eng::Handle<eng::Image>(Image(loadingNode, "mask", Stretch(), {.color = {0, 0, 0, 0}}));
    loading->text = eng::Handle<eng::Text>(Text(loadingNode, "text", At({0, 0}, {800, 90}), "", Bold(50)));
    loadingNode->SetActive(false);

    auto* create = MatchPanel<OnlineMatch_CreateRoom>(root, "matchCreateObj", "Create room");
    {
        eng::Node* panel = create->GetNode();
        // The room card takes the place of the search animation. The old block also holds a
        // "finLoding" node, the name the card gives its own loading text below, so leaving it in
        // would make a lookup by that name ambiguous.
        if (eng::Node* f = panel->DeepFind("matchFinding")) eng::Node::Destroy(f);
        eng::Node* group = Panel(panel, "mFindingParent", At({0, -180}, {900, 560}));
        eng::Node* card = Card(group, "img_RoomCard", Stretch());
        eng::Node* number =
            Image(card, "img_RoomNum", At({0, 140}, {760, 140}), {.sprite = "Panel_Inner", .fallback = colors::kCream})
                ->GetNode();
        // The number has a fixed place at the frame's centre and isn't stretched over it.
        // Stretched, its width would depend on the frame, while the frame's width follows the
        // text.
        eng::Text* digits = Text(number, "RoomNumberText", At({0, 0}, {600, 120}), "",
                                 {.size = 64, .color = colors::kInk, .bold = true, .wrap = false, .fitMin = 36});
        // The frame hugs the number: the text is as wide as its digits, the frame that plus a margin. A label
        // longer than the card allows stops at the card's width and shrinks inside it.
        digits->GetNode()->AddComponent<eng::ContentSizeFitter>()->SetHorizontalFit(
            eng::ContentSizeFitter::FitMode::PreferredSize);
        // A number 300 wide gives a frame of 420. A label that would need 1000 is held at 720,
        // giving a frame of 840, and best fit then lowers its font towards 36.
        digits->GetNode()->AddComponent<UIMaxSize>()->max = kRoomNumberMaxWidth;
        // Only the width follows the text; the height stays at 140. The margin counts both sides
        // together, so 60 units remain on the left and on the right.
        auto* frame = number->AddComponent<UISizeFollow>();
        frame->axis = UISizeFollow::Axis::Horizontal;
        frame->leftRightSpace = kRoomNumberMargin;
        frame->follow = eng::Handle<eng::RectTransform>(digits->GetNode()->GetComponent<eng::RectTransform>());
        // The tip goes under the room card, which would cover it.
        if (eng::Node* tip = panel->DeepFind("gameTips"))
            tip->GetComponent<eng::RectTransform>()->SetAnchoredPosition({0, kRoomTipY});
        Text(card, "roomStateText", At({0, 10}, {800, 70}), "", Ink(42, true));
        LoadingText(card, "finLoding", At({0, -70}, {800, 70}), 42);
        ButtonOf<TK_BtnScale>(card, "btn_Copy", At({0, -190}, {360, 120}),
                              {.sprite = "Btn_Blue", .fallback = colors::kBlue, .label = "Copy", .labelSize = 48});
    }

    auto* join = MatchPanel<OnlineMatch_JoinRoom>(root, "matchJoinObj", "Join room");
    {
        eng::Node* panel = join->GetNode();
        // As in the create panel, the search block makes way for a card, here the one with the
        // input field.
        if (eng::Node* f = panel->DeepFind("matchFinding")) eng::Node::Destroy(f);
        // A second card for the same player at the same height as "ownMatch". That one starts
        // outside on the left, while this one uses Default and stands in the middle from the
        // start. Once "ownMatch" has slid in, the two would cover each other.
        PlayerCard(panel, "ownMatch_Middle", 430, MatchDir::Default, colors::kBlue);
        eng::Node* group = Panel(panel, "mFindingParent", At({0, -180}, {900, 560}));
        eng::Node* card = Card(group, "img_JoinCard", Stretch());
        Text(card, "roomStateText", At({0, 200}, {800, 70}), "", Ink(42, true));
        // The field spans -370 to 190 and the Paste button begins at 190, so widening either one
        // makes them overlap. The image must accept raycasts, since it is the surface the player
        // taps to type.
        eng::Node* field = Image(card, "btn_inputText", At({-90, 80}, {560, 130}),
                                 {.sprite = "Panel_Inner", .fallback = colors::kCream, .raycastTarget = true})
                               ->GetNode();
        // What the player types is shown as it is, so this text doesn't go through Localized. The
        // placeholder does, because its string is a key.
        eng::Text* typed = Text(
            field, "Text", Stretch({30, 0}, {-30, 0}), "",
            {.size = 60, .color = colors::kInk, .align = eng::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
        eng::Text* hint =
            Localized(Text(field, "Placeholder", Stretch({30, 0}, {-30, 0}), "Room number",
                           {.size = 48, .color = colors::kGrey, .align = eng::TextAnchor::MiddleLeft, .wrap = false}));
        auto* input = field->AddComponent<eng::InputField>();
        input->SetTextComponent(typed);
        input->SetPlaceholder(hint);
        ButtonOf<TK_BtnScale>(card, "btn_Paste", At({290, 80}, {200, 120}),
                              {.sprite = "Btn_Yellow", .fallback = colors::kYellow, .label = "Paste", .labelSize = 42});
        LoadingText(card, "finLoding", At({0, -40}, {800, 70}), 42);
        ButtonOf<TK_BtnScale>(card, "btn_exit", At({-200, -180}, {340, 130}),
                              {.sprite = "Btn_Blue", .fallback = colors::kBlue, .label = "Back", .labelSize = 50});
        ButtonOf<TK_BtnScale>(card, "btn_join", At({200, -180}, {340, 130}),
                              {.sprite = "Btn_Green", .fallback = colors::kGreen, .label = "Join", .labelSize = 50});
    }
    return root;
}

eng::Node* BuildModeChoose(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_OnlineModeChoose::kName);
    root->AddComponent<Panel_OnlineModeChoose>();
    eng::Node* panel = Panel(root, "safeArea", At({0, 0}, {860, 1040}));
    panel->AddComponent<eng::CanvasGroup>();
    eng::Node* card = Card(panel, "trans_Card", Stretch());
    Ribbon(card, "Duel");
    // A way out that does not depend on knowing that a tap beside the card closes it.
    ButtonOf<TK_BtnScale>(card, "btn_Close", At({370, 460}, {130, 140}),
                          {.sprite = "Btn_Close", .fallback = colors::kRed});
    Image(card, "img_Duel", At({0, 330}, {170, 170}),
          {.sprite = "Icon_Duel", .color = colors::kRed, .fallback = colors::kRed, .preserveAspect = true});
    struct Row {
        const char* name;
        const char* label;
        const char* sprite;
        eng::Color color;
        float y;
    };
    // Five buttons share three places, 170 apart and 150 high, which leaves gaps of 20. Continue
    // lies exactly on Random match and Restart on Create room, so code that shows the second pair
    // has to hide the first two.
    const Row rows[] = {{"btn_Rand", "Random match", "Btn_Green", colors::kGreen, 140},
                        {"btn_createRoom", "Create room", "Btn_Blue", colors::kBlue, -30},
                        {"btn_findRoom", "Join room", "Btn_Yellow", colors::kYellow, -200},
                        {"btn_continueGame", "Continue", "Btn_Green", colors::kGreen, 140},
                        {"btn_restartGame", "Restart", "Btn_Blue", colors::kBlue, -30}};
    // The name is compared through a string_view so that the characters are checked; comparing two
    // plain char pointers would compare addresses.
    for (const Row& r : rows) {
        auto* button =
            ButtonOf<TK_BtnScale>(card, r.name, At({0, r.y}, {600, 150}),
                                  {.sprite = r.sprite, .fallback = r.color, .label = r.label, .labelSize = 56});
        // Continue and restart take the places of the first two only when a duel was left unfinished.
        if (r.name == std::string_view("btn_continueGame") || r.name == std::string_view("btn_restartGame"))
            button->GetNode()->SetActive(false);
    }
    auto* help = ButtonOf<TK_BtnScale>(card, "btn_PVPInstruction", At({0, -370}, {520, 110}), {.sprite = ""});
    // The button's own image serves as the touch area and is practically invisible at an alpha of
    // 0.01. What the player sees is the round icon and the label in the child node below.
    if (auto* img = help->GetNode()->GetComponent<eng::Image>()) img->SetColor({1, 1, 1, 0.01f});
    eng::Node* look = Panel(help->GetNode(), "img_PVPInstruction");
    Image(look, "img_Q", At({-150, 0}, {90, 90}), {.sprite = "BtnRound_Purple", .fallback = colors::kBlue});
    Text(look, "txt_Q", At({-150, 4}, {90, 90}), "?", Bold(60));
    Localized(
        Text(look, "txt_Label", At({80, 0}, {360, 80}), "How to duel",
             {.size = 44, .color = colors::kInk, .align = eng::TextAnchor::MiddleLeft, .bold = true, .wrap = false}));
    return root;
}

eng::Node* BuildItemSetup(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_ItemSetup::kName);
    root->AddComponent<Panel_ItemSetup>();
    Backdrop(root);
    eng::Node* safe = Rect(root, "safeArea", Stretch())->GetNode();
    eng::Node* head = Image(safe, "img_Title",
                            Place{.pos = {0, -150}, .size = {760, 130}, .anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}},
                            {.sprite = "Panel_Ribbon", .fallback = colors::kPink})
                          ->GetNode();
    Localized(Text(head, "txt_Title", Stretch({40, 10}, {-40, -10}), "Duel gadgets", Bold(60)), 30);
    // Anchored to the upper right corner, the button follows the screen edge while the title stays
    // centred. On a canvas 1080 wide the title ends at 380 and the button begins at 385, so there
    // is no room for a wider title.
    ButtonOf<TK_BtnScale>(safe, "btn_Close",
                          Place{.pos = {-90, -150}, .size = {130, 140}, .anchorMin = {1, 1}, .anchorMax = {1, 1}},
                          {.sprite = "Btn_Close", .fallback = colors::kRed});

    eng::Node* me = Card(safe, "me", At({0, 520}, {960, 300}));
    me->AddComponent<ItemSetup_Me>();
    Image(me, "img_headRing", At({-340, 0}, {200, 200}),
          {.sprite = "Circle", .color = colors::kBlue, .fallback = colors::kBlue});
    // The player's own avatar, as home and the match window show it.
    Portrait(me, "img_head", At({-340, 0}, {180, 180}), false);
    Image(me, "img_Flag", At({-170, 80}, {70, 48}),
          {.sprite = "Icon_Flag", .fallback = colors::kBlue, .preserveAspect = true});
    Text(me, "txt_Name", At({90, 80}, {440, 70}), "",
         {.size = 52, .color = colors::kInk, .align = eng::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
    Text(me, "txt_BattleNum", At({40, 0}, {560, 56}), "",
         {.size = 38, .color = colors::kInk, .align = eng::TextAnchor::MiddleLeft, .wrap = false});
    Text(me, "txt_Rate", At({40, -70}, {560, 56}), "",
         {.size = 38, .color = colors::kInk, .align = eng::TextAnchor::MiddleLeft, .wrap = false});
    eng::Node* badges = Badges(me, {370, -30}, 100);
    Text(badges, "txt_Rank", Stretch(), "", Bold(36));

    // The English sentence is also the lookup key, and the second page of the rules book uses the
    // same one. Change both together, or the two places will look up different entries.
    Localized(Text(safe, "txt_Tip", At({0, 320}, {960, 70}), "Tip: In PVP, each prop can only be used once",
                   Bold(40, colors::kInk, 0)),
              22);

    eng::Node* grid = Rect(safe, "parent_Item_EquipLoader", At({0, -130}, {960, 760}))->GetNode();
    // Two cells of 460 and a gap of 30 take 950 of the 960 width, and two rows of 360 with a gap
    // take 750 of the 760 height. Four gadgets therefore fit; a fifth would start a row below the
    // area.
    auto* layout = grid->AddComponent<eng::GridLayoutGroup>();
    layout->SetCellSize({460, 360});
    layout->SetSpacing({30, 30});
    layout->SetConstraint(eng::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(2);
    eng::Node* cell = Card(grid, "template_Item_EquipLoader", At({0, 0}, {460, 360}));
    cell->AddComponent<Item_EquipLoader>();
    // The card's tap equips; it stops short of the "+" and the equipped mark at the right, which take their own.
    auto* equip = ButtonOf<TK_BtnScale>(cell, "btn_Equip", Stretch({0, 0}, {-130, 0}), {.sprite = ""});
    // The image is only a touch area, made almost invisible. The cell's right edge is at 230, so
    // the inset of 130 ends the area at 100, just where the equipped mark begins and 10 units
    // before the "+" button.
    if (auto* img = equip->GetNode()->GetComponent<eng::Image>()) img->SetColor({1, 1, 1, 0.01f});
    Image(cell, "img_Show", At({0, 50}, {190, 190}),
          {.sprite = "", .fallback = colors::kYellow, .preserveAspect = true, .atlas = "Item"});
    Text(cell, "txt_Name", At({0, -110}, {420, 60}), "", Ink(40, true));
    eng::Node* countBadge = Image(cell, "ItemNumLoader", At({-160, 130}, {90, 90}),
                                  {.sprite = "Circle", .color = colors::kRed, .fallback = colors::kRed})
                                ->GetNode();
    auto* count = countBadge->AddComponent<ItemNumLoader>();
    count->txt_Num = eng::Handle<eng::Text>(Text(countBadge, "txt_Num", Stretch(), "0", Bold(42, kLabel, 2)));
    // The check and the unequip button are children of the mark, so hiding this one node removes
    // the sign and its tap together.
    eng::Node* mark = Image(cell, "img_Equiped", At({150, 130}, {100, 100}),
                            {.sprite = "Circle", .color = colors::kGreen, .fallback = colors::kGreen})
                          ->GetNode();
    Image(mark, "img_Check", At({0, 0}, {64, 64}), {.sprite = "Icon_Star", .fallback = kLabel, .preserveAspect = true});
    auto* unequip = ButtonOf<TK_BtnScale>(mark, "btn_Equiped", Stretch(), {.sprite = ""});
    if (auto* img = unequip->GetNode()->GetComponent<eng::Image>()) img->SetColor({1, 1, 1, 0.01f});
    ButtonOf<TK_BtnScale>(cell, "btn_Add", At({160, -40}, {100, 100}),
                          {.sprite = "BtnRound_Yellow", .fallback = colors::kYellow, .label = "+", .labelSize = 64});

    ButtonOf<TK_BtnScale>(safe, "btn_Start", At({0, -700}, {520, 170}),
                          {.sprite = "Btn_Green", .fallback = colors::kGreen, .label = "Start", .labelSize = 70});
    return root;
}

eng::Node* BuildInstruction(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_PVPInstruction::kName);
    root->AddComponent<Panel_PVPInstruction>();
    Backdrop(root);
    eng::Node* safe = Rect(root, "safeArea", Stretch())->GetNode();
    // PageBook makes three pages and the function passed in fills each one, picked by the page's
    // name. It adds the visible parts under "content", puts the page component on the page itself
    // and returns it. Any name but "page_0" and "page_1" gets the bonus-time page, so a fourth
    // page needs its own branch as well as a higher count.
    PageBook(safe, "gBookUIContainer", At({0, -40}, {960, 1500}), 3, [](eng::Node* page) -> GBookUIPage* {
        eng::Node* content = page->DeepFind("content");
        const std::string name = page->GetName();
        auto title = [&](const char* text) {
            eng::Node* head =
                Image(content, "img_Title",
                      Place{.pos = {0, -80}, .size = {700, 120}, .anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}},
                      {.sprite = "Panel_Ribbon", .fallback = colors::kPink})
                    ->GetNode();
            Localized(Text(head, "txt_Title", Stretch({40, 10}, {-40, -10}), text, Bold(56)), 28);
        };
        // Each text box is 130 high and the first two pages place them 150 apart, at 40, -110 and
        // -260, which leaves 20 units between them. Long translations wrap first and can shrink to
        // 24.
        auto line = [&](const char* key, float y) {
            Localized(Text(content, "txt_Line", At({0, y}, {820, 130}), key,
                           {.size = 42, .color = colors::kInk, .wrap = true}),
                      24);
        };
        if (name == "page_0") {
            title("How to duel");
            Image(content, "img_Box", At({-200, 300}, {260, 260}),
                  {.sprite = "Plumora_7_Preview",
                   .fallback = colors::kPink,
                   .preserveAspect = true,
                   .atlas = "Skin_Plumora_All"});
            Text(content, "txt_VS", At({0, 300}, {160, 160}), "VS", Bold(100, colors::kRed, 6));
            Image(content, "img_Box2", At({200, 300}, {260, 260}),
                  {.sprite = "Plumora_8_Preview",
                   .fallback = colors::kBlue,
                   .preserveAspect = true,
                   .atlas = "Skin_Plumora_All"});
            line("Two players merge in their own boxes at the same time.", 40);
            line("Each side has its own clock: when yours runs out, you lose.", -110);
            line("Touching the red line loses too; merging the top piece wins at once.", -260);
            return page->AddComponent<PVPGBookUIPage_1>();
        }
        if (name == "page_1") {
            title("Gadgets in a duel");
            Image(content, "img_Gadget", At({0, 300}, {240, 240}),
                  {.sprite = "Icon_Star", .fallback = colors::kYellow, .preserveAspect = true});
            line("Equip your gadgets before the duel starts.", 40);
            line("Tip: In PVP, each prop can only be used once", -110);
            line("Your opponent sees every gadget you use.", -260);
            return page->AddComponent<PVPGBookUIPage_2>();
        }
        title("Bonus time");
        line("Big merges add seconds to your clock:", 420);
        auto* last = page->AddComponent<PVPGBookUIPage_3>();
        for (int level = PVPGBookUIPage_3::kFirstLevel; level <= PVPGBookUIPage_3::kLastLevel; ++level) {
            // The first level sits at 280 and each following one 140 lower: 140, then 0, and so
            // on. The rows are 120 high, so 20 units stay free between them. Five rows end at
            // -340, above the closing line whose box starts at -395; a sixth would run into it, so
            // check this when the level range grows.
            const float y = 280 - 140.0f * (level - PVPGBookUIPage_3::kFirstLevel);
            eng::Node* row = Image(content, "row_" + std::to_string(level), At({0, y}, {640, 120}),
                                   {.sprite = "White_Rounded",
                                    .color = level % 2 ? kRowB : kRowA,
                                    .fallback = level % 2 ? kRowB : kRowA})
                                 ->GetNode();
            Image(row, "img_Piece", At({-200, 0}, {110, 110}),
                  {.sprite = "Plumora_" + std::to_string(level) + "_Preview",
                   .fallback = colors::kPink,
                   .preserveAspect = true,
                   .atlas = "Skin_Plumora_All"});
            // The level is part of the node name, so each row's text can be addressed on its own.
            // "+0S" is only a starting value.
            Text(row, "txt_Add" + std::to_string(level), At({100, 0}, {300, 100}), "+0S", Bold(60, colors::kGreen, 3));
        }
        line("Press next to start a duel.", -460);
        return last;
    });
    return root;
}

// Makes one result block, called once for the winner and once for the loser with a different
// accent. The header labels stand at x = 80 and 290, right above the two value columns of the
// table line, so a column has to be moved together with its label.
OverSettle* SettleBlock(eng::Node* parent, const char* name, eng::Color accent) {
    eng::Node* block = Panel(parent, name, At({0, 0}, {820, 600}));
    auto* settle = block->AddComponent<OverSettle>();
    eng::Node* header = Image(block, "img_Header", At({0, 240}, {820, 80}),
                              {.sprite = "White_Rounded", .color = accent, .fallback = accent})
                            ->GetNode();
    Text(header, "txt_name", At({80, 0}, {260, 70}), "", Bold(38));
    Localized(Text(header, "txt_Rival", At({290, 0}, {220, 70}), "Rival", Bold(38)), 22);
    eng::Node* rows = Rect(block, "rows", At({0, 70}, {820, 250}))->GetNode();
    // The layout group stacks the table lines. Three lines of 78 with two gaps of 6 take 246 of
    // the 250 units available.
    auto* column = rows->AddComponent<eng::VerticalLayoutGroup>();
    column->SetSpacing(6);
    eng::Node* line = Panel(rows, "tableLine", At({0, 0}, {820, 78}));
    // Both backgrounds fill the line and are left active here. As long as neither is switched off,
    // the second one covers the first.
    Image(line, "img_bg1", Stretch(), {.sprite = "White_Rounded", .color = kRowA, .fallback = kRowA});
    Image(line, "img_bg2", Stretch(), {.sprite = "White_Rounded", .color = kRowB, .fallback = kRowB});
    Text(line, "title", At({-220, 0}, {360, 70}), "",
         {.size = 36, .color = colors::kInk, .align = eng::TextAnchor::MiddleLeft, .wrap = false});
    Text(line, "myText", At({80, 0}, {200, 70}), "", Ink(40, true));
    Text(line, "otherText", At({290, 0}, {200, 70}), "", Ink(40, true));
    line->AddComponent<TableLine_Online>();
    eng::Node* gold = Image(block, "img_Gold", At({0, -150}, {420, 110}),
                            {.sprite = "White_Rounded", .color = {0, 0, 0, 0.25f}, .fallback = {0, 0, 0, 0.25f}})
                          ->GetNode();
    Image(gold, "img_Coin", At({-120, 0}, {90, 90}),
          {.sprite = "Icon_Gold", .fallback = kGold, .preserveAspect = true});
    Text(gold, "tet_Gount", At({50, 0}, {220, 90}), "0", Bold(64, kGold, 4));
    return settle;
}

eng::Node* BuildOnlineOver(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_OnlineOver::kName);
    root->AddComponent<Panel_OnlineOver>();
    // The dimmed layer covers the whole window and takes touches, so nothing behind the result can
    // be tapped.
    Image(root, "img_Dim", Stretch(), {.color = colors::kDim, .raycastTarget = true});
    eng::Node* panel = Panel(root, "safeArea", At({0, 0}, {940, 1300}));
    panel->AddComponent<eng::CanvasGroup>();
    eng::Node* card = Card(panel, "trans_Card", Stretch());
    eng::Node* ribbon = Image(card, "img_Ribbon",
                              Place{.pos = {0, 10}, .size = {760, 150}, .anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}},
                              {.sprite = "Panel_Ribbon", .fallback = colors::kPink})
                            ->GetNode();
    Localized(Text(ribbon, "txt_Title", Stretch({40, 14}, {-40, -10}), "Duel over", Bold(60)), 28);
    Image(card, "img_Trophy", At({0, 450}, {170, 170}),
          {.sprite = "Icon_Trophy", .color = colors::kYellow, .fallback = colors::kYellow, .preserveAspect = true});
    Fit(Text(card, "text_GameWin_1", At({0, 300}, {860, 120}), "",
             {.size = 46, .color = colors::kInk, .bold = true, .wrap = true}),
        26);
    // This text has the same place and size as the first one and starts hidden; only one of the
    // two can be shown at a time without overlap.
    eng::Text* second = Text(card, "text_GameWin_2", At({0, 300}, {860, 120}), "", Ink(40));
    second->GetNode()->SetActive(false);
    eng::Node* blocks = Panel(card, "tra_Settle", At({0, -70}, {820, 600}));
    // Both blocks start hidden and lie in the same spot, so just one of them should be activated
    // for a result.
    SettleBlock(blocks, "winSettle", colors::kGreen)->GetNode()->SetActive(false);
    SettleBlock(blocks, "loseSettle", colors::kGrey)->GetNode()->SetActive(false);
    auto* x2 = ButtonOf<TK_BtnScale>(
        card, "btn_GetX2", At({-220, -520}, {400, 160}),
        {.sprite = "Btn_Yellow", .fallback = colors::kYellow, .icon = "Icon_Video", .iconSize = {80, 80}});
    // The icon moves left to make room for the "X2" beside it. At -100 and 80 wide it ends at -60,
    // and the text box starts at -50.
    if (eng::Node* icon = x2->GetNode()->DeepFind("img_Icon"))
        icon->GetComponent<eng::RectTransform>()->SetAnchoredPosition({-100, 0});
    Text(x2->GetNode(), "txt_ADMul", At({50, 4}, {200, 110}), "X2", Bold(64));
    ButtonOf<TK_BtnScale>(card, "btn_Get", At({220, -520}, {400, 160}),
                          {.sprite = "Btn_Green", .fallback = colors::kGreen, .label = "Collect", .labelSize = 60});
    // The players' score list, empty until filled; its row template hidden inside it.
    eng::Node* list = Panel(card, "tra_RankList", At({0, -330}, {760, 70}));
    eng::Node* row = Panel(list, "rankText_prb", At({0, 0}, {760, 64}));
    // The row's three texts are handed to the component by handle, so their node names can change
    // without touching this wiring.
    auto* line = row->AddComponent<RankText>();
    line->text_Medal = eng::Handle<eng::Text>(Text(row, "txt_Medal", At({-330, 0}, {80, 60}), "", Ink(36, true)));
    line->text_PlayerName = eng::Handle<eng::Text>(Text(row, "txt_PlayerName", At({-40, 0}, {420, 60}), "", Ink(36)));
    line->text_PlayerScore =
        eng::Handle<eng::Text>(Text(row, "txt_PlayerScore", At({290, 0}, {180, 60}), "", Ink(36, true)));
    return root;
}

}  // namespace

// Only function pointers are stored, so nothing is built here, and the registration must run
// before one of these windows is requested. A new window needs a builder that takes and returns an
// eng::Node*, plus a line here with its own path.
void RegisterMatchTemplates() {
    auto& r = eng::TemplateRegistry::Instance();
    r.Register(Panel_OnlineModeChoose::kResPath, &BuildModeChoose);
    r.Register(Panel_OnlineMatch::kResPath, &BuildOnlineMatch);
    r.Register(Panel_ItemSetup::kResPath, &BuildItemSetup);
    r.Register(Panel_PVPInstruction::kResPath, &BuildInstruction);
    r.Register(Panel_OnlineOver::kResPath, &BuildOnlineOver);
}
