/*
 * Builds the node trees of the checkpoint map, the level select list and the level guide in code,
 * and registers each builder under its window's resource path; registering builds nothing by
 * itself. A builder makes the window root, adds the window component, creates the children from
 * back to front and then stores handles to the parts in the component's fields. The two scrolling
 * windows each leave one inactive sample under their scroll content, a map page or a list cell,
 * made by the helpers above them. Map cells and trail dots take their places from one shared
 * formula, so the trail follows the cells when that formula changes.
 */
#include "level/templates/LevelTemplates.h"

#include <cmath>
#include <string>

#include "engine/canvas/RectMask2D.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/scene/TemplateRegistry.h"
#include "level/LevelSelectItem.h"
#include "level/Panel_LevelGuide.h"
#include "level/Panel_LevelSelect.h"
#include "level/Panel_MapCheckPoint.h"
#include "level/SelectLevelScrollView.h"
#include "ui/LocalizationMgr.h"
#include "ui/TK_BtnScale.h"
#include "ui/templates/UIBuilder.h"
#include "ui/templates/UIWidgets.h"

namespace {

using ui::At;
using ui::Place;

constexpr eng::Color kSky{0.55f, 0.82f, 0.98f, 1};
constexpr eng::Color kMeadow{0.62f, 0.86f, 0.48f, 1};
constexpr eng::Color kMeadowLight{0.74f, 0.92f, 0.58f, 1};
constexpr eng::Color kTrail{1, 0.97f, 0.86f, 0.9f};
constexpr float kCellStep = Panel_MapCheckPoint::kPageHeight / Panel_MapCheckPoint::kCellsPerPage;
// Half a step of margin below the first cell leaves half a step above the last one, so the gap
// across a page seam equals the gap inside a page.
constexpr float kFirstCellY = kCellStep / 2;
constexpr float kTwoPi = 6.2831853f;

// Where cell j of a page sits: a path winding up the page from its bottom, three turns a page, so the
// spot past the last cell is the next page's first.
eng::Vec2 CellSpot(int j) {
    // Indexes just outside the page are valid too. With j = -1 the height is kCellStep / 2 -
    // kCellStep, half a step below this page, which is where the previous page has its last cell.
    // With j = kCellsPerPage the sine has gone through three full turns back to 0 and the height
    // is one page plus half a step. The float kTwoPi keeps the division from being an integer one.
    return {290 * std::sin(j * 3 * kTwoPi / Panel_MapCheckPoint::kCellsPerPage), kFirstCellY + j * kCellStep};
}

// Both anchors sit at the parent's bottom centre, so y counts up from the bottom edge and x runs
// left and right of the middle. CellSpot gives its results in these coordinates.
Place FromBottom(eng::Vec2 pos, eng::Vec2 size) {
    return Place{.pos = pos, .size = size, .anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}};
}

// Wrapping is off, so a long level number or title stays on one line instead of breaking inside
// its box.
ui::TextStyle Label(int size) {
    return {.size = size, .color = ui::colors::kWhite, .bold = true, .outline = 4, .wrap = false};
}

// Returns the white badge, not the check inside it, so switching the returned node switches the
// whole tick. The list cell keeps that node to toggle it; the map cell drops it, because there the
// parent does the toggling.
eng::Node* DoneTick(eng::Node* parent, eng::Vec2 at) {
    eng::Node* badge = ui::Image(parent, "img_done", At(at, {76, 76}),
                                 {.sprite = "Circle", .color = ui::colors::kWhite, .fallback = ui::colors::kWhite})
                           ->GetNode();
    ui::Image(badge, "img_check", At({0, 0}, {56, 56}),
              {.sprite = "Icon_Check", .color = ui::colors::kGreen, .fallback = ui::colors::kGreen});
    return badge;
}

