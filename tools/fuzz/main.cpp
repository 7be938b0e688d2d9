// plumora_fuzz: bounded mutation fuzzing of the game's parsers (saved records, the packed table file, the
// table files, level files, input scripts). Deterministic: the same seed and count give the same inputs. Built with the
// dev preset it runs under ASan and UBSan, so a memory fault aborts; an exception a parser should not
// throw, or a record that does not read back as written, is reported as a finding with the input saved.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/JsonHelper.h"
#include "config/TableErrors.h"
#include "config/cfg/Tables.h"
#include "config/table/PackedTableReader.h"
#include "config/table/PackedTableWriter.h"
#include "config/table/Table.h"
#include "engine/core/Log.h"
#include "engine/core/RandomGenerator.h"
#include "engine/platform/AssetFolders.h"
#include "engine/platform/InputScript.h"
#include "level/LevelFileReader.h"
#include "level/LevelFileValidator.h"
#include "level/LevelFileWriter.h"
#include "player/BuildingAreaSaveData.h"
#include "player/CPInfo.h"
#include "player/PMEventSaveInfo.h"
#include "player/PlayerDataInfo.h"
#include "player/PlayerSaveHelperData.h"
#include "player/PlayerSave_ActivityData.h"
#include "player/PlayerSave_LevelData.h"
#include "player/PlayerSave_PlayerData.h"
#include "player/PlayerSave_ScoreData.h"
#include "player/SettingInfo.h"

