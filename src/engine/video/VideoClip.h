#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Texture.h"

namespace eng {

// A short silent clip: frames of one size cut row by row from a sheet, played at a frame rate.
//
// Stored as a JSON beside its sheet (Videos/Demo.json + Videos/Demo.png):
//   {"$type": "VideoClip", "texture": "Demo", "frameWidth": 240, "frameHeight": 180, "columns": 6,
//    "frameCount": 24, "frameRate": 12}
// "texture" is relative to the JSON's folder (default: its own stem).
struct VideoClip {
    std::shared_ptr<Texture> sheet;
    int frameWidth = 0;
    int frameHeight = 0;
    int columns = 1;
    int frameCount = 0;
    float frameRate = 0;

    bool Valid() const;
    double Length() const { return frameRate > 0 ? frameCount / frameRate : 0; }
    // Copies frame i into `target` (resized when needed) and bumps its version.
    void CopyFrame(int index, Texture& target) const;

    // A URL "file:///abs/path/clip.json", or an asset path ("Videos/Demo"). Null, with a log line, when it
    // cannot be read.
    static std::shared_ptr<VideoClip> Open(std::string_view url);
};

}  // namespace eng
