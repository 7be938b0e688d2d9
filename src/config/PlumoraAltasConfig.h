#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/SpriteRef.h"

// One skin atlas: its picture on the atlas choice button and its atlas ("Atlas/" + spriteAtlas).
struct PlumoraAltasData {
    SpriteRef cover;
    int id = 0;
    std::string spriteAtlas;  // not read by the game
};

// The piece skin atlases and the UI skin atlases (the first UI entry is the fallback).
struct PlumoraAltasConfig {
    static constexpr const char* kName = "PlumoraAltasConfig";

    std::vector<PlumoraAltasData> plumoraAltas;
    std::vector<PlumoraAltasData> uiSkinAltas;
    // Built by Process.
    std::map<int, PlumoraAltasData> plumoraAltasDic;
    std::map<int, PlumoraAltasData> uiSkinAltasDic;

    // Both maps by id; an id repeated within one list throws SettingsDataError.
    void Process();
    // The chosen UI skin id when it is a key of uiSkinAltasDic, else the first entry's id (0 without
    // entries).
    int ValidUiSkinId(int chosen) const;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PlumoraAltasData, cover, id, spriteAtlas)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PlumoraAltasConfig, plumoraAltas, uiSkinAltas)
