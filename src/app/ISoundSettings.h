#pragma once
#include <string>

// What the sound manager needs of the player's settings and choices; the player layer installs it
// (SoundManager::settings). Main thread only.
class ISoundSettings {
public:
    virtual ~ISoundSettings() = default;

    virtual bool bgMusic() const = 0;
    virtual void bgMusic(bool on) = 0;
    virtual bool effectMusic() const = 0;
    virtual void effectMusic(bool on) = 0;
    virtual bool shake() const = 0;
    virtual void shake(bool on) = 0;
    // The game's music clip from the general sound table; empty before the tables are loaded.
    virtual std::string DefaultBGM() const = 0;
    // The companion music of the chosen background pack; empty when it has none.
    virtual std::string SkinPackBGM() const = 0;
};
