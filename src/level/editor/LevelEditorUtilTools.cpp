/*
 * Switches an image between a plain white picture and the host of a piece's skin.
 */
#include "level/editor/LevelEditorUtilTools.h"

#include "engine/canvas/Image.h"
#include "engine/scene/Node.h"
#include "play/SkinLoader.h"

void LevelEditorUtilTools::SetPMImgSkin(eng::Image* image, cfg::SkinType skinType, bool isPM) {
    if (!image) return;
    eng::Node& node = image->node();
    if (!isPM) {
        image->SetColor(eng::Color::White());
        if (eng::Node* first = node.ChildCount() > 0 ? node.GetChild(0) : nullptr) first->SetActive(false);
        return;
    }
    eng::Color clear = image->GetColor();
    // Dropping just the alpha keeps the colour channels as they were.
    clear.a = 0;
    image->SetColor(clear);
    SkinLoader* slot = node.GetOrAddComponent<SkinLoader>();
    // A slot that already has a load parent keeps it; a new one loads into the image's own node.
    if (!slot->trans_LoadParent) slot->trans_LoadParent = eng::Handle<eng::Node>(&node);
    slot->SetData(skinType);
    slot->OffsetScaleByParent();
}
