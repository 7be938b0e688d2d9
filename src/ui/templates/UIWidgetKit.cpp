/*
 * Assembles the larger widgets: a page book, page dots, a recycling list, sprite and image
 * loaders, a video view and a floating text. A helper makes the outer rectangle, adds the named
 * children and the component, then connects them through handles or setters, so callers get a
 * wired component and need not search for children by name. Two orders matter throughout: siblings
 * are created back to front, and parts that must start hidden are switched off before the widget
 * is returned.
 */
#include "ui/templates/UIWidgetKit.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/HorizontalLayoutGroup.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectMask2D.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Slider.h"
#include "engine/video/VideoPlayer.h"
#include "ui/GBookUIContainer.h"
#include "ui/GBookUIPage.h"
#include "ui/GFloatingText.h"
#include "ui/GImgLoader.h"
#include "ui/GUICyclicList_V.h"
#include "ui/PageIndicator.h"
#include "ui/UISpriteLoader.h"
#include "ui/UIVideoPlayer.h"

namespace ui {

namespace {
// The look of the back button; the next button starts from a copy and changes sprite, fallback and
// icon, so size changes made here reach both.
const ButtonStyle kRoundBlue{
    .sprite = "BtnRound_Blue", .fallback = colors::kBlue, .icon = "Icon_Back", .iconSize = {80, 80}};
}  // namespace

// Builds the pages in order, then the mask over them. The callback adds the page component to a
// finished page node and returns it; the buttons are connected here afterwards, so the callback
// must not expect btn_Back or btn_Next to be set yet.
GBookUIContainer* PageBook(eng::Node* parent, std::string name, const Place& place, int pages,
                           const std::function<GBookUIPage*(eng::Node* page)>& addPage) {
    eng::RectTransform* rect = Rect(parent, std::move(name), place);
    eng::Node* node = rect->GetNode();
    auto* book = node->AddComponent<GBookUIContainer>();
    // Pages slide in from beside the book: only what is inside it shows.
    node->AddComponent<eng::RectMask2D>();
    for (int i = 0; i < pages; ++i) {
        eng::Node* page = Panel(node, "page_" + std::to_string(i), Stretch());
        // The page takes swipes anywhere on it.
        Image(page, "img_Bg", Stretch(),
              {.sprite = "Panel_Inner", .color = colors::kCard, .fallback = colors::kCard, .raycastTarget = true});
        // Leaves 150 free at the bottom for the buttons, which are 120 high and centred at 80, so
        // they span 20 to 140.
        Panel(page, "content", Stretch({40, 150}, {-40, -40}));
        eng::Button* back =
            Button(page, "btn_Back",
                   Place{.pos = {90, 80}, .size = {120, 120}, .anchorMin = {0, 0}, .anchorMax = {0, 0}}, kRoundBlue);
        ButtonStyle nextStyle = kRoundBlue;
        nextStyle.icon = "Icon_Play";
        nextStyle.sprite = "BtnRound_Green";
        nextStyle.fallback = colors::kGreen;
        eng::Button* next =
            Button(page, "btn_Next",
                   Place{.pos = {-90, 80}, .size = {120, 120}, .anchorMin = {1, 0}, .anchorMax = {1, 0}}, nextStyle);
        // Without a callback, or when it returns null, the page node stays in the tree but is not
        // entered in the book's list, so list positions can differ from the numbers in the node
        // names.
        GBookUIPage* p = addPage ? addPage(page) : nullptr;
        if (p) {
            p->btn_Back = eng::Handle<eng::Button>(back);
            p->btn_Next = eng::Handle<eng::Button>(next);
            book->gBookUIPages.emplace_back(p);
        }
    }
    // Fully transparent and created after the pages, so it lies over them and their buttons. It
    // starts inactive, because while active it stands between the player and the pages.
    eng::Image* mask = Image(node, "mask", Stretch(), {.color = eng::Color{0, 0, 0, 0}, .raycastTarget = true});
    mask->GetNode()->SetActive(false);
    book->mask = eng::Handle<eng::Node>(mask->GetNode());
    return book;
}

// The two dot templates are children of the outer node, not of the row, so the layout group does
// not reserve space for them.
PageIndicator* PageDots(eng::Node* parent, std::string name, const Place& place) {
    eng::RectTransform* rect = Rect(parent, std::move(name), place);
    eng::Node* node = rect->GetNode();
    auto* dots = node->AddComponent<PageIndicator>();
    eng::Node* row = Panel(node, "point_parent", Stretch());
    auto* layout = row->AddComponent<eng::HorizontalLayoutGroup>();
    layout->SetSpacing(24);
    layout->SetChildAlignment(eng::TextAnchor::MiddleCenter);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    // With size control off, the layout only positions the dots; the larger highlighted one keeps
    // its own size.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    // Dots are as high as the place: a height of 40 gives 40 for the highlighted dot and 28 for a
    // normal one.
    const float d = place.size.y;
    eng::Image* high = Image(node, "template_HightLight", At({0, 0}, {d, d}),
                             {.sprite = "Circle", .color = colors::kYellow, .fallback = colors::kYellow});
    eng::Image* normal = Image(node, "template_Normal", At({0, 0}, {d * 0.7f, d * 0.7f}),
                               {.sprite = "Circle", .color = eng::Color{1, 1, 1, 0.7f}, .fallback = colors::kWhite});
    high->GetNode()->SetActive(false);
    normal->GetNode()->SetActive(false);
    dots->template_PageIndicator_HightLight = eng::Handle<eng::Node>(high->GetNode());
    dots->template_PageIndicator_Normal = eng::Handle<eng::Node>(normal->GetNode());
    dots->trans_pointParent = eng::Handle<eng::Node>(row);
    return dots;
}

// Builds a vertical scroll view whose viewport clips the content, and puts the list component on
// the same node as the scroll rect. makeCell may be empty or return null; the list then comes back
// without a template.
General::GUICyclicList_V* CyclicList(eng::Node* parent, std::string name, const Place& place,
                                     const std::function<eng::Component*(eng::Node* list)>& makeCell) {
    eng::RectTransform* rect = Rect(parent, std::move(name), place);
    eng::Node* node = rect->GetNode();
    eng::Node* viewport = Panel(node, "viewport", Stretch());
    viewport->AddComponent<eng::RectMask2D>();
    // Catches drags between the cells.
    viewport->AddComponent<eng::Image>()->SetColor(eng::Color{1, 1, 1, 0.01f});
    // Pinned to the viewport's top edge with its pivot there, so added height extends downwards
    // and the first row stays at the top. The width follows the viewport; the height starts at
    // zero.
    eng::RectTransform* content =
        Rect(viewport, "content",
             Place{.pos = {0, 0}, .size = {0, 0}, .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}});
    auto* scroll = node->AddComponent<eng::ScrollRect>();
    scroll->horizontal = false;
    scroll->SetViewport(viewport->GetComponent<eng::RectTransform>());
    scroll->SetContent(content);
    auto* list = node->AddComponent<General::GUICyclicList_V>();
    // The cell is made under the list node, outside the clipped content, and is switched off so
    // the template itself is not seen as a row.
    if (eng::Component* cell = makeCell ? makeCell(node) : nullptr) {
        cell->GetNode()->SetActive(false);
        list->SetTemplate(cell);
    }
    return list;
}

