/*
 * Assembles a page of widgets in one call and then keeps them moving. Build creates the node tree
 * and stores handles to the moving widgets in a driver component. The page's OnInit wires
 * callbacks through those handles, so they have to be filled before it runs, and OnRefresh puts
 * the widgets back to their starting state. From then on the driver's Update turns the book,
 * scrolls the list and floats texts, while the book's callbacks write the current page and the
 * read count back into the driver.
 */
#include "ui/DemoWidgets.h"

#include <any>
#include <string>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "ui/ChildPanelBase.h"
#include "ui/CurveAnimation.h"
#include "ui/GBookUIContainer.h"
#include "ui/GBookUIPage.h"
#include "ui/GFloatingText.h"
#include "ui/GFollow.h"
#include "ui/GImgLoader.h"
#include "ui/GRotate.h"
#include "ui/GUICyclicList_V.h"
#include "ui/ICyclicItem.h"
#include "ui/LoopDisplay.h"
#include "ui/PageIndicator.h"
#include "ui/UIRotateAni.h"
#include "ui/UISpriteLoader.h"
#include "ui/UIVideoPlayer.h"
#include "ui/templates/UIBuilder.h"
#include "ui/templates/UIWidgetKit.h"

namespace {

using eng::Node;

constexpr float kTurnEvery = 2.0f;   // seconds between page turns
constexpr float kScrollSpeed = 160;  // canvas units per second
constexpr float kFloatEvery = 1.5f;  // seconds between "+Ns" texts
// With rows of 110 units and gaps of 14, a row takes 124 units, so 100000 rows at 160 units per
// second last about 77500 seconds, or more than 21 hours.
constexpr int kListLength = 100000;

// A book page that shows its number and how many times the book has been read through.
class DemoBookPage : public GBookUIPage {
    ENG_COMPONENT(DemoBookPage)
public:
    DemoBookPage() = default;
    DemoBookPage(const DemoBookPage& other) = default;
    eng::Handle<eng::Text> label;

protected:
    void OnInit() override {}
    void OnShow(const std::any& data) override {
        // The pointer form of any_cast gives null for an empty or differently typed value, and the
        // page then shows 0. The book has to be refreshed with a plain int for the count to
        // appear.
        const int* rounds = std::any_cast<int>(&data);
        // The order counts from 0 and the text from 1. The "of 3" is fixed here and has to match
        // the page count that Build passes to PageBook.
        if (label)
            label->SetText("Page " + std::to_string(order + 1) + " of 3\nread " + std::to_string(rounds ? *rounds : 0) +
                           " times");
    }
    void OnHide() override {}
    void OnRecycle() override {}
};

// A list row: a piece icon and its item number.
class DemoListCell : public eng::Component, public ICyclicItem {
    ENG_COMPONENT(DemoListCell)
public:
    DemoListCell() = default;
    DemoListCell(const DemoListCell& other) = default;
    eng::Handle<eng::Text> label;
    eng::Handle<eng::Image> icon;

    void InitSet(float, float) override {}
    // Gives a row the content of any item, so a row can be reused under a new index. The icons
    // repeat every 11 items: index 0 gives picture 1, index 10 gives 11 and index 11 gives 1
    // again.
    void SetIndex(int index) override {
        if (label) label->SetText("Item " + std::to_string(index + 1));
        if (icon)
            icon->SetSprite(
                ui::FindSprite("Skin_Plumora_All", "Plumora_" + std::to_string(index % 11 + 1) + "_Preview"));
    }
    void Refresh() override {}
    eng::RectTransform* GetRectTransform() override { return GetComponent<eng::RectTransform>(); }
    // A copied cell starts with the handles of its source. Remapping goes through Fields, so a new
    // handle to a child has to be listed there too, or a clone would go on changing the source's
    // child.
    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.label, s.icon);
    }
};

// Drives the page while it is shown: turns the book, scrolls the list, replays the video, floats texts.
class DemoWidgetsDriver : public eng::Component {
    ENG_COMPONENT(DemoWidgetsDriver)
public:
    DemoWidgetsDriver() { WantUpdate(); }
    DemoWidgetsDriver(const DemoWidgetsDriver& other) = default;

