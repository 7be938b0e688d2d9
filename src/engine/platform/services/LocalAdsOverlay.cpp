#include "engine/platform/services/LocalAdsOverlay.h"

#include <cmath>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Format.h"
#include "engine/platform/services/LocalAds.h"
#include "engine/platform/services/PlatformServices.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// Base of the other two helpers: Label and MakeButton add their components to the node made here.
RectTransform* Box(const std::string& name, Node* parent, Vec2 pos, Vec2 size) {
    Node* n = Node::Create(name, parent);
    auto* rt = n->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

Text* Label(const std::string& name, Node* parent, Vec2 pos, Vec2 size, const std::string& text, int fontSize) {
    auto* t = Box(name, parent, pos, size)->GetNode()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetColor(Color::White());
    // A label must not catch touches, or a caption would take those meant for the button beneath
    // it.
    t->raycastTarget = false;
    return t;
}

Button* MakeButton(const std::string& name, Node* parent, Vec2 pos, const std::string& caption, Color color) {
    auto* img = Box(name, parent, pos, {420, 130})->GetNode()->AddComponent<Image>();
    img->SetColor(color);
    auto* b = img->GetNode()->AddComponent<Button>();
    Label("txt", img->GetNode(), {0, 0}, {420, 130}, caption, 48);
    return b;
}

}  // namespace

// Gives null when there is no current scene. Repeated calls in one scene return the overlay that
// is already there, so no second one is stacked on it.
LocalAdsOverlay* LocalAdsOverlay::Install() {
    Scene* scene = Scene::CurrentOrNull();
    if (!scene) return nullptr;
    if (auto* existing = scene->FindComponent<LocalAdsOverlay>(true)) return existing;
    return Node::Create("[LocalAdsOverlay]")->AddComponent<LocalAdsOverlay>();
}

// The cast yields null when the installed ads service is not the local one; then the overlay stays
// hidden and its buttons do nothing.
LocalAds* LocalAdsOverlay::Ads() { return dynamic_cast<LocalAds*>(&PlatformServices::Ads()); }

void LocalAdsOverlay::Awake() {
    // The panel handle doubles as the "already built" mark, so a second Awake adds no second set
    // of widgets.
    if (!panel_) Build();
}

void LocalAdsOverlay::Build() {
    Node* root = GetNode();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;

    // The backdrop covers the screen and takes every touch, so the game below gets none.
    Node* panel = Node::Create("panel_video", root);
    auto* panelRect = panel->AddComponent<RectTransform>();
    panelRect->StretchToParent();
    auto* backdrop = panel->AddComponent<Image>();
    backdrop->SetColor(Color(0.05f, 0.05f, 0.1f, 0.96f));
    panel_ = Handle<Node>(panel);

    Label("txt_title", panel, {0, 700}, {1000, 120}, "Rewarded video (local stand-in)", 56);
    unit_ = Handle<Text>(Label("txt_unit", panel, {0, 600}, {1000, 80}, "", 36));
    countdown_ = Handle<Text>(Label("txt_countdown", panel, {0, 150}, {1000, 260}, "", 96));
    // Skip and Close share one position. Update keeps exactly one of them active, depending on
    // whether the video has finished.
    skip_ = Handle<Button>(MakeButton("btn_skip", panel, {0, -350}, "Skip", Color(0.55f, 0.55f, 0.6f)));
    close_ = Handle<Button>(MakeButton("btn_close", panel, {0, -350}, "Close", Color(0.2f, 0.7f, 0.35f)));
    // The listeners capture nothing and look the service up at each click, so they stay valid if
    // the ads service is replaced after Build.
    MakeButton("btn_click", panel, {-240, -550}, "Click", Color(0.25f, 0.45f, 0.85f))->onClick.AddListener([] {
        if (LocalAds* ads = Ads()) ads->Click();
    });
    rewardAfterClose_ = Handle<Button>(
        MakeButton("btn_rewardAfterClose", panel, {240, -550}, "Reward after close", Color(0.7f, 0.4f, 0.2f)));
    skip_->onClick.AddListener([] {
        if (LocalAds* ads = Ads()) ads->Skip();
    });
    close_->onClick.AddListener([] {
        if (LocalAds* ads = Ads()) ads->Close();
    });
    rewardAfterClose_->onClick.AddListener([] {
        if (LocalAds* ads = Ads()) ads->CloseThenReward();
    });
    // Only the child panel is switched off. The root node, which carries this component, stays
    // active so that Update can show the panel again.
    panel->SetActive(false);
}

// False before Build and after the panel node is gone, not just while it is hidden.
bool LocalAdsOverlay::Showing() const { return panel_ && panel_->ActiveSelf(); }

void LocalAdsOverlay::Update() {
    Node* panel = panel_.Get();
    if (!panel) return;
    LocalAds* ads = Ads();
    const LocalAds::Video* video = ads ? ads->CurrentVideo() : nullptr;
    if (!video) {
        if (panel->ActiveSelf()) panel->SetActive(false);
        return;
    }
    if (!panel->ActiveSelf()) panel->SetActive(true);
    bool finished = video->phase == LocalAds::Phase::Finished;
    // Rounding up keeps the countdown from reading 0 early: 4.2 seconds left shows 5, and 0.3
    // shows 1.
    std::string text = finished ? std::string("Reward granted!")
                                : Format("Reward in {0} s", static_cast<int>(std::ceil(video->remaining)));
    // The labels are touched only when the countdown text changes, about once a second, instead of
    // on each Update.
    if (text != shownText_) {
        shownText_ = text;
        countdown_->SetText(text);
        unit_->SetText("ad unit " + video->adUnitId);
    }
    skip_->GetNode()->SetActive(!finished);
    rewardAfterClose_->GetNode()->SetActive(!finished);
    close_->GetNode()->SetActive(finished);
}

}  // namespace eng
