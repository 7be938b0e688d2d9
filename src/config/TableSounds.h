#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/JsonHelper.h"

// The sound clips the configuration tables name: every value of the general sound row, the file names
// of the common audio rows and the map props' damage and die sounds. The sound generator reads this list
// at build time to make a clip for each, and the config tests check the built clips against it, so the
// tables stay the one source of clip names. Header-only: the generator links nothing of the game.
class TableSounds {
public:
    struct Ref {
        std::string file;   // "lb_mappropitem"
        std::string field;  // "damageAudioName"; for the general sound row its key, e.g. "merge"
        std::string clip;   // "sfx_wood_hit"
    };

    // Reads the tables from `outputJsonDir` (assets/Config/output_json). Empty names are skipped. On a
    // missing or malformed file: what was read so far, with `error` set.
    static std::vector<Ref> Read(const std::filesystem::path& outputJsonDir, std::string* error = nullptr) {
        std::vector<Ref> refs;
        auto fail = [&](const std::string& why) {
            if (error && error->empty()) *error = why;
        };
        auto rows = [&](const char* file) {
            std::ifstream in(outputJsonDir / (std::string(file) + ".json"), std::ios::binary);
            std::ostringstream text;
            if (in) text << in.rdbuf();
            nlohmann::json doc = JsonHelper::ToTree<nlohmann::json>(text.str()).value_or(nlohmann::json());
            if (!doc.is_array()) {
                fail(std::string("cannot read the rows of ") + file);
                return nlohmann::json::array();
            }
            return doc;
        };
        auto add = [&](const char* file, const std::string& field, const nlohmann::json& value) {
            if (value.is_string() && !value.get_ref<const std::string&>().empty())
                refs.push_back({file, field, value.get<std::string>()});
        };
        for (const auto& row : rows(kGeneralSound))
            if (row.is_object())
                for (const auto& [key, value] : row.items()) add(kGeneralSound, key, value);
        for (const auto& [file, fields] : kColumns)
            for (const auto& row : rows(file))
                if (row.is_object())
                    for (const char* field : fields)
                        if (row.contains(field)) add(file, field, row[field]);
        return refs;
    }

private:
    static constexpr const char* kGeneralSound = "lb_generalsoundconfig";
    struct Columns {
        const char* file;
        std::vector<const char*> fields;
    };
    static inline const std::vector<Columns> kColumns{
        {"lb_commonaudioconfig", {"fileName"}},
        {"lb_mappropitem", {"damageAudioName", "dieAudioName"}},
    };
};
