/*
 * Loads the background skin through the slot's loader and moves its two layers into the window.
 * OnEnable starts a load one frame later, the loader's callback brings the object to AfterLoad,
 * and AdaptAuto places the layers and notes where the back one rests. LateUpdate compares against
 * that pose to hide or show the window's own backdrop. layersMoved_ records that a skin's layers
 * are away from home, so that they are put back before the skin is replaced or when the component
 * is disabled.
 */
#include "play/MainGameBG.h"

#include "app/ZelmorDebug.h"
#include "config/cfg/Enums.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "play/SkinLoader.h"
#include "play/Skin_BG.h"
#include "ui/BaseWindow.h"

MainGameBG::MainGameBG(const MainGameBG& other) : Component(other) { eng::CopyFields(*this, other); }

void MainGameBG::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void MainGameBG::Awake() {
    WantLateUpdate();
    // isInit is set only once a loader exists, so calling this again from OnEnable can still
    // complete the wiring.
    if (isInit || !loader) return;
    isInit = true;
    eng::Handle<MainGameBG> self(this);
    // The callback holds a handle, not this, because the loader may call it after the component is
    // gone.
    loader->AfterLoadCallBackG = [self](eng::Node* obj) {
        if (MainGameBG* bg = self.Get()) bg->AfterLoad(obj);
    };
}

void MainGameBG::OnEnable() {
    Awake();  // a backdrop built in code gets its loader after it awoke
    ShowPlainPicture(true);
    loading_ = StartRoutine(LoadNextFrame(eng::Handle<MainGameBG>(this)));
}

eng::Routine MainGameBG::LoadNextFrame(eng::Handle<MainGameBG> self) {
    co_yield nullptr;
    MainGameBG* bg = self.Get();
    if (bg && bg->loader) bg->loader->SetData(cfg::SkinType::BG);
}

void MainGameBG::OnDisable() {
    StopRoutine(loading_);
    loading_ = {};
    Skin_BG* skin = skin_BG.Get();
    if (!skin) return;
    eng::Node* fg = skin->fg_Cube.Get();
    // World placement is kept while the parent changes; DeAdaptAto then sets the recorded world
    // positions.
    if (eng::Node* ori = trans_Ori.Get(); fg && ori) fg->SetParent(ori, true);
    DeAdaptAto();
    // Tells the next AfterLoad that this skin has nothing left to put back.
    layersMoved_ = false;
    backResting_ = false;
    ShowCoveredBackdrop(true);
}

void MainGameBG::LateUpdate() {
    if (!coveredBackdrop) return;
    eng::Node* back = GetBG();
    // The comparison is exact on purpose: the slightest shift, turn or rescale of the back layer
    // may uncover the backdrop.
    bool covered = backResting_ && back && back->ActiveInHierarchy() && back->GetPosition() == restingBack_ &&
                   back->GetRotationZ() == restingRotation_ && back->GetLossyScale() == restingScale_;
    ShowCoveredBackdrop(!covered);
}

void MainGameBG::ShowCoveredBackdrop(bool on) {
    if (eng::Node* n = coveredBackdrop.Get(); n && n->ActiveSelf() != on) n->SetActive(on);
}

void MainGameBG::AfterLoad(eng::Node* obj) {
    // A load that ends while the backdrop is away is placed by the next enable's load.
    if (!IsActiveAndEnabled()) return;
    // The previous background went back to its pool: its front layer must go home with it.
    if (Skin_BG* previous = skin_BG.Get(); previous && layersMoved_) PutBack(*previous);
    layersMoved_ = false;
    Skin_BG* skin = obj ? obj->GetComponent<Skin_BG>() : nullptr;
    skin_BG = eng::Handle<Skin_BG>(skin);
    trans_Ori = {};
    if (!skin) {
        ZelmorDebug::LogWarning("皮肤加载为空");
        return;
    }
    obj->GetOrAddComponent<eng::RectTransform>()->StretchToParent();
    // The layers cover the whole field: the slot's plain picture under them would only cost a fill.
    ShowPlainPicture(false);
    skin->Init();
    if (eng::Node* fg = skin->fg_Cube.Get()) {
        // The first parent has to be read before the layer is lifted, or the way home is lost.
        trans_Ori = eng::Handle<eng::Node>(fg->GetParent());
        if (eng::Node* target = trans_FG.Get()) fg->SetParent(target, true);
        // The front layer is drawn above the box and would otherwise catch the touches meant for
        // it.
        if (auto* img = fg->GetComponent<eng::Image>()) img->raycastTarget = false;
        layersMoved_ = true;
    } else {
        ZelmorDebug::LogWarning("fg_Cube missing in the background skin");
    }
    AdaptAuto();
}

