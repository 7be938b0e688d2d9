/*
 * Builds the node trees of the home windows in code: the home screen, the name prompt, the
 * profile, the avatar picker, the settings and the rating popup. HomeTemplates::Register stores
 * one builder per window in the template registry under that window's resource path, then lets the
 * build, shop, skin tip and debug templates register theirs. Each builder makes a window root,
 * adds the panel's component and fills in children through the small helpers at the top. Node
 * names are part of the contract with code that finds children by name, so even odd spellings must
 * stay. Among siblings the later one draws on top, so the order of creation is also the order of
 * layers.
 */
#include "home/templates/HomeTemplates.h"

#include "home/templates/BuildTemplates.h"
#include "home/templates/GMTemplate.h"
#include "home/templates/ShopTemplates.h"
#include "home/templates/SkinTipTemplates.h"

#include <string>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/GridLayoutGroup.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Toggle.h"
#include "engine/scene/TemplateRegistry.h"
#include "home/Panel_Avatar.h"
#include "home/Panel_EditName.h"
#include "home/Panel_Player.h"
#include "home/Panel_Rating.h"
#include "home/Panel_Setting.h"
#include "home/Panel_Welcome.h"
#include "home/Part_Avatar_Grids.h"
#include "home/Part_Avatar_Head.h"
#include "home/Part_Player_Data.h"
#include "home/Part_Player_Head.h"
#include "player/AvatarLoader.h"
#include "player/templates/EconomyTemplates.h"
#include "services/EmailManager.h"
#include "services/ShareScript.h"
#include "ui/CurveAnimation.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/GIrregularLayoutGroup.h"
#include "ui/GRadioButton.h"
#include "ui/GRadioButtonLoader.h"
#include "ui/GSwitcher.h"
#include "ui/LocalizationText.h"
#include "ui/TK_BtnScale.h"
#include "ui/UIRotateAni.h"
#include "ui/UISafeArea.h"
#include "ui/templates/UIBuilder.h"
#include "ui/templates/UIWidgets.h"

namespace {

using namespace ui;

// Multiplied over the white rounded sprite of the player card; the alpha of 0.92 lets a little of
// the backdrop through.
constexpr eng::Color kCardTint{1.0f, 1.0f, 1.0f, 0.92f};
// Shared by the best score plate and the tab bar as both tint and fallback, so the two keep the
// same look with or without their sprite.
constexpr eng::Color kPill{0.20f, 0.16f, 0.30f, 0.55f};
constexpr eng::Color kLabel{1, 1, 1, 1};
constexpr eng::Color kRowBack{1.0f, 0.96f, 0.90f, 1};
constexpr eng::Color kStarOff{0.86f, 0.84f, 0.88f, 1};

// The text shows its key's text in the current language, shrinking to minSize when it is too long.
eng::Text* Localized(eng::Text* text, int minSize = 28) { return ui::LocalizedLabel(text, minSize); }

// Wrapping is off, so a long translation stays on one line and has to fit by shrinking; that is
// why these styles mostly go together with Localized and a smaller minimum size.
TextStyle Bold(int size, eng::Color color = kLabel, int outline = 3) {
    return {.size = size, .color = color, .bold = true, .outline = outline, .wrap = false};
}

// Used both to size the side buttons and to tell RedBadge how big the button under a badge is, so
// the two cannot drift apart.
constexpr eng::Vec2 kIconButton{160, 170};

// The colour is the tail of a sprite name: "Yellow" asks for "BtnRound_Yellow". The fallback is
// blue whichever colour is asked for.
eng::Button* IconButton(eng::Node* parent, std::string name, eng::Vec2 pos, const std::string& colour,
                        const std::string& icon, const std::string& label) {
    auto* b = ButtonOf<TK_BtnScale>(
        parent, std::move(name), At(pos, kIconButton),
        {.sprite = "BtnRound_" + colour, .fallback = colors::kBlue, .icon = icon, .iconSize = {104, 104}});
    // The caption hangs under the button: its box runs from 82 to 142 below the centre, while the
    // button itself ends at 85. An empty label makes no text node at all, so code looking for
    // txt_Label must allow for its absence.
    if (!label.empty())
        Localized(Text(b->GetNode(), "txt_Label", At({0, -112}, {236, 60}), label, Bold(28, kLabel, 3)), 18);
    return b;
}

// Icon and label positions follow from the width given in place. At 680 wide the icon's centre
// lies at -340 + 110 = -230 and the label gets 680 - 260 = 420; a width of 260 or less would leave
// the label no room.
eng::Button* BigButton(eng::Node* parent, std::string name, const Place& place, const std::string& sprite,
                       const std::string& icon, const std::string& label) {
    auto* b = ButtonOf<TK_BtnScale>(parent, std::move(name), place, {.sprite = sprite, .fallback = colors::kGreen});
    // The clear fallback keeps a coloured square from appearing where the icon's sprite is not
    // available. Callers find this node as "img_Icon" to animate it.
    Image(b->GetNode(), "img_Icon", At({-place.size.x / 2 + 110, 8}, {120, 120}),
          {.sprite = icon, .fallback = {0, 0, 0, 0}});
    Localized(Text(b->GetNode(), "Text", At({50, 8}, {place.size.x - 260, 140}), label, Bold(76, kLabel, 4)), 36);
    return b;
}

// Half the width of a big button: a small icon at the left and the label beside it.
eng::Button* HalfButton(eng::Node* parent, std::string name, const Place& place, const std::string& sprite,
                        const std::string& icon, const std::string& label) {
    // Same scheme as BigButton with tighter margins: at 330 wide the icon's centre is at -165 + 62
    // = -103 and the label is 330 - 120 = 210 wide.
    auto* b = ButtonOf<TK_BtnScale>(parent, std::move(name), place, {.sprite = sprite, .fallback = colors::kGreen});
    Image(b->GetNode(), "img_Icon", At({-place.size.x / 2 + 62, 6}, {76, 76}),
          {.sprite = icon, .fallback = {0, 0, 0, 0}});
    Localized(Text(b->GetNode(), "Text", At({34, 6}, {place.size.x - 120, 110}), label, Bold(50, kLabel, 4)), 28);
    return b;
}

// Makes one radio tab and ties it to its group. The lit background is handed over as clickTrans,
// the node that marks the chosen tab, so there is no separate picture for the unlit state.
GRadioButton* Tab(eng::Node* parent, std::string name, eng::Vec2 pos, const std::string& icon, const std::string& label,
                  GRadioButtonLoader* group) {
    eng::RectTransform* rect = Rect(parent, std::move(name), At(pos, {300, 190}));
    eng::Node* node = rect->GetNode();
    // An almost clear image over the whole 300 x 190 tab takes the touches, so the gaps around the
    // icon and the name respond too.
    Image(node, "img_Hit", Stretch(), {.color = {1, 1, 1, 0.01f}, .raycastTarget = true});
    // Created before the icon and the name so that it lies behind them; made later it would cover
    // both.
    eng::Node* on =
        Image(node, "img_On", At({0, 10}, {280, 180}), {.sprite = "Btn_Yellow", .fallback = colors::kYellow})
            ->GetNode();
    Image(node, "img_Icon", At({0, 26}, {100, 100}), {.sprite = icon, .fallback = {0, 0, 0, 0}});
    Localized(Text(node, "txt_Name", At({0, -52}, {280, 56}), label, Bold(36)), 22);
    auto* tab = node->AddComponent<GRadioButton>();
    tab->gRadioButtonLoader = eng::Handle<GRadioButtonLoader>(group);
    tab->clickTrans = eng::Handle<eng::Node>(on);
    return tab;
}

// Lays out the home screen inside a safe area: a top bar, a column of buttons on either side, the
// logo and best score in the centre, the play buttons, the shop and build pages, and the tab bar.
// The pages lie over the home buttons, so the order in which these blocks are created matters as
// much as their positions.
eng::Node* BuildWelcome(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_Welcome::kName);
    root->AddComponent<Panel_Welcome>();
    NotchCap(root);
    eng::Node* safe = Panel(root, "safeArea");
    // Everything of home stays clear of a notch or rounded corners.
    safe->AddComponent<UISafeArea>();

