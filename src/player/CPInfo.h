#pragma once
#include <vector>

namespace GameData {

// One entry of the "CPInfo" map.
struct CPInfo {
    std::vector<int> cpInfo;

    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("cpInfo", s.cpInfo);
    }
};

}  // namespace GameData
