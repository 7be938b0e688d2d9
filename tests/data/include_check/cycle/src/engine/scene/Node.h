#pragma once
#include "engine/core/Clock.h"
struct Node {};
