#pragma once
#include <string>
#include <vector>

// Saved under "PMEventSaveInfo": keys of the analytics events sent once per install (never emptied) and
// once today (emptied at the daily reset), in the order sent.
struct PMEventSaveInfo {
    std::vector<std::string> pmeventsSave;
    std::vector<std::string> pmeventsSaveDaily;

    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("pmeventsSave", s.pmeventsSave);
        v("pmeventsSaveDaily", s.pmeventsSaveDaily);
    }
};
