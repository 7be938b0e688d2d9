#pragma once
#include <algorithm>

#include "app/ZelmorDebug.h"

// What the saved groups of an owned list plus a choice among it (skins, skin packs, avatar parts) share.
// The group keeps its own members, whose names are its saved keys, and names them for this base:
//     static constexpr auto kOwned = &Group::list;     // a deque of Entry, in the order granted
//     static constexpr auto kChosen = &Group::choice;  // std::optional<Entry>
//     static constexpr auto kId = &Entry::id;          // entries compare by this int alone
//     static constexpr bool kWarnWhenOwned = ...;      // a second grant of an id is logged
// Owned ids are unique and the choice, when set, is a copy of an owned entry.
template <class Group, class Entry>
class OwnedChoiceGroup {
protected:
    bool Owns(int id) const {
        const auto& owned = Self().*Group::kOwned;
        return std::any_of(owned.begin(), owned.end(), [&](const Entry& e) { return e.*Group::kId == id; });
    }

    // False when that id is owned already.
    bool Add(const Entry& entry) {
        if (Owns(entry.*Group::kId)) {
            if constexpr (Group::kWarnWhenOwned) ZelmorDebug::LogWarning("已经有此皮肤了，不在添加");
            return false;
        }
        (Self().*Group::kOwned).push_back(entry);
        return true;
    }

    // Takes the entry as the choice when its id is owned; otherwise nothing changes.
    void Choose(const Entry& entry) {
        if (Owns(entry.*Group::kId)) Self().*Group::kChosen = entry;
    }

private:
    const Group& Self() const { return static_cast<const Group&>(*this); }
    Group& Self() { return static_cast<Group&>(*this); }
};
