/*
 * Shows a popup that offers a big piece in return for watching a reward video, and reports the
 * player's choice through the callbacks in the show data. OnAfterShow resets the state, takes the
 * data and starts the animations; a tap then goes through OnClickCollider to CloseStep or
 * AcceptStep. Both paths end in CloseAnimation, which drops the data and hides the window, while
 * CloseWithoutGrant hides it at once and runs neither callback. The flags closing_ and
 * videoPlaying_ block repeated taps, and showSerial_ ties a video's answer to the show that
 * started it.
 */
#include "play/Panel_PMMergeTip.h"

#include <any>
#include <string>
#include <string_view>

#include "engine/canvas/CanvasGroup.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/tween/Tweens.h"
#include "play/BubbleAnimation.h"
#include "services/PMSDKManager.h"
#include "services/PlumoraEvent.h"
#include "ui/Finder.h"
#include "ui/LocalizationText.h"
#include "ui/NoticeHelper.h"
#include "ui/TK_BtnScale.h"
#include "ui/UIAnimationHelper.h"
#include "ui/UIManager.h"
#include "ui/templates/UIBuilder.h"
#include "ui/templates/UIWidgets.h"

namespace {

eng::Text* Localized(eng::Text* text, int minSize) { return ui::LocalizedLabel(text, minSize); }

constexpr eng::Color kGlow{1.0f, 0.86f, 0.40f, 0.6f};

}  // namespace

Panel_PMMergeTip::Panel_PMMergeTip(const Panel_PMMergeTip& other) : BaseWindow(other) {
    eng::CopyFields(*this, other);
    WantUpdate();
}

// The copy constructor takes over the source's handles as they are; this step moves them to the
// matching nodes of the clone.
void Panel_PMMergeTip::RemapReferences(const eng::CloneMap& map) {
    BaseWindow::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void Panel_PMMergeTip::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    // Dimmed like every other popup, so the offer does not read as part of the box under it.
    property.bgMaskMode = UIWindowBgMaskMode::Black;
    property.bgMaskAlpha = 0.6f;
}

// The stopwatch is created once per window; OnAfterShow restarts it on each show and OnUpdate
// advances it.
void Panel_PMMergeTip::OnInit() { timer_Stopwatch = std::make_unique<Timer_Stopwatch>(kGuardTime); }

void Panel_PMMergeTip::OnUpdate() {
    if (timer_Stopwatch) timer_Stopwatch->Update();
}

void Panel_PMMergeTip::OnAfterShow(const UIWindowContextDataPtr& showData) {
    // A new number per show lets a video answer that arrives late be told apart from one for the
    // present offer.
    ++showSerial_;
    closing_ = false;
    videoPlaying_ = false;
    PlumoraEvent::Get_A_HighLevelPM_Show();
    if (timer_Stopwatch) timer_Stopwatch->Restart();
    if (eng::Node* content = safeArea.Get()) {
        content->SetActive(true);
        // A scale animation left from an earlier show would work against the opening one on the
        // same node.
        eng::tween::KillTweensOf(eng::Handle<eng::Node>(content));
        UIAnimationHelper::UIScaleAnimation_Open(content, nullptr, UIAnimationHelper::kOpenTime,
                                                 UIAnimationHelper::kOpenStart, UIAnimationHelper::kOpenFinish);
    }
    if (PMLight* glow = light.Get()) {
        eng::Handle<eng::Node> target(glow->GetNode());
        // The glow loop below has no end and closing the window does not stop it here, so the old
        // one is killed before a new one starts.
        eng::tween::KillTweensOf(target);
        glow->mStrength = 0;
        eng::Handle<PMLight> lit(glow);
        eng::tween::To(
            target, [lit] { return lit ? lit->mStrength : 0.0f; },
            [lit](float v) {
                if (lit) lit->mStrength = v;
            },
            kLightStrength, kLightBreath)
            .SetLoops(-1, eng::LoopType::Yoyo);
    }
    if (!showData) return;
    // The pointer form of any_cast gives null for another payload type instead of throwing, so
    // such a show keeps the picture and count it had.
    const auto* data = std::any_cast<std::shared_ptr<PMMergeTipData>>(&showData->data);
    if (!data || !*data) return;
    tempData = *data;
    if (eng::Image* picture = uISpriteLoader.Get()) {
        picture->SetSprite(tempData->sprite);
        picture->preserveAspect = true;
    }
    if (eng::Text* t = txt_Num.Get()) t->SetText(std::to_string(tempData->time));
}

