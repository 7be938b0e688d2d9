#pragma once
#include <optional>
#include <string>
#include <string_view>

// Text and bytes from a packaged text resource or a file of the device.
class FileHelper {
public:
    enum class LoadType { Resource = 0, IO = 1 };

    // None for an empty path or a missing resource; an IO failure is logged as a warning.
    static std::optional<std::string> ReadBytes(const std::string& filePath, LoadType loadType);
    static std::optional<std::string> ReadText(const std::string& filePath, LoadType loadType);
    // Replaces the file with the whole text; false (and nothing written) for an empty text or path.
    static bool WriteText(std::string_view text, const std::string& path);
};
