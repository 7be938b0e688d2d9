#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

// How a layout group comes in when its task is paid or its building replayed.
enum class BuildPartItemAnimType { None = 0, group = 1, single = 2, sameTime = 3, chair = 4, yun = 5 };

// One part of a building picture: its sprite, its place (design units inside the picture, y up) and order.
struct BuildSinglePartData {
    std::string name;
    float x = 0, y = 0;
    float width = 0, height = 0;
    int layerOrderIndex = 0;
    ::BuildPartItemAnimType BuildPartItemAnimType = ::BuildPartItemAnimType::None;
    // Where the part's animation starts; rewritten before every play.
    eng::Vec2 startAnchorPos{0, 0};
};

// The parts one task reveals, in play order.
struct BuildGroupPartDatas {
    std::vector<BuildSinglePartData> buildSinglePartDatas;
    BuildPartItemAnimType buildPartItemAnimType = BuildPartItemAnimType::None;
};

// A building's layout file ("gf" + the building's art name): its design size and its part groups by name.
struct BuildSpriteAnimData {
    std::string sceneName;
    float designWidth = 0, designHeight = 0;
    float height = 0;
    std::map<std::string, BuildGroupPartDatas, std::less<>> buildSpriteAnimData;

    // The layout of a file's text: absent keys keep their defaults; none (with the reason in `error`) when
    // the text is not JSON, a member has the wrong type or the group map is missing.
    static std::optional<BuildSpriteAnimData> Parse(std::string_view text, std::string* error = nullptr);
};
