#pragma once
#include <array>

// The window layers. The value is also the layer's base drawing depth (canvas sorting order).
enum class UIWindowType : int {
    Bottom = 2,
    Fixed = 10,
    Normal = 100,
    Normal2 = 200,
    Popup = 300,
    Popup2 = 400,
    Top = 600,
    Top2 = 800,
};

// Declaration order, which is also bottom to top.
inline constexpr std::array<UIWindowType, 8> kAllWindowTypes{
    UIWindowType::Bottom, UIWindowType::Fixed,  UIWindowType::Normal, UIWindowType::Normal2,
    UIWindowType::Popup,  UIWindowType::Popup2, UIWindowType::Top,    UIWindowType::Top2,
};

// "Normal" for UIWindowType::Normal; "" for a value that is not a layer.
const char* UIWindowTypeName(UIWindowType type);
