/*
 * Builds the shop tab and two popup windows node by node in code and registers the popup builders.
 * BuildShopTab lays out three tab buttons over three stacked pages: a scrolled column of groups,
 * and two skin grids made from one function template. Small helpers supply text styles, cells,
 * grids and buy buttons, and the cell functions combine them into template nodes that carry a
 * loader component. In cells and pages that component is added after the named children; in the
 * popups the window component goes on the root before them. Node names form the contract with
 * those components, so a rename here has to be matched there.
 */
#include "home/templates/ShopTemplates.h"

#include <string>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/ContentSizeFitter.h"
#include "engine/canvas/GridLayoutGroup.h"
#include "engine/canvas/HorizontalLayoutGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/LayoutElement.h"
#include "engine/canvas/RectMask2D.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/VerticalLayoutGroup.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "home/ChildPanel_Shop.h"
#include "home/ChildPanel_Shop_Normal.h"
#include "home/ChildPanel_Shop_Other.h"
#include "home/ChildPanel_Shop_SkinPack.h"
#include "home/GadgetShopLoader.h"
#include "home/GoldShopLoader_AD.h"
#include "home/Panel_GoldShop.h"
#include "home/Panel_PlumoraAltasSetting.h"
#include "home/SkinShopLoader.h"
#include "home/StaminaShopLoader_AD.h"
#include "home/StaminaShopLoader_Gold.h"
#include "player/Part_MonthCard.h"
#include "player/templates/EconomyTemplates.h"
#include "ui/GCooldownButton.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/GRadioButton.h"
#include "ui/GRadioButtonLoader.h"
#include "ui/GRotate.h"
#include "ui/LocalizationText.h"
#include "ui/TK_BtnScale.h"
#include "ui/templates/UIBuilder.h"
#include "ui/templates/UIWidgetKit.h"
#include "ui/templates/UIWidgets.h"

