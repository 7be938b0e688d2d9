#pragma once

// How the player meets a duel opponent; 0 until a kind is first picked.
enum class PMPVPMatchType { None = 0, Random = 1, CreateRoom = 2, JoinRoom = 3 };
