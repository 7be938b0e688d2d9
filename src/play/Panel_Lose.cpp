/*
 * Fills the game-over window when it is shown and answers its buttons. OnAfterShow reads the score
 * and stars from the managers and takes the picture from the show data into loseTex, where the
 * share button later needs it. The home button first ends the main game through
 * Panel_MainGame::ExitGame, then closes this window with an animation.
 */
#include "play/Panel_Lose.h"

#include <string>

#include "app/SoundManager.h"
#include "app/ZelmorDebug.h"
#include "config/TabrelConfigController.h"
#include "engine/assets/Texture.h"
#include "engine/canvas/LayoutRebuilder.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/CloneFields.h"
#include "play/LevelManger.h"
#include "play/Panel_MainGame.h"
#include "player/GlobalDataManager.h"
#include "services/PlumoraEvent.h"
#include "services/ScreenShot.h"
#include "services/ShareSheetMgr.h"
#include "ui/GUICentering.h"
#include "ui/LocalizationMgr.h"
#include "ui/RedPointNotify.h"
#include "ui/UIAnimationHelper.h"
#include "ui/UIManager.h"

// Fields does not list loseTex, so a copied window starts without a picture.
Panel_Lose::Panel_Lose(const Panel_Lose& other) : BaseWindow(other) { eng::CopyFields(*this, other); }

void Panel_Lose::RemapReferences(const eng::CloneMap& map) {
    BaseWindow::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void Panel_Lose::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_Lose::OnAfterShow(const UIWindowContextDataPtr& showData) {
    if (safeArea)
        UIAnimationHelper::UIScaleAnimation_Open(safeArea.Get(), nullptr, UIAnimationHelper::kOpenTime,
                                                 UIAnimationHelper::kOpenStart, UIAnimationHelper::kOpenFinish);
    if (txt_score) txt_score->SetText(std::to_string(GlobalDataManager::Instance()->score()));
    if (txt_StarNum)
        txt_StarNum->SetText(LocalizationMgr::GetString("Gained") + ": " +
                             std::to_string(LevelManger::Instance()->StarGet));
    if (GUICentering* stars = tra_Stars.Get()) {
        // Back to the middle first: the centring shifts the row from wherever it stands.
        if (auto* row = stars->GetComponent<eng::RectTransform>()) {
            row->SetAnchoredPosition({0, row->GetAnchoredPosition().y});
            eng::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
        }
        stars->Centering();
    }
    if (const auto* sounds = TabrelConfigController::Instance()->GetSoundConfig())
        SoundManager::Instance()->PlaySound2D(sounds->NorGameFinish());
    // Dropped before the show data is read, so a show without a picture cannot display the
    // previous one. A null pointer inside the data counts as no picture.
    loseTex.reset();
    if (showData)
        if (const auto* picture = showData->DataAs<std::shared_ptr<eng::Texture>>(); picture && *picture)
            loseTex = *picture;
    if (img_Lose) {
        std::shared_ptr<eng::Sprite> picture;
        if (loseTex) {
            picture = std::make_shared<eng::Sprite>();
            picture->name = "LosePicture";
            picture->texture = loseTex;
            // The sprite covers the whole texture: one of 800 by 600 gives the rect 0, 0, 800,
            // 600.
            picture->rect = {0, 0, static_cast<float>(loseTex->width), static_cast<float>(loseTex->height)};
        }
        img_Lose->SetSprite(picture);
        // An image without a sprite is switched off rather than left as an empty frame.
        img_Lose->GetNode()->SetActive(picture != nullptr);
    }
}

void Panel_Lose::OnAfterHide(const UIWindowContextDataPtr&) {
    loseTex.reset();
    // The image holds the sprite and the sprite holds the texture, so clearing loseTex alone would
    // keep the picture in memory.
    if (img_Lose) img_Lose->SetSprite(nullptr);
}

void Panel_Lose::OnClickCollider(eng::Node* clicked) {
    const std::string& name = clicked->GetName();
    if (name == "btn_Home") {
        PlumoraEvent::F_ClickHome_9();
        Vorn::RedPointNotify::ClearMark(Vorn::ERedPointItem::BabyGoHome);
        // Ends the game before the closing animation starts; mainGame() may give null, and then
        // this window just closes.
        if (Panel_MainGame* game = GlobalDataManager::mainGame()) game->ExitGame();
        // The animation ends later, when this window may be gone, so its callback goes through a
        // handle and not through this.
        eng::Handle<Panel_Lose> self(this);
        if (safeArea)
            UIAnimationHelper::UIScaleAnimation_Hide(
                safeArea.Get(),
                [self] {
                    if (self) self->Hide(false);
                },
                UIAnimationHelper::kCloseTime, UIAnimationHelper::kCloseStart, UIAnimationHelper::kCloseFinish);
        else
            Hide(false);
    } else if (name == "btn_Share") {
        PlumoraEvent::F_Share_8();
        if (!loseTex) {
            ZelmorDebug::LogError("未检测到Texture2D，无法分享!");
            return;
        }
        ShareSheetMgr::Instance()->SharePicture(loseTex, nullptr, false);
    } else if (auto* shot = clicked->GetComponent<ScreenShot>()) {
        shot->OnScreenShotClick();
    }
}
