#pragma once
#include <string>

namespace art {

// The three buildings of the building meta-game: per building a background atlas ("BuildBG" + name: the
// picture "BG" and one sprite per part), a task atlas ("BuildTask" + name: the task pictures), its layout
// file ("Building/gf" + name: where each part sits and how its group comes in), and the shared atlas
// "BuildInfo" (name + "Complete" and name + "Temp"). False when something was not written.
bool WriteBuildings(const std::string& outDir);

}  // namespace art