namespace {

using namespace ui;

// Passed both as tint and as fallback, so the page back keeps the same slightly transparent cream
// whether or not its sprite is there.
constexpr eng::Color kPageBack{1.0f, 0.97f, 0.92f, 0.94f};
constexpr eng::Color kCellBack{1.0f, 1.0f, 1.0f, 1.0f};
constexpr eng::Color kSmall{0.55f, 0.45f, 0.42f, 1};
// Serves as tint and fallback of an unselected tab; the low alpha lets the background show
// through.
constexpr eng::Color kTabOff{0.20f, 0.16f, 0.30f, 0.45f};

// Returns the text it was given to set up, so it can wrap a Text call inline. It is used for fixed
// words such as "Watch" or "Use"; numbers, names and timers are made with plain Text.
eng::Text* Localized(eng::Text* text, int minSize = 22) { return ui::LocalizedLabel(text, minSize); }

// White outlined lettering for buttons, tabs and ribbons. Wrapping is off, so a long label stays
// on one line.
TextStyle Bold(int size, eng::Color color = colors::kWhite, int outline = 3) {
    return {.size = size, .color = color, .bold = true, .outline = outline, .wrap = false};
}

// Like Bold but without an outline, for text that sits straight on a cell's pale back.
TextStyle Ink(int size, eng::Color color = colors::kInk) {
    return {.size = size, .color = color, .bold = true, .wrap = false};
}

// The small print of a cell: one line that shrinks in the longer languages.
TextStyle SmallPrint(int size) { return {.size = size, .color = kSmall, .wrap = false, .fitMin = 14}; }

// Tabs stand 345 apart, which leaves a gap of 15 between them: three take 3 * 330 + 2 * 15 = 1020
// of the 1040 wide strip. A wider tab needs a wider step in BuildShopTab as well.
constexpr eng::Vec2 kPageTab{330, 120};

// A tab is a stack of layers: the off look fills the node and takes the taps, the on look covers
// it, and the label comes last so that it stays readable over either. The red badge is added by
// the caller.
GRadioButton* PageTab(eng::Node* parent, std::string name, float x, const std::string& label,
                      GRadioButtonLoader* group) {
    eng::Node* node = Rect(parent, std::move(name), At({x, 0}, kPageTab))->GetNode();
    Image(node, "img_Off", Stretch(),
          {.sprite = "White_Rounded", .color = kTabOff, .fallback = kTabOff, .raycastTarget = true});
    eng::Node* on = Image(node, "img_On", Stretch(), {.sprite = "Btn_Blue", .fallback = colors::kBlue})->GetNode();
    Localized(Text(node, "txt_Name", At({0, 6}, {300, 80}), label, Bold(42)));
    auto* tab = node->AddComponent<GRadioButton>();
    tab->gRadioButtonLoader = eng::Handle<GRadioButtonLoader>(group);
    // The radio button gets the on look as its clickTrans; the off look stays underneath and is
    // never switched here.
    tab->clickTrans = eng::Handle<eng::Node>(on);
    return tab;
}

// A scrolled column inside a page; children of the returned content stack from the top.
eng::RectTransform* ScrollColumn(eng::Node* page, const char* scrollName, const char* contentName, float spacing) {
    // The nesting is view, viewport, content: the view holds the ScrollRect, the viewport clips,
    // and the content is the part that moves.
    eng::Node* view = Rect(page, scrollName, Stretch())->GetNode();
    eng::Node* viewport = Panel(view, "viewport", Stretch());
    viewport->AddComponent<eng::RectMask2D>();
    // At an alpha of 0.01 the image is practically invisible, yet the viewport has a graphic over
    // its whole area, including the gaps between rows.
    viewport->AddComponent<eng::Image>()->SetColor(eng::Color{1, 1, 1, 0.01f});
    // Anchored to the viewport's top edge at full width, with the pivot at the top: extra height
    // grows downwards and the first row stays in place. A size of 0 in x means exactly the
    // viewport's width.
    eng::RectTransform* content =
        Rect(viewport, contentName,
             Place{.pos = {0, 0}, .size = {0, 0}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}});
    auto* column = content->GetNode()->AddComponent<eng::VerticalLayoutGroup>();
    column->SetSpacing(spacing);
    column->SetPadding({20, 20, 20, 30});
    // Rows get their preferred height and no share of spare room. A child without a layout of its
    // own therefore has to state its height through a LayoutElement, as the month card and the
    // ribbons do.
    column->SetChildForceExpandHeight(false);
    column->SetChildControlHeight(true);
    column->SetChildAlignment(eng::TextAnchor::UpperCenter);
    // The content starts with height 0 and takes the summed height of its rows from here. Without
    // the fitter the ScrollRect would have no distance to scroll.
    content->GetNode()->AddComponent<eng::ContentSizeFitter>()->SetVerticalFit(
        eng::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    scroll->horizontal = false;
    scroll->SetViewport(viewport->GetComponent<eng::RectTransform>());
    scroll->SetContent(content);
    return content;
}

// A grid of cells, sized by its rows.
eng::Node* CellGrid(eng::Node* parent, const char* name, eng::Vec2 cell, int columns) {
    // The width of 1000 fits three 300 wide cells: 3 * 300 + 2 * 22 = 944. The height given here
    // is one row; with the column count fixed, more cells add rows, so four cells in three columns
    // need 2 * 420 + 24 = 864.
    eng::Node* grid = Rect(parent, name, At({0, 0}, {1000, cell.y}))->GetNode();
    auto* layout = grid->AddComponent<eng::GridLayoutGroup>();
    layout->SetCellSize(cell);
    layout->SetSpacing({22, 24});
    layout->SetConstraint(eng::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(columns);
    layout->SetChildAlignment(eng::TextAnchor::UpperCenter);
    return grid;
}

// A group of the normal page: its ribbon title above its grid.
eng::Node* Group(eng::Node* content, const char* name, const std::string& title, const std::string& ribbon) {
    // The 200 is a starting height. The outer column sizes the group by its contents: with one row
    // of cells that is 120 for the ribbon, 16 of spacing and 420 for the grid, 556 in all.
    eng::Node* group = Rect(content, name, At({0, 0}, {1000, 200}))->GetNode();
    auto* column = group->AddComponent<eng::VerticalLayoutGroup>();
    column->SetSpacing(16);
    column->SetChildForceExpandHeight(false);
    column->SetChildControlHeight(true);
    column->SetChildAlignment(eng::TextAnchor::UpperCenter);
    eng::Node* head =
        Image(group, "img_Title", At({0, 0}, {620, 120}), {.sprite = ribbon, .fallback = colors::kPink})->GetNode();
    // The group's column controls the heights of its children, so the 120 in the rect would not
    // hold by itself.
    head->AddComponent<eng::LayoutElement>()->SetPreferredHeight(120);
    Localized(Text(head, "txt_Title", At({0, 14}, {460, 80}), title, Bold(50)));
    return group;
}

// The size matches the 300 by 420 cells of the normal page's grids. Outside a grid, as in the gold
// popup, this rect stands as it is and the caller sets the position.
eng::Node* CellBack(eng::Node* grid, const char* name) {
    return Image(grid, name, At({0, 0}, {300, 420}),
                 {.sprite = "Panel_Inner", .color = kCellBack, .fallback = colors::kCream})
        ->GetNode();
}

// Video buttons take one tap a second, so a double tap cannot ask for two videos.
eng::Button* BuyButton(eng::Node* cell, const char* name, const std::string& sprite, const std::string& icon,
                       const std::string& label, float y = -150) {
    // All buy buttons share this place and size. Two of them in one cell with the default y lie
    // exactly on top of each other.
    const Place place = At({0, y}, {250, 110});
    const ButtonStyle style{.sprite = sprite, .fallback = colors::kGreen};
    // The icon name decides the button type: exactly "Icon_Video" gives the cooldown button, any
    // other name or none the plain scaling one. The cast brings both arms of the conditional to
    // one pointer type.
    eng::Button* b = icon == "Icon_Video" ? static_cast<eng::Button*>(CooldownButton(cell, name, place, style))
                                          : ButtonOf<TK_BtnScale>(cell, name, place, style);
    if (!icon.empty()) {
        // With an icon the label moves right and narrows: the icon ends at -78 + 32 = -46 and the
        // label box begins at 28 - 75 = -47. The transparent fallback shows nothing, rather than a
        // coloured block, when the sprite is absent.
        Image(b->GetNode(), "img_Icon", At({-78, 6}, {64, 64}), {.sprite = icon, .fallback = {0, 0, 0, 0}});
        Localized(Text(b->GetNode(), "Text", At({28, 6}, {150, 70}), label, Bold(40)));
    } else {
        Localized(Text(b->GetNode(), "Text", At({0, 6}, {220, 70}), label, Bold(44)));
    }
    return b;
}

// Shared by the gold grid and the gold popup, which passes its own node name. The texts hold
// placeholders: "0" for the amount and empty strings for the attempts and the refresh time.
eng::Node* GoldCellTemplate(eng::Node* grid, const char* name = "template_GoldAD") {
    eng::Node* cell = CellBack(grid, name);
    SpriteLoader(cell, "spriteLoader", At({0, 70}, {160, 160}));
    Image(cell, "img_Coin", At({-70, -20}, {54, 54}), {.sprite = "Icon_Gold", .fallback = colors::kYellow});
    Text(cell, "txt_Num", At({24, -20}, {170, 64}), "0", Ink(52));
    Text(cell, "txt_RemainingAttempts", At({0, -70}, {280, 36}), "", SmallPrint(24));
    Text(cell, "txt_RefreshTime", At({0, 180}, {280, 34}), "", SmallPrint(22));
    BuyButton(cell, "btn_Buy", "Btn_Green", "Icon_Video", "Watch");
    // Lies at the same spot as btn_Buy and starts hidden. Whoever shows it has to hide btn_Buy, or
    // the two overlap.
    BuyButton(cell, "btn_Free", "Btn_Yellow", "", "Free")->GetNode()->SetActive(false);
    cell->AddComponent<GoldShopLoader_AD>();
    return cell;
}

// Follows the gold video cell, but has no free button and no line for the remaining attempts, and
// its picture carries a sparkle on the right edge.
void StaminaADTemplate(eng::Node* grid) {
    eng::Node* cell = CellBack(grid, "template_StaminaAD");
    SpriteLoader(cell, "spriteLoader", At({0, 75}, {160, 160}));
    // The sparkle of unlimited stamina keeps turning.
    Image(cell, "infiniteImg", At({80, 120}, {70, 70}),
          {.sprite = "Sparkle", .color = colors::kYellow, .fallback = colors::kYellow})
        ->GetNode()
        ->AddComponent<GRotate>()
        ->Speed = 60;
    Text(cell, "txt_Num", At({0, -30}, {280, 64}), "+1", Ink(52));
    Text(cell, "txt_RefreshTime", At({0, 180}, {280, 34}), "", SmallPrint(22));
    BuyButton(cell, "btn_Buy", "Btn_Green", "Icon_Video", "Watch");
    cell->AddComponent<StaminaShopLoader_AD>();
}

void StaminaGoldTemplate(eng::Node* grid) {
    eng::Node* cell = CellBack(grid, "template_StaminaGold");
    SpriteLoader(cell, "spriteLoader", At({0, 90}, {170, 170}));
    Text(cell, "txt_Num", At({0, -30}, {280, 64}), "+5", Ink(52));
    // Built by hand instead of through BuyButton, because its label is a number in a node named
    // txt_Cost and not a localized word in a node named Text.
    auto* b = ButtonOf<TK_BtnScale>(cell, "btn_Buy", At({0, -150}, {250, 110}),
                                    {.sprite = "Btn_Blue", .fallback = colors::kBlue});
    Image(b->GetNode(), "img_Icon", At({-70, 6}, {60, 60}), {.sprite = "Icon_Gold", .fallback = colors::kYellow});
    Text(b->GetNode(), "txt_Cost", At({24, 6}, {150, 70}), "0", Bold(44));
    cell->AddComponent<StaminaShopLoader_Gold>();
}

// A cell with a name and a description in place of an amount. The price is a bare text without a
// coin beside it, and all three texts start empty.
void GadgetTemplate(eng::Node* grid) {
    eng::Node* cell = CellBack(grid, "template_Gadget");
    SpriteLoader(cell, "spriteLoader", At({0, 90}, {160, 160}));
    Text(cell, "txt_Name", At({0, -10}, {280, 50}), "", Ink(36));
    Text(cell, "txt_Detial", At({0, -60}, {280, 50}), "", {.size = 24, .color = kSmall});
    auto* b = ButtonOf<TK_BtnScale>(cell, "btn_Buy", At({0, -150}, {250, 110}),
                                    {.sprite = "Btn_Blue", .fallback = colors::kBlue});
    Text(b->GetNode(), "txt_Price", At({0, 6}, {220, 70}), "", Bold(44));
    cell->AddComponent<GadgetShopLoader>();
}

// The column stacks its children in the order they are created, so the order of the blocks below
// is the order on screen: month card, gold, stamina, gadgets.
void BuildNormalPage(eng::Node* pages) {
    eng::Node* page = Panel(pages, "ChildPanel_Shop_Normal", Stretch());
    eng::RectTransform* content = ScrollColumn(page, "scrollRect", "Content", 30);
    eng::Node* c = content->GetNode();

    // The month card: its reward cells and claim buttons, and the way to the month-card window.
    eng::Node* card = ui::MonthCardPart(c, "part_MonthCard", At({0, 0}, {1000, 540}))->GetNode();
    // Keeps the card at the height it was built with, since the column would otherwise decide it.
    card->AddComponent<eng::LayoutElement>()->SetPreferredHeight(540);
    Image(card, "img_Crown", At({-390, 170}, {110, 110}),
          {.sprite = "Icon_Crown", .color = colors::kYellow, .fallback = colors::kYellow});
    ButtonOf<TK_BtnScale>(card, "btn_MonthCard", At({360, -170}, {210, 110}),
                          {.sprite = "Btn_Yellow", .fallback = colors::kYellow, .label = "Open", .labelSize = 40});

    eng::Node* gold = Group(c, "group_Gold", "Gold", "Panel_Ribbon");
    GoldCellTemplate(CellGrid(gold, "grid_Gold", {300, 420}, 3));
    eng::Node* stamina = Group(c, "group_Stamina", "Stamina", "Panel_Ribbon_Green");
    eng::Node* staminaGrid = CellGrid(stamina, "grid_Stamina", {300, 420}, 3);
    StaminaADTemplate(staminaGrid);
    StaminaGoldTemplate(staminaGrid);
    eng::Node* gadgets = Group(c, "group_Gadget", "Gadgets", "Panel_Ribbon_Blue");
    GadgetTemplate(CellGrid(gadgets, "grid_Gadget", {300, 420}, 3));
    // The gadget group is built in full with its cell template but starts hidden.
    gadgets->SetActive(false);

    // A child of the page and not of the scrolled content, so the arrow stays 40 above the bottom
    // edge while the column moves. It starts hidden.
    eng::Node* hint = Image(page, "trans_Btm",
                            Place{.pos = {0, 40}, .size = {90, 90}, .anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}},
                            {.sprite = "Arrow_Down", .color = {1, 1, 1, 0.85f}, .fallback = {0, 0, 0, 0}})
                          ->GetNode();
    hint->SetActive(false);
    // Created after the scroll view and outside its mask, so what is placed in this panel is not
    // clipped by the viewport.
    Panel(page, "trans_GoldFly", Stretch());
    page->AddComponent<ChildPanel_Shop_Normal>();
}

// One pack cell: the pack picture, its name, the owned look (a choose control) or the locked look (a
// price and a buy button).
void SkinCellTemplate(eng::Node* parent) {
    // The owned and the locked look are two full-size panels over the same cell, with their
    // controls at the same spot (0, -205). The template starts with the owned look shown and the
    // locked one hidden; exactly one should be active at a time.
    eng::Node* cell = Image(parent, "template_SkinPackLoader", At({0, 0}, {470, 560}),
                            {.sprite = "Panel_Inner", .color = kCellBack, .fallback = colors::kCream})
                          ->GetNode();
    SpriteLoader(cell, "spriteLoader", At({0, 80}, {300, 300}));
    Text(cell, "txt_Name", At({0, -110}, {430, 64}), "", Ink(46));
    Image(cell, "RedPoint", At({200, 250}, {50, 50}),
          {.sprite = "Circle", .color = colors::kRed, .fallback = colors::kRed})
        ->GetNode()
        ->SetActive(false);

    eng::Node* unlocked = Panel(cell, "obj_UnLock", Stretch());
    eng::Node* choose = Rect(unlocked, "gRadioBtn_Choose", At({0, -205}, {300, 110}))->GetNode();
    Image(choose, "img_Off", Stretch(), {.sprite = "Btn_Green", .fallback = colors::kGreen, .raycastTarget = true});
    Localized(Text(choose, "txt_Use", At({0, 6}, {260, 70}), "Use", Bold(44)));
    // The on look covers the off look together with its "Use" label, and "In use" is its child, so
    // switching this one node changes both picture and wording.
    eng::Node* on = Image(choose, "img_On", Stretch(), {.sprite = "Btn_Grey", .fallback = colors::kGrey})->GetNode();
    Localized(Text(on, "txt_InUse", At({0, 6}, {260, 70}), "In use", Bold(44)));
    auto* radio = choose->AddComponent<GRadioButton>();
    radio->clickTrans = eng::Handle<eng::Node>(on);

    eng::Node* locked = Panel(cell, "obj_Lock", Stretch());
    // Hidden separately from its parent: showing obj_Lock brings up the buy button but not this
    // image.
    Image(locked, "img_Lock", At({150, 190}, {80, 80}),
          {.sprite = "Icon_Flag", .color = colors::kGrey, .fallback = colors::kGrey})
        ->GetNode()
        ->SetActive(false);
    auto* buy = ButtonOf<TK_BtnScale>(locked, "btn_Buy", At({0, -205}, {300, 110}),
                                      {.sprite = "Btn_Yellow", .fallback = colors::kYellow});
    // The coin hangs under the cost text, so hiding the text hides the coin too. It sits at 28 -
    // 118 = -90 from the button's middle, left of the number.
    eng::Node* cost = Text(buy->GetNode(), "txt_Cost", At({28, 6}, {190, 70}), "0", Bold(46))->GetNode();
    Image(cost, "img_Coin", At({-118, 0}, {60, 60}),
          {.sprite = "Icon_Gold", .fallback = colors::kYellow, .preserveAspect = true});
    // Centred across the same button, so its box overlaps txt_Cost. It starts empty, and the two
    // texts are alternatives.
    Text(buy->GetNode(), "txt_LevelCost", At({0, 6}, {280, 70}), "", Bold(42));
    locked->SetActive(false);
    cell->AddComponent<SkinShopLoader>();
}

// Both skin pages have the same layout and differ in node name and in the Page component, which is
// added once the grid and its template exist.
template <class Page>
void BuildSkinPage(eng::Node* pages, const char* name) {
    eng::Node* page = Panel(pages, name, Stretch());
    eng::Node* view = Rect(page, "scrollRect", Stretch())->GetNode();
    eng::Node* viewport = Panel(view, "viewport", Stretch());
    viewport->AddComponent<eng::RectMask2D>();
    viewport->AddComponent<eng::Image>()->SetColor(eng::Color{1, 1, 1, 0.01f});
    eng::RectTransform* content =
        Rect(viewport, "parent_SkinPackLoader",
             Place{.pos = {0, 0}, .size = {0, 0}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}});
    // The grid sits directly on the scrolled content, so the fitter below reads its height. Two
    // columns take 2 * 470 + 30 = 970 of the 1040 wide page; five cells make three rows, 3 * 560 +
    // 2 * 30 = 1740 plus padding, which is more than the 1230 high page and scrolls.
    auto* grid = content->GetNode()->AddComponent<eng::GridLayoutGroup>();
    grid->SetCellSize({470, 560});
    grid->SetSpacing({30, 30});
    grid->SetPadding({20, 20, 30, 30});
    grid->SetConstraint(eng::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    grid->SetChildAlignment(eng::TextAnchor::UpperCenter);
    content->GetNode()->AddComponent<eng::ContentSizeFitter>()->SetVerticalFit(
        eng::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    scroll->horizontal = false;
    scroll->SetViewport(viewport->GetComponent<eng::RectTransform>());
    scroll->SetContent(content);
    ScrollHint(scroll);
    // The template is made as a child of the grid itself and is left active here, unlike the skin
    // list popup, where it waits hidden beside the list.
    SkinCellTemplate(content->GetNode());
    page->AddComponent<Page>();
}

// The picture set window: a card with one cover button per set, OK and close.
eng::Node* BuildAltasSetting(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_PlumoraAltasSetting::kName);
    // Added while the window's own children do not exist yet, so the component cannot look them up
    // at the moment it is added.
    root->AddComponent<Panel_PlumoraAltasSetting>();
    eng::Node* frame = Panel(root, "safeArea", At({0, 60}, {960, 820}));
    frame->AddComponent<eng::CanvasGroup>();
    eng::Node* card = Card(frame, "trans_Card", At({0, 0}, {960, 820}));
    Ribbon(card, "Fruits");
    ButtonOf<TK_BtnScale>(card, "btn_Close", At({420, 350}, {130, 140}),
                          {.sprite = "Btn_Close", .fallback = colors::kRed});
    Localized(Text(card, "txt_Tip", At({0, 230}, {820, 70}), "Choose the look of your pieces",
                   {.size = 40, .color = colors::kInk}));
    eng::Node* row = Rect(card, "group", At({0, 20}, {880, 300}))->GetNode();
    auto* layout = row->AddComponent<eng::HorizontalLayoutGroup>();
    layout->SetSpacing(30);
    // With neither expansion nor width control the covers keep their 260. Three of them take 3 *
    // 260 + 2 * 30 = 840 of the 880 wide row.
    layout->SetChildForceExpandWidth(false);
    layout->SetChildControlWidth(false);
    layout->SetChildAlignment(eng::TextAnchor::MiddleCenter);
    row->AddComponent<GRadioButtonLoader>();
    eng::Node* button = Rect(row, "btn_AltsChoose", At({0, 0}, {260, 260}))->GetNode();
    // Reaches 10 beyond the button on every side and is created before img_Back, so just a yellow
    // rim shows around the tile. Creating it later would cover the picture.
    eng::Node* select = Image(button, "img_Select", Stretch({-10, -10}, {10, 10}),
                              {.sprite = "White_Rounded", .color = colors::kYellow, .fallback = colors::kYellow})
                            ->GetNode();
    Image(button, "img_Back", Stretch(),
          {.sprite = "Panel_Inner", .color = kCellBack, .fallback = colors::kCream, .raycastTarget = true});
    Image(button, "img_Cover", At({0, 0}, {230, 230}), {.atlas = "Skin_Plumora_All"})
        ->GetNode()
        ->AddComponent<GImage_SizeAdaptive>()
        ->scale = 1;
    auto* radio = button->AddComponent<GRadioButton>();
    radio->clickTrans = eng::Handle<eng::Node>(select);
    ButtonOf<TK_BtnScale>(card, "btn_OK", At({0, -280}, {360, 140}),
                          {.sprite = "Btn_Green", .fallback = colors::kGreen, .label = "OK"});
    return root;
}

// The gold popup: one video-gold cell on a card over a dimmed background that closes it.
eng::Node* BuildGoldShop(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_GoldShop::kName);
    root->AddComponent<Panel_GoldShop>();
    // Created before the frame, so the card lies in front of it and the visible dimmed area is
    // what is left to tap.
    auto* back = Button(root, "btn_GrayBack", Stretch(), {.sprite = "White", .fallback = colors::kDim});
    if (auto* img = back->GetNode()->GetComponent<eng::Image>()) img->SetColor(colors::kDim);
    eng::Node* frame = Panel(root, "ani_Trans", At({0, 40}, {560, 700}));
    frame->AddComponent<eng::CanvasGroup>();
    eng::Node* card = Card(frame, "trans_Card", At({0, 0}, {560, 700}));
    Ribbon(card, "Gold");
    eng::Node* cell = GoldCellTemplate(card, "goldShopLoader_AD");
    // No grid places the cell here, so it is moved by hand: 40 down, which puts its top at -40 +
    // 210 = 170 and leaves 180 below the card's top edge for the ribbon.
    cell->GetComponent<eng::RectTransform>()->SetAnchoredPosition({0, -40});
    return root;
}

}  // namespace

