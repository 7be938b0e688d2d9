/*
 * Maps a window layer to its name through a switch; a value that matches no layer, such as 150
 * cast to the enum, falls out of the switch and gives the empty string.
 */
#include "ui/UIWindowType.h"

const char* UIWindowTypeName(UIWindowType type) {
    switch (type) {
        case UIWindowType::Bottom:
            return "Bottom";
        case UIWindowType::Fixed:
            return "Fixed";
        case UIWindowType::Normal:
            return "Normal";
        case UIWindowType::Normal2:
            return "Normal2";
        case UIWindowType::Popup:
            return "Popup";
        case UIWindowType::Popup2:
            return "Popup2";
        case UIWindowType::Top:
            return "Top";
        case UIWindowType::Top2:
            return "Top2";
    }
    return "";
}
