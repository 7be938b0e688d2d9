/*
 * Fits a loaded background skin into the opponent's frame. Load hooks two callbacks onto the
 * SkinLoader slot, returns an earlier front layer to its old parent and then requests the skin.
 * When the slot reports back, AfterLoadObject adjusts "bg1", and AfterLoad scales the two layers,
 * records them and moves the front one under trans_FG.
 */
#include "duel/BGSkinLoader.h"

#include "app/ZelmorDebug.h"
#include "config/cfg/Enums.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Node.h"
#include "play/SkinLoader.h"

// hooked_ is not among the copied fields, so a clone starts unhooked and sets callbacks that point
// to itself.
BGSkinLoader::BGSkinLoader(const BGSkinLoader& other) : Component(other) { eng::CopyFields(*this, other); }

void BGSkinLoader::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void BGSkinLoader::Awake() {
    if (hooked_) return;
    if (!skinLoader) skinLoader = eng::Handle<SkinLoader>(GetNode()->GetComponent<SkinLoader>());
    SkinLoader* slot = skinLoader.Get();
    // Without a slot hooked_ stays false, so the next Load tries again.
    if (!slot) return;
    hooked_ = true;
    eng::Handle<BGSkinLoader> self(this);
    slot->AfterLoadCallBackG = [self](eng::Node* loaded) {
        if (self) self->AfterLoadObject(loaded);
    };
    slot->AfterLoadCallBack = [self] {
        if (self) self->AfterLoad();
    };
}

void BGSkinLoader::AfterLoadObject(eng::Node* loaded) {
    eng::Node* bg1 = loaded ? loaded->DeepFind("bg1") : nullptr;
    if (!bg1) return;
    bg1->SetLocalScale(kBG1Scale);
    const eng::Vec3 p = bg1->GetLocalPosition();
    // The raise is added to the current y, so a second pass over the same object would lift it
    // again. A frameScale of 0.4 lifts it by 140.
    bg1->SetLocalPosition({p.x, p.y + kBG1Raise * frameScale, p.z});
}

void BGSkinLoader::AfterLoad() {
    eng::Node* loaded = skinLoader ? skinLoader->GetTempobj() : nullptr;
    if (!loaded) return;
    eng::Node* fg = loaded->DeepFind("fg_Cube");
    eng::Node* bg = loaded->DeepFind("bg_Cube");
    // Leaving before the handles are written keeps the previous layers in use.
    if (!fg || !bg) {
        ZelmorDebug::LogWarning("fg_Cube or bg_Cube missing in the background skin");
        return;
    }
    if (auto* rect = loaded->GetComponent<eng::RectTransform>()) {
        rect->StretchToParent();
        // The layers are laid out for a full-screen box: shrunk whole to the copy's frame, as the copy's pieces
        // are, so the ground strip stays a strip instead of covering the copy.
        if (eng::Node* frame = loaded->GetParent())
            if (auto* frameRect = frame->GetComponent<eng::RectTransform>(); frameRect && frameRect->GetWidth() > 0) {
                // A frame 432 wide gives 0.4, so a layer anchored at y -500 moves to -200.
                const float scale = frameRect->GetWidth() / kFullWidth;
                for (eng::Node* layer : {fg, bg}) {
                    layer->SetLocalScale(scale);
                    if (auto* r = layer->GetComponent<eng::RectTransform>()) {
                        const eng::Vec2 at = r->GetAnchoredPosition();
                        r->SetAnchoredPosition({at.x * scale, at.y * scale});
                    }
                }
            }
    }
    fg_Cube = eng::Handle<eng::Node>(fg);
    bg_Cube = eng::Handle<eng::Node>(bg);
    // The parent must be recorded before the move below, or Load could not put the layer back.
    trans_Ori = eng::Handle<eng::Node>(fg->GetParent());
    if (eng::Node* holder = trans_FG.Get()) fg->SetParent(holder, true);
}

void BGSkinLoader::Load(int skinID) {
    // The callbacks must be in place before SetData, even if Load comes before the node's own
    // Awake.
    Awake();
    // The front layer of an earlier background goes home with it.
    if (eng::Node* fg = fg_Cube.Get(); fg && trans_Ori && fg->GetParent() != trans_Ori.Get())
        fg->SetParent(trans_Ori.Get(), true);
    if (SkinLoader* slot = skinLoader.Get()) slot->SetData(skinID, cfg::SkinType::BG);
}