namespace {

namespace fs = std::filesystem;
using Rng = eng::RandomGenerator;

// A finding: what was wrong; the input is written next to the run.
struct Finding : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file that cannot be opened comes back as an empty text without an exception, so a caller that
// needs the content has to notice it. For the table files the JSON parse in MakeTargets does.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Pieces that tend to upset parsers: numbers just outside the 32-bit and 64-bit ranges, 1e309,
// which is too large for a double, lone brackets and quotes, bytes that are not valid UTF-8, and
// words of the input scripts.
const std::vector<std::string>& Tokens() {
    static const std::vector<std::string> tokens = {"0",    "-1",    "1e38",       "-1e38",       "1e309",
                                                    "NaN",  "null",  "true",       "[]",          "{}",
                                                    "\"\"", "\"x\"", "2147483648", "-2147483649", "9223372036854775808",
                                                    "0.5",  ",",     ":",          "[",           "]",
                                                    "{",    "}",     "\"",         "\\",          "\\u0000",
                                                    "\xff", "\xc3",  " ",          "\n",          "#",
                                                    "inf",  "nan",   "tap",        "drag",        "screenshot",
                                                    "1e9",  "-0"};
    return tokens;
}

// Makes one to four small edits in place. The upper bound of Range is exclusive throughout this
// code, which is why it can be used directly as an index.
void MutateBytes(std::string& s, Rng& rng) {
    const int edits = 1 + rng.Range(0, 4);
    for (int e = 0; e < edits; ++e) {
        // Read again for each edit, because the one before may have changed the length. An empty
        // text is possible too, so the edits that need a byte test for it.
        const int size = static_cast<int>(s.size());
        const int at = size > 0 ? rng.Range(0, size) : 0;
        switch (rng.Range(0, 7)) {
            case 0:
                // Flips a single bit of one byte.
                if (size > 0) s[static_cast<size_t>(at)] ^= static_cast<char>(1 << rng.Range(0, 8));
                break;
            case 1:
                s.insert(s.begin() + at, static_cast<char>(rng.Range(0, 256)));
                break;
            case 2:
                if (size > 0)
                    s.erase(static_cast<size_t>(at), static_cast<size_t>(rng.Range(1, 1 + std::min(16, size - at))));
                break;
            case 3: {
                if (size == 0) break;
                // Copies up to 64 bytes but never past the end: at position 7 of 10 the piece has
                // 1 to 3 bytes. It may go in anywhere, the very end included, and so repeats parts
                // of the format.
                const int len = rng.Range(1, 1 + std::min(64, size - at));
                const std::string piece = s.substr(static_cast<size_t>(at), static_cast<size_t>(len));
                s.insert(static_cast<size_t>(rng.Range(0, size + 1)), piece);
                break;
            }
            case 4: {
                const auto& t = Tokens();
                s.insert(static_cast<size_t>(at), t[static_cast<size_t>(rng.Range(0, static_cast<int>(t.size())))]);
                break;
            }
            case 5:
                // Cuts the text off at the position, which always loses at least the last byte, as
                // in a file that was only partly written.
                if (size > 0) s.resize(static_cast<size_t>(at));
                break;
            default:
                // A digit changed: numbers are where most parsers go wrong.
                for (int i = at; i < size; ++i)
                    if (s[static_cast<size_t>(i)] >= '0' && s[static_cast<size_t>(i)] <= '9') {
                        // Only the first digit found from the position onwards is replaced. With
                        // no digit there the text stays as it is.
                        s[static_cast<size_t>(i)] = static_cast<char>('0' + rng.Range(0, 10));
                        break;
                    }
                break;
        }
    }
}

nlohmann::json RandomValue(Rng& rng, int depth = 0) {
    // Below the third level only the first seven cases can be drawn, and those are plain values.
    // That ends the recursion: depths 0 to 2 may nest, depth 3 may not.
    switch (rng.Range(0, depth > 2 ? 7 : 9)) {
        case 0:
            return nullptr;
        case 1:
            return rng.Range(0, 2) == 1;
        case 2:
            return rng.Range(-3, 4);
        case 3: {
            static const double kNumbers[] = {1e38, -1e38, 2147483648.0, -2147483649.0, 0.5, -0.0, 1e-45, 4e9};
            // The bound is the length of the table above, so the two have to change together.
            return kNumbers[rng.Range(0, 8)];
        }
        case 4:
            return std::string(static_cast<size_t>(rng.Range(0, 4)), static_cast<char>('a' + rng.Range(0, 26)));
        case 5:
            return "01/02/2026 10:20:30";
        case 6:
            // Valid JSON, but far too large for a 32-bit field.
            return std::numeric_limits<std::int64_t>::max();
        case 7: {
            nlohmann::json a = nlohmann::json::array();
            // At most two children, which together with the depth limit keeps the value small.
            for (int i = rng.Range(0, 3); i > 0; --i) a.push_back(RandomValue(rng, depth + 1));
            return a;
        }
        default: {
            nlohmann::json o = nlohmann::json::object();
            for (int i = rng.Range(0, 3); i > 0; --i) o["k" + std::to_string(i)] = RandomValue(rng, depth + 1);
            return o;
        }
    }
}

// Replaces, removes or duplicates one node of the document.
void MutateTree(nlohmann::json& doc, Rng& rng) {
    // Points into the document and moves down at most six levels. A container is left with a
    // chance of one in four at each step, so edits hit outer nodes as well as deep ones. The
    // pointer is used for one edit only, since that edit may move or remove what lies around it.
    nlohmann::json* node = &doc;
    for (int depth = 0; depth < 6; ++depth) {
        if (!(node->is_object() || node->is_array()) || node->empty() || rng.Range(0, 4) == 0) break;
        auto it = node->begin();
        std::advance(it, rng.Range(0, static_cast<int>(node->size())));
        node = &*it;
    }
    // Duplicating needs a filled array and removing needs a filled array or object; a node that
    // does not fit gets a random value instead, so no call is without an edit.
    switch (rng.Range(0, 3)) {
        case 0:
            *node = RandomValue(rng);
            break;
        case 1:
            if (node->is_array() && !node->empty())
                node->push_back((*node)[0]);
            else
                *node = RandomValue(rng);
            break;
        default:
            if (node->is_array() && !node->empty())
                node->erase(node->begin());
            else if (node->is_object() && !node->empty())
                node->erase(node->begin());
            else
                *node = RandomValue(rng);
            break;
    }
}

std::string MutateJsonText(const std::string& seed, Rng& rng) {
    // Half of the inputs are edited as a tree and remain valid JSON, which takes them past the
    // syntax check to the code that reads the fields. The others get byte edits and mostly test
    // the syntax check itself.
    if (rng.Range(0, 2) == 0) {
        // The false turns exceptions off; a text that does not parse comes back as discarded and
        // falls through to the byte edits.
        nlohmann::json doc = nlohmann::json::parse(seed, nullptr, false);
        if (!doc.is_discarded()) {
            for (int i = 1 + rng.Range(0, 3); i > 0; --i) MutateTree(doc, rng);
            return doc.dump();
        }
    }
    std::string s = seed;
    MutateBytes(s, rng);
    return s;
}

// Every record reads any text without throwing, and what it writes back reads again the same.
template <class T>
void ReadRecord(const std::string& text) {
    T record{};
    JsonHelper::RecordReport report = JsonHelper::ReadRecord(text, record);
    // A failed read may have filled part of the record, so the round trip starts from a default
    // one.
    if (report.outcome == JsonHelper::RecordOutcome::Failed) record = T{};
    const std::string written = *JsonHelper::ToJson(record);
    T again{};
    JsonHelper::RecordReport second = JsonHelper::ReadRecord(written, again);
    // The first text may be damaged and need repair, but the record's own output must read as Ok,
    // with nothing dropped or mended.
    if (second.outcome != JsonHelper::RecordOutcome::Ok)
        throw Finding("a written record does not read back: " + written);
    // Compares the two texts and not the records, so the record types need no equality operator.
    if (*JsonHelper::ToJson(again) != written) throw Finding("a record changes when read back: " + written);
}

// One parser under test. mutate and run have to agree on the layout of the input, such as a number
// in the first line. run returns normally when the parser behaved and throws when it did not. The
// seeds must not be empty, because main draws an index from their count.
struct Target {
    std::string name;
    std::vector<std::string> seeds;
    std::function<std::string(const std::string&, Rng&)> mutate;
    std::function<void(const std::string&)> run;
};

std::vector<Target> MakeTargets(const fs::path& assets, const fs::path& sourceAssets) {
    std::vector<Target> targets;

    // One record type per input (the number before the first line break), fed its own or another's text.
    PlayerSave_LevelData level;
    // Filled in so that the seed has lists with entries; a default record would give the edits
    // fewer places to work on.
    level.lastScore = 62;
    level.fruitDatas = {{3, 300, 290}, {11, 700, 304.5f}};
    level.pMGet_AD_HighLevelPMList = {8, 9};
    static const std::vector<void (*)(const std::string&)> kReaders = {
        ReadRecord<PlayerSave_LevelData>, ReadRecord<PlayerSave_PlayerData>, ReadRecord<PlayerSave_ActivityData>,
        ReadRecord<PlayerSave_ScoreData>, ReadRecord<PMEventSaveInfo>,       ReadRecord<SettingInfo>,
        ReadRecord<PlayerSaveHelperData>, ReadRecord<BuildingAreaSaveData>,  ReadRecord<PlayerDataInfo>};
    // Must keep the order of kReaders, because the position in this list is written into the seed
    // and later selects the reader.
    const std::vector<std::string> recordTexts = {*JsonHelper::ToJson(level),
                                                  *JsonHelper::ToJson(PlayerSave_PlayerData{}),
                                                  *JsonHelper::ToJson(PlayerSave_ActivityData{}),
                                                  *JsonHelper::ToJson(PlayerSave_ScoreData{}),
                                                  *JsonHelper::ToJson(PMEventSaveInfo{}),
                                                  *JsonHelper::ToJson(SettingInfo{}),
                                                  *JsonHelper::ToJson(PlayerSaveHelperData{}),
                                                  *JsonHelper::ToJson(BuildingAreaSaveData{}),
                                                  *JsonHelper::ToJson(PlayerDataInfo{})};
    std::vector<std::string> recordSeeds;
    for (std::size_t i = 0; i < recordTexts.size(); ++i)
        recordSeeds.push_back(std::to_string(i) + "\n" + recordTexts[i]);
    targets.push_back({"records", recordSeeds,
                       [](const std::string& seed, Rng& rng) {
                           const std::size_t cut = seed.find('\n');
                           // One input in four draws its type at random, so a reader also meets
                           // the text of another record, with unknown fields and missing ones.
                           const std::string type =
                               rng.Range(0, 4) == 0 ? std::to_string(rng.Range(0, static_cast<int>(kReaders.size())))
                                                    : seed.substr(0, cut);
                           // Only the text after the first line is damaged. The number stays
                           // valid, so run can convert it and use it as an index without a check.
                           return type + "\n" + MutateJsonText(seed.substr(cut + 1), rng);
                       },
                       [](const std::string& input) {
                           const std::size_t cut = input.find('\n');
                           kReaders[std::stoul(input.substr(0, cut))](input.substr(cut + 1));
                       }});

    // The packed file: half the inputs get a right checksum again, so the body reader sees them.
    // The shipped file, and small files of a few rows so most inputs are quick.
    const std::string packed = ReadFile(assets / "Config.bytes");
    std::vector<std::string> packedSeeds = {packed};
    {
        std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(packed.data()), packed.size());
        std::size_t body = 0;
        // Works only if the shipped file has a header that passes; otherwise the file itself is
        // the single seed. The cuts count bytes and take no notice of rows, so the last row of a
        // small seed may be broken off.
        if (table::PackedTableReader::CheckHeader(bytes, &body) == table::HeaderCheck::Ok)
            for (std::size_t size : {64u, 256u, 1024u, 4096u})
                if (body + size < packed.size())
                    packedSeeds.push_back(table::PackedTableWriter::WriteFile(packed.substr(body, size)));
    }
    targets.push_back(
        {"packed", packedSeeds,
         [](const std::string& seed, Rng& rng) {
             std::string s = seed;
             std::size_t body = 0;
             // Looks into s without copying, so it is used only before s is changed.
             std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
             // The file is wrapped again only if its header was right to begin with, as the start
             // of the rows is known only then. The other inputs are damaged as whole files and
             // test the header check.
             const bool rewrap =
                 rng.Range(0, 2) == 0 && table::PackedTableReader::CheckHeader(bytes, &body) == table::HeaderCheck::Ok;
             if (!rewrap) {
                 MutateBytes(s, rng);
                 return s;
             }
             // Takes the rows without the header, so that WriteFile can put a fresh one in front
             // of the damaged rows.
             std::string rows = s.substr(body);
             // Body edits near row headers: lengths and tags are the fragile part.
             for (int i = 1 + rng.Range(0, 3); i > 0 && !rows.empty(); --i) {
                 const int at = rng.Range(0, static_cast<int>(rows.size()));
                 if (rng.Range(0, 2) == 0) {
                     // A value that is awkward as a length: the smallest 32-bit number in one case
                     // out of six, otherwise -8 to 1048575, so negative lengths and ones beyond
                     // the end both occur.
                     std::int32_t v = rng.Range(-3, 3) == 0 ? INT32_MIN : rng.Range(-8, 1 << 20);
                     // Overwrites up to four bytes, the lowest first, and stops at the end of the
                     // rows.
                     for (int k = 0; k < 4 && at + k < static_cast<int>(rows.size()); ++k)
                         rows[static_cast<size_t>(at + k)] = static_cast<char>(v >> (8 * k));
                 } else {
                     MutateBytes(rows, rng);
                 }
             }
             return table::PackedTableWriter::WriteFile(rows);
         },
         [](const std::string& s) {
             std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
             std::size_t body = 0;
             // Refusing a damaged header is correct behaviour, so the input counts as passed.
             if (table::PackedTableReader::CheckHeader(bytes, &body) != table::HeaderCheck::Ok) return;
             table::Table t;
             // PackedTableError is the one answer allowed for a bad body. Any other exception
             // passes through to main and becomes a finding.
             try {
                 table::PackedTableReader::ReadBody(bytes, body, t);
             } catch (const table::PackedTableError&) {
                 return;
             }
             // Rows that were accepted must also bear a lookup, so levels below and above the
             // usual ones are asked for. The answers do not matter, only that the calls return.
             for (int level = -1; level < 40; ++level) (void)t.FindLevel(level);
         }});

