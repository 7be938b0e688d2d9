#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/SceneSingleton.h"
#include "duel/MatchData.h"

// The computer opponent's identity: makes the profile a bot duel is played under (a made-up name, match
// count, win rate, skin set, gadgets, season rank) and registers itself as AIGameEvent::OnMatchEnter.
// Created once at start-up, lives for the run. Main thread only.
class AIManager : public SceneSingleton<AIManager> {
    ENG_COMPONENT(AIManager)
public:
    static constexpr const char* kCountry = "ZelmorCountry";
    static constexpr const char* kUserIdPrefix = "ai_";

    AIManager();
    AIManager(const AIManager& other);

    std::vector<std::string> adjectives;
    std::vector<std::string> nouns;

    // A new, independently drawn profile.
    MatchData GetRandomMatchData();
    // A name built from syllables, from a generator of its own seeded by the hash of a new GUID.
    static std::string GetEnglishName();
    // The same from `draw(n)`, a uniform integer in [0, n): tests script it.
    static std::string GetEnglishName(const std::function<int(int)>& draw);
    std::string GenerateRandomName();
    static float GenerateRandomWinRate();
    static int GenerateRandomNumber();

protected:
    void OnInit() override;
};
