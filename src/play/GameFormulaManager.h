#pragma once

// Score formulas of the merge game.
class GameFormulaManager {
public:
    // 1 + 2 + ... + level; 0 for a level of 0 or less. Callers pass the level of the new piece.
    static constexpr int CalculatorPMScore(int level) { return level <= 0 ? 0 : level * (level + 1) / 2; }
};
