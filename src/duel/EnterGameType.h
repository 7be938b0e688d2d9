#pragma once

// Why the mode chooser was last opened.
enum class EnterGameType { SingleGame = 0, PvpGame = 1 };
