/*
 * Makes app include a play header, the reverse of clean's Game.h.
 */
#pragma once
#include "engine/core/Clock.h"
#include "play/Plumora.h"
struct Timer {};
