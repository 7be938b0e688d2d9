/*
 * Indexes both atlas lists by id and resolves a chosen UI skin against the result.
 */
#include "config/PlumoraAltasConfig.h"

#include "config/SettingsDataError.h"

namespace {

void Index(const std::vector<PlumoraAltasData>& list, std::map<int, PlumoraAltasData>& map, const char* listName) {
    map.clear();
    // emplace leaves an existing entry alone and reports false, which is how a repeated id is
    // noticed.
    for (const PlumoraAltasData& data : list)
        if (!map.emplace(data.id, data).second)
            throw SettingsDataError(std::string("PlumoraAltasConfig: id ") + std::to_string(data.id) +
                                    " is listed twice in " + listName);
}

}  // namespace

void PlumoraAltasConfig::Process() {
    Index(plumoraAltas, plumoraAltasDic, "plumoraAltas");
    Index(uiSkinAltas, uiSkinAltasDic, "uiSkinAltas");
}

// Needs Process to have run: with the map still empty, any choice falls back to the first entry.
int PlumoraAltasConfig::ValidUiSkinId(int chosen) const {
    if (uiSkinAltasDic.count(chosen)) return chosen;
    return uiSkinAltas.empty() ? 0 : uiSkinAltas.front().id;
}
