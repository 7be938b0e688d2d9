/*
 * Turns the JSON text of a building layout into part groups keyed by name. The small readers leave
 * a default untouched when a key is absent or null and throw on a wrong type. Parse catches every
 * standard exception, so callers get either a whole layout or none.
 */
#include "home/BuildSpriteAnimData.h"

#include <nlohmann/json.hpp>

#include "app/JsonHelper.h"

namespace {

using Json = nlohmann::json;

template <class T>
void Read(const Json& j, const char* key, T& out) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) out = it->get<T>();
}

void ReadKind(const Json& j, const char* key, BuildPartItemAnimType& out) {
    // The enum is read as its number, with the present value as the default. Numbers outside the
    // listed kinds are kept as they are, so code that switches on the kind needs a default case.
    int value = static_cast<int>(out);
    Read(j, key, value);
    out = static_cast<BuildPartItemAnimType>(value);
}

BuildSinglePartData ReadPart(const Json& j) {
    BuildSinglePartData p;
    Read(j, "name", p.name);
    Read(j, "x", p.x);
    Read(j, "y", p.y);
    Read(j, "width", p.width);
    Read(j, "height", p.height);
    Read(j, "layerOrderIndex", p.layerOrderIndex);
    ReadKind(j, "BuildPartItemAnimType", p.BuildPartItemAnimType);
    if (auto it = j.find("startAnchorPos"); it != j.end() && it->is_object()) {
        Read(*it, "x", p.startAnchorPos.x);
        Read(*it, "y", p.startAnchorPos.y);
    }
    return p;
}

}  // namespace

std::optional<BuildSpriteAnimData> BuildSpriteAnimData::Parse(std::string_view text, std::string* error) {
    try {
        // Text that cannot be parsed becomes a JSON null and fails the object check below, sharing
        // its error message.
        Json root = JsonHelper::ToObject<Json>(text).value_or(nullptr);
        if (!root.is_object()) throw std::runtime_error("the layout is not an object");
        BuildSpriteAnimData d;
        Read(root, "sceneName", d.sceneName);
        Read(root, "designWidth", d.designWidth);
        Read(root, "designHeight", d.designHeight);
        Read(root, "height", d.height);
        auto groups = root.find("buildSpriteAnimData");
        if (groups == root.end() || !groups->is_object()) throw std::runtime_error("no buildSpriteAnimData object");
        for (auto& [name, g] : groups->items()) {
            BuildGroupPartDatas group;
            if (!g.is_object()) throw std::runtime_error("group " + name + " is not an object");
            // A group without a part array is accepted and stays empty, while a group that is not
            // an object rejects the whole layout.
            if (auto parts = g.find("buildSinglePartDatas"); parts != g.end() && parts->is_array())
                for (const Json& p : *parts) group.buildSinglePartDatas.push_back(ReadPart(p));
            ReadKind(g, "buildPartItemAnimType", group.buildPartItemAnimType);
            d.buildSpriteAnimData.emplace(name, std::move(group));
        }
        return d;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}
