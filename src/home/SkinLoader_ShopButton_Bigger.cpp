/*
 * Adds a localized title to the base button: BindParts finds the text during Init, and OnSetData
 * fills it at the end of each SetData.
 */
#include "home/SkinLoader_ShopButton_Bigger.h"

#include "config/cfg/TableClasses.h"
#include "engine/canvas/Text.h"
#include "ui/Finder.h"
#include "ui/LocalizationMgr.h"

void SkinLoader_ShopButton_Bigger::BindParts(eng::Node* root) {
    txt_Title = Finder::Bind<eng::Text>(root, "txt_Title");
}

void SkinLoader_ShopButton_Bigger::OnSetData(const cfg::SkinData& skin, GRadioButtonLoader*) {
    if (eng::Text* title = txt_Title.Get()) title->SetText(LocalizationMgr::GetString(skin.Language));
}
