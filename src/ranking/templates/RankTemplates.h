#pragma once

// The leaderboard windows: the season window with its pages, rows and podium, the rules and rank-up windows.
void RegisterRankTemplates();
