/*
 * Answers whether a table row is owned, passing on its id alone.
 */
#include "player/SaveGroups.h"

#include "config/cfg/Records.h"

bool PlumoraSkinSave_Group::HaveSkin(const cfg::SkinData& row) const { return HaveSkin(row.SkinID); }

bool PlumoraSkinPackSave_Group::HaveSkin(const cfg::SkinPack& row) const { return HaveSkin(row.Id); }
