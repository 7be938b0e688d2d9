#pragma once

// The show argument of the season rules window: true picks the duel (victory-point) rules.
class PanelRankExplainData {
public:
    explicit PanelRankExplainData(bool isPVP) : isPVP(isPVP) {}
    bool isPVP = false;
};
