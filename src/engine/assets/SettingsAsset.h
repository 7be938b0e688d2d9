#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"

namespace eng {

// The class name a settings file must carry to be read as T: T::kName unless specialised.
template <class T>
struct SettingsClass {
    static constexpr const char* kName = T::kName;
};

// A designer settings object: a JSON object file whose "$type" names its class.
//   assets/Config/GameSettingConfig.json:
//   {"$type": "GameSettingConfig", "gravityScale": 0.98, "dropColdTime": 0.4}
// Load<SettingsAsset<T>>(path) answers only when "$type" equals SettingsClass<T>::kName; any other
// file there is "not a T" and gives null. The fields are read by nlohmann's from_json for T (found by
// ADL or an adl_serializer), which is the class's registered reader; it sees the whole object, "$type"
// included. A file whose fields do not fit T is logged and gives null.
class SettingsAssetBase {
public:
    static constexpr const char* kTypeKey = "$type";

    SettingsAssetBase(std::string name, std::string className)
        : name_(std::move(name)), className_(std::move(className)) {}
    virtual ~SettingsAssetBase() = default;

    // The file stem.
    const std::string& GetName() const { return name_; }
    const std::string& ClassName() const { return className_; }

    // The file's JSON object when it parses and is tagged with `className`; none otherwise.
    static std::optional<nlohmann::json> ReadTagged(const AssetFile& file, std::string_view className);

private:
    std::string name_;
    std::string className_;
};

template <class T>
class SettingsAsset final : public SettingsAssetBase {
public:
    SettingsAsset(std::string name, T value)
        : SettingsAssetBase(std::move(name), SettingsClass<T>::kName), value_(std::move(value)) {}

    const T& Get() const { return value_; }
    T& Get() { return value_; }
    const T* operator->() const { return &value_; }
    T* operator->() { return &value_; }
    const T& operator*() const { return value_; }
    T& operator*() { return value_; }

private:
    T value_;
};

namespace detail {
void LogSettingsMismatch(const AssetFile& file, std::string_view className, const char* what);
}

template <class T>
struct AssetLoader<SettingsAsset<T>> {
    static const AssetLoaderInfo& Info() {
        static constexpr std::array<std::string_view, 1> kExtensions{"json"};
        static const AssetLoaderInfo info{SettingsClass<T>::kName, kExtensions,
                                          [](AssetRegistry&, const AssetFile& file) -> std::shared_ptr<void> {
                                              auto json = SettingsAssetBase::ReadTagged(file, SettingsClass<T>::kName);
                                              if (!json) return nullptr;
                                              T value{};
                                              try {
                                                  json->get_to(value);
                                              } catch (const nlohmann::json::exception& e) {
                                                  detail::LogSettingsMismatch(file, SettingsClass<T>::kName, e.what());
                                                  return nullptr;
                                              }
                                              return std::make_shared<SettingsAsset<T>>(file.name, std::move(value));
                                          }};
        return info;
    }
};

}  // namespace eng
