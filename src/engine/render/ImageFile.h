#pragma once
#include <memory>
#include <string>

#include "engine/assets/ImageCodec.h"

namespace eng {

// Old name of ImageCodec::DecodeFile, kept only until src/main.cpp moves over; new code uses ImageCodec.
class ImageFile {
public:
    static std::shared_ptr<Texture> Load(const std::string& path) { return ImageCodec::DecodeFile(path, path); }
};

}  // namespace eng
