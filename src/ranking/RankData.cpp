#include "ranking/RankData.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/core/Log.h"
#include "ranking/ServerRankData.h"

namespace GameRank {

namespace {

template <class Row>
void AppendRows(const RankRows<Row>& rows, const RankReplyText Row::*score, std::vector<ServerRankRow>& out) {
    if (!rows) return;
    for (const Row& r : *rows)
        out.push_back(ServerRankRow{r.UserID.value_or(""), r.Username.value_or(""), r.Country.value_or(""),
                                    (r.*score).value_or("")});
}

std::optional<long long> Whole(const std::string& text) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::vector<ServerRankRow> ScoreRowsOf(const ServerRankData* board) {
    std::vector<ServerRankRow> out;
    if (const auto* d = dynamic_cast<const ServerAllRankData_Daily*>(board))
        AppendRows(d->Rank, &OneUserScoreData_Daily::Day_Score, out);
    else if (const auto* m = dynamic_cast<const ServerAllRankData_Month*>(board))
        AppendRows(m->Rank, &OneUserScoreData_Month::Month_Score, out);
    else if (const auto* h = dynamic_cast<const ServerAllRankData_HistoryBest*>(board))
        AppendRows(h->Rank, &OneUserScoreData_HistoryBest::History_Score, out);
    return out;
}

RankData::RankData(std::string title, const std::vector<ServerRankRow>* rows) : title(std::move(title)) {
    if (!rows) return;
    this->rows = *rows;
    scoreTexts.reserve(rows->size());
    for (const ServerRankRow& row : *rows) scoreTexts.push_back(row.Score);
}

RankData::RankData(std::string title, const std::vector<std::string>& scores, const std::string& userName,
                   const std::string& userId)
    : title(std::move(title)), scoreTexts(scores) {
    rows.reserve(scores.size());
    for (const std::string& score : scores) rows.push_back(ServerRankRow{userId, userName, "", score});
}

bool RankData::RankTemporaryReplacementPatch(RankData* server, const RankData* personal) {
    if (!server || !personal || personal->scoreTexts.empty() || personal->rows.empty()) return false;
    const std::optional<long long> best = Whole(personal->scoreTexts.front());
    if (!best) {
        eng::Log::Error("RankTemporaryReplacementPatch: personal best is not a whole number: " +
                        personal->scoreTexts.front());
        return false;
    }
    const ServerRankRow& self = personal->rows.front();
    std::optional<std::size_t> target;
    bool present = false;
    const std::size_t n = std::min(server->scoreTexts.size(), server->rows.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (server->rows[i].UserID == self.UserID) present = true;
        if (target) continue;
        const std::optional<long long> score = Whole(server->scoreTexts[i]);
        if (!score) {
            eng::Log::Error("RankTemporaryReplacementPatch: board score is not a whole number: " +
                            server->scoreTexts[i]);
            return false;
        }
        if (*score <= *best) target = i;
    }
    if (!target || present) return false;
    server->scoreTexts[*target] = personal->scoreTexts.front();
    server->rows[*target] = self;
    server->rows[*target].Score = personal->scoreTexts.front();
    return true;
}

}  // namespace GameRank