    // The table files: one file damaged per input, every file before it as authored, then (when all load)
    // the pass that links tables.
    auto authored = std::make_shared<std::vector<nlohmann::json>>();
    std::vector<std::string> tableSeeds;
    for (std::size_t i = 0; i < cfg::Tables::kTableCount; ++i) {
        const std::string text =
            ReadFile(sourceAssets / "Config" / "output_json" / (std::string(cfg::Tables::FileName(i)) + ".json"));
        // Throws if a table file is missing or broken, and main then ends with 2 before any input
        // has run. The documents are kept in table order, so entry i belongs to table i.
        authored->push_back(nlohmann::json::parse(text));
        tableSeeds.push_back(std::to_string(i) + "\n" + text);
    }
    targets.push_back({"tables", tableSeeds,
                       [](const std::string& seed, Rng& rng) {
                           const std::size_t cut = seed.find('\n');
                           // Keeps the line with the table number, its line break included, and
                           // damages only the document after it.
                           return seed.substr(0, cut + 1) + MutateJsonText(seed.substr(cut + 1), rng);
                       },
                       [authored](const std::string& input) {
                           const std::size_t cut = input.find('\n');
                           const std::size_t index = std::stoul(input.substr(0, cut));
                           nlohmann::json doc = nlohmann::json::parse(input.substr(cut + 1), nullptr, false);
                           // Byte edits often leave no valid JSON, and then there is nothing to
                           // hand to the tables.
                           if (doc.is_discarded()) return;
                           cfg::Tables tables;
                           try {
                               // Loads the whole set in order with just one document exchanged, so
                               // a table that depends on earlier ones meets a damaged one beside
                               // sound ones. A TableFormatError from a load or from Resolve is an
                               // accepted refusal.
                               for (std::size_t i = 0; i < cfg::Tables::kTableCount; ++i)
                                   tables.LoadTable(i, i == index ? doc : (*authored)[i]);
                               tables.Resolve();
                           } catch (const cfg::TableFormatError&) {
                           }
                       }});