    // Anchored to the top edge: a centre 150 below it and a height of 300 put the bar's upper side
    // exactly on the edge of the safe area.
    eng::Node* top =
        Panel(safe, "TopTran", Place{.pos = {0, -150}, .size = {1080, 300}, .anchorMin = {0, 1}, .anchorMax = {1, 1}});
    Panel(top, "bg_Top_Wel", Stretch());
    auto* card = ButtonOf<TK_BtnScale>(top, "btn_Player", At({-250, 10}, {520, 200}),
                                       {.sprite = "White_Rounded", .fallback = colors::kCard});
    // The tint is set on the finished image because the style passed to the button carries only a
    // sprite and a fallback.
    if (auto* img = card->GetNode()->GetComponent<eng::Image>()) img->SetColor(kCardTint);
    Portrait(card->GetNode(), "avatar", At({-165, 0}, {170, 170}), false);
    Text(card->GetNode(), "txt_Name", At({75, 34}, {290, 70}), "",
         {.size = 48, .color = colors::kInk, .align = eng::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
    Text(card->GetNode(), "txt_passLvl", At({75, -36}, {290, 56}), "",
         {.size = 38, .color = colors::kGrey, .align = eng::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
    eng::Node* counters = Panel(top, "trans_Counters", At({300, 10}, {340, 280}));
    // Three counters of height 86 at steps of 96 leave 10 between them and take 278 of the panel's
    // 280, so a fourth would need a taller panel.
    StaminaCounter(counters, "StaminaShower", At({0, 96}, {320, 86}));
    GoldCounter(counters, "goldShowerBigTirggerArea", At({0, 0}, {320, 86}));
    eng::Node* starParent = Panel(counters, "starShowerParent", At({0, -96}, {320, 86}));
    StarCounter(starParent, "starShower", At({0, 0}, {320, 86}));

    // Anchored to the middle of the left edge: a centre at 120 and a width of 200 keep the column
    // 20 away from the edge. RightTran mirrors it with -120. Buttons in both columns step down by
    // 220.
    eng::Node* left = Panel(safe, "LeftTran",
                            Place{.pos = {120, 0}, .size = {200, 900}, .anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}});
    eng::Node* daily = IconButton(left, "btn_Daily", {0, 560}, "Yellow", "Icon_Calendar", "Check-in")->GetNode();
    // The calendar rocks gently to draw the eye to the day's reward.
    if (eng::Node* icon = daily->FindChild("img_Icon")) {
        // Only the icon swings; the button, its caption and its badge stay still because the
        // component sits on the child.
        auto* swing = icon->AddComponent<UIRotateAni>();
        swing->rotate = 14;
        swing->speed = 3;
    }
    RedBadge(daily, kIconButton, {Vorn::ERedPointItem::DailyCheckin});
    // The badge watches two conditions here, the daily tip reward and a bought card waiting to be
    // collected, so either one concerns this button.
    RedBadge(IconButton(left, "btn_VIPshop", {0, 340}, "Purple", "Icon_Crown", "Month card")->GetNode(), kIconButton,
             {Vorn::ERedPointItem::MonthCard_DailyTipReward, Vorn::ERedPointItem::MonthCard_AlreadyBuy_WaitGet});
    IconButton(left, "btn_PlumoraAltasSetting", {0, 120}, "Green", "Icon_Gallery", "Fruits");
    eng::Node* right = Panel(
        safe, "RightTran", Place{.pos = {-120, 0}, .size = {200, 900}, .anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}});
    RedBadge(IconButton(right, "btn_rank", {0, 560}, "Blue", "Icon_Trophy", "Ranking")->GetNode(), kIconButton,
             {Vorn::ERedPointItem::DailyRankRedpoint});
    IconButton(right, "btn_setting", {0, 340}, "Grey", "Icon_Settings", "Settings");
    IconButton(right, "btn_lvl", {0, 120}, "Green", "Icon_Map", "Level map");
    // One column step below the map, its label clear of the building card and of Classic.
    IconButton(right, "btn_LevelSelect", {0, -100}, "Yellow", "Icon_Flag", "Select level");

    // The logo sits below the counters and the current building shows between the best score and the buttons.
    eng::Node* centre = Panel(safe, "trans_Centre", At({0, 420}, {700, 700}));
    // The three spellings of the name share one spot and are plain texts without localization.
    // They would print over each other if shown together, so only one of them should be active at
    // a time.
    Text(centre, "LogoObj_EN", At({0, 150}, {760, 180}), "Plumora", Bold(136, colors::kWhite, 8));
    Text(centre, "LogoObj", At({0, 150}, {760, 180}), "プルモラ", Bold(120, colors::kWhite, 8));
    Text(centre, "LogoObj_KR", At({0, 150}, {760, 180}), "플루모라", Bold(120, colors::kWhite, 8));
    eng::Node* best = Image(centre, "img_Best", At({0, 10}, {460, 100}),
                            {.sprite = "White_Rounded", .color = kPill, .fallback = kPill})
                          ->GetNode();
    Localized(Text(best, "txt_BestTitle", At({-110, 0}, {200, 80}), "Best", Bold(44, colors::kYellow)), 24);
    Text(best, "txt_highest", At({90, 0}, {220, 80}), "0", Bold(56));
    // Present in the tree under its name but inactive, so it neither draws nor takes up visible
    // space.
    Text(best, "bestScoreText", At({0, 0}, {10, 10}), "", Bold(10))->GetNode()->SetActive(false);

    // Placed from the bottom edge. The lowest buttons end at 700 - 380 - 75 = 245 above that edge,
    // just over the tab panel, whose top is at 120 + 120 = 240. Moving or resizing either block
    // means checking this gap again.
    eng::Node* bottom =
        Panel(safe, "BottomTran",
              Place{.pos = {0, 700}, .size = {1080, 700}, .anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}});
    // The building button, the start button and the pair below are stacked with 15 between them:
    // this one ends at -20 - 75 = -95 and the start button begins at -200 + 90 = -110.
    BuildTemplates::AreaButtonPart(bottom, At({0, -20}, {580, 150}));
    eng::Node* start = BigButton(bottom, "btn_Start", At({0, -200}, {680, 180}), "Btn_Green", "Icon_Play", "Classic")
                           ->GetNode();
    // The play icon beats slowly: the main way into a game.
    if (eng::Node* icon = start->FindChild("img_Icon")) {
        auto* beat = icon->AddComponent<CurveAnimation>();
        // The curve climbs from 0 to 1 at half the cycle and falls back to 0, with flat tangents
        // at each key, so the beat eases in and out and the loop joins without a jump.
        beat->curve = eng::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
        beat->cycleTime = 1.4f;
        // Start and end position are both the icon's own place, so the animation changes its scale
        // and never shifts it.
        beat->pos_Start = beat->pos_End = icon->GetLocalPosition();
        beat->scale_End = {1.12f, 1.12f, 1};
    }
    // The pair lines up with the start button above: centres at 175 to each side and widths of 330
    // leave a gap of 20 and put the outer edges at 340, half of 680.
    HalfButton(bottom, "btn_Level", At({-175, -380}, {330, 150}), "Btn_Yellow", "Icon_Flag", "Level mode");
    auto* online = HalfButton(bottom, "btn_Online", At({175, -380}, {330, 150}), "Btn_Blue", "Icon_Duel", "Duel");
    // Two looks for the duel button, stretched over it. bg_CanPVP has no picture and leaves the
    // button as it is; bg_CantPVP veils it with a half clear grey. Both exist before the GSwitcher
    // is added to their parent.
    eng::Node* look = Panel(online->GetNode(), "btn_Online_Switcher", Stretch());
    Panel(look, "bg_CanPVP", Stretch());
    Image(look, "bg_CantPVP", Stretch(),
          {.sprite = "White_Rounded", .color = {0.3f, 0.3f, 0.35f, 0.45f}, .fallback = {0.3f, 0.3f, 0.35f, 0.45f}});
    look->AddComponent<GSwitcher>();
    Button(bottom, "btn_Continue", At({0, 400}, {10, 10}), {.sprite = ""})->GetNode()->SetActive(false);

    // The shop covers the home buttons and the building backdrop, which hides while the Shop tab is open;
    // the shop page itself draws over it.
    eng::Node* shopBack = Panel(safe, "bg_Top_Shop", Stretch());
    // A fixed size instead of a stretch, wider than the 1080 of the layout, so the backdrop can
    // reach beyond the safe area and leave no strip of the home screen at the sides.
    Image(shopBack, "img_ShopBack", At({0, 0}, {1400, 2800}),
          {.sprite = "White", .color = {1.0f, 0.86f, 0.78f, 1}, .fallback = {1.0f, 0.86f, 0.78f, 1}});
    shopBack->SetActive(false);
    ShopTemplates::BuildShopTab(safe);
    BuildTemplates::BuildTabPage(safe, Stretch())->SetActive(false);
    // The top bar (player card, counters) stays above the tab pages.
    top->SetAsLastSibling();

    // Created after the top bar was moved to the end, so the tab bar becomes the last child of the
    // safe area. It therefore stays on top of the shop and build pages, and the player can always
    // leave them.
    eng::Node* tabs =
        Panel(safe, "BottomTran2",
              Place{.pos = {0, 120}, .size = {1080, 240}, .anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}});
    // The tabs stand at -340, 0 and 340 with a width of 300, which spans 980 and fits into the
    // bar's 1040.
    Image(tabs, "img_TabBar", At({0, -10}, {1040, 220}),
          {.sprite = "White_Rounded", .color = kPill, .fallback = kPill});
    auto* group = tabs->AddComponent<GRadioButtonLoader>();
    // One badge gathers the free gold and the three skin conditions, so the tab hints at news
    // found anywhere in the shop. It is given a box of 240 x 170, a little smaller than the tab's
    // 300 x 190.
    RedBadge(Tab(tabs, "radioBtn_Shop", {-340, 0}, "Icon_Shop", "Shop", group)->GetNode(), {240, 170},
             {Vorn::ERedPointItem::DailyFreeGold, Vorn::ERedPointItem::LevelUnlockSkin,
              Vorn::ERedPointItem::Shop_Skin_BG, Vorn::ERedPointItem::Shop_Skin_Other});
    Tab(tabs, "radioBtn_Welcome", {0, 0}, "Icon_Home", "Home", group);
    Tab(tabs, "radioBtn_Build", {340, 0}, "Icon_Build", "Build", group);

