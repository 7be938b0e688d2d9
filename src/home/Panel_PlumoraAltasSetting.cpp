/*
 * Lets the player pick a picture set from a row of radio buttons built from the config. OnInit
 * clones a template button for each set and marks the saved one. A pick goes to
 * OnClickBtn_AltsChoose, which saves it and notifies listeners straight away, so closing has
 * nothing left to store.
 */
#include "home/Panel_PlumoraAltasSetting.h"

#include "app/SpTools.h"
#include "app/ZelmorDebug.h"
#include "config/ConfigController.h"
#include "engine/canvas/Button.h"
#include "engine/scene/Node.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ui/Finder.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/GRadioButton.h"
#include "ui/GRadioButtonLoader.h"
#include "ui/UIAnimationHelper.h"
#include "ui/UIManager.h"

void Panel_PlumoraAltasSetting::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_PlumoraAltasSetting::OnInit() {
    eng::Node* root = GetNode();
    safeArea = Finder::Bind<eng::Node>(root, "safeArea");
    btn_AltsChoose = Finder::Bind<GRadioButton>(root, "btn_AltsChoose");
    group = Finder::Bind<GRadioButtonLoader>(root, "group");
    btn_Close = Finder::Bind<eng::Button>(root, "btn_Close");
    btn_OK = Finder::Bind<eng::Button>(root, "btn_OK");
    eng::Handle<Panel_PlumoraAltasSetting> self(this);
    for (const auto& button : {btn_Close, btn_OK})
        if (eng::Button* b = button.Get())
            b->onClick.AddListener([self] {
                if (Panel_PlumoraAltasSetting* w = self.Get()) w->OnClickBtn_Close();
            });

    GRadioButton* templateButton = btn_AltsChoose.Get();
    GRadioButtonLoader* loader = group.Get();
    const PlumoraAltasConfig* sets =
        ConfigController::Instance() ? ConfigController::Instance()->GetPlumoraAltasConfig() : nullptr;
    // Without the template, the group or the config, the window opens with no choices; the close
    // buttons are wired above this, so it can still be left.
    if (!templateButton || !loader || !sets) return;
    // The template serves just as a pattern and stays hidden; its clones are switched on one by
    // one below.
    templateButton->GetNode()->SetActive(false);
    const int saved = PlayerSave_PlayerDataManager::Instance()->skin_UIIDIndex();
    for (const PlumoraAltasData& entry : sets->plumoraAltas) {
        eng::Node* node = eng::Node::Instantiate(templateButton->GetNode(), loader->GetNode());
        node->SetName("btn_Alts_" + std::to_string(entry.id));
        node->SetActive(true);
        auto* button = node->GetComponent<GRadioButton>();
        // The group is assigned before Init, so the button already knows it when it sets itself
        // up.
        button->gRadioButtonLoader = group;
        button->Init();
        Finder::Bind<GImage_SizeAdaptive>(node, "img_Cover")
            ->SetSprite(SpTools::GetSprite(entry.cover.sprite, entry.cover.atlas));
        // Copied out because the callback outlives this loop and needs a value of its own.
        const int id = entry.id;
        button->AddListener_OnSelected(
            [self, id] {
                if (Panel_PlumoraAltasSetting* w = self.Get()) w->OnClickBtn_AltsChoose(id);
            },
            true);
        btn_AltsChooses.emplace_back(button);
        // Marks the saved set without running the listener, which would save it again and announce
        // a change that never happened. If no entry has the saved id, none is marked here.
        if (id == saved) button->Click_NoOnSelectedAction();
    }
}

void Panel_PlumoraAltasSetting::OnAfterShow(const UIWindowContextDataPtr&) {
    UIAnimationHelper::UIScaleAnimation_Open(safeArea.Get(), nullptr, kTweenTime, 0.3f, 1);
}

// The argument is the config entry's id, not its position in the list: a first entry with id 5
// stores 5.
void Panel_PlumoraAltasSetting::OnClickBtn_AltsChoose(int index) {
    PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
    record->skin_UIIDIndex(index);
    // Raised after the new id is stored, so a listener that reads the record gets the new set.
    record->onChangeSkin_UIID.Invoke();
    ZelmorDebug::Log("转换图集" + std::to_string(record->skin_UIIDIndex()));
}

// Serves both btn_Close and btn_OK. The window is hidden from the shrink animation's callback,
// which first checks that the window still exists.
void Panel_PlumoraAltasSetting::OnClickBtn_Close() {
    eng::Handle<Panel_PlumoraAltasSetting> self(this);
    UIAnimationHelper::UIScaleAnimation_Hide(
        safeArea.Get(),
        [self] {
            if (!self.Get()) return;
            if (BaseUIManagerCore* ui = self->Manager()) ui->HideWindow<Panel_PlumoraAltasSetting>();
        },
        kTweenTime, 1, 0.2f);
}
