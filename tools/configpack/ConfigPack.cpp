// Builds the packed table file "Config" from the authored language texts and level rows.
//   plumora_configpack --texts assets/Texts --levels tools/configpack/LevelData.tsv --out build/assets/Config.bytes
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "config/table/PackSource.h"
#include "config/table/PackedTableWriter.h"

namespace {

// Returns 2 for a wrong command line, while a run that fails later returns 1.
int Usage() {
    std::fprintf(stderr, "usage: plumora_configpack --texts <folder> --levels <file.tsv> --out <file>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path texts, levels, out;
    // Takes flag and value in pairs and reads a flag only if a value follows. A repeated flag
    // keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view flag = argv[i];
        if (flag == "--texts")
            texts = argv[i + 1];
        else if (flag == "--levels")
            levels = argv[i + 1];
        else if (flag == "--out")
            out = argv[i + 1];
        else
            return Usage();
    }
    // An even argc means a flag was left without its value: "--texts a --out" gives 4.
    if (argc % 2 == 0 || texts.empty() || levels.empty() || out.empty()) return Usage();

    try {
        // Both sources are read and packed in memory first, so a bad source throws before the
        // target is touched.
        table::Table packed;
        packed.language = table::source::ReadLanguageFolder(texts);
        packed.LevelData = table::source::ReadLevelFile(levels);
        std::string bytes = table::PackedTableWriter::Write(packed);

        // Written beside the target and renamed, so a failed run never leaves half a file behind.
        std::filesystem::create_directories(out.parent_path());
        // Appends to the full name, giving Config.bytes.tmp in the same folder, so the rename
        // stays on one file system.
        std::filesystem::path temp = out;
        temp += ".tmp";
        {
            // The inner block closes the stream before the rename.
            std::ofstream file(temp, std::ios::binary | std::ios::trunc);
            file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!file) throw std::runtime_error(temp.string() + ": cannot be written");
        }
        std::filesystem::rename(temp, out);
        std::printf("plumora_configpack: %zu texts, %zu level rows, %zu bytes -> %s\n", packed.language.size(),
                    packed.LevelData.size(), bytes.size(), out.string().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plumora_configpack: %s\n", e.what());
        return 1;
    }
    return 0;
}
