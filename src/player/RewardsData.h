#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "player/SingleRewardsData.h"

class RewardsData;
// Every grant returns one of these; null means nothing was granted.
using RewardsDataPtr = std::shared_ptr<RewardsData>;

// A reward bundle: display entries keyed by name in insertion order, and whether an owned skin pack was
// turned into its currency. Built, shown and dropped; never stored.
class RewardsData {
public:
    using Entry = std::pair<std::string, SingleRewardsDataPtr>;

    RewardsData() = default;
    RewardsData(std::vector<Entry> entries, bool isSkin2Gold)
        : isRewardTransformed(isSkin2Gold), entries_(std::move(entries)) {}
    // One entry under its own name.
    RewardsData(SingleRewardsDataPtr entry, bool isSkin2Gold);

    bool isRewardTransformed = false;

    const std::vector<Entry>& singleRewardsDatas() const { return entries_; }
    int Count() const { return static_cast<int>(entries_.size()); }
    // Null when the bundle has no entry under the key.
    SingleRewardsData* Find(std::string_view key) const;
    // The gold the bundle's entries add up to.
    int Gold() const;
    // Refused (false, logged) when the key is already there: one entry per key.
    bool Insert(std::string key, SingleRewardsDataPtr entry);

    // The sum: either side null gives the other. Otherwise b's entries grow by a's of the same key and a's
    // other entries are appended to b, in a's order; b is changed in place and the result shares its entries.
    friend RewardsDataPtr operator+(const RewardsDataPtr& a, const RewardsDataPtr& b);

private:
    std::vector<Entry> entries_;
};
