#pragma once

enum class SoundType { Music = 0, Sound = 1 };

// Where the clips live in the resources.
struct SoundDefine {
    static constexpr const char* soundsPaths_Sound = "Sounds/";
    static constexpr const char* soundsPaths_Music = "Sounds/";
    static constexpr const char* soundsPaths_Ori = "Sounds";
};
