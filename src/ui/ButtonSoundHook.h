#pragma once
#include <functional>
#include <string>

// How the button components reach the sound output: the live sound manager, or `playSound2D` when set
// (tests set a recorder). The clips are the general sound table's "BtnClick" and "ShopBuySucc" columns.
class ButtonSoundHook {
public:
    using Player = std::function<void(const std::string& clip, float volume, bool loop)>;
    static inline Player playSound2D;

    // The table's clip names; empty before the tables are loaded.
    static std::string BtnClickClip();
    static std::string ShopBuySuccClip();
    // A 2D sound at volume 1, not looping; nothing for an empty clip or without a player.
    static void Play(const std::string& clip);
};
