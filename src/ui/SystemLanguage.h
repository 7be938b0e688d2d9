#pragma once
#include <string_view>

// The device's language as the platform reports it. Chinese without a script is its own value.
enum class SystemLanguage {
    Unknown,
    Arabic,
    Bulgarian,
    Catalan,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Malay,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Slovak,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

// The English name ("English", "ChineseSimplified"); the flag atlas and the leaderboards use it.
std::string_view ToString(SystemLanguage language);