// Builds the looks for finished, current and locked on top of each other, all left active, so a
// cell shows properly only after the looks that don't apply have been switched off. No handles are
// kept here: the node names and their nesting are what is left to find the parts by, and renaming
// one breaks such a lookup.
void MapCell(eng::Node* cells, int j) {
    eng::Button* cell = ui::Button(cells, "cell", FromBottom(CellSpot(j), {200, 200}), {.sprite = ""});
    eng::Node* node = cell->GetNode();
    // The button's own image is nearly invisible at alpha 0.01. It spans the full 200 by 200 cell,
    // so the touch area stays the same whichever look is showing.
    if (auto* hit = node->GetComponent<eng::Image>()) hit->SetColor({1, 1, 1, 0.01f});
    ui::Image(node, "img_shadow", At({0, -14}, {176, 60}),
              {.sprite = "Shadow", .color = {0, 0, 0, 0.25f}, .fallback = {0, 0, 0, 0}});
    eng::Node* finish = ui::Image(node, "img_finish", At({0, 0}, {170, 170}),
                                  {.sprite = "BtnRound_Green", .fallback = ui::colors::kGreen})
                            ->GetNode();
    // The glow is the parent of the ring, so one switch on this node shows or hides both.
    eng::Node* current = ui::Image(node, "img_curCP", At({0, 0}, {200, 200}),
                                   {.sprite = "Glow", .color = {1, 0.95f, 0.6f, 1}, .fallback = {0, 0, 0, 0}})
                             ->GetNode();
    ui::Image(current, "img_ring", At({0, 0}, {180, 180}),
              {.sprite = "BtnRound_Yellow", .fallback = ui::colors::kYellow});
    eng::Node* lock =
        ui::Image(node, "img_lock", At({0, 0}, {150, 150}), {.sprite = "BtnRound_Grey", .fallback = ui::colors::kGrey})
            ->GetNode();
    ui::Image(lock, "img_icon", At({0, 4}, {84, 84}), {.sprite = "Icon_Lock", .fallback = {0, 0, 0, 0}});
    // Created after the three looks and as a child of the cell itself, so the number is drawn over
    // whichever look is on and does not vanish with any of them.
    ui::Text(node, "txt_lvl", At({0, 6}, {190, 90}), "1", Label(64));
    // A finished cell carries a tick at its lower right; it shows and hides with the cell's finished look.
    DoneTick(finish, {62, -58});
}

eng::Node* MapPage(eng::Node* content) {
    eng::RectTransform* page =
        ui::Rect(content, "tra_map", FromBottom({0, 0}, {1080, Panel_MapCheckPoint::kPageHeight}));
    // With the pivot on the bottom edge, a page's position is the position of its bottom. Page n
    // therefore belongs at n * kPageHeight, and the cell heights can be added to that directly.
    page->SetPivot({0.5f, 0});
    eng::Node* node = page->GetNode();
    ui::Image(node, "img_ground", ui::Stretch(), {.color = kMeadow});
    // Soft hills along the sides, then the trail between the cells.
    for (int k = 0; k < 14; ++k) {
        const float y = 260 + k * 540.0f;
        // Even hills go left and odd ones right, 370 to 490 units from the middle. For k = 0 that
        // is x = -430, y = 260; for k = 1 it is about x = 490, y = 800. At 520 wide they run past
        // the page's side edge at 540.
        const float x = (k % 2 == 0 ? -1 : 1) * (430 + 60 * std::sin(k * 1.7f));
        ui::Image(node, "img_hill", FromBottom({x, y}, {520, 420}),
                  {.sprite = "Circle", .color = kMeadowLight, .fallback = {0, 0, 0, 0}});
    }
    eng::Node* pane = ui::Panel(node, "pane_levemap");
    eng::Node* trail = ui::Panel(pane, "tra_trail");
    // From the previous page's last cell (a later page draws over an earlier one) up to this page's last.
    for (int j = -1; j + 1 < Panel_MapCheckPoint::kCellsPerPage; ++j)
        for (int d = 1; d <= 3; ++d) {
            // For j = -1 the start point lies below this page, so the first dot of that stretch
            // falls on the previous page. The loop stops at the link into this page's last cell;
            // the link onwards belongs to the next page, so no stretch is drawn twice.
            const eng::Vec2 a = CellSpot(j), b = CellSpot(j + 1);
            // The dots stand at a quarter, a half and three quarters of the way. The ends, 0 and
            // 1, are left out because the cells are there.
            const eng::Vec2 at = a + (b - a) * (d / 4.0f);
            ui::Image(trail, "img_dot", FromBottom(at, {30, 30}),
                      {.sprite = "Circle", .color = kTrail, .fallback = kTrail});
        }
    // The cells come after the trail, so they cover dots that reach under them. They are added in
    // order of j, which makes a cell's child index its place on the page, counted from the bottom.
    eng::Node* cells = ui::Panel(pane, "tra_lvl");
    for (int j = 0; j < Panel_MapCheckPoint::kCellsPerPage; ++j) MapCell(cells, j);
    return node;
}

