#pragma once
#include <deque>
#include <optional>

#include "config/cfg/Enums.h"
#include "player/OwnedChoiceGroup.h"

namespace cfg {
class AvatarsData;
}

// A saved reference to one avatar part.
struct NorAvatarSaveData {
    cfg::AvatarType avatarType{};
    int id = 0;  // the row's Id

    void SetData(cfg::AvatarType type, int rowId) {
        avatarType = type;
        id = rowId;
    }

    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("avatarType", s.avatarType);
        v("id", s.id);
    }
};

// The owned parts of one kind; ids are unique and the choice, when set, has an owned id.
struct NorAvatarSaveData_Group : OwnedChoiceGroup<NorAvatarSaveData_Group, NorAvatarSaveData> {
    cfg::AvatarType avatarType{};
    std::deque<NorAvatarSaveData> avatarOwneds;
    std::optional<NorAvatarSaveData> avatarChoose;

    static constexpr auto kOwned = &NorAvatarSaveData_Group::avatarOwneds;
    static constexpr auto kChosen = &NorAvatarSaveData_Group::avatarChoose;
    static constexpr auto kId = &NorAvatarSaveData::id;
    static constexpr bool kWarnWhenOwned = true;

    void SetType(cfg::AvatarType type) { avatarType = type; }
    // False (with a warning) when that id is owned already.
    bool AddAvatar(const NorAvatarSaveData& d) { return Add(d); }
    void SetAvatarChoice(const NorAvatarSaveData& d) { Choose(d); }
    bool HaveAvatar(const cfg::AvatarsData& row) const;
    bool HaveAvatar(int id) const { return Owns(id); }

    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("avatarType", s.avatarType);
        v("avatarOwneds", s.avatarOwneds);
        v("avatarChoose", s.avatarChoose);
    }
};
