// levelgen: writes the game's level set as level files, or rewrites level files in the form the writer
// gives every file (each key written, enumerations by name).
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "LevelSet.h"
#include "level/LevelFileReader.h"
#include "level/LevelFileWriter.h"

namespace {

// The old contents are lost as soon as the file opens, so callers build the whole text first.
// Binary mode keeps line ends exactly as the writer gave them. A failed open leaves the stream in
// a failed state, so the insert does nothing and the answer is false.
bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes the game's level files"};
    std::string out;
    std::vector<std::string> rewrite;
    app.add_option("--out", out, "folder to write <level>.json of the level set into");
    app.add_option("--rewrite", rewrite, "level files to rewrite in place in the writer's form");
    CLI11_PARSE(app, argc, argv);
    if (out.empty() && rewrite.empty()) {
        std::cerr << app.help();
        // Exit code 2 means nothing was asked for; 1 means at least one file failed, and 0 that
        // none did.
        return 2;
    }
    int failures = 0;
    if (!out.empty()) {
        std::error_code ec;
        // An existing folder is no error. When the folder cannot be made, the failure shows up
        // below, once for each file that cannot be written.
        std::filesystem::create_directories(out, ec);
        for (const auto& [number, level] : GameLevelSet()) {
            const auto path = std::filesystem::path(out) / (std::to_string(number) + ".json");
            if (!WriteFile(path, LevelFileWriter::Write(level))) {
                std::cerr << "levelgen: cannot write " << path << "\n";
                ++failures;
            }
        }
        std::cout << "levelgen: wrote " << GameLevelSet().size() << " levels into " << out << "\n";
    }
    for (const std::string& file : rewrite) {
        // The whole file is read into memory before WriteFile truncates that same path.
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string why;
        // A file that did not open leaves why empty, which the message below turns into "cannot be
        // read". Text the reader turns down is reported with the reader's own reason, and the file
        // stays as it was.
        auto level = in ? LevelFileReader::Read(text.str(), why) : std::nullopt;
        if (!level) {
            std::cerr << "levelgen: " << file << ": " << (why.empty() ? "cannot be read" : why) << "\n";
            ++failures;
            continue;
        }
        if (!WriteFile(file, LevelFileWriter::Write(*level))) ++failures;
    }
    return failures > 0 ? 1 : 0;
}
