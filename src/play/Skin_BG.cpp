/*
 * Finds a background's two layers and records their world and local positions; the handles must be
 * set before the first Init.
 */
#include "play/Skin_BG.h"

#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"

void Skin_BG::Find() {
    if (!GetNode()) return;
    bg_Cube = node().DeepFind("bg_Cube");
    fg_Cube = node().DeepFind("fg_Cube");
}

void Skin_BG::Init() {
    // Later calls keep the first record even if the layers have moved since; a missing layer's
    // positions stay as they were.
    if (isInit) return;
    isInit = true;
    if (eng::Node* bg = bg_Cube.Get()) {
        worldPos_bg_Cube_ = bg->GetPosition();
        localPos_bg_Cube_ = bg->GetLocalPosition();
    }
    if (eng::Node* fg = fg_Cube.Get()) {
        worldPos_fg_Cube_ = fg->GetPosition();
        localPos_fg_Cube_ = fg->GetLocalPosition();
    }
}

void Skin_BG::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }
