/*
 * Keeps the latest leaderboard replies in memory and hands out page models made from them. A
 * reload is one coroutine that asks for the boards one by one, stores each as it arrives and then
 * tells its caller and the subscribers. Runs may overlap, so every run takes a number from a
 * shared counter and each slot remembers the run that wrote it; an older run never overwrites a
 * newer one. Personal pages are built on request from the local save instead.
 */
#include "ranking/RankManager.h"

#include <charconv>
#include <map>
#include <string>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/PlayerSave_ScoreManager.h"
#include "ranking/ZelmorRankHelper.h"
#include "ui/LocalizationMgr.h"
#include "ui/RedPointNotify.h"

namespace {

// The row type selects the matching RankData constructor, and with it the score field that is
// shown.
template <class Row>
std::shared_ptr<const GameRank::RankData> ViewOf(const std::string& titleKey, const RankRows<Row>& rows) {
    return std::make_shared<GameRank::RankData>(LocalizationMgr::GetString(titleKey), rows);
}

// The service writes every number as text; anything that is not a whole number counts as 0.
int WholeOr0(const RankReplyText& text) {
    if (!text || text->empty()) return 0;
    int value = 0;
    const char* end = text->data() + text->size();
    // The parse must reach the end of the text: "17" gives 17, while "17a" and a value too large
    // for int give 0.
    auto [p, ec] = std::from_chars(text->data(), end, value);
    return ec == std::errc() && p == end ? value : 0;
}

std::string UserIdNow() {
    GlobalDataManager* g = GlobalDataManager::Instance();
    return g ? g->UserID() : std::string();
}

}  // namespace

// The first reload starts here without being waited for, so the slots stay empty until replies
// arrive. The red point is also set at start when the save says the daily board was not yet seen.
void RankManager::OnInit() {
    Reacquire_MainRank();
    if (PlayerSave_ScoreManager* clock = PlayerSave_ScoreManager::Instance())
        dailySubscription_ = clock->onRefresh_Daily.Subscribe([this] { OnRefreshDaily(); });
    if (!dailyRankRedpoint()) Vorn::RedPointNotify::SetMark(Vorn::ERedPointItem::DailyRankRedpoint, 1);
}

// A new day makes the daily board unseen again, in the save as well as in the mark, so the red
// point also returns after a restart.
void RankManager::OnRefreshDaily() {
    dailyRankRedpoint(false);
    Vorn::RedPointNotify::SetMark(Vorn::ERedPointItem::DailyRankRedpoint, 1);
}

// Without a player save the answer is false, which OnInit treats as not seen.
bool RankManager::dailyRankRedpoint() const {
    PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
    return player && player->dailyRankRedpoint();
}

void RankManager::dailyRankRedpoint(bool seen) {
    if (PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance())
        player->dailyRankRedpoint(seen);
}

void RankManager::Reacquire_MainRank(std::function<void()> callBack) { (void)LoadAll(std::move(callBack)); }

