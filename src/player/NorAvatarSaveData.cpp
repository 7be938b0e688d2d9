/*
 * Checks by the row's Id, which needs AvatarsData's full definition.
 */
#include "player/NorAvatarSaveData.h"

#include "config/cfg/Records.h"

bool NorAvatarSaveData_Group::HaveAvatar(const cfg::AvatarsData& row) const { return HaveAvatar(row.Id); }
