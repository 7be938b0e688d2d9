/*
 * Pairs a small enum of sources with a switch that returns each member's own spelling as static
 * text.
 */
#pragma once

// How something was obtained; analytics gets the member name.
enum class AcquisitionMethod { Null = 0, GiftBag = 1, Daily = 2, GoldBuy = 3, ADBuy = 4, Build = 5 };

inline const char* EnumName(AcquisitionMethod m) {
    switch (m) {
        case AcquisitionMethod::Null:
            return "Null";
        case AcquisitionMethod::GiftBag:
            return "GiftBag";
        case AcquisitionMethod::Daily:
            return "Daily";
        case AcquisitionMethod::GoldBuy:
            return "GoldBuy";
        case AcquisitionMethod::ADBuy:
            return "ADBuy";
        case AcquisitionMethod::Build:
            return "Build";
    }
    // Reached only by a value cast from outside the listed members; the caller then gets null, not
    // an empty string.
    return nullptr;
}
