#pragma once
#include <memory>
#include <string>

#include "engine/assets/Texture.h"

// What the game hands the share sheet: a subject and a text, and optionally a picture sent as a PNG file.
struct ShareRequest {
    std::string subject;
    std::string text;
    std::shared_ptr<const eng::Texture> picture;  // null: a text share
    std::string fileName;                         // the picture's file name, e.g. "Image.png"
};
