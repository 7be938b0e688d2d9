#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace tablegen {

struct TypeRef {
    enum class Kind { Int, Float, Bool, String, Enum, Record, List, Map };
    Kind kind = Kind::Int;
    std::string name;                  // enum or record name (dotted for nested namespaces)
    std::shared_ptr<TypeRef> element;  // list element, map value
    std::shared_ptr<TypeRef> key;      // map key

    bool IsScalar() const { return kind != Kind::Record && kind != Kind::List && kind != Kind::Map; }
};

struct Field {
    std::string name;
    std::string jsonKey;
    TypeRef type;
    std::string refTable;  // empty: no reference field
};

struct EnumDef {
    std::string name;
    std::vector<std::pair<std::string, long long>> members;
};

struct RecordDef {
    std::string name;          // as written: "item.ItemExchange"
    std::string shortName;     // "ItemExchange"
    std::string cppNamespace;  // "cfg::item"
    std::string base;
    bool isAbstract = false;
    std::vector<Field> fields;
    std::vector<std::string> subclasses;
};

struct LazyIndex {
    std::string name;
    std::string kind;  // group | pair | nested
    std::vector<std::string> keys;
    std::string keep;  // first | last (pair, nested)
    std::optional<long long> minFirstKey;
};

struct TableDef {
    std::string file;
    std::string className;
    std::string mode;  // map | list | one
    std::string key;
    std::vector<std::string> indexes;
    std::string row;
    std::string field;
    std::string getter;
    std::vector<LazyIndex> lazy;
};

struct Schema {
    std::vector<EnumDef> enums;
    std::vector<RecordDef> records;
    std::vector<TableDef> tables;

    const EnumDef* FindEnum(const std::string& name) const;
    const RecordDef* FindRecord(const std::string& name) const;
    const TableDef* FindTable(const std::string& className) const;
    // Base fields first, then the record's own.
    std::vector<const Field*> AllFields(const RecordDef& record) const;
    const Field* FindField(const RecordDef& record, const std::string& name) const;
};

// Throws std::runtime_error naming the first inconsistency.
Schema ParseSchema(const nlohmann::json& root);
TypeRef ParseType(const std::string& text);

}  // namespace tablegen
