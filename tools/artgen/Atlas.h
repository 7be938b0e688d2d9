#pragma once
#include <array>
#include <string>
#include <vector>

#include "Raster.h"

namespace art {

// Collects named pictures, packs them onto one sheet and writes the sheet (PNG) and its list (JSON).
class Atlas {
public:
    Atlas(std::string name, int width) : name_(std::move(name)), width_(width) {}

    // border: nine-slice insets in pixels, left, bottom, right, top.
    void Add(const std::string& spriteName, Image image, std::array<int, 4> border = {0, 0, 0, 0});
    // Another name for the last picture added under `existing`.
    void Alias(const std::string& alias, const std::string& existing);

    // Writes <dir>/<name>.png and <dir>/<name>.json; false on failure.
    bool Write(const std::string& dir) const;
    const std::string& Name() const { return name_; }

private:
    struct Entry {
        std::string name;
        Image image;
        std::array<int, 4> border;
        std::vector<std::string> aliases;
    };
    std::string name_;
    int width_;
    std::vector<Entry> entries_;
};

}  // namespace art
