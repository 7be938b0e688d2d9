/*
 * Reads a clip's description and cuts single frames out of its sheet. Open takes the text from a
 * file or from the asset registry, and both ways end in FromJson, which is handed a function that
 * loads the sheet from the same place. A clip is returned only once Valid has found that its grid
 * fits the sheet. CopyFrame asks Valid again, as the fields are public and can change after
 * opening.
 */
#include "engine/video/VideoClip.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"

namespace eng {

bool VideoClip::Valid() const {
    if (!sheet || frameWidth <= 0 || frameHeight <= 0 || columns <= 0 || frameCount <= 0 || frameRate <= 0)
        return false;
    // Rounds up, so a part-filled last row counts: with 6 columns, 24 frames need 4 rows and 25
    // need 5. Frames of 240 by 180 in 4 such rows need a sheet of at least 1440 by 720.
    int rows = (frameCount + columns - 1) / columns;
    return columns * frameWidth <= sheet->width && rows * frameHeight <= sheet->height &&
           sheet->Pixels().size() >= static_cast<std::size_t>(sheet->width) * sheet->height * 4;
}

void VideoClip::CopyFrame(int index, Texture& target) const {
    if (!Valid()) return;
    index = std::clamp(index, 0, frameCount - 1);
    // Only a change of size allocates pixels, so a target that already has the frame's size must
    // come with its full buffer.
    if (target.width != frameWidth || target.height != frameHeight) {
        target.width = frameWidth;
        target.height = frameHeight;
        target.Pixels().assign(static_cast<std::size_t>(frameWidth) * frameHeight * 4, 0);
    }
    // Frames run left to right, then down: with 6 columns of 240 by 180, frame 8 is in column 2 of
    // row 1 and starts at (480, 180).
    const int x0 = (index % columns) * frameWidth, y0 = (index / columns) * frameHeight;
    const std::size_t rowBytes = static_cast<std::size_t>(frameWidth) * 4;
    for (int y = 0; y < frameHeight; ++y) {
        const std::uint8_t* src = sheet->Pixels().data() + (static_cast<std::size_t>(y0 + y) * sheet->width + x0) * 4;
        std::memcpy(target.Pixels().data() + y * rowBytes, src, rowBytes);
    }
    ++target.version;
}

namespace {

std::shared_ptr<VideoClip> FromJson(std::string_view text,
                                    std::shared_ptr<Texture> (*sheetOf)(const std::string&, void*), void* ctx,
                                    const std::string& stem, std::string_view url) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so fails the next test.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || json.value("$type", std::string("VideoClip")) != "VideoClip") {
        Log::Warning("video clip " + std::string(url) + ": not a clip");
        return nullptr;
    }
    auto clip = std::make_shared<VideoClip>();
    // The fallback also sets the type read. A missing or non-numeric size, count or rate becomes
    // 0, which Valid then rejects.
    auto num = [&](const char* key, auto fallback) {
        auto it = json.find(key);
        return it != json.end() && it->is_number() ? it->get<decltype(fallback)>() : fallback;
    };
    clip->frameWidth = num("frameWidth", 0);
    clip->frameHeight = num("frameHeight", 0);
    clip->columns = num("columns", 1);
    clip->frameCount = num("frameCount", 0);
    clip->frameRate = num("frameRate", 0.0f);
    std::string texture =
        json.contains("texture") && json["texture"].is_string() ? json["texture"].get<std::string>() : stem;
    clip->sheet = sheetOf(texture, ctx);
    if (!clip->Valid()) {
        Log::Warning("video clip " + std::string(url) + ": its frames do not fit its sheet");
        return nullptr;
    }
    return clip;
}

}  // namespace

std::shared_ptr<VideoClip> VideoClip::Open(std::string_view url) {
    constexpr std::string_view kFile = "file://";
    if (url.substr(0, kFile.size()) == kFile) {
        std::filesystem::path file(std::string(url.substr(kFile.size())));
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            Log::Warning("video clip " + std::string(url) + ": cannot read the file");
            return nullptr;
        }
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::filesystem::path folder = file.parent_path();
        // sheetOf is a plain function pointer, so the lambda cannot capture and gets folder
        // through ctx. A local is enough, as FromJson calls it before returning.
        return FromJson(
            bytes.str(),
            [](const std::string& tex, void* ctx) {
                auto* dir = static_cast<std::filesystem::path*>(ctx);
                return ImageCodec::DecodeFile(*dir / (tex + ".png"));
            },
            &folder, file.stem().string(), url);
    }
    auto& registry = AssetRegistry::Main();
    auto text = registry.Load<TextAsset>(url);
    if (!text) {
        Log::Warning("video clip " + std::string(url) + ": no such asset");
        return nullptr;
    }
    std::string path(url);
    // Keeps the slash: "Videos/Demo" gives "Videos/" and "Demo", and a path without a slash gives
    // an empty folder.
    std::string folder = path.rfind('/') == std::string::npos ? "" : path.substr(0, path.rfind('/') + 1);
    std::string stem = path.substr(folder.size());
    return FromJson(
        text->Text(),
        [](const std::string& tex, void* ctx) {
            auto* prefix = static_cast<std::string*>(ctx);
            return AssetRegistry::Main().Load<Texture>(*prefix + tex);
        },
        &folder, stem, url);
}

}  // namespace eng
