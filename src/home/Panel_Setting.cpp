/*
 * Runs the settings popup. OnInit binds the controls, connects the two drag-mode radio buttons to
 * the saved setting and draws the switches. Later taps arrive in OnClickCollider, which changes a
 * setting through SoundManager and then has RefreshSwitches read it back from GlobalDataManager,
 * so the icons follow the stored state. The Android back button goes through the same close branch
 * as a tap on the close button.
 */
#include "home/Panel_Setting.h"

#include "app/SoundManager.h"
#include "app/ZelmorDebug.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Node.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_SettingManager.h"
#include "services/EmailManager.h"
#include "services/ServicesSettings.h"
#include "services/ShareScript.h"
#include "ui/Finder.h"
#include "ui/GRadioButton.h"
#include "ui/GRadioButtonLoader.h"
#include "ui/LocalizationMgr.h"
#include "ui/MessageBoxHealper.h"
#include "ui/UIManager.h"

namespace {

// Sets both icons on each call, so exactly one of the pair is active. A button that was not found
// is skipped.
void ShowSwitch(eng::Button* button, bool on) {
    if (!button) return;
    Finder::Bind<eng::Node>(button->GetNode(), "img_musicOpen")->SetActive(on);
    Finder::Bind<eng::Node>(button->GetNode(), "img_musicClose")->SetActive(!on);
}

}  // namespace

void Panel_Setting::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
    _showAnimation = Finder::Bind<eng::Node>(GetNode(), "tra_animation");
}

void Panel_Setting::OnInit() {
    eng::Node* root = GetNode();
    btn_bgMusic = Finder::Bind<eng::Button>(root, "btn_bgMusic");
    btn_musicEffect = Finder::Bind<eng::Button>(root, "btn_musicEffect");
    btn_shake = Finder::Bind<eng::Button>(root, "btn_shake");
    gRadioButtonLoader = Finder::Bind<GRadioButtonLoader>(root, "gRadioButtonLoader");
    btn_DragIncrementMove = Finder::Bind<GRadioButton>(root, "btn_DragIncrementMove");
    btn_DragFollowMove = Finder::Bind<GRadioButton>(root, "btn_DragFollowMove");

    auto wire = [this](GRadioButton* button, bool followHand) {
        if (!button) return;
        // Both buttons get the same loader, and it is assigned before Init so that Init can
        // already use it.
        button->gRadioButtonLoader = gRadioButtonLoader;
        button->Init();
        button->AddListener_OnSelected(
            [followHand] { PlayerSave_SettingManager::Instance()->isClouldFollowHand(followHand); }, true);
    };
    wire(btn_DragIncrementMove.Get(), false);
    wire(btn_DragFollowMove.Get(), true);
    // A saved value of true picks btn_DragFollowMove, false picks btn_DragIncrementMove. The call
    // used here is the one without the selected action, since showing the saved choice is no new
    // choice to store.
    GRadioButton* saved = PlayerSave_SettingManager::Instance()->isClouldFollowHand() ? btn_DragFollowMove.Get()
                                                                                      : btn_DragIncrementMove.Get();
    if (saved) saved->Click_NoOnSelectedAction();

    if (eng::Canvas* canvas = root->GetComponent<eng::Canvas>()) canvas->sortingLayerName = "pop";
    RefreshSwitches();
}

void Panel_Setting::RefreshSwitches() {
    GlobalDataManager* prefs = GlobalDataManager::Instance();
    ShowSwitch(btn_bgMusic.Get(), prefs->bgMusic());
    ShowSwitch(btn_musicEffect.Get(), prefs->effectMusic());
    ShowSwitch(btn_shake.Get(), prefs->shake());
}

void Panel_Setting::OnClickCollider(eng::Node* clicked) {
    const std::string& name = clicked->GetName();
    GlobalDataManager* prefs = GlobalDataManager::Instance();
    SoundManager* sound = SoundManager::Instance();
    if (name == "btn_bgMusic") {
        if (prefs->bgMusic()) {
            sound->DisableBGM();
        } else {
            // Switching music on also sets its volume to kMusicVolume, 0.7; switching it off makes
            // no volume call.
            sound->EnableBGM();
            sound->SetBGMVolume(kMusicVolume);
        }
        // Runs after the sound manager has changed the setting; called earlier, it would draw the
        // old state.
        RefreshSwitches();
    } else if (name == "btn_musicEffect") {
        if (prefs->effectMusic())
            sound->DisableSound();
        else
            sound->EnableSound();
        RefreshSwitches();
    } else if (name == "btn_shake") {
        if (prefs->shake())
            sound->DisableShake();
        else
            sound->EnableShake();
        RefreshSwitches();
    } else if (name == "btn_Privacy") {
        OpenPage(ServicesSettings::Current().privacyUrl);
    } else if (name == "btn_Service") {
        OpenPage(ServicesSettings::Current().termsUrl);
    } else if (auto* share = clicked->GetComponent<ShareScript>()) {
        // Share and mail buttons are recognised by their component, not by name, and are tested
        // before the close names.
        share->ShareBtnPress();
    } else if (auto* mail = clicked->GetComponent<EmailManager>()) {
        mail->SendEmail_OP();
    } else if (name == "btn_close" || name == "btn_MaskClose") {
        ZelmorDebug::Log("点击关闭");
        Manager()->DestroyWindow<Panel_Setting>();
    }
}

// Without a browser the player still learns where the page is.
void Panel_Setting::OpenPage(const std::string& url) {
    // The callback holds its own copy of the address, because the reference passed in may be gone
    // by the time the result arrives.
    eng::UrlOpener::Open(url, [url](bool opened) {
        if (!opened)
            MessageBoxHealper::Show_OneButtonMSGBos(
                LocalizationMgr::GetString("The page could not be opened. Its address:") + "\n" + url, nullptr, true);
    });
}

void Panel_Setting::OnAndroidBackDown() { OnClickCollider(Finder::Bind<eng::Node>(GetNode(), "btn_close").Get()); }
