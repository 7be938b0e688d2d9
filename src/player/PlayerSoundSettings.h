#pragma once
#include "app/ISoundSettings.h"

// The sound manager's view of the player: the three switches of GlobalDataManager, the general sound
// table's music and the chosen background pack's music. Stateless; Install() points the sound manager at
// the one shared instance (GlobalDataManager does it when it starts).
class PlayerSoundSettings : public ISoundSettings {
public:
    static void Install();

    bool bgMusic() const override;
    void bgMusic(bool on) override;
    bool effectMusic() const override;
    void effectMusic(bool on) override;
    bool shake() const override;
    void shake(bool on) override;
    std::string DefaultBGM() const override;
    std::string SkinPackBGM() const override;
};
