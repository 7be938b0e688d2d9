#pragma once
#include <filesystem>
#include <string>

namespace eng {

// A sound by name and file. Decoding and playback belong to the audio module, which reads the file
// itself; a clip without a file (registered in memory) plays as silence.
class AudioClip {
public:
    explicit AudioClip(std::string name, std::filesystem::path file = {})
        : name_(std::move(name)), file_(std::move(file)) {}

    // The file stem: the sound manager keys its clips by it.
    const std::string& GetName() const { return name_; }
    const std::filesystem::path& FilePath() const { return file_; }

private:
    std::string name_;
    std::filesystem::path file_;
};

}  // namespace eng
