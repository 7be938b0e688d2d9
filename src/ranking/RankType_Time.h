#pragma once

// Which board a neighbour view shows; the last three are the day, month and all-time speed boards.
enum class RankType_Time { Day = 0, Mon = 1, His = 2, Integral_Day = 3, Integral_Mon = 4, Integral_His = 5 };
