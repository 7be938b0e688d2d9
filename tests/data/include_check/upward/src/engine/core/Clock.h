/*
 * Ends the include chain from Timer.h, as it includes nothing itself.
 */
#pragma once
struct Clock {};
