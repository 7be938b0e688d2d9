#pragma once
#include <stdexcept>
#include <string>

// Designer settings that cannot be used: a missing asset, one of another class, or a repeated key where
// keys must be unique. It stops the start-up at the settings step.
class SettingsDataError : public std::runtime_error {
public:
    explicit SettingsDataError(const std::string& message) : std::runtime_error(message) {}
};