// The outer rectangle acts as the size limit and the image is a separate child, so the image can
// be resized without changing the limit.
UISpriteLoader* SpriteLoader(eng::Node* parent, std::string name, const Place& place, bool withCount) {
    eng::RectTransform* rect = Rect(parent, std::move(name), place);
    auto* loader = rect->GetNode()->AddComponent<UISpriteLoader>();
    eng::Image* img = Image(rect->GetNode(), "img", At({0, 0}, place.size));
    loader->image = eng::Handle<eng::Image>(img);
    loader->trans_ImgSizeLimit = eng::Handle<eng::RectTransform>(rect);
    if (withCount) {
        eng::Text* num = Text(
            rect->GetNode(), "txt_Num",
            Place{.pos = {-10, 10}, .size = {200, 60}, .anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0}}, "X1",
            {.size = 44,
             .color = colors::kWhite,
             .align = eng::TextAnchor::LowerRight,
             .bold = true,
             .outline = 3,
             .wrap = false});
        // "X1" is only a placeholder, hidden until a count is to be shown. Without withCount the
        // txt_NumShow handle stays empty.
        num->GetNode()->SetActive(false);
        loader->txt_NumShow = eng::Handle<eng::Text>(num);
    }
    return loader;
}

// Stacks the placeholder, the picture and the parts shown with a picture, in that order, so a
// picture covers the placeholder.
GImgLoader* ImgLoader(eng::Node* parent, std::string name, const Place& place) {
    eng::RectTransform* rect = Rect(parent, std::move(name), place);
    eng::Node* node = rect->GetNode();
    node->AddComponent<eng::RectMask2D>();
    eng::Node* without = Image(node, "obj_Textureless", Stretch(),
                               {.sprite = "Panel_Inner", .color = colors::kCream, .fallback = colors::kCream})
                             ->GetNode();
    eng::Node* raw = Panel(node, "raw_Img", Stretch());
    raw->AddComponent<eng::RawImage>();
    eng::Node* with = Panel(node, "obj_Textured", Stretch());
    eng::Button* cancel =
        Button(node, "btn_Cancel", Place{.pos = {-50, -50}, .size = {90, 90}, .anchorMin = {1, 1}, .anchorMax = {1, 1}},
               {.sprite = "Btn_Close", .fallback = colors::kRed});
    // Moved under obj_Textured so that it shows and hides with it. That node covers the same
    // rectangle, and false keeps the local placement, so the button stays in the top right corner.
    cancel->GetNode()->SetParent(with, false);
    with->SetActive(false);
    // Built inactive: the loader wires its cancel button when it awakes, after its fields are set.
    node->SetActive(false);
    auto* loader = node->AddComponent<GImgLoader>();
    loader->rawImage = eng::Handle<eng::RawImage>(raw->GetComponent<eng::RawImage>());
    loader->btn_Cancel = eng::Handle<eng::Button>(cancel);
    loader->sceneobject_Textured = eng::Handle<eng::Node>(with);
    loader->sceneobject_Textureless = eng::Handle<eng::Node>(without);
    loader->isTextureAdaptive = true;
    loader->textureParent = eng::Handle<eng::RectTransform>(rect);
    // Must stay after the last field: switched on earlier, the loader would awake with an empty
    // btn_Cancel handle.
    node->SetActive(true);
    return loader;
}