eng::Node* BuildPanel_MapCheckPoint(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_MapCheckPoint::kName);
    auto* window = root->AddComponent<Panel_MapCheckPoint>();
    ui::Image(root, "img_bg", ui::Stretch(), {.color = kSky, .raycastTarget = true});

    eng::RectTransform* view = ui::Rect(root, "srv_map", ui::Stretch());
    eng::Node* viewport = ui::Panel(view->GetNode(), "viewport", ui::Stretch());
    viewport->AddComponent<eng::RectMask2D>();
    // A nearly transparent image over the whole viewport gives drags a surface to land on between
    // the cells.
    viewport->AddComponent<eng::Image>()->SetColor({1, 1, 1, 0.01f});
    // The content is as wide as the viewport and hangs on its bottom edge with a bottom pivot, so
    // added height extends it upwards and the first page stays at the bottom. It starts one page
    // tall.
    eng::RectTransform* content = ui::Rect(viewport, "srv_cont",
                                           Place{.pos = {0, 0},
                                                 .size = {0, Panel_MapCheckPoint::kPageHeight},
                                                 .anchorMin = {0, 0},
                                                 .anchorMax = {1, 0},
                                                 .pivot = {0.5f, 0}});
    auto* scroll = view->GetNode()->AddComponent<eng::ScrollRect>();
    scroll->horizontal = false;
    scroll->SetViewport(viewport->GetComponent<eng::RectTransform>());
    scroll->SetContent(content);
    // The page is a sample to copy, so it stays inactive under the content; a copy has to be
    // activated before it shows.
    MapPage(content->GetNode())->SetActive(false);
    window->srv_map = eng::Handle<eng::ScrollRect>(scroll);
    window->srv_cont = eng::Handle<eng::RectTransform>(content);

    eng::Image* hand = ui::Image(root, "img_hand", At({0, 0}, {150, 150}),
                                 {.sprite = "Icon_Hand", .color = {1, 1, 1, 1}, .fallback = {0, 0, 0, 0}});
    hand->GetNode()->SetLocalScale(0.7f);
    hand->GetNode()->SetActive(false);
    window->img_hand = eng::Handle<eng::Image>(hand);

    eng::Node* header =
        ui::Panel(root, "tra_header",
                  Place{.pos = {0, -130}, .size = {1080, 200}, .anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}});
    eng::Node* ribbon = ui::Image(header, "img_title", At({0, 0}, {720, 170}),
                                  {.sprite = "Panel_Ribbon_Green", .fallback = ui::colors::kGreen})
                            ->GetNode();
    ui::Text(ribbon, "txt_title", At({0, 12}, {600, 110}), LocalizationMgr::GetString("Level map"), Label(72));
    ui::ScaleButton(header, "btn_close", At({440, 0}, {130, 130}),
                    {.sprite = "Btn_Close", .fallback = ui::colors::kRed});

    // Two buttons with the same label, one near the top edge and one near the bottom. Both are
    // created after the scroll view, so they lie over the map, and both start hidden until the
    // window turns one on.
    auto* top = ui::ScaleButton(
        root, "btn_top", Place{.pos = {0, -330}, .size = {380, 130}, .anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}},
        {.sprite = "Btn_Yellow",
         .fallback = ui::colors::kYellow,
         .label = "Current level",
         .labelSize = 44});
    top->GetNode()->SetActive(false);
    auto* bottom = ui::ScaleButton(
        root, "btn_buttom", Place{.pos = {0, 160}, .size = {380, 130}, .anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}},
        {.sprite = "Btn_Yellow",
         .fallback = ui::colors::kYellow,
         .label = "Current level",
         .labelSize = 44});
    bottom->GetNode()->SetActive(false);
    window->btn_top = eng::Handle<eng::Button>(top);
    window->btn_buttom = eng::Handle<eng::Button>(bottom);
    return root;
}

