#pragma once

class PlayerSave_PlayerDataManager;

// Whether home presents the new-skin tip: worked out at start-up on the record as it was stored (the player
// owned some pack, but not the one the game settings' SkinTip names), and cleared once the tip is queued.
class NewSkinTipMark {
public:
    static inline bool wanted = false;
    static bool Evaluate(PlayerSave_PlayerDataManager& record);
};
