#pragma once
#include "player/SaveDateTime.h"

// Saved under "playerSaveHelper".
struct PlayerSaveHelperData {
    // The next daily boundary at which the start-up clock fires (UTC clock).
    SaveDateTime refresh_Daily = SaveDateTime::FromCivil(1980, 1, 1);

    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("refresh_Daily", s.refresh_Daily);
    }
};
