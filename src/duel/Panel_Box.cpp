/*
 * Fills one frame from the match data: name, background skin, then the live view. A flag remembers
 * whether a background was ever loaded, so the default is loaded at most once and never over a
 * chosen skin.
 */
#include "duel/Panel_Box.h"

#include "duel/BGSkinLoader.h"
#include "duel/ShowBoxView.h"
#include "engine/scene/Node.h"
#include "play/SkinLoader.h"

// backgroundShown_ is not among Fields, so a copy starts without a background and loads its own.
Panel_Box::Panel_Box(const Panel_Box& other) : Component(other) { eng::CopyFields(*this, other); }

void Panel_Box::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void Panel_Box::Init(PMEvent& hub, const MatchData& match) {
    const bool hasProfile = !match.nickName.empty() || match.skinData.has_value();
    if (hasProfile) {
        // Replaces the whole map: a name that comes without skins leaves it empty.
        skinData = match.skinData.value_or(std::map<cfg::SkinType, PlumoraSkinSave>{});
        if (eng::Text* name = txt_name.Get()) name->SetText(match.nickName);
        if (auto bg = skinData.find(cfg::SkinType::BG); bg != skinData.end()) SetSkin(bg->second.SkinID);
    }
    // Nothing shown yet: the default background rather than an empty frame.
    if (!backgroundShown_)
        if (BGSkinLoader* loader = bg_skinLoader.Get(); loader && loader->skinLoader) {
            loader->Awake();
            loader->skinLoader->SetData(cfg::SkinType::BG);
            backgroundShown_ = true;
        }
    if (ShowBoxView* view = showBoxViews.Get()) {
        // The view gets its loader before SetData, so it is there when the view is filled.
        view->bgSkinLoader = bg_skinLoader;
        view->SetData(hub, match);
    }
}

void Panel_Box::SetSkin(int bgSkinID) {
    if (BGSkinLoader* loader = bg_skinLoader.Get()) {
        loader->Load(bgSkinID);
        backgroundShown_ = true;
    }
}
