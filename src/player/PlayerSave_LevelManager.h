#pragma once
#include <set>
#include <vector>

#include "app/SceneSingleton.h"
#include "player/FruitData.h"
#include "player/PlayerSave_LevelData.h"
#include "player/SaveDateTime.h"
#include "player/SaveSlot.h"

// The snapshot of an unfinished classic game, from which the classic window continues once. Main thread only.
class PlayerSave_LevelManager : public SceneSingleton<PlayerSave_LevelManager> {
    ENG_COMPONENT(PlayerSave_LevelManager)
public:
    static constexpr const char* kKey = "playerSave_LevelData";

    PlayerSave_LevelManager() = default;
    PlayerSave_LevelManager(const PlayerSave_LevelManager& other) : SceneSingleton(other) {}

    PlayerSave_LevelData& data() { return slot_.Data(); }
    void Save() { slot_.Save(); }

    // Stores a snapshot and saves. The granted levels replace the stored ones (null: none).
    void SaveChallengeLevelData(int score, int nowLevel, int nextLevel, const std::vector<FruitData>& fruits,
                                SaveDateTime startTime, int mergeCount, const std::set<int>* adLevels, int starCount);
    // Forgets the score, the pieces and the granted levels, and saves; the piece levels, start time and the
    // merge and star counts stay.
    void CleanChallengeLevelData();
    // Room for a snapshot of `pieces` pieces in the record, its text and the store, once the record is saved.
    void KeepRoomForPieces(int pieces);
    // A snapshot with at least one piece.
    bool HasUnfinishedGame() { return !data().fruitDatas.empty(); }

protected:
    void OnInit() override {}

private:
    static constexpr std::size_t kTextSlack = 64;  // a longer score, start time and a few granted levels
    SaveSlot<PlayerSave_LevelData> slot_{kKey};
};