    eng::Handle<GBookUIContainer> book;
    eng::Handle<PageIndicator> dots;
    eng::Handle<General::GUICyclicList_V> list;
    eng::Handle<UIVideoPlayer> video;
    eng::Handle<GFloatingText> floating;
    // Index into the book's pages that the next turn starts from. The book's change callback keeps
    // it current, and a restart sets it to 0 by hand.
    int page = 0;
    int rounds = 0;
    float turnTimer = 0;
    float floatTimer = 0;
    int floats = 0;

    void Update() override {
        float dt = eng::Time::deltaTime();
        // The timer is advanced before the book is tested, so it also runs without a book. It
        // restarts from 0 rather than keeping the remainder, which makes the interval at least two
        // seconds, rounded up to a whole frame.
        if ((turnTimer += dt) >= kTurnEvery && book) {
            turnTimer = 0;
            // The turn is asked of the page on show, not of the container. On the last page DoNext
            // raises the end callback instead, which starts the book again.
            if (GBookUIPage* p = book->gBookUIPages[page].Get()) p->DoNext(true);
        }
        if (list && list->scrollRect) {
            eng::RectTransform* content = list->scrollRect->GetContent();
            // Scaling by the frame time keeps the speed the same at any frame rate: at 60 frames
            // per second the content moves about 2.7 units a frame.
            content->SetAnchoredPositionY(content->GetAnchoredPosition().y + kScrollSpeed * dt);
        }
        if ((floatTimer += dt) >= kFloatEvery && floating) {
            floatTimer = 0;
            // Cycles through 1 to 9 and never shows 0. The counter is raised first, so the first
            // text gets 2, the eighth 9 and the ninth 1.
            floating->ShowFloating(++floats % 9 + 1);
        }
    }
};

class DemoWidgetsPage : public ChildPanelBase {
    ENG_COMPONENT(DemoWidgetsPage)
public:
    DemoWidgetsPage() = default;
    DemoWidgetsPage(const DemoWidgetsPage& other) = default;
    eng::Handle<DemoWidgetsDriver> driver;

protected:
    void OnInit() override {
        DemoWidgetsDriver* d = driver.Get();
        if (!d) return;
        // The callbacks below capture a handle and test it, because the book and the video keep
        // them and may raise them after the driver is gone.
        eng::Handle<DemoWidgetsDriver> h(d);
        if (d->dots) {
            d->dots->Init();
            d->dots->SetData(d->book ? d->book->pageCount() : 0);
        }
        if (d->book)
            d->book->InitSet(
                nullptr,
                [h](const std::any&) {
                    // End of the book. Refresh shows page 0 without a slide, and such a showing
                    // raises no page change, so the index and the dots are reset here by hand. The
                    // raised count travels as the data that page 0 displays and that later turns
                    // pass on.
                    if (!h) return;
                    h->page = 0;
                    h->book->Refresh(++h->rounds);
                    if (h->dots) h->dots->SetPage(0);
                },
                [h](int order) {
                    // Raised when a page starts to slide in, so the dots move with the start of
                    // the turn and not with its end.
                    if (!h) return;
                    h->page = order;
                    if (h->dots) h->dots->SetPage(order);
                },
                nullptr);
        // No length is given here; the row count arrives with Refresh in OnRefresh.
        if (d->list) d->list->InstantiateItem(nullptr, nullptr, 0);
        if (d->video) {
            d->video->Init();
            d->video->SetData("Videos/Demo", std::shared_ptr<eng::Sprite>{}, nullptr);
            eng::Handle<UIVideoPlayer> v(d->video.Get());
            // Plays again as soon as the cover is back.
            d->video->afterEnd = [v] {
                if (v) v->Play(nullptr);
            };
        }
    }
    // Puts book, dots, list and video back to their start. The read count is kept, so it goes on
    // counting across showings.
    void OnRefresh() override {
        DemoWidgetsDriver* d = driver.Get();
        if (!d) return;
        d->page = 0;
        if (d->book) d->book->Refresh(d->rounds);
        if (d->dots) d->dots->SetPage(0);
        if (d->list) d->list->Refresh(kListLength);
        if (d->video) d->video->Play(nullptr);
    }
};

