/*
 * Builds a demo screen in code: a canvas with a backdrop and two pages behind tabs. Build fills
 * the basics page with a card, a play button and a scrolling list, gets the other page from
 * DemoWidgets, then lets BuildTabs wire the tabs and select the first. The play button and the
 * list rows share one file-wide click counter, which Clicks reads and Build sets back to zero.
 * Listeners hold handles, so they skip a label or page that is gone.
 */
#include "ui/DemoScene.h"

#include <memory>
#include <string>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/ContentSizeFitter.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/LayoutElement.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectMask2D.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/VerticalLayoutGroup.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "ui/ChildPanel_Demo.h"
#include "ui/DemoWidgets.h"
#include "ui/GRadioButton.h"
#include "ui/GRadioButtonLoader.h"
#include "ui/templates/UIBuilder.h"
#include "ui/templates/UIWidgets.h"

namespace {
int gClicks = 0;

// Logs the back key, so a script can check that keys reach the screen.
class DemoBackKey : public eng::Component {
    ENG_COMPONENT(DemoBackKey)
public:
    DemoBackKey() { WantUpdate(); }
    void Update() override {
        // True only in the frame the key goes down, so a held key logs once.
        if (eng::Input::GetKeyDown(eng::Key::Escape)) eng::Log::Info("demo: back key");
    }
};

using eng::Node;
using eng::Vec2;

// Gives null when the atlas does not load; "Common" is looked up as "Atlas/Common".
std::shared_ptr<eng::Sprite> SpriteOf(const char* atlas, const std::string& name) {
    auto a = eng::AssetRegistry::Main().Load<eng::SpriteAtlas>(std::string("Atlas/") + atlas);
    return a ? a->GetSprite(name) : nullptr;
}

// With both anchors on one point, the size delta is the real size and pos is the offset from that
// point: anchor {0.5, 1} with pos {0, -520} lies 520 units below the middle of the parent's top
// edge.
eng::RectTransform* Place(Node* n, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto* rt = n->GetOrAddComponent<eng::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
}

eng::Image* AddImage(Node* parent, const char* name, const char* atlas, const std::string& sprite, Vec2 anchor,
                     Vec2 pos, Vec2 size, bool sliced = false) {
    Node* n = Node::Create(name, parent);
    Place(n, anchor, pos, size);
    auto* img = n->AddComponent<eng::Image>();
    img->SetSprite(SpriteOf(atlas, sprite));
    if (sliced) img->SetType(eng::Image::Type::Sliced);
    return img;
}

eng::Text* AddText(Node* parent, const char* name, const std::string& text, int size, eng::Color color) {
    Node* n = Node::Create(name, parent);
    n->AddComponent<eng::RectTransform>()->StretchToParent();
    auto* t = n->AddComponent<eng::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(eng::TextAnchor::MiddleCenter);
    // Keeps the label out of pointer hits, which then reach the graphic beneath it.
    t->raycastTarget = false;
    return t;
}
// Two tabs along the top switch between the toolkit basics and the widget kit.
void BuildTabs(Node* canvas, ChildPanelBase* basics, ChildPanelBase* widgets) {
    Node* bar = ui::Panel(
        canvas, "tabs", ui::Place{.pos = {0, -80}, .size = {720, 110}, .anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}});
    auto* group = bar->AddComponent<GRadioButtonLoader>();
    GRadioButton* a = ui::RadioTab(bar, "tab_Basics", ui::At({-185, 0}, {340, 110}), "Basics", group);
    GRadioButton* b = ui::RadioTab(bar, "tab_Widgets", ui::At({185, 0}, {340, 110}), "Widgets", group);
    eng::Handle<ChildPanelBase> hb(basics), hw(widgets);
    // The pages are initialised first, because the Click at the end already activates one of them.
    for (ChildPanelBase* p : {basics, widgets}) p->Init();
    for (GRadioButton* tab : {a, b}) tab->Init();
    a->AddListener_OnSelected(
        [hb] {
            if (hb) hb->SetActive(true);
        },
        false);
    a->AddListener_OnExit(
        [hb] {
            if (hb) hb->SetActive(false);
        },
        false);
    // The widget page is activated and then refreshed at each selection; the basics page needs no
    // refresh, as its OnRefresh is empty.
    b->AddListener_OnSelected(
        [hw] {
            if (!hw) return;
            hw->SetActive(true);
            hw->Refresh();
        },
        false);
    b->AddListener_OnExit(
        [hw] {
            if (hw) hw->SetActive(false);
        },
        false);
    // Hidden directly, because its tab has not been selected yet and so no exit can be relied on
    // to do it.
    widgets->SetActive(false);
    // Comes after the listeners are added, so the first page is shown by the same path as a tap on
    // its tab.
    a->Click();
}
}  // namespace

int DemoScene::Clicks() { return gClicks; }

