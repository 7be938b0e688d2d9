#include "player/SaveGroups.h"

#include <algorithm>

#include "app/ZelmorDebug.h"
#include "config/cfg/Records.h"

bool PlumoraSkinSave_Group::HaveSkin(int skinID) const {
    return std::any_of(plumoraSkinDatas.begin(), plumoraSkinDatas.end(),
                       [&](const PlumoraSkinSave& s) { return s.SkinID == skinID; });
}

bool PlumoraSkinSave_Group::HaveSkin(const cfg::SkinData& row) const { return HaveSkin(row.SkinID); }

bool PlumoraSkinSave_Group::AddSkin(const PlumoraSkinSave& skin) {
    if (HaveSkin(skin.SkinID)) {
        ZelmorDebug::LogWarning("已经有此皮肤了，不在添加");
        return false;
    }
    plumoraSkinDatas.push_back(skin);
    return true;
}

void PlumoraSkinSave_Group::SetSkinChoice(const PlumoraSkinSave& skin) {
    if (HaveSkin(skin.SkinID)) PlumoraSkinDatas_Choose = skin;
}

bool PlumoraSkinPackSave_Group::HaveSkin(int packID) const {
    return std::any_of(plumoraSkinDatas.begin(), plumoraSkinDatas.end(),
                       [&](const PlumoraSkinPackSave& s) { return s.SkinID == packID; });
}

bool PlumoraSkinPackSave_Group::HaveSkin(const cfg::SkinPack& row) const { return HaveSkin(row.Id); }

bool PlumoraSkinPackSave_Group::AddSkin(const PlumoraSkinPackSave& pack) {
    if (HaveSkin(pack.SkinID)) return false;
    plumoraSkinDatas.push_back(pack);
    return true;
}

void PlumoraSkinPackSave_Group::SetSkinChoice(const PlumoraSkinPackSave& pack) {
    if (HaveSkin(pack.SkinID)) PlumoraSkinPackDatas_Choose = pack;
}