// Taps are matched by node name, so these strings must stay equal to the button names given in
// BuildTemplate.
void Panel_PMMergeTip::OnClickCollider(eng::Node* clicked) {
    const std::string& name = clicked->GetName();
    if (name == "btn_OK")
        AcceptStep();
    else if (name == "btn_Close")
        CloseStep();
}

void Panel_PMMergeTip::CloseStep() {
    if (IsGuarded() || closing_) return;
    // The callback runs before CloseAnimation, which may clear tempData at once when there is
    // nothing to animate.
    if (tempData && tempData->onCancel) tempData->onCancel();
    CloseAnimation();
}

void Panel_PMMergeTip::AcceptStep() {
    if (IsGuarded() || closing_ || videoPlaying_) return;
    PMSDKManager* ads = PMSDKManager::Instance();
    // With no video ready the offer stays open, so the player can try again or close it.
    if (!ads || !ads->CanRewardAdReady()) {
        NoticeHelper::ShowAdNotReady();
        return;
    }
    eng::Handle<Panel_PMMergeTip> self(this);
    const int serial = showSerial_;
    // Set before the call, because an answer delivered inside ShowRewardAd would otherwise be
    // dropped by the check in the callback.
    videoPlaying_ = true;
    const bool shown = ads->ShowRewardAd(
        [self, serial](bool earned) {
            // Example: a video starts in show 3, then the offer is shown again as 4 and starts its
            // own. The first answer still carries 3, so it is ignored although videoPlaying_ is
            // true.
            Panel_PMMergeTip* w = self.Get();
            // An answer for an offer that is gone (or a later one) grants nothing to what is shown now.
            if (!w || w->showSerial_ != serial || !w->videoPlaying_) return;
            w->videoPlaying_ = false;
            // A video that was not earned leaves the offer open with its data, and the button
            // works again.
            if (!earned) return;
            if (w->tempData && w->tempData->onOk) w->tempData->onOk();
            w->CloseAnimation();
        },
        kAdPlacement);
    // A refused video must release the flag, or AcceptStep would ignore further taps until the
    // next show.
    if (!shown) videoPlaying_ = false;
}

void Panel_PMMergeTip::CloseAnimation() {
    if (closing_) return;
    closing_ = true;
    // The handle, unlike a plain this, lets the end of the animation find out that the window has
    // been destroyed meanwhile.
    eng::Handle<Panel_PMMergeTip> self(this);
    auto done = [self] {
        if (Panel_PMMergeTip* w = self.Get()) {
            w->tempData.reset();
            w->Hide(false);
        }
    };
    eng::Node* content = safeArea.Get();
    // Without content, or under an inactive parent, the window is hidden directly and does not
    // wait for an animation.
    if (!content || !GetNode()->ActiveInHierarchy()) {
        done();
        return;
    }
    UIAnimationHelper::UIScaleAnimation_Hide(content, done, UIAnimationHelper::kCloseTime,
                                             UIAnimationHelper::kCloseStart, UIAnimationHelper::kCloseFinish);
}

// Withdraws the offer from outside, with neither onOk nor onCancel. It does nothing while a video
// plays, so a reward being watched for can still be granted.
void Panel_PMMergeTip::CloseWithoutGrant() {
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    Panel_PMMergeTip* w = ui ? ui->GetWindow<Panel_PMMergeTip>() : nullptr;
    if (!w || !w->IsShown() || w->videoPlaying_) return;
    ++w->showSerial_;
    w->closing_ = true;
    w->tempData.reset();
    if (eng::Node* content = w->safeArea.Get()) eng::tween::KillTweensOf(eng::Handle<eng::Node>(content));
    w->Hide(false);
}