    // The effect switches under the left column: green while on, grey while off.
    eng::Node* effects = Panel(left, "trans_EffectToggles", At({0, -150}, {200, 190}));
    // The first string of each pair is the node's name and never appears on screen; the second is
    // the label and also its localization key.
    const std::pair<const char*, const char*> switches[] = {{"_合成特效", "Merge effects"},
                                                            {"_曲线特效", "Flight effects"}};
    for (int i = 0; i < 2; ++i) {
        // The rows sit at 48 and -48, with a gap of 12 between them. The grey picture is the base
        // and takes the touches.
        eng::Node* t = Image(effects, switches[i].first, At({0, 48.0f - 96 * i}, {200, 84}),
                             {.sprite = "Btn_Grey", .fallback = colors::kGrey, .raycastTarget = true})
                           ->GetNode();
        auto* on = Image(t, "img_On", Stretch(), {.sprite = "Btn_Green", .fallback = colors::kGreen});
        Localized(Text(t, "txt_Label", At({0, 4}, {184, 70}), switches[i].second, Bold(30, kLabel, 3)), 16);
        auto* toggle = t->AddComponent<eng::Toggle>();
        // The green picture covers the grey base, so hiding it is enough to show the off state.
        // The graphic is set before the state, so the toggle already knows what to show when it is
        // switched on.
        toggle->SetGraphic(on);
        // Both switches start on. Setting the state without notifying keeps building the window
        // from looking like a tap by the player.
        toggle->SetIsOnWithoutNotify(true);
    }