void MainGameBG::SetCustomY(float worldY) {
    customWorldY = worldY;
    AdaptAuto();
}

void MainGameBG::AdaptAuto() {
    Skin_BG* skin = skin_BG.Get();
    if (!skin || !skin->isInit) return;
    // customWorldY wins over the bottom offset, and kNoCustomY itself can never serve as a real
    // height.
    const bool custom = customWorldY != kNoCustomY;
    const float offset = custom ? 0 : BaseWindow::GetOffset_Bottom(true, true);
    auto place = [&](eng::Node* layer, eng::Vec3 recordedWorld) {
        if (!layer) return;
        if (custom) {
            eng::Vec3 p = layer->GetPosition();
            p.y = customWorldY;
            layer->SetPosition(p);
            curPos = p;
        } else {
            // From the recorded place, so that placing again does not lift the layer twice.
            layer->SetPosition(recordedWorld);
            // The offset is in local units: a recorded place at local y -200 with offset 80 gives
            // -120, however often this runs.
            eng::Vec3 p = layer->GetLocalPosition();
            p.y += offset;
            layer->SetLocalPosition(p);
            curPos = p;
        }
        // Set here too, so that a skin with only a back layer is also put back.
        layersMoved_ = true;
    };
    place(skin->fg_Cube.Get(), skin->worldPos_fg_Cube());
    // Placed last, so curPos ends as the back layer's position when there is one: world with a
    // custom height, local otherwise.
    place(skin->bg_Cube.Get(), skin->worldPos_bg_Cube());
    if (eng::Node* back = skin->bg_Cube.Get()) {
        // Read back from the node rather than computed, so that LateUpdate's exact comparison
        // holds while nothing moves.
        restingBack_ = back->GetPosition();
        restingScale_ = back->GetLossyScale();
        restingRotation_ = back->GetRotationZ();
        backResting_ = true;
    }
}

void MainGameBG::DeAdaptAto() {
    Skin_BG* skin = skin_BG.Get();
    if (!skin) return;
    if (eng::Node* fg = skin->fg_Cube.Get()) fg->SetPosition(skin->worldPos_fg_Cube());
    if (eng::Node* bg = skin->bg_Cube.Get()) bg->SetPosition(skin->worldPos_bg_Cube());
}

void MainGameBG::PutBack(Skin_BG& skin) {
    eng::Node* fg = skin.fg_Cube.Get();
    if (eng::Node* ori = trans_Ori.Get(); fg && ori) fg->SetParent(ori, false);
    // Local positions stay right wherever the skin's root is now; the recorded world ones would
    // not.
    if (fg) fg->SetLocalPosition(skin.localPos_fg_Cube());
    if (eng::Node* bg = skin.bg_Cube.Get()) bg->SetLocalPosition(skin.localPos_bg_Cube());
}

void MainGameBG::ShowPlainPicture(bool on) {
    SkinLoader* slot = loader.Get();
    eng::Image* picture = slot ? slot->img_Show.Get() : nullptr;
    // A picture sitting on the loaded object is left alone, since switching it off would hide part
    // of the skin itself.
    if (picture && picture->GetNode() != slot->GetTempobj()) picture->SetEnabled(on);
}

eng::Node* MainGameBG::GetFG() const {
    Skin_BG* skin = skin_BG.Get();
    return skin ? skin->fg_Cube.Get() : nullptr;
}

eng::Node* MainGameBG::GetBG() const {
    Skin_BG* skin = skin_BG.Get();
    return skin ? skin->bg_Cube.Get() : nullptr;
}
