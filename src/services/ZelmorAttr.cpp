/*
 * Builds the record with its fixed keys and turns it into JSON text and back. AttrDict is a list
 * filled in the order of kKeys, and ordered_json keeps that order in the text.
 */
#include "services/ZelmorAttr.h"

#include <nlohmann/json.hpp>

#include "app/JsonHelper.h"

ZelmorAttr::ZelmorAttr() {
    for (const char* key : kKeys) AttrDict.emplace_back(key, std::string());
}

std::optional<std::string>* ZelmorAttr::Find(std::string_view key) {
    for (auto& [k, v] : AttrDict)
        if (k == key) return &v;
    return nullptr;
}

std::string ZelmorAttr::ToJson() const {
    nlohmann::ordered_json dict = nlohmann::ordered_json::object();
    for (const auto& [k, v] : AttrDict) {
        if (v)
            dict[k] = *v;
        else
            dict[k] = nullptr;
    }
    nlohmann::ordered_json root;
    root["isReady"] = isReady;
    root["AttrDict"] = std::move(dict);
    return *JsonHelper::ToJson(root);
}

// A missing isReady stays false and a missing or null AttrDict leaves the default "" values, while
// either one with another type rejects the whole text.
std::optional<ZelmorAttr> ZelmorAttr::FromJson(std::string_view text) {
    std::optional<nlohmann::ordered_json> tree = JsonHelper::ToTree(text);
    if (!tree || !tree->is_object()) return std::nullopt;
    const nlohmann::ordered_json& root = *tree;
    ZelmorAttr record;
    if (auto it = root.find("isReady"); it != root.end()) {
        if (!it->is_boolean()) return std::nullopt;
        record.isReady = it->get<bool>();
    }
    if (auto it = root.find("AttrDict"); it != root.end() && !it->is_null()) {
        if (!it->is_object()) return std::nullopt;
        // The loop walks the record's own keys, so unknown keys in the text are ignored and a
        // value that is not a string becomes absent.
        for (auto& [key, value] : record.AttrDict) {
            auto v = it->find(key);
            if (v != it->end() && v->is_string())
                value = v->get<std::string>();
            else
                value.reset();
        }
    }
    return record;
}