    // Last child of the root, outside the safe area, so once activated it lies over the whole
    // window and swallows touches. It starts inactive, or nothing on the home screen could be
    // pressed.
    Image(root, "clickMask", Stretch(), {.color = {0, 0, 0, 0.01f}, .raycastTarget = true})
        ->GetNode()
        ->SetActive(false);
    return root;
}

// A popup card with a ribbon and a red close button at its corner.
eng::Node* PopupCard(eng::Node* root, std::string panelName, eng::Vec2 size, const std::string& title,
                     const std::string& closeName) {
    // The outer panel carries the name the window's code knows and a CanvasGroup, so the card can
    // be faded as a whole with everything on it. The inner card is what gets returned, and callers
    // place their content on that.
    eng::Node* panel = Panel(root, std::move(panelName), At({0, 0}, size));
    panel->AddComponent<eng::CanvasGroup>();
    eng::Node* card = Card(panel, "trans_Card", At({0, 0}, size));
    Ribbon(card, title);
    // Measured from the card's size, 60 in from the top right corner: a card of 900 x 1240 gets
    // its button at 390, 560, so half of the button reaches a little past the edge.
    ButtonOf<TK_BtnScale>(card, closeName, At({size.x / 2 - 60, size.y / 2 - 60}, {130, 140}),
                          {.sprite = "Btn_Close", .fallback = colors::kRed});
    return card;
}

// Asks for the player's name. The card is put together here and not by PopupCard because it has no
// close button: the OK button is the only one on it.
eng::Node* BuildEditName(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_EditName::kName);
    root->AddComponent<Panel_EditName>();
    eng::Node* panel = Panel(root, "safeArea", At({0, 80}, {900, 620}));
    panel->AddComponent<eng::CanvasGroup>();
    eng::Node* card = Card(panel, "trans_Card", At({0, 0}, {900, 620}));
    Ribbon(card, "Your name");
    Portrait(card, "avatar", At({0, 150}, {170, 170}), false);
    Localized(
        Text(card, "txt_Tip", At({0, 30}, {760, 70}), "What should we call you?", {.size = 42, .color = colors::kInk}),
        26);
    // The field's picture must take touches, since it is the area the player taps to start typing.
    eng::Node* field = Image(card, "inputField", At({0, -70}, {700, 120}),
                             {.sprite = "Panel_Inner", .fallback = colors::kCream, .raycastTarget = true})
                           ->GetNode();
    // The typed text and the hint have the same box, 30 in from each side, so the hint stands
    // where the typing will begin.
    eng::Text* typed = Text(field, "Text", Stretch({30, 0}, {-30, 0}), "",
                            {.size = 52, .color = colors::kInk, .align = eng::TextAnchor::MiddleLeft, .wrap = false});
    eng::Text* hint =
        Localized(Text(field, "Placeholder", Stretch({30, 0}, {-30, 0}), "Tap to type",
                       {.size = 46, .color = colors::kGrey, .align = eng::TextAnchor::MiddleLeft, .wrap = false}));
    // Added after both texts because it is given pointers to them; without the text component the
    // input would have nowhere to write.
    auto* input = field->AddComponent<eng::InputField>();
    input->SetTextComponent(typed);
    // The hint is localized and the typed text is not: a name is shown as entered and must not be
    // looked up as a key.
    input->SetPlaceholder(hint);
    auto* ok = ButtonOf<TK_BtnScale>(card, "btn_Ensure", At({0, -225}, {400, 150}),
                                     {.sprite = "Btn_Green", .fallback = colors::kGreen});
    Localized(Text(ok->GetNode(), "Text", At({0, 6}, {340, 110}), "OK", Bold(60)));
    return root;
}

