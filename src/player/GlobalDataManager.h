#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/SceneSingleton.h"
#include "engine/net/IHttpClient.h"
#include "engine/task/Task.h"
#include "player/CPInfo.h"

class Panel_MainGame;
class Panel_MainGame_Level;

enum class PMGameMode { PVE = 1, PVP = 2, LEVEL = 3 };
const char* PMGameModeName(PMGameMode mode);

// Settings and global state kept as flat preference values, read and written on every access (no copy in
// memory), and the state of the running game that is never stored. Also the player's id and name, the name
// rule, the device language, and the country lookup started at every initialisation.
// Accessors follow one pattern: `x()` reads, `x(value)` writes. Main thread only.
class GlobalDataManager : public SceneSingleton<GlobalDataManager> {
    ENG_COMPONENT(GlobalDataManager)
public:
    // The country lookup asks "<countryLookupHost>/json/"; set at start-up from the services configuration
    // (ServicesSettings::countryLookupHost). Tests point it at a loopback server or install a
    // FakeHttpClient (eng::IHttpClient::SetCurrent); an empty host skips the lookup.
    static inline std::string countryLookupHost = "https://ipapi.co";
    // A lookup that gets no answer gives up after these (a machine without the outside network).
    static constexpr std::chrono::milliseconds kLookupConnectTimeout{3000};
    static constexpr std::chrono::milliseconds kLookupTimeout{8000};
    static constexpr std::uint32_t score_anti_key = 0x5A17C3E9u;

    GlobalDataManager() = default;
    GlobalDataManager(const GlobalDataManager& other);

    int passCP() const;             // "PassCP", 1
    void passCP(int value);         // raises UpdataManager::UpdatePassLvl
    int highest_score() const;      // "HighestScore", 0
    void highest_score(int value);  // raises GameResponse::OnUpdateScore(value), also when unchanged
    int last_Score() const;         // "lastScore", 0
    void last_Score(int value);     // raises GameResponse::OnUpdateScore(value)
    int mergeTop() const;           // "MergeTop", 1
    void mergeTop(int value);
    int interOpen() const;  // "InterOpen", 0; above 0 becomes 1 at every start
    void interOpen(int value);
    int isNeedRating() const;  // "Rating", 0
    void isNeedRating(int value);
    bool bgMusic() const;  // "BgMusic": on unless 0 is stored
    void bgMusic(bool on);
    bool effectMusic() const;  // "EffectMusic": on unless 0 is stored
    void effectMusic(bool on);
    bool shake() const;  // "shake": on only when 1 is stored
    void shake(bool on);
    std::optional<std::string> UserName() const;  // "UserName"; none when never set
    void UserName(std::string_view name);         // stored as valid UTF-8 (ill-formed bytes become U+FFFD)
    std::string UserID();                         // "UserID": made once (36-character GUID), never changes
    std::string Country() const;                  // "TCountry", "Other"
    void Country(std::string_view code);

    std::map<std::string, GameData::CPInfo> CPInfo;
    void SetCPInfo(const std::map<std::string, GameData::CPInfo>& map);

    int score() const { return static_cast<int>(maskedScore_ ^ score_anti_key); }
    // Raises UpdataManager::UpdateScore(value) first, so a handler still reads the previous score.
    void score(int value);
    int curCheckPoint = 1;
    bool islose = false;
    bool isWin = false;
    int reteyPlayCount = 0;
    int maxLevel = 11;
    int minLevel = 1;
    int MaxGameLevel = 100;
    int maxCP = 300;
    std::vector<int> EvaluateRand{9, 8, 7, 6, 5, 0, 0, 0, 0, 0, 0};  // drop weights of levels 1..11

    // The classic and the level-mode main windows when they exist (never created by asking); defined by the
    // play and level folders, which own the windows.
    static Panel_MainGame* mainGame();
    static Panel_MainGame_Level* mainGameLevel();

    // Sends the game-start analytics event with the mode's name.
    void GameStartEvent(PMGameMode mode);

    // (false, "null") for an empty name, (false, "outoflength") beyond 20 UTF-16 code units, else (true, "").
    static std::pair<bool, std::string> IsNameRight(std::string_view name);

    // The device language's name; any name containing "Chinese" (any case) reads "Chinese".
    static std::string CountryLanguage();

    // A GET of `url` with "Content-Type: application/json;charset=utf-8" and the optional raw body. Failures
    // are in the response; a cancelled token ends the task with eng::TaskCanceledException.
    eng::Task<eng::HttpResponse> HttpGet(std::string url, std::optional<std::string> putData = std::nullopt,
                                         eng::CancellationToken token = {});

    // The lookup started by OnInit; awaitable by tests (already running, not restarted).
    eng::Task<void>& CountryLookup() { return countryLookup_; }

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    static eng::Task<void> LookUpCountry(eng::Handle<GlobalDataManager> self, eng::CancellationToken token);
    void LoadCPInfo();

    std::uint32_t maskedScore_ = score_anti_key;  // 0
    eng::CancellationTokenSource lifetime_;
    eng::Task<void> countryLookup_;
};
