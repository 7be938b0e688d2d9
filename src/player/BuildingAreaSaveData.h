#pragma once
#include <vector>

// The building meta-game's record, nested in the player record (member "buildingAreaSaveData").
struct BuildingAreaSaveData {
    int currentBuildingID = 1001;
    int currentBuildingProcess = 0;
    std::vector<int> completeTaskIds;
    std::vector<int> currentBuildCompleteTaskIds;
    // The current building's completion reward has been granted (records from before read false).
    bool rewardGranted = false;

    // Back to the first building's start (the building's task list is left as it is).
    void InitBuilding() {
        currentBuildingID = 1001;
        currentBuildingProcess = 0;
        completeTaskIds.clear();
        rewardGranted = false;
    }
    // On to the next building, nothing of it done.
    void NextBuilding() {
        ++currentBuildingID;
        currentBuildingProcess = 0;
        completeTaskIds.clear();
        currentBuildCompleteTaskIds.clear();
        rewardGranted = false;
    }

    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("currentBuildingID", s.currentBuildingID);
        v("currentBuildingProcess", s.currentBuildingProcess);
        v("completeTaskIds", s.completeTaskIds);
        v("currentBuildCompleteTaskIds", s.currentBuildCompleteTaskIds);
        v("rewardGranted", s.rewardGranted);
    }
};
