// levelcheck: checks level files against the game's tables. Prints one line per finding and exits 1 when
// any finding is an error (2 when the tables cannot be read).
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "config/TabrelConfigData.h"
#include "engine/platform/AssetFolders.h"
#include "level/LevelFileValidator.h"

int main(int argc, char** argv) {
    CLI::App app{"Checks level files (<level>.json) against the game's tables"};
    std::vector<std::string> paths;
    std::string assets = PLUMORA_SOURCE_ASSETS;
    int maxLevel = 100;
    bool quiet = false;
    app.add_option("paths", paths, "level files or folders of them")->required();
    app.add_option("--assets", assets, "assets folder holding Config/output_json")->capture_default_str();
    app.add_option("--max-level", maxLevel, "warn about missing levels 1..N in a folder")->capture_default_str();
    app.add_flag("--errors-only", quiet, "print errors only");
    // CLI11_PARSE returns from main itself after --help or a bad command line, with CLI11's own
    // exit code, so nothing below has run by then.
    CLI11_PARSE(app, argc, argv);

    TabrelConfigData tables;
    // InitData reads through this source, so it has to be set first.
    tables.SetTextSource(TabrelConfigData::FolderSource(assets));
    try {
        tables.InitData();
    } catch (const std::exception& e) {
        std::cerr << "levelcheck: cannot read the tables under " << assets << ": " << e.what() << "\n";
        return 2;
    }
    const LevelCheckTables lookups = LevelCheckTables::From(tables);
    std::vector<LevelIssue> issues;
    for (const std::string& p : paths) {
        std::vector<LevelIssue> found;
        if (std::filesystem::is_directory(p)) {
            found = LevelFileValidator::CheckFolder(p, lookups, maxLevel);
        } else {
            std::ifstream in(p, std::ios::binary);
            if (!in) {
                // A file that cannot be opened becomes an error finding like any other, so the
                // remaining paths are still checked and the run ends with 1, not 2.
                found.push_back({true, p, "", "cannot be read"});
            } else {
                std::stringstream text;
                // An empty file leaves the stream empty, and Check then receives an empty string.
                text << in.rdbuf();
                found = LevelFileValidator::Check(text.str(), lookups, p);
            }
        }
        issues.insert(issues.end(), found.begin(), found.end());
    }
    // The flag hides warnings from this list only, while the totals still count them: 2 errors and
    // 3 warnings print two findings, then a last line with both numbers.
    for (const LevelIssue& issue : issues)
        if (issue.error || !quiet) std::cout << LevelFileValidator::Describe(issue) << "\n";
    const int errors = LevelFileValidator::ErrorCount(issues);
    std::cout << errors << " error(s), " << issues.size() - static_cast<std::size_t>(errors) << " warning(s)\n";
    return errors > 0 ? 1 : 0;
}
