/*
 * Includes Node.h, which includes this header back and closes a loop.
 */
#pragma once
#include "engine/scene/Node.h"
struct Clock {};