Node* DemoScene::Build() {
    gClicks = 0;
    Node* canvas = Node::Create("Demo Root");
    canvas->AddComponent<eng::Canvas>();
    // Match 0 scales by width alone, so the 960-wide cards keep their share of the width on taller
    // screens.
    canvas->AddComponent<eng::CanvasScaler>()->matchWidthOrHeight = 0;
    canvas->AddComponent<DemoBackKey>();

    // Later siblings draw on top, so the backdrop is made before the pages.
    Node* bg = Node::Create("bg", canvas);
    bg->AddComponent<eng::RectTransform>()->StretchToParent();
    bg->AddComponent<eng::RawImage>()->SetTexture(eng::AssetRegistry::Main().Load<eng::Texture>("Textures/Backdrop"));

    Node* root = ui::Panel(canvas, "page_Basics");
    // Sits on the page's own node, so switching this component's node hides everything built under
    // it.
    auto* basics = root->AddComponent<ChildPanel_Demo>();

    const Vec2 top{0.5f, 1}, middle{0.5f, 0.5f};
    auto* card = AddImage(root, "panel", "Common", "Panel", top, {0, -520}, {960, 560}, true);
    AddImage(card->GetNode(), "ribbon", "Common", "Panel_Ribbon", top, {0, 10}, {720, 190}, true);
    AddText(AddImage(card->GetNode(), "title", "Common", "White", top, {0, 10}, {420, 110})->GetNode(), "txt_title",
            "Plumora", 72, eng::Color::White())
        ->SetOutlineWidth(4);
    // The title image only gives the text a box of 420 by 110; clearing its colour hides the
    // sprite, while the text keeps its own colour.
    card->GetNode()->FindChild("title")->GetComponent<eng::Image>()->SetColor(eng::Color::Clear());
    auto* label = AddText(card->GetNode(), "txt_count", "Drop, touch, merge!", 54, eng::Color::FromRgb(0x6B4E9B));
    // The label is stretched over the card, so this shifts its centred text 20 units down.
    label->GetNode()->GetComponent<eng::RectTransform>()->SetAnchoredPosition({0, -20});

    auto* btnImg = AddImage(card->GetNode(), "btn_play", "Common", "Btn_Green", {0.5f, 0}, {0, 120}, {420, 150}, true);
    auto* button = btnImg->GetNode()->AddComponent<eng::Button>();
    AddText(btnImg->GetNode(), "txt_play", "Play", 64, eng::Color::White())->SetOutlineWidth(4);
    eng::Handle<eng::Text> labelHandle(label);
    button->onClick.AddListener([labelHandle] {
        ++gClicks;
        if (auto* t = labelHandle.Get()) t->SetText("Clicks: " + std::to_string(gClicks));
    });

    // A vertical list of the eleven levels, clipped to its viewport.
    auto* listCard = AddImage(root, "list", "Common", "Panel", middle, {0, -300}, {960, 980}, true);
    Node* viewport = Node::Create("viewport", listCard->GetNode());
    auto* vrt = viewport->AddComponent<eng::RectTransform>();
    vrt->StretchToParent();
    // Insets of 60 on each side leave a viewport of 840 by 860 inside the 960 by 980 card.
    vrt->SetOffsetMin({60, 60});
    vrt->SetOffsetMax({-60, -60});
    viewport->AddComponent<eng::RectMask2D>();
    viewport->AddComponent<eng::Image>()->SetColor(eng::Color(1, 1, 1, 0.01f));  // catches drags between rows
    Node* content = Node::Create("content", viewport);
    auto* crt = content->AddComponent<eng::RectTransform>();
    // Anchored along the top edge with the pivot there too, so the width follows the viewport and
    // the height grows downwards as rows are added.
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 0});
    auto* column = content->AddComponent<eng::VerticalLayoutGroup>();
    column->SetSpacing(16);
    column->SetChildForceExpandHeight(false);
    column->SetPadding(eng::RectOffset{10, 10, 10, 10});
    // Takes the height from the rows: 11 * 150 + 10 gaps of 16 + 20 padding = 1830, more than the
    // viewport's 860, so the list can scroll.
    content->AddComponent<eng::ContentSizeFitter>()->SetVerticalFit(eng::ContentSizeFitter::FitMode::PreferredSize);
    for (int level = 1; level <= 11; ++level) {
        auto* row = AddImage(content, ("row_" + std::to_string(level)).c_str(), "Common", "Panel_Inner", top, {0, 0},
                             {800, 150}, true);
        row->GetNode()->AddComponent<eng::LayoutElement>()->SetPreferredHeight(150);
        // Rows are buttons too, so a drag across the list shows that it scrolls without clicking them.
        row->GetNode()->AddComponent<eng::Button>()->onClick.AddListener([labelHandle, level] {
            ++gClicks;
            if (auto* t = labelHandle.Get()) t->SetText("Level " + std::to_string(level));
        });
        // Sprite names follow the level: row 3 shows "Plumora_3_Preview".
        AddImage(row->GetNode(), "icon", "Skin_Plumora_All", "Plumora_" + std::to_string(level) + "_Preview", {0, 0.5f},
                 {100, 0}, {120, 120});
        auto* t =
            AddText(row->GetNode(), "txt_level", "Level " + std::to_string(level), 56, eng::Color::FromRgb(0x5A4A7A));
        // The icon is 120 wide and centred at 100, so it ends at 160; text from 200 on stays clear
        // of it.
        t->GetNode()->GetComponent<eng::RectTransform>()->SetOffsetMin({200, 0});
        t->SetAlignment(eng::TextAnchor::MiddleLeft);
    }
    auto* scroll = listCard->GetNode()->AddComponent<eng::ScrollRect>();
    // The content is as wide as the viewport, so there is nothing to scroll sideways.
    scroll->horizontal = false;
    scroll->SetViewport(vrt);
    scroll->SetContent(crt);

    auto* widgets = DemoWidgets::Build(canvas);
    // Tabs come last: both pages must exist to be wired, and the bar then draws above them.
    BuildTabs(canvas, basics, widgets);
    return canvas;
}
