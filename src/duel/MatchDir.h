#pragma once

// Which way a player card of the matchmaking panels slides in.
enum class MatchDir { Left = 0, Right = 1, Default = 2 };
