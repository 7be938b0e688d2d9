/*
 * Reads the root canvas's size, checking the manager, its root and the rect in turn, so a missing
 * link gives zero.
 */
#include "ui/SceneUtility.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "ui/UIManager.h"

namespace Utility {

eng::Vec2 SceneUtility::GetScreenRealSize() const {
    UIManager* m = UIManager::Instance();
    eng::Canvas* root = m ? m->Root() : nullptr;
    eng::RectTransform* rect = root ? root->GetRectTransform() : nullptr;
    return rect ? rect->GetSize() : eng::Vec2{0, 0};
}

}  // namespace Utility