// The video picture is on the outer node, the cover lies over it, and the progress bar comes last
// so that it stays visible above the cover.
UIVideoPlayer* VideoView(eng::Node* parent, std::string name, const Place& place) {
    eng::RectTransform* rect = Rect(parent, std::move(name), place);
    eng::Node* node = rect->GetNode();
    node->AddComponent<eng::RawImage>();
    node->AddComponent<eng::VideoPlayer>();
    auto* view = node->AddComponent<UIVideoPlayer>();
    eng::Node* cover = Panel(node, "cover", Stretch());
    // One group over the cover picture and the play icon lets both be faded through a single
    // alpha.
    auto* group = cover->AddComponent<eng::CanvasGroup>();
    eng::Image* coverImg = Image(cover, "img_Cover", Stretch(),
                                 {.sprite = "Panel_Inner", .color = colors::kBlue, .fallback = colors::kBlue});
    Image(cover, "img_Play", At({0, 0}, {120, 120}), {.sprite = "Icon_Play", .color = colors::kWhite});
    // Spans the full width; 16 high and centred at 12, it runs from 4 to 20 above the bottom edge.
    eng::Node* bar =
        Panel(node, "slider", Place{.pos = {0, 12}, .size = {0, 16}, .anchorMin = {0, 0}, .anchorMax = {1, 0}});
    Image(bar, "img_Track", Stretch(),
          {.sprite = "White_Rounded", .color = eng::Color{0, 0, 0, 0.3f}, .fallback = eng::Color{0, 0, 0, 0.3f}});
    eng::Node* area = Panel(bar, "trans_FillArea", Stretch());
    eng::Image* fill = Image(area, "img_Fill", Stretch(),
                             {.sprite = "White_Rounded", .color = colors::kYellow, .fallback = colors::kYellow});
    auto* slider = bar->AddComponent<eng::Slider>();
    // The slider only displays progress: it takes no input and has no pressed or disabled look.
    slider->SetInteractable(false);
    slider->transition = eng::Selectable::Transition::None;
    slider->SetFillRect(fill->GetRectTransform());
    // Sets the empty bar without raising the value-changed callback during the build.
    slider->SetValueWithoutNotify(0);
    view->coverType = UIVideoPlayer::CoverType::Image;
    view->coverImg = eng::Handle<eng::Image>(coverImg);
    view->coverParent = eng::Handle<eng::CanvasGroup>(group);
    view->slider = eng::Handle<eng::Slider>(slider);
    return view;
}

// Unlike the other helpers it makes no outer node: the component goes on the text's own node, so
// moving or scaling that node moves the text.
GFloatingText* FloatingText(eng::Node* parent, std::string name, const Place& place) {
    eng::Text* text = Text(parent, std::move(name), place, "",
                           {.size = 72, .color = colors::kYellow, .bold = true, .outline = 4, .wrap = false});
    return text->GetNode()->AddComponent<GFloatingText>();
}

}  // namespace ui
