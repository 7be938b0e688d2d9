/*
 * Keeps reward entries in a list searched from the front, refuses repeated keys on Insert, and
 * merges bundles by adding counts. Entries are shared pointers, so a changed count shows in every
 * bundle holding that entry.
 */
#include "player/RewardsData.h"

#include "app/ZelmorDebug.h"

const char* NumberUnitText(NumberUnit unit) {
    switch (unit) {
        case NumberUnit::min:
            return "min";
        case NumberUnit::hour:
            return "hour";
        case NumberUnit::m:
            return "m";
        case NumberUnit::km:
            return "km";
        default:
            return "";
    }
}

RewardsData::RewardsData(SingleRewardsDataPtr entry, bool isSkin2Gold) : isRewardTransformed(isSkin2Gold) {
    // The move is only a cast here: the pair builds its key from the name before its second member
    // takes the pointer.
    if (entry) entries_.emplace_back(entry->name, std::move(entry));
}

SingleRewardsData* RewardsData::Find(std::string_view key) const {
    for (const Entry& e : entries_)
        if (e.first == key) return e.second.get();
    return nullptr;
}

int RewardsData::Gold() const {
    int gold = 0;
    // Null entries are skipped, as the list constructor does not filter them.
    for (const Entry& e : entries_)
        if (e.second && e.second->singleRewardType == SingleRewardType::Gold) gold += e.second->num;
    return gold;
}

bool RewardsData::Insert(std::string key, SingleRewardsDataPtr entry) {
    if (!entry) return false;
    if (Find(key)) {
        ZelmorDebug::LogError("RewardsData: a second entry under \"" + key + "\" is dropped");
        return false;
    }
    entries_.emplace_back(std::move(key), std::move(entry));
    return true;
}

RewardsDataPtr operator+(const RewardsDataPtr& a, const RewardsDataPtr& b) {
    if (!a) return b;
    if (!b) return a;
    // With a holding x 5 and y 2, and b holding x 10, b ends as x 15, y 2; the y entry is then
    // shared with a.
    for (const RewardsData::Entry& e : a->entries_) {
        if (SingleRewardsData* same = b->Find(e.first))
            same->num += e.second->num;
        else
            b->entries_.push_back(e);
    }
    // The result's map is b's own (shared), as callers pass a fresh or spent bundle as b.
    auto sum = std::make_shared<RewardsData>();
    sum->entries_ = b->entries_;
    sum->isRewardTransformed = a->isRewardTransformed || b->isRewardTransformed;
    return sum;
}
