#pragma once
#include <functional>
#include <string>

#include "config/Dict.h"

namespace cfg {

class TableBase;

// The by-name map of the resolve pass: table class name to table. Only alive while the tables load.
using TableRegistry = Dict<std::string, const TableBase*>;

// (key, text) to text; no field is marked for translation, so nothing calls it with a real translator.
using Translator = std::function<std::string(const std::string& key, const std::string& text)>;

// What every generated table offers to the loader.
class TableBase {
public:
    TableBase() = default;
    TableBase(const TableBase&) = delete;
    TableBase& operator=(const TableBase&) = delete;
    virtual ~TableBase() = default;

    virtual const char* ClassName() const = 0;
    virtual void Resolve(const TableRegistry& tables) = 0;
    virtual void TranslateText(const Translator& translator) = 0;
};

}  // namespace cfg