// The manager can be destroyed during any await, so the coroutine holds a handle and fetches the
// pointer anew after each one. When it is gone the run stops, and callBack is not called.
eng::Task<void> RankManager::LoadAll(std::function<void()> callBack) {
    // Numbers rise in the order the runs start, which is what lets a slot tell an old reply from a
    // new one.
    const int run = ++runsStarted_;
    ++loadsInFlight_;
    eng::Handle<RankManager> self(this);
    eng::Log::Info("开始加载排行榜");

    // A period's board: the reply (or null on failure) unless a later run already wrote it; the view
    // models change only on success.
    auto period = [&self, run](PeriodData RankManager::*field, int RankManager::*stamp, auto board, const char* title) {
        RankManager* m = self.Get();
        // If run 2 has already written this board, a late reply of run 1 finds stamp 2 > 1 and is
        // dropped.
        if (!m || m->*stamp > run) return;
        m->*stamp = run;
        PeriodData& p = m->*field;
        // A failed reply clears the board but leaves the two views of the last success, so the
        // pages can still be shown.
        p.board = board;
        if (!board) return;
        p.scoreView = ViewOf(title, board->Rank);
        p.speedView = ViewOf(title, board->RankTime);
    };

    {
        auto reply = co_await ZelmorRankHelper::GetRankData(RankRequestType::DailyWithAllServer);
        // The cast gives null both for a failed request and for a reply of another type, so the
        // two cases are handled alike.
        period(&RankManager::daily_, &RankManager::dailyRun_, std::dynamic_pointer_cast<ServerAllRankData_Daily>(reply),
               "Today's Global Ranking");
    }
    {
        auto reply = co_await ZelmorRankHelper::GetRankData(RankRequestType::MonthWithAllServer);
        period(&RankManager::month_, &RankManager::monthRun_, std::dynamic_pointer_cast<ServerAllRankData_Month>(reply),
               "Month's Global Ranking");
    }
    {
        auto reply = co_await ZelmorRankHelper::GetRankData(RankRequestType::HistoryBestWithAllServer);
        period(&RankManager::historyBest_, &RankManager::historyBestRun_,
               std::dynamic_pointer_cast<ServerAllRankData_HistoryBest>(reply), "All Time Global Ranking");
    }
    {
        auto board = std::dynamic_pointer_cast<ServerAllRankData_Integral>(
            co_await ZelmorRankHelper::GetRankData(RankRequestType::IntegralWithAllServer));
        RankManager* m = self.Get();
        if (!m) co_return;
        // The same rule as for the period boards, written the other way round: the slot is taken
        // when its run is not newer than this one.
        if (m->integralRun_ <= run) {
            m->integralRun_ = run;
            m->integral_.board = board;
            if (board) m->integral_.view = ViewOf("Victory Points", board->Rank);
        }
    }

    // Stores any value, a null one included, unless a newer run was here first. The result says
    // only whether the manager still exists: an outdated reply also returns true, so the run goes
    // on to the next request.
    auto store = [&self, run](auto RankManager::*field, auto value) {
        RankManager* m = self.Get();
        if (!m) return false;
        auto& slot = m->*field;
        if (slot.run <= run) {
            slot.run = run;
            slot.value = std::move(value);
        }
        return true;
    };
    if (!store(&RankManager::seasonWeekIntegral_,
               std::dynamic_pointer_cast<ServerAllRankData_SeasonWeek_Integral>(
                   co_await ZelmorRankHelper::GetSeasonWeekRankData(SeasonWeekRankRequestType::SeasonWeek_Integral))))
        co_return;
    if (!store(&RankManager::seasonWeekScore_,
               std::dynamic_pointer_cast<ServerAllRankData_SeasonWeek_Score>(
                   co_await ZelmorRankHelper::GetSeasonWeekRankData(SeasonWeekRankRequestType::SeasonWeek_Score))))
        co_return;
    if (!store(&RankManager::seasonHistoryScore_,
               std::dynamic_pointer_cast<ServerAllRankData_SeasonHistory_Score>(
                   co_await ZelmorRankHelper::GetSeasonWeekRankData(SeasonWeekRankRequestType::SeasonHistory_Score))))
        co_return;
    if (!store(
            &RankManager::seasonHistoryIntegral_,
            std::dynamic_pointer_cast<ServerAllRankData_SeasonHistory_Integral>(
                co_await ZelmorRankHelper::GetSeasonWeekRankData(SeasonWeekRankRequestType::SeasonHistory_Integral))))
        co_return;
    {
        std::optional<ServerSeasonName> keys = co_await ZelmorRankHelper::GetSeasonWeekRankData();
        // Missing keys are stored as null, and the season marker step below is then skipped.
        if (!store(&RankManager::seasonName_, keys ? std::make_shared<const ServerSeasonName>(*keys) : nullptr))
            co_return;
    }
    {
        // The places are corrected before they are stored, because the slot shares them as const.
        // For example, a score of "0" with place "57" ends up with place "0".
        std::shared_ptr<Server_SeasonNow_UserRank> places =
            co_await ZelmorRankHelper::GetServer_SeasonNow_UserRank(UserIdNow());
        // Without points or score in a season the player has no place in it, whatever the service sent.
        if (places && places->Week_Integral == "0") places->RankWeek_Integral = "0";
        if (places && places->Week_Score == "0") places->RankWeek_Score = "0";
        if (!store(&RankManager::seasonNowUserRank_, std::shared_ptr<const Server_SeasonNow_UserRank>(places)))
            co_return;
    }

    RankManager* m = self.Get();
    if (!m) co_return;
    // The player's season markers are filled only while empty, so a marker already in the save is
    // never moved here. Each one also needs its own history board to be present.
    if (m->seasonName_.value) {
        if (PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance()) {
            if (m->seasonHistoryScore_.value && player->nowSeason_Score().empty())
                player->nowSeason_Score(m->seasonName_.value->season_score);
            if (m->seasonHistoryIntegral_.value && player->nowSeason_Integral().empty())
                player->nowSeason_Integral(m->seasonName_.value->season_integral);
        }
    }
    // The counters are updated before the callback, so code called from it already sees this run
    // as finished.
    ++m->runsFinished_;
    --m->loadsInFlight_;
    if (callBack) callBack();
    // The callback may have destroyed the manager, so m is no longer used and the handle is asked
    // again before the event is raised.
    if (self.Get()) self->afterReacquire_MainRank.Invoke();
    eng::Log::Info("加载排行榜成功");
}

