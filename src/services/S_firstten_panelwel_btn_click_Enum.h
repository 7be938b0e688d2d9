#pragma once

// Home-window buttons counted by the first-ten-presses analytics event.
enum class S_firstten_panelwel_btn_click_Enum {
    radioBtn_Shop = 1,
    radioBtn_Build = 2,
    btnStart = 3,
    areaButton = 4,
    btn_Daily = 5,
    btnPlayer = 6,
    btn_Online = 7,
    btn_Level = 8,
    btn_Setting = 9,
    btn_Rank = 11,
    btn_MonthCardShop = 13,
};