// A grid cell: the cell component on the root, its views under "view".
void LevelCell(eng::Node* content) {
    // The size comes from the grid's own constants, so the sample and the spacing the grid works
    // with cannot disagree.
    eng::RectTransform* rect =
        ui::Rect(content, "cellTemplate",
                 Place{.pos = {0, 0},
                       .size = {SelectLevelScrollView::kCellWidth, SelectLevelScrollView::kCellHeight},
                       .anchorMin = {0.5f, 1},
                       .anchorMax = {0.5f, 1}});
    eng::Node* root = rect->GetNode();
    auto* item = root->AddComponent<LevelSelectItem>();
    eng::Node* view = ui::Panel(root, "view");
    // The ring comes first and is larger than the button, so it shows as a rim of (224 - 190) / 2
    // = 17 units around it.
    eng::Image* select = ui::Image(view, "SelectImg", At({0, 0}, {224, 224}),
                                   {.sprite = "Ring", .color = ui::colors::kYellow, .fallback = ui::colors::kYellow});
    eng::Button* button = ui::Button(view, "clickBtn", At({0, 0}, {190, 190}),
                                     {.sprite = "BtnRound_Blue", .fallback = ui::colors::kBlue});
    eng::Text* label = ui::Text(button->GetNode(), "levelIndexTxt", At({0, 6}, {180, 90}), "1", Label(64));
    // The mask has the button's size and is created after it, so while active it covers both the
    // button and its number.
    eng::Image* mask =
        ui::Image(view, "mask", At({0, 0}, {190, 190}), {.sprite = "BtnRound_Grey", .fallback = ui::colors::kGrey});
    ui::Image(mask->GetNode(), "img_lock", At({0, 4}, {90, 90}), {.sprite = "Icon_Lock", .fallback = {0, 0, 0, 0}});
    item->levelIndexTxt = eng::Handle<eng::Text>(label);
    item->SelectImg = eng::Handle<eng::Image>(select);
    item->mask = eng::Handle<eng::Image>(mask);
    item->clickBtn = eng::Handle<eng::Button>(button);
    // A child of the view and created after the mask, so unlike the map's tick it has its own
    // switch, doneMark, and starts hidden.
    eng::Node* done = DoneTick(view, {66, -66});
    done->SetActive(false);
    item->doneMark = eng::Handle<eng::Node>(done);
    root->SetActive(false);
}

eng::Node* BuildPanel_LevelSelect(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_LevelSelect::kName);
    auto* window = root->AddComponent<Panel_LevelSelect>();
    ui::Image(root, "img_bg", ui::Stretch(), {.color = kSky, .raycastTarget = true});
    eng::Node* header =
        ui::Panel(root, "tra_header",
                  Place{.pos = {0, -130}, .size = {1080, 200}, .anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}});
    eng::Node* ribbon = ui::Image(header, "img_title", At({0, 0}, {720, 170}),
                                  {.sprite = "Panel_Ribbon_Blue", .fallback = ui::colors::kBlue})
                            ->GetNode();
    ui::Text(ribbon, "txt_title", At({0, 12}, {600, 110}), LocalizationMgr::GetString("Select level"), Label(72));
    auto* back = ui::ScaleButton(
        header, "backBtn", At({-440, 0}, {130, 130}),
        {.sprite = "BtnRound_Yellow", .fallback = ui::colors::kYellow, .icon = "Icon_Back", .iconSize = {80, 80}});
    window->backBtn = eng::Handle<eng::Button>(back);

    // The card keeps 40 units free at the sides, 60 below and 260 above, where the header goes.
    eng::Node* card = ui::Image(root, "img_card", ui::Stretch({40, 60}, {-40, -260}),
                                {.sprite = "White_Rounded", .color = {1, 1, 1, 0.55f}, .fallback = {1, 1, 1, 0.55f}})
                          ->GetNode();
    eng::RectTransform* view = ui::Rect(card, "selectLevelScrollView", ui::Stretch({10, 10}, {-10, -10}));
    eng::Node* viewport = ui::Panel(view->GetNode(), "viewport", ui::Stretch());
    viewport->AddComponent<eng::RectMask2D>();
    viewport->AddComponent<eng::Image>()->SetColor({1, 1, 1, 0.01f});
    // Starts with no height of its own. The top anchor and top pivot make it grow downwards once a
    // height is set, so the first row stays at the top.
    eng::RectTransform* content =
        ui::Rect(viewport, "content",
                 Place{.pos = {0, 0}, .size = {0, 0}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}});
    auto* scroll = view->GetNode()->AddComponent<eng::ScrollRect>();
    scroll->horizontal = false;
    scroll->SetViewport(viewport->GetComponent<eng::RectTransform>());
    scroll->SetContent(content);
    LevelCell(content->GetNode());
    // The grid component shares the node with the scroll rect and gets its handles only after
    // being added, so it can't rely on them while it is being attached.
    auto* grid = view->GetNode()->AddComponent<SelectLevelScrollView>();
    grid->scrollRect = eng::Handle<eng::ScrollRect>(scroll);
    grid->content = eng::Handle<eng::RectTransform>(content);
    window->selectLevelScrollView = eng::Handle<SelectLevelScrollView>(grid);
    return root;
}