    // Level files: the reader, the writer's round trip and the validator never throw, and what the reader
    // takes the writer writes back to a text that reads the same.
    std::vector<std::string> levelSeeds;
    for (int n : {1, 7, 35, 45, 62, 64, 99})
        levelSeeds.push_back(ReadFile(sourceAssets / "GameLevelData" / (std::to_string(n) + ".json")));
    targets.push_back({"levels", levelSeeds,
                       [](const std::string& seed, Rng& rng) { return MutateJsonText(seed, rng); },
                       [](const std::string& text) {
                           std::string why;
                           // The validator runs on the same text whether or not the reader takes
                           // it. Its result is dropped, since only an exception would count.
                           auto level = LevelFileReader::Read(text, why);
                           (void)LevelFileValidator::Check(text, LevelCheckTables{}, "fuzz.json");
                           if (!level) {
                               // A refusal has to say why. Texts that contain null anywhere are
                               // exempt and may be refused with an empty reason.
                               if (why.empty() && text.find("null") == std::string::npos)
                                   throw Finding("a refused level without a reason");
                               return;
                           }
                           const std::string written = LevelFileWriter::Write(*level);
                           std::string again;
                           auto reread = LevelFileReader::Read(written, again);
                           if (!reread) throw Finding("a written level does not read back: " + again);
                           // The second writing is compared with the first and not with the input,
                           // which may differ in spacing or order and still be a correct level.
                           if (LevelFileWriter::Write(*reread) != written)
                               throw Finding("a level changes when read back: " + written);
                       }});

