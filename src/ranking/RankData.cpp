/*
 * Builds leaderboard pages from server rows or from the player's own scores, and can put the
 * player's best into a server page. The board constructors differ only in the score field they
 * hand to Fill, which keeps scores and rows at equal length.
 */
#include "ranking/RankData.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/core/Log.h"

namespace GameRank {

namespace {

// The whole text must be consumed, so "120" gives 120 while "12.5", "120 " and a number too large
// for long long give nothing.
std::optional<long long> Whole(const std::string& text) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// A missing score becomes an empty text rather than being skipped, so index i means the same row
// in both lists. Only the common user part of each row is copied.
template <class Row>
void RankData::Fill(const RankRows<Row>& rows, const RankReplyText Row::*value) {
    if (!rows) return;
    scores.reserve(rows->size());
    data.reserve(rows->size());
    for (const Row& row : *rows) {
        scores.push_back((row.*value).value_or(""));
        data.push_back(static_cast<const UserCommonRankData&>(row));
    }
}

RankData::RankData(std::string name, std::vector<std::string> scores, std::vector<UserCommonRankData> data)
    : name(std::move(name)), scores(std::move(scores)), data(std::move(data)) {}

RankData::RankData(std::string name, std::vector<std::string> scores, const std::string& userName,
                   const std::string& userID, const std::map<cfg::AvatarType, NorAvatarSaveData>* photoid)
    : name(std::move(name)), scores(std::move(scores)) {
    // The parameter of the same name has already been moved from, so the member must be named
    // through this.
    data.reserve(this->scores.size());
    for (std::size_t i = 0; i < this->scores.size(); ++i) {
        UserCommonRankData row;
        row.Username = userName;
        row.UserID = userID;
        if (photoid) {
            std::map<std::string, std::string> parts;
            // Kinds without a name are left out, as the name is the key.
            for (const auto& [kind, part] : *photoid)
                if (const char* kindName = cfg::EnumName(kind)) parts[kindName] = std::to_string(part.id);
            row.PhotoID = std::move(parts);
        }
        data.push_back(std::move(row));
    }
}

RankData::RankData(std::string name, const RankRows<OneUserScoreData_Daily>& Rank) : name(std::move(name)) {
    Fill(Rank, &OneUserScoreData_Daily::Day_Score);
}
RankData::RankData(std::string name, const RankRows<OneUserSpeedData_Daily>& Rank_Speed) : name(std::move(name)) {
    Fill(Rank_Speed, &OneUserSpeedData_Daily::Day_Speed);
}
RankData::RankData(std::string name, const RankRows<OneUserScoreData_Month>& Rank) : name(std::move(name)) {
    Fill(Rank, &OneUserScoreData_Month::Month_Score);
}
RankData::RankData(std::string name, const RankRows<OneUserSpeedData_Month>& Rank_Speed) : name(std::move(name)) {
    Fill(Rank_Speed, &OneUserSpeedData_Month::Mon_Speed);
}
RankData::RankData(std::string name, const RankRows<OneUserScoreData_HistoryBest>& Rank) : name(std::move(name)) {
    Fill(Rank, &OneUserScoreData_HistoryBest::History_Score);
}
RankData::RankData(std::string name, const RankRows<OneUserSpeedData_HistoryBest>& Rank_Speed) : name(std::move(name)) {
    Fill(Rank_Speed, &OneUserSpeedData_HistoryBest::His_Speed);
}
RankData::RankData(std::string name, const RankRows<OneUserIntegralData>& Rank) : name(std::move(name)) {
    Fill(Rank, &OneUserIntegralData::Integral);
}

// The row found is overwritten, not pushed down, so the page keeps its length. With scores 90, 70,
// 50 and a best of 80, the first score not above 80 is at index 1, and the page becomes 90, 80,
// 50.
bool RankData::RankTemporaryReplacementPatch(RankData* server, const RankData* personal) {
    if (!server || !personal || personal->scores.empty() || personal->data.empty()) return false;
    const std::optional<long long> best = Whole(personal->scores.front());
    if (!best) {
        eng::Log::Error("RankTemporaryReplacementPatch: personal best is not a whole number: " +
                        personal->scores.front());
        return false;
    }
    const UserCommonRankData& self = personal->data.front();
    std::optional<std::size_t> target;
    bool present = false;
    const std::size_t n = std::min(server->scores.size(), server->data.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (server->data[i].UserID == self.UserID) present = true;
        // Once a place is found the scan goes on only to look for the player further down; later
        // scores are no longer parsed.
        if (target) continue;
        const std::optional<long long> score = Whole(server->scores[i]);
        if (!score) {
            eng::Log::Error("RankTemporaryReplacementPatch: board score is not a whole number: " + server->scores[i]);
            return false;
        }
        if (*score <= *best) target = i;
    }
    // No place is found when every score beats the personal best or the page is empty.
    if (!target || present) return false;
    server->scores[*target] = personal->scores.front();
    server->data[*target] = self;
    return true;
}

}  // namespace GameRank
