/*
 * Includes an app header and, by bare name, its neighbour Plumora.h.
 */
#pragma once
#include "app/Timer.h"
#include "Plumora.h"
struct Game {};
