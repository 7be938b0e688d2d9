/*
 * Runs a star rating popup. SetStar keeps currentStar, the filled stars and the prompt text in
 * step, and the reward button later reads currentStar to choose which link to open. Each showing
 * starts at five stars. Hiding and destroying both end in CallOnHide, which lets the popup queue
 * go on.
 */
#include "home/Panel_Rating.h"

#include <charconv>

#include "engine/canvas/CanvasTweens.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "services/EmailManager.h"
#include "services/ServicesSettings.h"
#include "ui/Finder.h"
#include "ui/LocalizationText.h"
#include "ui/UIManager.h"

void Panel_Rating::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_Rating::OnInit() {
    eng::Node* root = GetNode();
    startlist = Finder::Bind<eng::Node>(root, "startlist");
    bg = Finder::Bind<eng::Node>(root, "bg");
    text = Finder::Bind<LocalizationText>(root, "text");
}

void Panel_Rating::OnBeforeShow(const UIWindowContextDataPtr&) {
    // Starts from zero width and height, so that the tween below grows the background to full size
    // in half a second.
    if (eng::Node* b = bg.Get()) b->SetLocalScale({0, 0, 1});
    SetStar(currentStar);
    if (bg) eng::tween::Scale(bg, 1.0f, kScaleInTime);
    SetStar(5);
}

void Panel_Rating::SetStar(int index) {
    currentStar = index;
    // Children without a child of their own are skipped. An index of 3 lights children 0, 1 and 2
    // and switches the later ones off.
    if (eng::Node* list = startlist.Get()) {
        for (int i = 0; i < list->ChildCount(); ++i)
            if (eng::Node* star = list->GetChild(i); star->ChildCount() > 0)
                star->GetChild(0)->SetActive(i < currentStar);
    }
    if (LocalizationText* t = text.Get()) t->SetKeyString(currentStar <= 3 ? fourStar : fiveStar);
}

std::string Panel_Rating::FeedbackMailUrl(const std::string& address) {
    return EmailManager::MailUrl(address, kMailTitle);
}

std::string Panel_Rating::StorePageUrl() {
    const ServicesSettings& settings = ServicesSettings::Current();
    return settings.storePagePrefix + settings.storeAppId;
}

void Panel_Rating::OnClickCollider(eng::Node* clicked) {
    const std::string& name = clicked->GetName();
    if (name == "reward_btn") {
        eng::UrlOpener::Open(currentStar == 5 ? StorePageUrl()
                                              : FeedbackMailUrl(ServicesSettings::Current().supportEmail));
        Manager()->DestroyWindow<Panel_Rating>();
    } else if (name == "cancle_btn" || name == "btn_close") {
        Manager()->DestroyWindow<Panel_Rating>();
    } else if (eng::Node* parent = clicked->GetParent(); parent && parent->GetName() == "startlist") {
        int index = 0;
        const std::string& n = clicked->GetName();
        auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), index);
        // The whole name has to be a number, so a name such as "2x" is ignored. A star named "2"
        // is the third one and sets a rating of 3.
        if (ec == std::errc() && end == n.data() + n.size()) SetStar(index + 1);
    }
}

void Panel_Rating::OnAfterHide(const UIWindowContextDataPtr&) { CallOnHide(); }

// Destroying skips OnAfterHide; the queue still has to go on to its next window.
void Panel_Rating::OnDestroyWindow() { CallOnHide(); }

void Panel_Rating::OnAndroidBackDown() { Manager()->DestroyWindow<Panel_Rating>(); }
