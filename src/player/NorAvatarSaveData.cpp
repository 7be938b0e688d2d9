#include "player/NorAvatarSaveData.h"

#include <algorithm>

#include "app/ZelmorDebug.h"
#include "config/cfg/Records.h"

bool NorAvatarSaveData_Group::HaveAvatar(int rowId) const {
    return std::any_of(avatarOwneds.begin(), avatarOwneds.end(),
                       [&](const NorAvatarSaveData& d) { return d.id == rowId; });
}

bool NorAvatarSaveData_Group::HaveAvatar(const cfg::AvatarsData& row) const { return HaveAvatar(row.Id); }

bool NorAvatarSaveData_Group::AddAvatar(const NorAvatarSaveData& d) {
    if (HaveAvatar(d.id)) {
        ZelmorDebug::LogWarning("已经有此皮肤了，不在添加");
        return false;
    }
    avatarOwneds.push_back(d);
    return true;
}

void NorAvatarSaveData_Group::SetAvatarChoice(const NorAvatarSaveData& d) {
    if (HaveAvatar(d.id)) avatarChoose = d;
}