    targets.push_back({"scripts",
                       {"0.5 tap 540 960\n1.0 drag 100 500 900 500 0.3\n1.5 down 300 300 1\n1.6 move 320 300 1\n"
                        "1.7 up 320 300 1\n2.0 key escape\n2.5 text hello\n3.0 screenshot /tmp/mid.png\n4.0 quit\n",
                        "# comment\n\n0 tap 1 1 0.2 # held\n"},
                       [](const std::string& seed, Rng& rng) {
                           std::string s = seed;
                           MutateBytes(s, rng);
                           return s;
                       },
                       [](const std::string& text) {
                           std::string error;
                           auto script = eng::InputScript::Parse(text, &error);
                           if (!script) {
                               // rfind with position 0 looks only at the very start, so the
                               // message has to begin with the line.
                               if (error.rfind("line ", 0) != 0) throw Finding("an error without its line: " + error);
                               return;
                           }
                           const double end = script->EndTime();
                           // Finiteness is tested on its own because a NaN makes the comparison
                           // with the limit false and would slip through.
                           if (!std::isfinite(end) || end > 3 * eng::InputScript::kMaxSeconds)
                               throw Finding("a script that never ends: " + std::to_string(end));
                       }});
    return targets;
}

}  // namespace

// Runs the targets one after the other and returns 0 without findings, 1 with findings, and 2 when
// the command line or the seed files are unusable.
int main(int argc, char** argv) {
    CLI::App app{"Mutation fuzzing of the game's parsers, bounded and repeatable."};
    long inputs = 10000;
    unsigned seed = 1;
    std::vector<std::string> only;
    std::string findings = ".";
    app.add_option("--inputs", inputs, "inputs per target")->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "seed of the mutations");
    app.add_option("--target", only, "only these targets (records, packed, tables, scripts)");
    app.add_option("--findings", findings, "folder for the inputs of findings");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for the help also arrives as a ParseError, but with exit code 0. Real errors
        // become 2, because 1 is kept for findings.
        return app.exit(e) == 0 ? 0 : 2;
    }
    eng::Log::SetEnabled(false);  // parsers log what they drop; a million lines help nobody

    std::vector<Target> targets;
    try {
        // The folders come from the build: the packed file is read from the built assets, the
        // tables and levels from the authored ones.
        targets = MakeTargets(PLUMORA_BUILD_ASSETS, PLUMORA_SOURCE_ASSETS);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plumora_fuzz: cannot read the seed files: %s\n", e.what());
        return 2;
    }
    int failures = 0;
    for (const Target& target : targets) {
        if (!only.empty() && std::find(only.begin(), only.end(), target.name) == only.end()) continue;
        // Each target has its own generator, mixed from the seed and its name, so a target run
        // alone sees the same inputs as in a full run. The value of std::hash depends on the
        // standard library, so the inputs repeat only between builds that share it.
        Rng rng(seed ^ static_cast<unsigned>(std::hash<std::string>{}(target.name)));
        const auto start = std::chrono::steady_clock::now();
        long found = 0;
        // Progress is reported in tenths, and only for long runs: 250000 inputs give a line every
        // 25000, and below 100000 the zero turns it off.
        const long progressEvery = inputs >= 100000 ? inputs / 10 : 0;
        for (long n = 0; n < inputs; ++n) {
            if (progressEvery && n > 0 && n % progressEvery == 0) {
                std::fprintf(stderr, "plumora_fuzz: %s: %ld of %ld inputs\n", target.name.c_str(), n, inputs);
                std::fflush(stderr);
            }
            const std::string& base =
                target.seeds[static_cast<size_t>(rng.Range(0, static_cast<int>(target.seeds.size())))];
            const std::string input = target.mutate(base, rng);
            // A normal return leads straight to the next input; what follows the handlers runs
            // only for a failure. Finding is itself a std::exception, so its handler has to come
            // first.
            try {
                target.run(input);
                continue;
            } catch (const Finding& f) {
                std::fprintf(stderr, "plumora_fuzz: %s input %ld: %s\n", target.name.c_str(), n, f.what());
            } catch (const std::exception& e) {
                std::fprintf(stderr, "plumora_fuzz: %s input %ld threw %s\n", target.name.c_str(), n, e.what());
            }
            // The name holds the target and the input's number, such as finding-records-42, so
            // repeating a run with the same seed writes the same files again.
            const fs::path file = fs::path(findings) / ("finding-" + target.name + "-" + std::to_string(n));
            std::ofstream(file, std::ios::binary) << input;
            // Five findings end this target, as one fault often shows up in many inputs. The next
            // target still runs.
            if (++found >= 5) break;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("plumora_fuzz: %s: %ld inputs, %ld findings, %.1f s\n", target.name.c_str(), inputs, found,
                    seconds);
        std::fflush(stdout);
        // Counts targets with findings, not the findings themselves.
        if (found) ++failures;
    }
    return failures ? 1 : 0;
}