// One tile of the player's statistics, anchored at its grid's top-left corner (the grid places it).
eng::Node* StatRow(eng::Node* parent, const char* name, const std::string& icon, const std::string& atlas,
                   const std::string& label) {
    // The zero position has no effect in the end, as the layout on the parent decides where the
    // tile goes; the size of 360 x 200 is what the layout's numbers are built on.
    eng::Node* row = Image(parent, name,
                           Place{.pos = {0, 0}, .size = {360, 200}, .anchorMin = {0, 1}, .anchorMax = {0, 1}},
                           {.sprite = "White_Rounded", .color = kRowBack, .fallback = kRowBack})
                         ->GetNode();
    Image(row, "img_Icon", At({0, 50}, {84, 84}), {.sprite = icon, .fallback = colors::kYellow, .atlas = atlas});
    // The number on the tile, "0" until a real value is written into it. The spelling of the
    // node's name is the same in every tile.
    Text(row, "detial", At({0, -10}, {330, 60}), "0", {.size = 48, .color = colors::kInk, .bold = true, .wrap = false});
    Localized(
        Text(row, "txt_Label", At({0, -64}, {330, 44}), label, {.size = 30, .color = colors::kGrey, .wrap = false}),
        18);
    return row;
}

// Builds the profile: a head part with portrait, name and first day of play above a grid of
// statistics. Each part has a component of its own, and the parts' children sit below that
// component's node.
eng::Node* BuildPlayer(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_Player::kName);
    root->AddComponent<Panel_Player>();
    eng::Node* card = PopupCard(root, "Panel", {900, 1240}, "Profile", "btn_Close");
    eng::Node* head = Panel(card, "Part_Player_Head", At({0, 330}, {820, 320}));
    head->AddComponent<PanelPlayer::Part_Player_Head>();
    auto* headBtn = ButtonOf<TK_BtnScale>(head, "btn_Head", At({-250, 0}, {240, 240}), {.sprite = ""});
    // The button's own image is made almost clear so that only the portrait on it is seen, while
    // the whole square still takes touches.
    if (auto* img = headBtn->GetNode()->GetComponent<eng::Image>()) img->SetColor({1, 1, 1, 0.01f});
    Portrait(headBtn->GetNode(), "avatar", At({0, 0}, {230, 230}), false);
    Image(headBtn->GetNode(), "img_Edit", At({85, -85}, {70, 70}),
          {.sprite = "Circle", .color = colors::kYellow, .fallback = colors::kYellow});
    Text(head, "txt_Name", At({110, 50}, {440, 80}), "",
         {.size = 58, .color = colors::kInk, .align = eng::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
    Localized(Text(head, "txt_FirstPlayTitle", At({60, -30}, {340, 50}), "Playing since",
                   {.size = 34, .color = colors::kGrey, .align = eng::TextAnchor::MiddleLeft, .wrap = false}),
              20);
    Text(head, "txt_FirstPlayTime", At({290, -30}, {180, 50}), "",
         {.size = 36, .color = colors::kInk, .align = eng::TextAnchor::MiddleLeft, .bold = true, .wrap = false});
    IconButton(head, "btn_Settintg", {330, 70}, "Grey", "Icon_Settings", "");
    eng::Node* data = Panel(card, "Part_Player_Data", At({0, -230}, {820, 680}));
    data->AddComponent<PanelPlayer::Part_Player_Data>();
    // Two tiles a row, as many rows as there are tiles.
    auto* grid = data->AddComponent<GIrregularLayoutGroup>();
    // The numbers fill the panel exactly. Across, two tiles of 360 and one gap of 20 make 740,
    // plus 40 at each side gives 820; down, three rows of 200 and two gaps make 640, plus 20 at
    // top and bottom gives 680. A seventh tile would need a taller panel.
    grid->spacing = 20;
    grid->padding = {40, 40, 20, 20};
    grid->isAutoSize = false;
    StatRow(data, "part_BestScore", "Icon_Trophy", "Common", "Best score");
    StatRow(data, "part_PVPVictory", "Icon_Duel", "Common", "Duels won");
    StatRow(data, "part_Building", "Icon_Build", "Common", "Buildings");
    // The two fruit tiles take their pictures from the skin atlas, the others from the common one.
    StatRow(data, "part_FruitsMerged", "Plumora_3_Preview", "Skin_Plumora_All", "Fruits merged");
    StatRow(data, "part_ZendilsMerged", "Plumora_11_Preview", "Skin_Plumora_All", "Top fruits");
    StatRow(data, "part_DailyCheckin", "Icon_Calendar", "Common", "Check-in days");
    // Only the icons of the common atlas are tinted blue; the fruit pictures are left out to keep
    // their own colours. A tile that is not found is skipped, so a renamed tile would lose its
    // tint without any error.
    for (const char* icon : {"part_BestScore", "part_PVPVictory", "part_Building", "part_DailyCheckin"})
        if (eng::Node* n = data->DeepFind(icon))
            if (eng::Node* img = n->DeepFind("img_Icon")) img->GetComponent<eng::Image>()->SetColor(colors::kBlue);
    auto* close2 = ButtonOf<TK_BtnScale>(root, "btn_Close2", At({0, -720}, {10, 10}), {.sprite = ""});
    close2->GetNode()->SetActive(false);
    return root;
}

// Builds the avatar picker: the head part with the current portrait and the name editor, then the
// tabs with one grid of avatars each, a hidden cell that serves as the pattern, and the save
// button.
eng::Node* BuildAvatar(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_Avatar::kName);
    root->AddComponent<Panel_Avatar>();
    eng::Node* card = PopupCard(root, "Panel", {940, 1400}, "Avatar", "btn_Close");
    eng::Node* head = Panel(card, "part_Avatar_Head", At({0, 420}, {860, 340}));
    head->AddComponent<PanelAvatar::Part_Avatar_Head>();
    auto* headBtn = ButtonOf<TK_BtnScale>(head, "btn_Head", At({0, 50}, {240, 240}), {.sprite = ""});
    if (auto* img = headBtn->GetNode()->GetComponent<eng::Image>()) img->SetColor({1, 1, 1, 0.01f});
    Portrait(headBtn->GetNode(), "avatar", At({0, 0}, {230, 230}), true);
    headBtn->GetNode()->AddComponent<AvatarLoader>()->isCustom = true;
    Text(head, "txt_Name", At({0, -120}, {560, 70}), "",
         {.size = 52, .color = colors::kInk, .bold = true, .wrap = false});
    ButtonOf<TK_BtnScale>(
        head, "btn_EditorName", At({330, -120}, {110, 118}),
        {.sprite = "BtnRound_Yellow", .fallback = colors::kYellow, .icon = "Icon_Settings", .iconSize = {70, 70}});
    // Has the same centre as txt_Name and is created later, so while active it covers the name.
    // The two are the reading and the editing view of one spot.
    eng::Node* inputParent = Image(head, "InputField_NameParent", At({0, -120}, {620, 100}),
                                   {.sprite = "Panel_Inner", .fallback = colors::kCream})
                                 ->GetNode();
    // The parent draws the visible frame; this almost clear layer fills it and catches the tap for
    // the input.
    eng::Node* field =
        Image(inputParent, "InputField_Name", Stretch(), {.color = {1, 1, 1, 0.01f}, .raycastTarget = true})->GetNode();
    auto* input = field->AddComponent<eng::InputField>();
    input->SetTextComponent(
        Text(field, "Text", Stretch({24, 0}, {-24, 0}), "",
             {.size = 48, .color = colors::kInk, .align = eng::TextAnchor::MiddleLeft, .wrap = false}));

    eng::Node* grids = Panel(card, "part_Avatar_Grids", At({0, -180}, {860, 820}));
    grids->AddComponent<Part_Avatar_Grids>();
    eng::Node* btns = Panel(grids, "group_Btns", At({0, 350}, {860, 120}));
    auto* tabGroup = btns->AddComponent<GRadioButtonLoader>();
    // Runs over the first three entries of kTabs and kTitles together, so both arrays need at
    // least three and must keep the same order. The tabs land at -280, 0 and 280, with 20 between
    // them.
    for (int i = 0; i < 3; ++i) {
        eng::Node* tab = Rect(btns, Part_Avatar_Grids::kTabs[i], At({-280.0f + 280 * i, 0}, {260, 110}))->GetNode();
        Image(tab, "img_Off", Stretch(), {.sprite = "Btn_Grey", .fallback = colors::kGrey, .raycastTarget = true});
        eng::Node* on = Image(tab, "img_On", Stretch(), {.sprite = "Btn_Blue", .fallback = colors::kBlue})->GetNode();
        Localized(Text(tab, "txt_Name", At({0, 4}, {230, 80}), Part_Avatar_Grids::kTitles[i], Bold(40)), 22);
        auto* radio = tab->AddComponent<GRadioButton>();
        radio->gRadioButtonLoader = eng::Handle<GRadioButtonLoader>(tabGroup);
        radio->clickTrans = eng::Handle<eng::Node>(on);
    }
    eng::Node* area =
        Image(grids, "group_Avatars", At({0, -60}, {860, 680}), {.sprite = "Panel_Inner", .fallback = colors::kCream})
            ->GetNode();
    // The grids all fill the same area and lie on top of each other, so only the one of the chosen
    // tab should be active.
    for (const char* name : Part_Avatar_Grids::kGrids) {
        eng::Node* grid = Panel(area, name, Stretch({30, 30}, {-30, -30}));
        auto* layout = grid->AddComponent<eng::GridLayoutGroup>();
        // The area of 860 x 680 less 30 on each side leaves 800 x 620. Three cells and two gaps
        // take 780, so a row holds three; two rows take 510 and a third would not fit.
        layout->SetCellSize({240, 240});
        layout->SetSpacing({30, 30});
        // Every grid has a radio group of its own, so a choice in one grid is kept apart from the
        // choices in the others.
        grid->AddComponent<GRadioButtonLoader>();
    }
    // The pattern for the avatar cells. It hangs beside the grids' area and not inside a grid, so
    // no layout counts it as a cell.
    eng::Node* cell = Rect(grids, "template_Cell", At({0, 0}, {240, 240}))->GetNode();
    Image(cell, "img_Back", Stretch(), {.sprite = "White_Rounded", .fallback = colors::kWhite, .raycastTarget = true});
    eng::Node* select = Image(cell, "img_Select", Stretch({-8, -8}, {8, 8}),
                              {.sprite = "White_Rounded", .color = colors::kYellow, .fallback = colors::kYellow})
                            ->GetNode();
    // Moved behind img_Back. Being 8 larger on every side, it then shows only as a yellow rim
    // around the white cell; in front it would paint over the cell.
    select->SetSiblingIndex(0);
    eng::Node* slot = Panel(cell, "slot", At({0, 0}, {200, 200}));
    // Only the atlas is named here, because which avatar a cell shows differs from copy to copy.
    Image(slot, "img", At({0, 0}, {200, 200}), {.atlas = "Avatar"})
        ->GetNode()
        ->AddComponent<GImage_SizeAdaptive>()
        ->scale = 1;
    auto* cellRadio = cell->AddComponent<GRadioButton>();
    // Unlike the tabs above, the radio button gets no group here: the pattern belongs to no
    // particular grid, and each grid has its own group.
    cellRadio->clickTrans = eng::Handle<eng::Node>(select);
    // Inactive so that the pattern itself is never seen or pressed. A copy made from it has to be
    // activated.
    cell->SetActive(false);

    auto* ok = ButtonOf<TK_BtnScale>(card, "btn_Ensure", At({0, -620}, {420, 150}),
                                     {.sprite = "Btn_Green", .fallback = colors::kGreen});
    Localized(Text(ok->GetNode(), "Text", At({0, 6}, {360, 110}), "Save", Bold(60)));
    ButtonOf<TK_BtnScale>(root, "btn_Close2", At({0, -900}, {10, 10}), {.sprite = ""})->GetNode()->SetActive(false);
    return root;
}

