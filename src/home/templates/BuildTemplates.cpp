#include "home/templates/BuildTemplates.h"

#include "app/ResourceManager.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RawImage.h"
#include "engine/scene/TemplateRegistry.h"
#include "home/BuildAreaTaskScrollview.h"
#include "home/BuildPartItem.h"
#include "home/BuildTaskItem.h"
#include "home/BuildingTorvelItem.h"
#include "home/Panel_BuildArea.h"
#include "home/Panel_BuildAreaBG.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/TK_BtnScale.h"
#include "ui/templates/UIBuilder.h"

namespace {

using namespace ui;

constexpr eng::Color kBar{0.86f, 0.80f, 0.74f, 1};
constexpr eng::Color kTransparent{0, 0, 0, 0};

TextStyle Bold(int size, eng::Color color = colors::kWhite, int outline = 3) {
    return {.size = size, .color = color, .bold = true, .outline = outline, .wrap = false};
}

eng::Node* BuildPartTemplate(eng::Node* parent) {
    eng::RectTransform* rect = Rect(parent, "buildPartItem", At({0, 0}, {100, 100}));
    eng::Node* node = rect->GetNode();
    auto* img = node->AddComponent<eng::Image>();
    img->raycastTarget = false;
    auto* part = node->AddComponent<BuildPartItem>();
    part->partRender = eng::Handle<eng::Image>(img);
    part->selfRect = eng::Handle<eng::RectTransform>(rect);
    return node;
}

eng::Node* BuildAreaBG(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_BuildAreaBG::kName);
    auto* w = root->AddComponent<Panel_BuildAreaBG>();
    // The plain backdrop shows until (or unless) a building's art is there.
    auto* backdrop = Panel(root, "img_BG")->AddComponent<eng::RawImage>();
    backdrop->SetTexture(ResourceManager::BuiltInResources().Load<eng::Texture>("Textures/Backdrop"));
    backdrop->raycastTarget = false;
    if (!backdrop->GetTexture()) backdrop->SetColor(eng::Color::FromRgb(0xB9E7FF));
    eng::RectTransform* area = Rect(root, "BuildArearBGTran", Stretch());
    w->BuildArearBGTran = eng::Handle<eng::RectTransform>(area);
    eng::Node* viewNode = Panel(area->GetNode(), "buildingTorvelItem", Stretch());
    auto* view = viewNode->AddComponent<BuildingTorvelItem>();
    eng::RectTransform* picture = Rect(viewNode, "BuildBGRect", At({0, 0}, {1080, 2337}));
    eng::Image* bg = Image(picture->GetNode(), "BuildBGSpritRender", Stretch(), {.color = kTransparent});
    view->BuildBGRect = eng::Handle<eng::RectTransform>(picture);
    view->BuildBGSpritRender = eng::Handle<eng::Image>(bg);
    w->buildingTorvelItem = eng::Handle<BuildingTorvelItem>(view);

    auto* skip = ButtonOf<TK_BtnScale>(root, "SkipBtn", Place{.pos = {-170, 330}, .size = {260, 120}, .anchorMin = {1, 0}, .anchorMax = {1, 0}},
                                       {.sprite = "Btn_Blue", .fallback = colors::kBlue});
    eng::Text* hint = Text(skip->GetNode(), "tipSkipTxt", Stretch(), "Skip", Bold(52));
    w->SkipBtn = eng::Handle<eng::Button>(skip);
    w->tipSkipTxt = eng::Handle<eng::Text>(hint);
    return root;
}

BuildTaskItem* TaskRow(eng::Node* parent, std::string name, eng::Vec2 pos) {
    eng::Node* row = Rect(parent, std::move(name), At(pos, {820, 250}))->GetNode();
    auto* item = row->AddComponent<BuildTaskItem>();
    item->canvasGroup = eng::Handle<eng::CanvasGroup>(row->AddComponent<eng::CanvasGroup>());
    Image(row, "img_RowBg", Stretch(), {.sprite = "Panel_Inner", .fallback = colors::kCream});
    eng::Node* picture = Panel(row, "taskImgBox", At({-290, 0}, {200, 200}));
    eng::Image* img = Image(picture, "taskImg", At({0, 0}, {200, 200}), {.fallback = kTransparent});
    auto* fit = img->GetNode()->AddComponent<GImage_SizeAdaptive>();
    fit->scale = 1;
    item->taskImg = eng::Handle<GImage_SizeAdaptive>(fit);
    item->taskIntroTxt = eng::Handle<eng::Text>(
        Text(row, "taskIntroTxt", At({-20, 0}, {340, 200}), "", {.size = 44, .color = colors::kInk, .bold = true}));
    auto* build = ButtonOf<TK_BtnScale>(row, "buildBtn", At({270, 0}, {240, 130}), {.sprite = "Btn_Green", .fallback = colors::kGreen});
    eng::Image* icon = Image(build->GetNode(), "currencyIcon", At({-60, 8}, {76, 76}), {.sprite = "Item_Img_Star", .fallback = colors::kYellow, .atlas = "Item"});
    item->currencyIcon = eng::Handle<eng::Image>(icon);
    item->currencyNumTxt = eng::Handle<eng::Text>(Text(build->GetNode(), "currencyNumTxt", At({36, 8}, {120, 90}), "0", Bold(58)));
    item->buildBtn = eng::Handle<eng::Button>(build);
    eng::Node* check = Image(row, "buyClickImg", At({270, 0}, {120, 120}), {.sprite = "Circle", .color = colors::kGreen, .fallback = colors::kGreen})->GetNode();
    Text(check, "txt_Check", Stretch(), "\u2713", Bold(84));
    check->SetActive(false);
    item->buyClickImg = eng::Handle<eng::Node>(check);
    return item;
}

