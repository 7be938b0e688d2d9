/*
 * Reads text and bytes from a built-in resource or a device file, and writes text files. Both
 * readers choose the source by load type and pass a helper's failure on as nullopt, with a warning
 * only for device files. Text goes through the UTF8 encoding tool in both directions, while
 * ReadBytes skips that step.
 */
#include "app/FileHelper.h"

#include <fstream>
#include <sstream>

#include "app/ResourceManager.h"
#include "app/TKEncodingTool.h"
#include "app/ZelmorDebug.h"
#include "engine/assets/TextAsset.h"

namespace {
std::shared_ptr<eng::TextAsset> Resource(const std::string& path) {
    // Built-in resources are addressed without their extension.
    std::size_t slash = path.rfind('/');
    // A dot starts an extension only after the last slash: "Config/list.json" becomes
    // "Config/list", while "v1.2/list" stays whole because its dot belongs to a folder.
    std::size_t dot = path.rfind('.');
    std::string key =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
    return ResourceManager::BuiltInResources().Load<eng::TextAsset>(key);
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file sets the fail bit on `out`, which is not tested, so it gives an empty string
    // rather than nullopt.
    if (in.bad()) return std::nullopt;
    return out.str();
}
}  // namespace

std::optional<std::string> FileHelper::ReadBytes(const std::string& filePath, LoadType loadType) {
    if (filePath.empty()) return std::nullopt;
    switch (loadType) {
        case LoadType::Resource: {
            auto text = Resource(filePath);
            if (!text) return std::nullopt;
            auto bytes = text->Bytes();
            // The explicit length keeps data with zero bytes inside from being cut at the first
            // one.
            return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
        case LoadType::IO: {
            auto bytes = ReadFile(filePath);
            if (!bytes)
                ZelmorDebug::LogWarningFormat("FileLoader : ReadBytes() failed! filePath = {0}, loadType = {1}",
                                              filePath, "IO");
            return bytes;
        }
    }
    return std::nullopt;
}

std::optional<std::string> FileHelper::ReadText(const std::string& filePath, LoadType loadType) {
    if (filePath.empty()) return std::nullopt;
    switch (loadType) {
        case LoadType::Resource: {
            auto text = Resource(filePath);
            if (!text) return std::nullopt;
            return TKEncodingTool::UTF8().GetString(text->Text());
        }
        case LoadType::IO: {
            auto text = ReadFile(filePath);
            if (!text) {
                ZelmorDebug::LogWarningFormat("FileLoader : ReadText() failed! filePath = {0}, loadType = {1}",
                                              filePath, "IO");
                return text;
            }
            return TKEncodingTool::UTF8().GetString(*text);
        }
    }
    return std::nullopt;
}

bool FileHelper::WriteText(std::string_view text, const std::string& path) {
    if (text.empty() || path.empty()) return false;
    // Opening with trunc already drops the old content, so empty text has to be refused before
    // this point to leave the file untouched.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) {
        const std::string bytes = TKEncodingTool::UTF8().GetBytes(text);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing pushes buffered bytes out now, so that a failed write shows in the stream state
        // tested below instead of going unnoticed in the destructor.
        out.flush();
    }
    if (!out) {
        ZelmorDebug::LogWarningFormat("FileLoader : WriteText() failed! filePath = {0}", path);
        return false;
    }
    return true;
}