// A switch row: icon, label and the on/off looks on the right.
void SwitchRow(eng::Node* parent, const char* name, float y, const std::string& icon, const std::string& label) {
    // Node names are built from the row's name: "btn_shake" gives "img_btn_shake",
    // "icon_btn_shake" and "txt_btn_shake", while the button itself keeps the bare name. The row's
    // name must therefore be unique on its card.
    Image(parent, std::string("img_") + name, At({-250, y}, {110, 110}),
          {.sprite = "Circle", .color = colors::kBlue, .fallback = colors::kBlue});
    Image(parent, std::string("icon_") + name, At({-250, y}, {80, 80}), {.sprite = icon, .fallback = {0, 0, 0, 0}});
    Localized(
        Text(parent, std::string("txt_") + name, At({-30, y}, {300, 80}), label,
             {.size = 48, .color = colors::kInk, .align = eng::TextAnchor::MiddleLeft, .bold = true, .wrap = false}),
        26);
    auto* b = ButtonOf<TK_BtnScale>(parent, name, At({250, y}, {220, 110}), {.sprite = "", .fallback = {0, 0, 0, 0}});
    if (auto* hit = b->GetNode()->GetComponent<eng::Image>()) hit->SetColor({1, 1, 1, 0.01f});
    // The on and off looks fill the same button and both start active, with the off look on top.
    // Their names are the same in each row, also for sound and vibration, so they have to be
    // looked up below the row's own button.
    eng::Node* on =
        Image(b->GetNode(), "img_musicOpen", Stretch(), {.sprite = "Btn_Green", .fallback = colors::kGreen})->GetNode();
    Localized(Text(on, "Text", Stretch(), "ON", Bold(44)));
    eng::Node* off =
        Image(b->GetNode(), "img_musicClose", Stretch(), {.sprite = "Btn_Grey", .fallback = colors::kGrey})->GetNode();
    Localized(Text(off, "Text", Stretch(), "OFF", Bold(44)));
}

