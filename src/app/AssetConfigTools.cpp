#include "app/AssetConfigTools.h"

#include <string>

#include "app/ResourceDefine.h"
#include "app/ResourceManager.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/TextAsset.h"

namespace {
std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n\v\f";
    std::size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}
}  // namespace

std::optional<std::vector<AssetConfig>> AssetConfigTools::LoadAssetPackConfig() {
    auto text = ResourceManager::BuiltInResources().Load<eng::TextAsset>(ResourceDefine::Path_ConfigFile_InResources);
    if (!text) return std::nullopt;
    return ParseConfig(text->Text());
}

std::optional<std::vector<AssetConfig>> AssetConfigTools::ParseConfig(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::vector<AssetConfig> list;
    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        std::string_view line = Trim(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        if (line.empty()) continue;
        std::vector<std::string_view> pieces;
        while (!line.empty()) {
            std::size_t bar = line.find('|');
            std::string_view piece = line.substr(0, bar);
            if (!piece.empty()) pieces.push_back(piece);
            line = bar == std::string_view::npos ? std::string_view{} : line.substr(bar + 1);
        }
        if (pieces.size() < 2) continue;
        list.push_back(AssetConfig{std::string(Trim(pieces[0])), std::string(Trim(pieces[1]))});
    }
    return list;
}
