/*
 * Searches node trees by name and reports template parts that were not found. The assert switch
 * decides whether a report also stops the program; it starts off in NDEBUG builds and on in
 * others.
 */
#include "ui/Finder.h"

#include <cstdio>
#include <set>
#include <string>

#include "engine/core/Log.h"

eng::Node* Finder::DeepFind(eng::Node* trans, std::string_view name) {
    if (!trans) return nullptr;
    if (trans->GetName() == name) return trans;
    for (int i = 0; i < trans->ChildCount(); ++i)
        if (eng::Node* found = DeepFind(trans->GetChild(i), name)) return found;
    return nullptr;
}

namespace {
#ifdef NDEBUG
bool gAssertOnMissingPart = false;
#else
bool gAssertOnMissingPart = true;
#endif
}  // namespace

void Finder::SetAssertOnMissingPart(bool on) { gAssertOnMissingPart = on; }
bool Finder::AssertOnMissingPart() { return gAssertOnMissingPart; }

void Finder::MissingPart(eng::Node* root, std::string_view name, std::string_view type) {
    static std::set<std::string> logged;
    const std::string rootName = root ? root->GetName() : std::string("<none>");
    const std::string line =
        "template part missing: \"" + std::string(name) + "\" (" + std::string(type) + ") under \"" + rootName + "\"";
    // The insert succeeds only for a new root and part pair, so a window opened repeatedly logs a
    // missing part once. The type is not in the key, and the stderr line and the assert below are
    // not limited this way.
    if (logged.insert(rootName + "/" + std::string(name)).second) eng::Log::Error(line);
    // The game's log may be switched off; a stop must still say which part.
    if (gAssertOnMissingPart) std::fprintf(stderr, "%s\n", line.c_str());
    ENG_ASSERT(!gAssertOnMissingPart && "a template part is missing (see the log)");
}
