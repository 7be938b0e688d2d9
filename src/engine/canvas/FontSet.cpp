/*
 * Keeps one process-wide table of font files per script and turns it into file paths on demand.
 * The setters change the table and bump a version; FontPath compares that version with the one it
 * last resolved at, so the disk is searched again only after a change. Version() hands out the
 * same counter, so callers can tell when something they built from the fonts is stale.
 */
#include "engine/canvas/FontSet.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Ascii.h"

namespace eng {
namespace {

struct Files {
    std::string regular, bold;
};

struct State {
    std::string folder = "/usr/share/fonts/truetype";
    FontScript primary = FontScript::Latin;
    // Indexed by the FontScript value, so the order here must match the enum, and the arrays of 3
    // must grow with it.
    Files files[3] = {
        {"dejavu/DejaVuSans.ttf", "dejavu/DejaVuSans-Bold.ttf"},
        {"wqy/wqy-microhei.ttc", ""},
        {"noto/NotoSansThai-Regular.ttf", "noto/NotoSansThai-Bold.ttf"},
    };
    // Starts one ahead of resolvedVersion, so the first FontPath call resolves.
    std::uint64_t version = 1;
    // Resolved paths by script and weight, for `resolvedVersion`.
    std::string resolved[3][2];
    std::uint64_t resolvedVersion = 0;
};

State& S() {
    static State s;
    return s;
}

std::string Resolve(const std::string& file) {
    namespace fs = std::filesystem;
    fs::path p(file);
    if (p.is_absolute()) return file;
    fs::path folder(S().folder);
    // With an error code, exists() answers false on a file system error instead of throwing.
    std::error_code ec;
    fs::path direct = folder / p;
    if (fs::exists(direct, ec)) return direct.string();
    // A flat folder holding the files without their package sub-folders.
    fs::path flat = folder / p.filename();
    if (fs::exists(flat, ec)) return flat.string();
    // Neither place has the file: the nested path is returned, so the result still names the
    // expected location.
    return direct.string();
}

}  // namespace

void FontSet::SetFontFolder(std::string folder) {
    if (S().folder == folder) return;
    S().folder = std::move(folder);
    ++S().version;
}

const std::string& FontSet::FontFolder() { return S().folder; }

FontScript FontSet::ScriptForLanguage(std::string_view language) {
    std::string l = Ascii::Lower(language);
    auto has = [&](std::string_view w) { return l.find(w) != std::string::npos; };
    // Names match anywhere, short codes only at the start: "zh-CN" gives Cjk, but the "th" inside
    // "Lithuanian" must not give Thai.
    if (has("chinese") || has("japanese") || has("korean") || l.rfind("zh", 0) == 0 || l.rfind("ja", 0) == 0 ||
        l.rfind("ko", 0) == 0)
        return FontScript::Cjk;
    if (has("thai") || l.rfind("th", 0) == 0) return FontScript::Thai;
    return FontScript::Latin;
}

void FontSet::SetLanguage(std::string_view language) { SetPrimaryScript(ScriptForLanguage(language)); }

FontScript FontSet::PrimaryScript() { return S().primary; }

void FontSet::SetPrimaryScript(FontScript script) {
    if (S().primary == script) return;
    S().primary = script;
    ++S().version;
}

void FontSet::SetFontFiles(FontScript script, std::string regular, std::string bold) {
    S().files[static_cast<int>(script)] = {std::move(regular), std::move(bold)};
    ++S().version;
}

// The reference points into the shared state, and its text may change when paths are resolved
// again after a setter; copy it to keep it.
const std::string& FontSet::FontPath(FontScript script, bool bold, bool* syntheticBold) {
    State& s = S();
    if (s.resolvedVersion != s.version) {
        for (int i = 0; i < 3; ++i) {
            s.resolved[i][0] = Resolve(s.files[i].regular);
            s.resolved[i][1] = s.files[i].bold.empty() ? s.resolved[i][0] : Resolve(s.files[i].bold);
        }
        s.resolvedVersion = s.version;
    }
    const int i = static_cast<int>(script);
    bool fake = bold && s.files[i].bold.empty();
    if (syntheticBold) *syntheticBold = fake;
    return s.resolved[i][bold && !fake ? 1 : 0];
}

std::array<FontScript, 3> FontSet::FallbackOrder() {
    std::array<FontScript, 3> order{S().primary, S().primary, S().primary};
    std::size_t n = 1;
    for (FontScript s : {FontScript::Latin, FontScript::Cjk, FontScript::Thai})
        if (s != S().primary) order[n++] = s;
    return order;
}

std::uint64_t FontSet::Version() { return S().version; }

}  // namespace eng