// Builds the settings: three switch rows, the choice between two ways of moving the dropper, and
// four buttons for privacy, terms, invitation and contact.
eng::Node* BuildSetting(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_Setting::kName);
    root->AddComponent<Panel_Setting>();
    // An almost clear button over the whole window, for taps beside the card. It is created before
    // the card and so lies behind it; made afterwards it would take the touches meant for the
    // switches. The chained calls rely on the button having an image.
    Button(root, "btn_MaskClose", Stretch(), {.sprite = ""})
        ->GetNode()
        ->GetComponent<eng::Image>()
        ->SetColor({0, 0, 0, 0.01f});
    eng::Node* card = PopupCard(root, "tra_animation", {880, 1160}, "Settings", "btn_close");
    // The rows are 150 apart and their round icon plates 110 high, which leaves 40 between the
    // plates.
    SwitchRow(card, "btn_bgMusic", 330, "Icon_SoundOn", "Music");
    SwitchRow(card, "btn_musicEffect", 180, "Icon_SoundOn", "Sound");
    SwitchRow(card, "btn_shake", 30, "Icon_Vibrate", "Vibration");
    Localized(Text(card, "txt_Control", At({0, -100}, {760, 60}), "Dropper control",
                   {.size = 40, .color = colors::kGrey, .bold = true, .wrap = false}));
    eng::Node* group = Panel(card, "gRadioButtonLoader", At({0, -200}, {760, 130}));
    auto* loader = group->AddComponent<GRadioButtonLoader>();
    // Node name first, then the label that is shown and translated.
    const std::pair<const char*, const char*> modes[] = {{"btn_DragIncrementMove", "Slide"},
                                                         {"btn_DragFollowMove", "Follow finger"}};
    for (int i = 0; i < 2; ++i) {
        eng::Node* b = Rect(group, modes[i].first, At({-190.0f + 380 * i, 0}, {360, 120}))->GetNode();
        Image(b, "img_Off", Stretch(), {.sprite = "Btn_Grey", .fallback = colors::kGrey, .raycastTarget = true});
        eng::Node* on = Image(b, "img_On", Stretch(), {.sprite = "Btn_Blue", .fallback = colors::kBlue})->GetNode();
        Localized(Text(b, "Text", At({0, 4}, {320, 90}), modes[i].second, Bold(42)), 24);
        // Each choice joins the group on the parent node, so the two act as alternatives; img_On
        // covers the grey picture of the one that is chosen.
        auto* radio = b->AddComponent<GRadioButton>();
        radio->gRadioButtonLoader = eng::Handle<GRadioButtonLoader>(loader);
        radio->clickTrans = eng::Handle<eng::Node>(on);
    }
    // The four buttons form two columns 40 apart and two rows 5 apart. The lower row ends at -505
    // - 55 = -560, only 20 above the lower edge of the card at -580, so another row needs a taller
    // card.
    auto* privacy = Button(card, "btn_Privacy", At({-200, -390}, {360, 110}),
                           {.sprite = "Btn_Yellow", .fallback = colors::kYellow});
    Localized(Text(privacy->GetNode(), "Text", At({0, 4}, {320, 90}), "Privacy", Bold(40)), 24);
    auto* terms =
        Button(card, "btn_Service", At({200, -390}, {360, 110}), {.sprite = "Btn_Yellow", .fallback = colors::kYellow});
    Localized(Text(terms->GetNode(), "Text", At({0, 4}, {320, 90}), "Terms", Bold(40)), 24);
    // The invitation to friends and the mail to support, each served by its own component.
    auto* invite =
        Button(card, "btn_Invite", At({-200, -505}, {360, 110}), {.sprite = "Btn_Green", .fallback = colors::kGreen});
    Localized(Text(invite->GetNode(), "Text", At({0, 4}, {320, 90}), "Invite friends", Bold(40)), 24);
    invite->GetNode()->AddComponent<ShareScript>();
    auto* contact =
        Button(card, "btn_Contact", At({200, -505}, {360, 110}), {.sprite = "Btn_Blue", .fallback = colors::kBlue});
    Localized(Text(contact->GetNode(), "Text", At({0, 4}, {320, 90}), "Contact us", Bold(40)), 24);
    contact->GetNode()->AddComponent<EmailManager>();
    return root;
}