eng::Node* BuildArea(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, Panel_BuildArea::kName);
    auto* w = root->AddComponent<Panel_BuildArea>();
    auto* mask = Button(root, "maskBtn", Stretch(), {.sprite = "", .fallback = colors::kDim});
    if (auto* img = mask->GetNode()->GetComponent<eng::Image>()) img->SetColor({0, 0, 0, 0.45f});
    w->maskBtn = eng::Handle<eng::Button>(mask);

    eng::Node* panel = Panel(root, "tra_animation", At({0, -20}, {940, 1260}));
    panel->AddComponent<eng::CanvasGroup>();
    w->tra_animation = eng::Handle<eng::Node>(panel);
    eng::Node* card = Card(panel, "trans_Card", Stretch());
    eng::Text* name = Ribbon(card, "", "Panel_Ribbon_Green", false);
    name->GetNode()->SetName("buildNameTxt");
    w->buildNameTxt = eng::Handle<eng::Text>(name);
    w->closeBtn = eng::Handle<eng::Button>(ButtonOf<TK_BtnScale>(card, "closeBtn", At({410, 570}, {130, 140}), {.sprite = "Btn_Close", .fallback = colors::kRed}));

    w->processTitleTxt = eng::Handle<eng::Text>(Text(card, "processTitleTxt", At({-60, 420}, {640, 70}), "", {.size = 46, .color = colors::kInk, .bold = true}));
    Image(card, "img_ProcessBg", At({-60, 335}, {620, 70}), {.sprite = "White_Rounded", .color = kBar, .fallback = kBar});
    eng::Image* fill = Image(card, "processSlider", At({-60, 335}, {600, 52}), {.sprite = "White_Rounded", .color = colors::kGreen, .fallback = colors::kGreen});
    fill->SetType(eng::Image::Type::Filled);
    fill->fillMethod = eng::Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    w->processSlider = eng::Handle<eng::Image>(fill);
    w->processTxt = eng::Handle<eng::Text>(Text(card, "processTxt", At({-60, 335}, {300, 60}), "0/0", Bold(44)));
    auto* box = ButtonOf<TK_BtnScale>(card, "BoxImage", At({330, 360}, {160, 170}), {.sprite = "BtnRound_Yellow", .fallback = colors::kYellow, .icon = "Icon_Trophy"});
    w->BoxImage = eng::Handle<eng::Button>(box);

    eng::Node* listNode = Panel(card, "BuildAreaTaskScrollview", At({0, -10}, {840, 580}));
    auto* list = listNode->AddComponent<BuildScrollview::BuildAreaTaskScrollview>();
    list->cells.emplace_back(TaskRow(listNode, "BuildTaskItem_0", {0, 150}));
    list->cells.emplace_back(TaskRow(listNode, "BuildTaskItem_1", {0, -150}));
    w->buildAreaTaskScrollview = eng::Handle<BuildScrollview::BuildAreaTaskScrollview>(list);
    w->guidHandPos = eng::Handle<eng::Node>(Panel(card, "guidHandPos", At({270, 140}, {10, 10})));

    eng::Node* offer = Panel(card, "oneCompleteTran", At({0, -460}, {840, 200}));
    Text(offer, "txt_FinishNow", At({-200, 0}, {400, 120}), "Finish now", {.size = 46, .color = colors::kInk, .bold = true});
    auto* finish = ButtonOf<TK_BtnScale>(offer, "completeAreaBtn", At({200, 0}, {300, 140}), {.sprite = "Btn_Yellow", .fallback = colors::kYellow});
    Image(finish->GetNode(), "img_Star", At({-80, 8}, {80, 80}), {.sprite = "Item_Img_Star", .fallback = colors::kYellow, .atlas = "Item"});
    w->completeAreaStarNumTxt = eng::Handle<eng::Text>(Text(finish->GetNode(), "completeAreaStarNumTxt", At({30, 8}, {170, 90}), "0", Bold(58)));
    w->completeAreaBtn = eng::Handle<eng::Button>(finish);
    eng::Node* done = Image(offer, "completeAreaBuyClickImg", At({200, 0}, {120, 120}), {.sprite = "Circle", .color = colors::kGreen, .fallback = colors::kGreen})->GetNode();
    Text(done, "txt_Check", Stretch(), "\u2713", Bold(84));
    done->SetActive(false);
    w->completeAreaBuyClickImg = eng::Handle<eng::Node>(done);
    offer->SetActive(false);
    w->oneCompleteTran = eng::Handle<eng::Node>(offer);

    eng::Node* blocker = Image(root, "clickMask", Stretch(), {.color = {0, 0, 0, 0.01f}, .raycastTarget = true})->GetNode();
    blocker->SetActive(false);
    w->clickMask = eng::Handle<eng::Node>(blocker);
    return root;
}

}  // namespace

void BuildTemplates::Register() {
    auto& registry = eng::TemplateRegistry::Instance();
    registry.Register(BuildPartItem::kTemplatePath, &BuildPartTemplate);
    registry.Register(Panel_BuildAreaBG::kResPath, &BuildAreaBG);
    registry.Register(Panel_BuildArea::kResPath, &BuildArea);
}