// Loads the neighbour board in a run of its own, numbered from the same counter as the full
// reload. The coroutine is a static function with value parameters because these live in its
// frame, whereas the captures of a temporary lambda would be gone after the first suspension.
void RankManager::Reacquire_Neighbor(std::function<void()> callback) {
    struct Run {
        static eng::Task<void> Go(eng::Handle<RankManager> self, int run, std::function<void()> callback) {
            std::shared_ptr<const PersonalNeighborRankData> board =
                co_await ZelmorRankHelper::GetUserNeighborRankData(UserIdNow());
            RankManager* m = self.Get();
            if (!m) co_return;
            // A failed reply is stored as null here too, so the old neighbours do not remain.
            if (m->neighbor_.run <= run) m->neighbor_ = {board, run};
            ++m->runsFinished_;
            // The callback runs whether or not the reply was usable, so the receiver must be ready
            // for a null board.
            if (callback) callback();
        }
    };
    (void)Run::Go(eng::Handle<RankManager>(this), ++runsStarted_, std::move(callback));
}

// The result is 0 when no places are loaded or the text is not a number, the same value as for a
// player without a place.
int RankManager::GetNowSeasonRankWeek_Integral() const {
    return seasonNowUserRank_.value ? WholeOr0(seasonNowUserRank_.value->RankWeek_Integral) : 0;
}

namespace {
// The player's chosen avatar part of every kind that has one.
std::map<cfg::AvatarType, NorAvatarSaveData> ChosenAvatar() {
    std::map<cfg::AvatarType, NorAvatarSaveData> chosen;
    if (PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance())
        for (cfg::AvatarType kind : {cfg::AvatarType::Avatar, cfg::AvatarType::Frame, cfg::AvatarType::BG})
            if (const NorAvatarSaveData* part = player->GetChooseAvatar(kind)) chosen[kind] = *part;
    return chosen;
}

// Passing the address of the local map is enough, because RankData turns the part ids into texts
// of its own while it is built.
std::shared_ptr<const GameRank::RankData> Personal(const char* title, const std::vector<std::string>& scores) {
    GlobalDataManager* g = GlobalDataManager::Instance();
    std::string name = g ? g->UserName().value_or("") : "", id = g ? g->UserID() : "";
    const auto chosen = ChosenAvatar();
    return std::make_shared<GameRank::RankData>(LocalizationMgr::GetString(title), scores, name, id, &chosen);
}
}  // namespace

