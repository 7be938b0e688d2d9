#pragma once
#include <string>

// How the button components reach the sound output: the live sound manager, which applies the player's
// effects switch. The clips are the general sound table's "BtnClick" and "ShopBuySucc" columns.
class ButtonSoundHook {
public:
    // The table's clip names; empty before the tables are loaded.
    static std::string BtnClickClip();
    static std::string ShopBuySuccClip();
    // A 2D sound at volume 1, not looping; nothing for an empty clip or before the sound manager exists.
    static void Play(const std::string& clip);
};
