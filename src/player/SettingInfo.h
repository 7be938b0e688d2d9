#pragma once

// Saved under "settingInfo".
struct SettingInfo {
    bool isClouldFollowHand = false;  // the dropper follows the finger while it is dragged

    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("isClouldFollowHand", s.isClouldFollowHand);
    }
};