// The node is named after its text, so "Video" becomes "txt_Video"; two captions with the same
// text under one parent would share a name.
eng::Text* Caption(Node* parent, const std::string& text, eng::Vec2 pos) {
    return ui::Text(parent, "txt_" + text, ui::At(pos, {460, 60}), text,
                    {.size = 40, .color = ui::colors::kWhite, .bold = true, .outline = 3, .wrap = false});
}

}  // namespace

ChildPanelBase* DemoWidgets::Build(Node* canvas) {
    Node* root = ui::Panel(canvas, "page_Widgets");
    auto* page = root->AddComponent<DemoWidgetsPage>();
    auto* driver = root->AddComponent<DemoWidgetsDriver>();
    page->driver = eng::Handle<DemoWidgetsDriver>(driver);

    // The page book and its dots.
    GBookUIContainer* book = ui::PageBook(root, "book", ui::At({0, 560}, {960, 420}), 3, [](Node* p) -> GBookUIPage* {
        auto* page = p->AddComponent<DemoBookPage>();
        // The text stays empty until the page's OnShow fills it. It hangs under the page's
        // "content" child, which therefore has to exist when this runs.
        page->label = eng::Handle<eng::Text>(ui::Text(p->FindChild("content"), "txt_Page", ui::Stretch(), "",
                                                      {.size = 64, .color = ui::colors::kInk, .bold = true}));
        return page;
    });
    driver->book = eng::Handle<GBookUIContainer>(book);
    driver->dots = eng::Handle<PageIndicator>(ui::PageDots(root, "dots", ui::At({0, 315}, {300, 40})));

    // The endless list and the video.
    Caption(root, "Cyclic list", {-250, 230});
    General::GUICyclicList_V* list =
        ui::CyclicList(root, "list", ui::At({-250, -90}, {460, 560}), [](Node* l) -> eng::Component* {
            eng::Image* bg =
                ui::Image(l, "cell", ui::At({0, 0}, {420, 110}),
                          {.sprite = "Panel_Inner", .color = ui::colors::kCard, .fallback = ui::colors::kCard});
            auto* cell = bg->GetNode()->AddComponent<DemoListCell>();
            cell->icon = eng::Handle<eng::Image>(
                ui::Image(bg->GetNode(), "icon", ui::At({-150, 0}, {86, 86}), {.atlas = "Skin_Plumora_All"}));
            eng::Text* t = ui::Text(bg->GetNode(), "txt_Item", ui::Stretch({110, 0}, {-10, 0}), "",
                                    {.size = 44, .align = eng::TextAnchor::MiddleLeft});
            cell->label = eng::Handle<eng::Text>(t);
            return cell;
        });
    // Same size as the cell image built above; change both together, or rows would overlap or
    // leave gaps. These layout values are set before the page's OnInit creates the items.
    list->itemSize = {420, 110};
    list->spacing = 14;
    list->num_H = 1;
    list->TB = {10, 10};
    driver->list = eng::Handle<General::GUICyclicList_V>(list);

    Caption(root, "Video", {250, 230});
    UIVideoPlayer* video = ui::VideoView(root, "video", ui::At({250, 20}, {440, 330}));
    driver->video = eng::Handle<UIVideoPlayer>(video);

    // Motions: a turning star, a hopping coin on a curve, a pulsing ring, a swinging heart, a floating text
    // and a dot that follows the coin.
    Caption(root, "Motions", {0, -420});
    // The widgets in this row are placed relative to it, 200 units apart from -400 to 400.
    Node* row = ui::Panel(root, "motions", ui::At({0, -560}, {1000, 220}));
    Node* star = ui::Image(row, "img_Rotate", ui::At({-400, 0}, {140, 140}), {.sprite = "Icon_Star", .atlas = "Common"})
                     ->GetNode();
    auto* rotate = star->AddComponent<GRotate>();
    rotate->Speed = 120;
    Node* coin = ui::Image(row, "img_Curve", ui::At({-200, 0}, {120, 120}), {.sprite = "Icon_Gold", .atlas = "Common"})
                     ->GetNode();
    auto* curve = coin->AddComponent<CurveAnimation>();
    // The value goes from 0 to 1 at half time and back to 0, so each cycle ends where it began and
    // repeats without a jump. With a cycle of 1.2 seconds the coin is at its highest after 0.6.
    curve->curve = eng::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    curve->cycleTime = 1.2f;
    // Both ends keep the x at which the coin was built, so it only hops, 100 units from -40 to 60.
    curve->pos_Start = {-200, -40, 0};
    curve->pos_End = {-200, 60, 0};
    curve->scale_Start = {1, 1, 1};
    curve->scale_End = {1.2f, 1.2f, 1};
    Node* ringNode = ui::Panel(row, "pulse", ui::At({0, 0}, {160, 160}));
    auto* group = ringNode->AddComponent<eng::CanvasGroup>();
    ui::Image(ringNode, "img_Ring", ui::Stretch(), {.sprite = "Ring", .color = ui::colors::kPink, .atlas = "Common"});
    // The loop component sits on the root and reaches the ring through its canvas group, which
    // lets the whole ring node fade as one.
    auto* pulse = root->AddComponent<LoopDisplay>();
    pulse->obj_Line = eng::Handle<eng::CanvasGroup>(group);
    pulse->Enable();
    // The pivot at the middle of the top edge makes the heart swing like a pendulum instead of
    // spinning about its centre. The pivot lies at y 60 and the image is 120 high, so at rest it
    // spans -60 to 60, level with its neighbours.
    Node* heart = ui::Image(row, "img_Swing", ui::Place{.pos = {200, 60}, .size = {120, 120}, .pivot = {0.5f, 1}},
                            {.sprite = "Icon_Stamina", .atlas = "Common"})
                      ->GetNode();
    heart->AddComponent<UIRotateAni>();
    driver->floating = eng::Handle<GFloatingText>(ui::FloatingText(row, "txt_Floating", ui::At({400, 0}, {220, 90})));
    Node* follower = ui::Image(row, "img_Follow", ui::At({-200, -90}, {40, 40}),
                               {.sprite = "Circle", .color = ui::colors::kYellow, .atlas = "Common"})
                         ->GetNode();
    auto* follow = follower->AddComponent<GFollow>();
    // Follows the coin's transform, so the coin has to be created first.
    follow->followTrans = eng::Handle<eng::RectTransform>(coin->GetComponent<eng::RectTransform>());

    // Loaders: one sprite fitted into its box and one covering it, and a picture slot.
    Caption(root, "Loaders", {0, -700});
    auto fitted = ui::SpriteLoader(root, "loader_Min", ui::At({-330, -810}, {200, 120}), true);
    auto covering = ui::SpriteLoader(root, "loader_Max", ui::At({-90, -810}, {200, 120}));
    covering->spriteLoaderState = General::UISpriteLoaderState::Max;
    for (UISpriteLoader* l : {fitted, covering}) {
        // Siblings are drawn in order, so moving the faint box to the front of the list puts it
        // behind the loader's picture and shows the area that the picture is fitted to or covers.
        ui::Image(l->GetNode(), "img_Box", ui::Stretch(), {.color = eng::Color{1, 1, 1, 0.25f}})
            ->GetNode()
            ->SetAsFirstSibling();
        // Only the fitted loader gets a text; the covering one passes none.
        l->SetSprite(ui::FindSprite("Common", "Icon_Gold"),
                     fitted == l ? std::optional<std::string>("12") : std::nullopt, 44);
    }
    GImgLoader* picture = ui::ImgLoader(root, "picture", ui::At({260, -810}, {360, 180}));
    picture->SetImg(eng::AssetRegistry::Main().Load<eng::Texture>("Textures/Backdrop"));

    // Hidden last, once everything is wired; the caller shows the page through the returned panel.
    root->SetActive(false);
    return page;
}
