#pragma once

// The older player-record format, found under "playerSave_LevelData" in old installs; read once by the
// migration, never written.
struct PlayerDataInfo {
    int skin_UIID = 1;
    bool isScoreFiltering = false;
    int gameRounds = 0;

    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("skin_UIID", s.skin_UIID);
        v("isScoreFiltering", s.isScoreFiltering);
        v("gameRounds", s.gameRounds);
    }
};
