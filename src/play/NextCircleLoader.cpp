/*
 * Fits a loaded face through its scale, keeping the load parent's rect for later loads.
 */
#include "play/NextCircleLoader.h"

#include "engine/scene/Node.h"

void NextCircleLoader::AfterLoad(eng::Node* face) {
    SkinLoader::AfterLoad(face);
    if (!face) return;
    if (!parent_Trans_Load_Rect) parent_Trans_Load_Rect = LoadParent()->GetOrAddComponent<eng::RectTransform>();
    tempObj_Rect = face->GetOrAddComponent<eng::RectTransform>();
    const float width = tempObj_Rect->GetWidth();
    if (!(width > 0)) return;  // a face without width keeps its scale rather than vanishing
    // Parent width 120 and face width 200 give 0.6, applied to the height as well.
    const float s = parent_Trans_Load_Rect->GetWidth() / width;
    face->SetLocalScale({s, s, s});
}