// Returns the tab hidden, with its three pages all built and active inside it; the caller decides
// when it appears.
eng::Node* ShopTemplates::BuildShopTab(eng::Node* safeArea) {
    eng::Node* tab = Panel(safeArea, "childPanel_Shop", Place{.pos = {0, -15}, .size = {1080, 1390}});
    Image(tab, "img_Back", At({0, -60}, {1040, 1250}),
          {.sprite = "Panel_Inner", .color = kPageBack, .fallback = kPageBack});
    eng::Node* buttons = Panel(tab, "trans_PageButtons", At({0, 625}, {1040, 130}));
    // The group has to exist before the tabs, since PageTab hands its pointer to each of them.
    auto* group = buttons->AddComponent<GRadioButtonLoader>();
    RedBadge(PageTab(buttons, "btn_Normal", -345, "Gold & Stamina", group)->GetNode(), kPageTab,
             {Vorn::ERedPointItem::DailyFreeGold});
    RedBadge(PageTab(buttons, "btn_SkinPack", 0, "Pieces", group)->GetNode(), kPageTab,
             {Vorn::ERedPointItem::LevelUnlockSkin});
    // This badge is given two red point items, where the other tabs have one each.
    RedBadge(PageTab(buttons, "btn_Other", 345, "Droppers", group)->GetNode(), kPageTab,
             {Vorn::ERedPointItem::Shop_Skin_BG, Vorn::ERedPointItem::Shop_Skin_Other});
    // The pages span -675 to 555 and the tab strip 560 to 690, so they stay 5 apart. Changing
    // either height or position needs this sum again.
    eng::Node* pages = Panel(tab, "trans_Pages", At({0, -60}, {1040, 1230}));
    BuildNormalPage(pages);
    BuildSkinPage<ChildPanel_Shop_SkinPack>(pages, "ChildPanel_Shop_SkinPack");
    BuildSkinPage<ChildPanel_Shop_Other>(pages, "childPanel_Shop_Other");
    tab->AddComponent<ChildPanel_Shop>();
    tab->SetActive(false);
    return tab;
}

// Ties each popup's resource path to its builder. The shop tab has no entry, as BuildShopTab is
// called directly with the safe area it belongs to.
void ShopTemplates::Register() {
    eng::TemplateRegistry::Instance().Register(Panel_PlumoraAltasSetting::kResPath, &BuildAltasSetting);
    eng::TemplateRegistry::Instance().Register(Panel_GoldShop::kResPath, &BuildGoldShop);
}
