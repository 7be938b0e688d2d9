#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class UIWindowContextData;
// The argument of a show or hide; null when the caller passes none. Windows may keep it.
using UIWindowContextDataPtr = std::shared_ptr<UIWindowContextData>;

// The argument handed to a window when it is shown or hidden: a free name, one main value and named values
// and callbacks. Lookups never throw: a null or empty key, a missing key or an empty record give none.
class UIWindowContextData {
public:
    using Action = std::function<void()>;

    std::string name;
    // The main argument; windows as a rule read theirs here.
    std::any data;

    UIWindowContextData() = default;
    explicit UIWindowContextData(std::string dataName) : name(std::move(dataName)) {}
    UIWindowContextData(std::string dataName, std::any value) : name(std::move(dataName)), data(std::move(value)) {}
    UIWindowContextData(std::string dataName, std::any value, const std::map<std::string, std::any>& dataDic);

    template <class... Args>
    static UIWindowContextDataPtr Make(Args&&... args) {
        return std::make_shared<UIWindowContextData>(std::forward<Args>(args)...);
    }

    // The main argument as T, or null when it is absent or of another type.
    template <class T>
    const T* DataAs() const {
        return std::any_cast<T>(&data);
    }

    // Named values (the indexer): null when not stored.
    const std::any* Get(std::string_view key) const;
    const std::any* operator[](std::string_view key) const { return Get(key); }
    template <class T>
    const T* GetAs(std::string_view key) const {
        const std::any* v = Get(key);
        return v ? std::any_cast<T>(v) : nullptr;
    }
    // Inserts or replaces; ignored for an empty key.
    void Set(std::string_view key, std::any value);
    void Add(std::string_view key, std::any value) { Set(key, std::move(value)); }
    void Remove(std::string_view key);
    bool ContainsKey(std::string_view key) const;

    // Named callbacks, the same four operations.
    void AddAction(std::string_view key, Action action);
    void RemoveAction(std::string_view key);
    bool ContainsActionKey(std::string_view key) const;
    // Null when not stored.
    const Action* GetAction(std::string_view key) const;

    // The named values stored so far, in key order (empty when none was ever stored).
    using const_iterator = std::map<std::string, std::any, std::less<>>::const_iterator;
    const_iterator begin() const;
    const_iterator end() const;

private:
    // Created on the first insert.
    std::unique_ptr<std::map<std::string, std::any, std::less<>>> m_DicDatas;
    std::unique_ptr<std::map<std::string, Action, std::less<>>> m_DicActions;
};

namespace Game {
// The same record for data that is not a window's argument; no window takes one.
class BaseContextData : public UIWindowContextData {
public:
    using UIWindowContextData::UIWindowContextData;
};
}  // namespace Game
