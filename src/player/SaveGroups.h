#pragma once
#include <deque>
#include <optional>
#include <string>

#include "config/cfg/Enums.h"
#include "player/OwnedChoiceGroup.h"

namespace cfg {
class SkinData;
class SkinPack;
}  // namespace cfg

// The small records nested in the player record. Field names are the saved member names, field order the
// member order. Owned lists are deques so that references handed out stay valid as they grow.

// A reference to one skin.
struct PlumoraSkinSave {
    cfg::SkinType SkinType{};  // Plumora_1..Plumora_11, BG, Cloud
    int SkinID = 1;            // a SkinID of the skin table

    void SetData(cfg::SkinType skinType, int skinID) {
        SkinType = skinType;
        SkinID = skinID;
    }

    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("SkinType", s.SkinType);
        v("SkinID", s.SkinID);
    }
};

// A reference to one skin pack.
struct PlumoraSkinPackSave {
    cfg::SkinPackType SkinPackType{};
    int SkinID = 1;  // the pack's Id

    void SetData(cfg::SkinPackType skinPackType, int skinID) {
        SkinPackType = skinPackType;
        SkinID = skinID;
    }

    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("SkinPackType", s.SkinPackType);
        v("SkinID", s.SkinID);
    }
};

// The skins the player owns of one skin type; every comparison is by SkinID alone.
struct PlumoraSkinSave_Group : OwnedChoiceGroup<PlumoraSkinSave_Group, PlumoraSkinSave> {
    cfg::SkinType SkinType{};
    std::deque<PlumoraSkinSave> plumoraSkinDatas;            // in the order granted
    std::optional<PlumoraSkinSave> PlumoraSkinDatas_Choose;  // a copy equal to an owned entry

    static constexpr auto kOwned = &PlumoraSkinSave_Group::plumoraSkinDatas;
    static constexpr auto kChosen = &PlumoraSkinSave_Group::PlumoraSkinDatas_Choose;
    static constexpr auto kId = &PlumoraSkinSave::SkinID;
    static constexpr bool kWarnWhenOwned = true;

    // False (with a warning) when that SkinID is owned already.
    bool AddSkin(const PlumoraSkinSave& skin) { return Add(skin); }
    // Takes the reference as the choice when its SkinID is owned; otherwise nothing changes.
    void SetSkinChoice(const PlumoraSkinSave& skin) { Choose(skin); }
    bool HaveSkin(const cfg::SkinData& row) const;
    bool HaveSkin(int skinID) const { return Owns(skinID); }

    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("SkinType", s.SkinType);
        v("plumoraSkinDatas", s.plumoraSkinDatas);
        v("PlumoraSkinDatas_Choose", s.PlumoraSkinDatas_Choose);
    }
};

// The packs the player owns of one pack type (the owned list has the skin group's member name).
struct PlumoraSkinPackSave_Group : OwnedChoiceGroup<PlumoraSkinPackSave_Group, PlumoraSkinPackSave> {
    cfg::SkinPackType SkinPackType{};
    std::deque<PlumoraSkinPackSave> plumoraSkinDatas;
    std::optional<PlumoraSkinPackSave> PlumoraSkinPackDatas_Choose;

    static constexpr auto kOwned = &PlumoraSkinPackSave_Group::plumoraSkinDatas;
    static constexpr auto kChosen = &PlumoraSkinPackSave_Group::PlumoraSkinPackDatas_Choose;
    static constexpr auto kId = &PlumoraSkinPackSave::SkinID;
    static constexpr bool kWarnWhenOwned = false;

    // False (silently) when that pack is owned already.
    bool AddSkin(const PlumoraSkinPackSave& pack) { return Add(pack); }
    void SetSkinChoice(const PlumoraSkinPackSave& pack) { Choose(pack); }
    bool HaveSkin(const cfg::SkinPack& row) const;
    bool HaveSkin(int packID) const { return Owns(packID); }

    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("SkinPackType", s.SkinPackType);
        v("plumoraSkinDatas", s.plumoraSkinDatas);
        v("PlumoraSkinPackDatas_Choose", s.PlumoraSkinPackDatas_Choose);
    }
};

// The count of one item (any kind, gadgets included).
struct ItemSave {
    int id = 0;
    int num = 0;

    void SetData(int itemId, int count) {
        id = itemId;
        num = count;
    }

    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("id", s.id);
        v("num", s.num);
    }
};

// A duel result the ranking service has not accepted yet.
struct PvpResultSendCached {
    bool isFailMsgByNet = false;  // queued because sending failed (else: a provisional loss on pause)
    bool isWin = false;
    std::optional<std::string> currentAppOpenID;  // launch id of the run that queued it

    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("isFailMsgByNet", s.isFailMsgByNet);
        v("isWin", s.isWin);
        v("currentAppOpenID", s.currentAppOpenID);
    }
};
