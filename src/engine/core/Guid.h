#pragma once
#include <cstddef>
#include <string>

namespace eng {

// A new random (version 4) identifier as 36 characters: lower-case hex in groups 8-4-4-4-12 joined by '-'.
// Drawn from the system's entropy source, or from the shared random sequence after
// Random::SeedEverySource (replayable runs); thread-safe.
std::string NewGuid();

// std::hash<std::string> of a new identifier, drawn as NewGuid draws it, without building the string: a seed
// for a throwaway generator.
std::size_t NewGuidHash();

}  // namespace eng
