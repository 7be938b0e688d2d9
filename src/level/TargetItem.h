#pragma once
#include "level/FruitEditorLevelData.h"

namespace eng {
class Node;
}

// Dresses a target icon (children "img_Target", "txt_TargetName", "targetNum", "completeImg"): a piece
// target shows the player's skin of its level (a buffed-piece target a display piece carrying the buff), a
// prop target its kind's picture. A reward target of a reward level counts up from 0 what was collected and
// never shows the met mark; the others show what is left, an empty text and the met mark once it is 0.
void ShowTargetItem(eng::Node* icon, const TargetSetting& target, int count);
void ShowTargetCount(eng::Node* icon, int count, bool reward = false);
// Whether the current level is a reward level and the target's prop row a reward item.
bool IsRewardTarget(const TargetSetting& target);
// Gives back what an icon borrowed (a display piece's buff) before the icon goes.
void ReleaseTargetItem(eng::Node* icon);