// A card over the game: a glowing big piece with its count, what the video gives, and the video button.
eng::Node* Panel_PMMergeTip::BuildTemplate(eng::Node* parent) {
    using namespace ui;
    eng::Node* root = WindowRoot(parent, kName);
    auto* window = root->AddComponent<Panel_PMMergeTip>();
    eng::Node* content = Panel(root, "safeArea", At({0, 120}, {820, 900}));
    content->AddComponent<eng::CanvasGroup>();
    eng::Node* card = Card(content, "trans_Card", At({0, 0}, {800, 880}));
    eng::Text* title = Ribbon(card, "Big fruit!");
    // The size set by Ribbon becomes the upper limit, so a long translated title shrinks, down to
    // 30, but does not grow.
    title->SetResizeTextMaxSize(title->GetFontSize());
    title->SetResizeTextMinSize(30);
    title->SetResizeTextForBestFit(true);
    eng::Node* show = Panel(card, "trans_Show", At({0, 110}, {360, 360}));
    // The piece floats gently, on real time like every bubble.
    auto* bubble = show->AddComponent<BubbleAnimation>();
    bubble->speed = 2.4f;
    bubble->scale = 14;
    bubble->random = 0.3f;
    Image(show, "img_Glow", At({0, 0}, {480, 480}), {.sprite = "Glow", .color = kGlow, .fallback = {0, 0, 0, 0}});
    eng::Image* picture = Image(show, "uISpriteLoader", At({0, 0}, {320, 320}), {.fallback = {0, 0, 0, 0}});
    picture->preserveAspect = true;
    picture->material.name = "outline";
    // The light sits on the picture's own node, which is why window->light is looked up below
    // under the name uISpriteLoader.
    picture->GetNode()->AddComponent<PMLight>()->mLightMat = eng::Handle<eng::Graphic>(picture);
    eng::Node* badge = Image(show, "img_Num", At({140, 130}, {96, 96}),
                             {.sprite = "Circle", .color = colors::kRed, .fallback = colors::kRed})
                           ->GetNode();
    Text(badge, "txt_Num", Stretch(), "1",
         {.size = 52, .color = colors::kWhite, .bold = true, .outline = 2, .wrap = false});
    Localized(Text(card, "txt_Tip", At({0, -150}, {700, 120}), "Watch a video to drop this fruit next!",
                   {.size = 42, .color = colors::kInk}),
              28);
    auto* ok = ButtonOf<TK_BtnScale>(card, "btn_OK", At({0, -320}, {520, 170}),
                                     {.sprite = "Btn_Green", .fallback = colors::kGreen});
    Image(ok->GetNode(), "img_Icon", At({-150, 6}, {110, 110}), {.sprite = "Icon_Video", .fallback = colors::kWhite});
    Localized(Text(ok->GetNode(), "Text", At({50, 6}, {300, 120}), "Get",
                   {.size = 64, .color = colors::kWhite, .bold = true, .outline = 3, .wrap = false}),
              32);
    ScaleButton(card, "btn_Close",
                Place{.pos = {-10, -10}, .size = {120, 120}, .anchorMin = {1, 1}, .anchorMax = {1, 1}},
                {.sprite = "Btn_Close", .fallback = colors::kRed});
    window->safeArea = eng::Handle<eng::Node>(content);
    // These lookups go by name and need the nodes built above, so they come last and their strings
    // must follow any renaming.
    window->uISpriteLoader = Finder::Bind<eng::Image>(root, "uISpriteLoader");
    window->txt_Num = Finder::Bind<eng::Text>(root, "txt_Num");
    window->btn_OK = Finder::Bind<eng::Button>(root, "btn_OK");
    window->btn_Close = Finder::Bind<eng::Button>(root, "btn_Close");
    window->light = Finder::Bind<PMLight>(root, "uISpriteLoader");
    return root;
}

void Panel_PMMergeTip::RegisterTemplate() { eng::TemplateRegistry::RegisterTemplate(kResPath, &BuildTemplate); }
