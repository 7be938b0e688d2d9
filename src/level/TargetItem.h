#pragma once
#include "level/FruitEditorLevelData.h"

namespace eng {
class Node;
}

// Dresses a target icon (children "img_Target", "txt_TargetName", "targetNum", "completeImg"): a piece
// target shows the player's skin of its level, a prop target its name; the count shows `count`, an
// empty text and the met mark once it is 0.
void ShowTargetItem(eng::Node* icon, const TargetSetting& target, int count);
void ShowTargetCount(eng::Node* icon, int count);
