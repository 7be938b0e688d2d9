/*
 * Gathers pictures with their extra names, lays them out in rows on one sheet of fixed width, and
 * saves the sheet and its sprite list under the same base name. Add and Alias only fill entries_;
 * Write does the packing, drawing and saving and changes no member, so it can run again after more
 * pictures are added. Alias needs its target to have been added before it.
 */
#include "Atlas.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

namespace art {
namespace {
constexpr int kPadding = 2;  // transparent gap so linear filtering never picks up a neighbour
}

void Atlas::Add(const std::string& spriteName, Image image, std::array<int, 4> border) {
    entries_.push_back({spriteName, std::move(image), border, {}});
}

void Atlas::Alias(const std::string& alias, const std::string& existing) {
    for (Entry& e : entries_)
        if (e.name == existing) {
            e.aliases.push_back(alias);
            return;
        }
    std::fprintf(stderr, "artgen: no sprite %s to alias as %s\n", existing.c_str(), alias.c_str());
}

bool Atlas::Write(const std::string& dir) const {
    // Shelf packing, tallest first.
    std::vector<std::size_t> order(entries_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorting indices instead of entries_ keeps the JSON list in the order of the Add calls. Equal
    // heights keep that order too, so the same input gives the same layout.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return entries_[a].image.Height() > entries_[b].image.Height();
    });
    struct Place {
        int x, y;
    };
    std::vector<Place> places(entries_.size());
    int x = kPadding, y = kPadding, shelf = 0;
    for (std::size_t i : order) {
        const Image& img = entries_[i].image;
        // A picture that passes this test fits at the start of a fresh shelf: on a 1024 wide atlas
        // the limit is 1020.
        if (img.Width() + 2 * kPadding > width_) {
            std::fprintf(stderr, "artgen: %s is wider than the atlas %s\n", entries_[i].name.c_str(), name_.c_str());
            return false;
        }
        if (x + img.Width() + kPadding > width_) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        places[i] = {x, y};
        x += img.Width() + kPadding;
        shelf = std::max(shelf, img.Height());
    }
    // Rounds up to a multiple of 4: one picture 97 high gives 2 + 97 + 2 = 101, so the sheet is
    // 104 high.
    int height = (y + shelf + kPadding + 3) / 4 * 4;
    Image sheet(width_, height);
    nlohmann::json sprites = nlohmann::json::array();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        sheet.Draw(e.image, places[i].x, places[i].y);
        std::vector<std::string> names{e.name};
        names.insert(names.end(), e.aliases.begin(), e.aliases.end());
        for (const std::string& n : names) {
            nlohmann::json s{
                {"name", n}, {"x", places[i].x}, {"y", places[i].y}, {"w", e.image.Width()}, {"h", e.image.Height()}};
            if (e.border != std::array<int, 4>{0, 0, 0, 0}) s["border"] = e.border;
            sprites.push_back(s);
        }
    }
    if (!sheet.SavePng(dir + "/" + name_ + ".png")) {
        std::fprintf(stderr, "artgen: cannot write %s/%s.png\n", dir.c_str(), name_.c_str());
        return false;
    }
    nlohmann::json doc{
        {"image", name_ + ".png"}, {"width", width_}, {"height", height}, {"pixelsPerUnit", 100}, {"sprites", sprites}};
    std::ofstream out(dir + "/" + name_ + ".json");
    out << doc.dump(1) << "\n";
    return static_cast<bool>(out);
}

}  // namespace art
