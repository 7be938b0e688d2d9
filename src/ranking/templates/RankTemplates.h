#pragma once

// The leaderboard windows: the season window with its pages, rows and podium, and the rules window.
void RegisterRankTemplates();
