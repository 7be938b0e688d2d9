/*
 * Indexes the piece sizes by level, refusing repeats, and looks them up.
 */
#include "config/PlumoraSizeConfig.h"

#include <string>

#include "config/SettingsDataError.h"

void PlumoraSizeConfig::Process() {
    plumoraSizeDic.clear();
    for (const PlumoraSizeData& data : plumoraSizeDatas)
        if (!plumoraSizeDic.emplace(data.level, data).second)
            throw SettingsDataError("PlumoraSizeConfig: level " + std::to_string(data.level) + " is listed twice");
}

// The pointer leads into the map, so it holds only until Process next clears it.
const PlumoraSizeData* PlumoraSizeConfig::Find(int level) const {
    auto it = plumoraSizeDic.find(level);
    return it == plumoraSizeDic.end() ? nullptr : &it->second;
}