// Builds a new page on every call, so it shows the scores, name and avatar of this moment. The
// member keeps the newest page, and pages handed out earlier stay unchanged with their holders.
std::shared_ptr<const GameRank::RankData> RankManager::GetRankData_Daily_Personal() {
    PlayerSave_ScoreManager* s = PlayerSave_ScoreManager::Instance();
    return personalDaily_ =
               Personal("Today's Personal Ranking", s ? s->rankData_Daily_Personal() : std::vector<std::string>{});
}
std::shared_ptr<const GameRank::RankData> RankManager::GetRankData_Month_Personal() {
    PlayerSave_ScoreManager* s = PlayerSave_ScoreManager::Instance();
    return personalMonth_ =
               Personal("Month's Personal Ranking", s ? s->rankData_Month_Personal() : std::vector<std::string>{});
}
std::shared_ptr<const GameRank::RankData> RankManager::GetRankData_All_Personal() {
    PlayerSave_ScoreManager* s = PlayerSave_ScoreManager::Instance();
    return personalAll_ =
               Personal("All Time Personal Ranking", s ? s->rankData_All_Personal() : std::vector<std::string>{});
}

// Stamps the board as if the next run had written it. With 3 runs started the stamp is 4, so
// replies still under way for runs 1 to 3 are dropped, while run 4 may replace the board because 4
// is not above 4.
void RankManager::SetServerAllRankData_Daily(PeriodData data) {
    daily_ = std::move(data);
    dailyRun_ = runsStarted_ + 1;
}
void RankManager::SetServerAllRankData_Month(PeriodData data) {
    month_ = std::move(data);
    monthRun_ = runsStarted_ + 1;
}
// As with the daily board, the stamp protects the given data from runs already started and leaves
// it open to the next.
void RankManager::SetServerAllRankData_HistoryBest(PeriodData data) {
    historyBest_ = std::move(data);
    historyBestRun_ = runsStarted_ + 1;
}

// The daily listener captures this directly, so it must be released before the object goes away.
void RankManager::OnDestroy() {
    SceneSingleton::OnDestroy();
    dailySubscription_.Release();
}

// Gives six pages in a fixed order: the day, month and all-time server boards, then the personal
// lists in the same order. The server pages use the score rows only, not the speed rows.
std::vector<GameRank::RankData> RankManager::GameWindowPages() const {
    // Score rows of a cached board of the period; none when the cache holds no board of that kind.
    auto scoreRows = [](const PeriodData& period, auto* kind) {
        using Board = std::remove_pointer_t<decltype(kind)>;
        // The null pointer passed as kind is never read; it only carries the board type to the
        // cast.
        const auto* board = dynamic_cast<const Board*>(period.board.get());
        // A missing board gives an empty row list, so its page is still there with a title and no
        // lines, and the order of the pages holds.
        return board ? board->Rank : decltype(board->Rank){};
    };
    std::vector<GameRank::RankData> pages;
    pages.emplace_back(LocalizationMgr::GetString("Today's Global Ranking"),
                       scoreRows(daily_, static_cast<ServerAllRankData_Daily*>(nullptr)));
    pages.emplace_back(LocalizationMgr::GetString("Month's Global Ranking"),
                       scoreRows(month_, static_cast<ServerAllRankData_Month*>(nullptr)));
    pages.emplace_back(LocalizationMgr::GetString("All Time Global Ranking"),
                       scoreRows(historyBest_, static_cast<ServerAllRankData_HistoryBest*>(nullptr)));
    PlayerSave_ScoreManager* scores = PlayerSave_ScoreManager::Instance();
    GlobalDataManager& global = *GlobalDataManager::Instance();
    const std::string name = global.UserName().value_or("");
    const std::string id = global.UserID();
    // The game windows' own pages carry no avatar parts.
    pages.emplace_back(LocalizationMgr::GetString("Today's Personal Ranking"), scores->rankData_Daily_Personal(), name,
                       id, nullptr);
    pages.emplace_back(LocalizationMgr::GetString("Month's Personal Ranking"), scores->rankData_Month_Personal(), name,
                       id, nullptr);
    pages.emplace_back(LocalizationMgr::GetString("All Time Personal Ranking"), scores->rankData_All_Personal(), name,
                       id, nullptr);
    return pages;
}