// The guide overlay: the dark mask, the highlight frame, the tip box with its picture, and one transparent
// button over everything that takes the tap.
eng::Node* BuildPanel_LevelGuide(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, Panel_LevelGuide::kName);
    auto* window = root->AddComponent<Panel_LevelGuide>();
    eng::RectTransform* level = ui::Rect(root, "LevelPanel", ui::Stretch());
    eng::Image* mask = ui::Image(level->GetNode(), "mask", ui::Stretch(), {.color = ui::colors::kDim});
    eng::Image* frame =
        ui::Image(level->GetNode(), "HighLightImg", At({0, 0}, {400, 286}),
                  {.sprite = "White_Rounded", .color = {1, 0.92f, 0.4f, 0.35f}, .fallback = {1, 0.92f, 0.4f, 0.35f}});
    // The edge reaches 8 units past the highlight on each side and is stretched to it, so it
    // follows when the frame is resized: 400 by 286 gives 416 by 302.
    ui::Image(frame->GetNode(), "img_edge", ui::Stretch({-8, -8}, {8, 8}),
              {.sprite = "Ring", .color = ui::colors::kYellow, .fallback = {0, 0, 0, 0}});
    eng::Node* tip = ui::Image(level->GetNode(), "TipPanel", At({0, 0}, {860, 300}),
                               {.sprite = "White_Rounded", .color = ui::colors::kCard, .fallback = ui::colors::kCard})
                         ->GetNode();
    // Measured from the box's centre, the picture spans -400 to -200 and the text -190 to 410.
    // That fits the box's half width of 430; a wider picture would run into the text.
    eng::Image* picture =
        ui::Image(tip, "tipImg", At({-300, 0}, {200, 200}), {.fallback = {0, 0, 0, 0}, .preserveAspect = true});
    eng::Text* text =
        ui::Text(tip, "tipTxt", At({110, 0}, {600, 260}), "", {.size = 44, .color = ui::colors::kInk, .bold = true});
    // Added to the root after LevelPanel, so it lies in front of the mask, the frame and the tip
    // and gets the tap wherever it falls.
    eng::Button* tap = ui::Button(root, "maskClickBtn", ui::Stretch(), {.sprite = ""});
    if (auto* img = tap->GetNode()->GetComponent<eng::Image>()) img->SetColor({0, 0, 0, 0.01f});
    window->LevelPanel = eng::Handle<eng::RectTransform>(level);
    window->mask = eng::Handle<eng::RectTransform>(mask->GetNode()->GetComponent<eng::RectTransform>());
    window->HighLightImg = eng::Handle<eng::Image>(frame);
    window->TipPanel = eng::Handle<eng::RectTransform>(tip->GetComponent<eng::RectTransform>());
    window->tipImg = eng::Handle<eng::Image>(picture);
    window->tipTxt = eng::Handle<eng::Text>(text);
    window->maskClickBtn = eng::Handle<eng::Button>(tap);
    return root;
}

}  // namespace

void RegisterLevelMapTemplates() {
    // The paths are the window classes' own constants, so a request made through the same constant
    // finds its builder.
    auto& r = eng::TemplateRegistry::Instance();
    r.Register(Panel_MapCheckPoint::kResPath, &BuildPanel_MapCheckPoint);
    r.Register(Panel_LevelSelect::kResPath, &BuildPanel_LevelSelect);
    r.Register(Panel_LevelGuide::kResPath, &BuildPanel_LevelGuide);
}