// Builds the rating popup: a question, five stars, a button to send the rating and a quiet "Not
// now" below it.
eng::Node* BuildRating(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_Rating::kName);
    root->AddComponent<Panel_Rating>();
    eng::Node* bg = Panel(root, "bg", At({0, 60}, {880, 760}));
    eng::Node* card = Card(bg, "trans_Card", At({0, 0}, {880, 760}));
    Ribbon(card, "Rate us");
    ButtonOf<TK_BtnScale>(card, "btn_close", At({380, 320}, {130, 140}),
                          {.sprite = "Btn_Close", .fallback = colors::kRed});
    // The question mark is the full-width character. The string doubles as the localization key,
    // so replacing it with the plain one would change the key.
    Localized(Text(card, "text", At({0, 170}, {760, 120}), "Like our game？",
                   {.size = 50, .color = colors::kInk, .bold = true}),
              28);
    eng::Node* stars = Panel(card, "startlist", At({0, 10}, {800, 170}));
    for (int i = 0; i < 5; ++i) {
        // The stars are named by their index, "0" to "4" from left to right, so the name tells
        // which star was pressed. They stand 160 apart from -320 to 320, each 150 wide.
        auto* star = Button(stars, std::to_string(i), At({-320.0f + 160 * i, 0}, {150, 150}), {.sprite = ""});
        if (auto* img = star->GetNode()->GetComponent<eng::Image>()) img->SetColor({1, 1, 1, 0.01f});
        eng::Node* fill = Image(star->GetNode(), "img_Fill", Stretch(),
                                {.sprite = "Item_Img_Star", .fallback = colors::kYellow, .atlas = "Item"})
                              ->GetNode();
        // The pale star is created second but moved to the back, so the yellow one covers it and
        // only has to be hidden to make the star look empty.
        Image(star->GetNode(), "img_Empty", Stretch(),
              {.sprite = "Item_Img_Star", .color = kStarOff, .fallback = kStarOff, .atlas = "Item"})
            ->GetNode()
            ->SetSiblingIndex(0);
        (void)fill;
    }
    auto* rate = ButtonOf<TK_BtnScale>(card, "reward_btn", At({0, -170}, {460, 150}),
                                       {.sprite = "Btn_Green", .fallback = colors::kGreen});
    Localized(Text(rate->GetNode(), "Text", At({0, 6}, {400, 110}), "Rate", Bold(60)));
    auto* later = Button(card, "cancle_btn", At({0, -300}, {360, 90}), {.sprite = ""});
    // Leaves the button without a visible face, so that it reads as a plain line of text and draws
    // less attention than the rate button.
    if (auto* img = later->GetNode()->GetComponent<eng::Image>()) img->SetColor({1, 1, 1, 0.01f});
    Localized(
        Text(later->GetNode(), "Text", Stretch(), "Not now", {.size = 42, .color = colors::kGrey, .wrap = false}));
    return root;
}

}  // namespace

// Hands over pointers to the builders, so these calls create no window yet. The path and the
// builder on a line must belong to the same panel, because the builder adds that panel's component
// to the root. A new window needs its own line here, or its path will have no builder.
void HomeTemplates::Register() {
    auto& registry = eng::TemplateRegistry::Instance();
    registry.Register(Panel_Welcome::kResPath, &BuildWelcome);
    registry.Register(Panel_EditName::kResPath, &BuildEditName);
    registry.Register(Panel_Player::kResPath, &BuildPlayer);
    registry.Register(Panel_Avatar::kResPath, &BuildAvatar);
    registry.Register(Panel_Setting::kResPath, &BuildSetting);
    registry.Register(Panel_Rating::kResPath, &BuildRating);
    BuildTemplates::Register();
    ShopTemplates::Register();
    SkinTipTemplates::Register();
    GMTemplate::Register();
}
