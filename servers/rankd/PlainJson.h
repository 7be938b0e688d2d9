#pragma once
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

// The bodies clients send are nearly all a small object of plain texts and whole numbers. Those are read here
// in one pass; anything else (escapes, bytes outside printable ASCII, signs, fractions, exponents, numbers
// of 20 digits or more, arrays, true/false/null, a key given twice, deep nesting) is left to nlohmann's
// parser, so its reading, and every refusal, stays the one reading there is. What is read here is the very
// value nlohmann would give: texts as they are, numbers unsigned, members in their order.
std::optional<nlohmann::ordered_json> ParsePlainObject(std::string_view text);

// The body as nlohmann reads it (discarded when it is no JSON), by the one-pass reader where it can.
nlohmann::ordered_json ParseBody(std::string_view text);
