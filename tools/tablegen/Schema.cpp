#include "Schema.h"

#include <set>
#include <stdexcept>

namespace tablegen {
namespace {

[[noreturn]] void Bad(const std::string& what) { throw std::runtime_error("schema: " + what); }

struct TypeParser {
    const std::string& text;
    std::size_t pos = 0;

    std::string Word() {
        std::size_t start = pos;
        while (pos < text.size() && text[pos] != '<' && text[pos] != '>' && text[pos] != ',') ++pos;
        return text.substr(start, pos - start);
    }
    void Expect(char c) {
        if (pos >= text.size() || text[pos] != c) Bad("bad type \"" + text + "\"");
        ++pos;
    }
    TypeRef Parse() {
        TypeRef type;
        std::string word = Word();
        if (word == "int") {
            type.kind = TypeRef::Kind::Int;
        } else if (word == "float") {
            type.kind = TypeRef::Kind::Float;
        } else if (word == "bool") {
            type.kind = TypeRef::Kind::Bool;
        } else if (word == "string") {
            type.kind = TypeRef::Kind::String;
        } else if (word.rfind("enum:", 0) == 0) {
            type.kind = TypeRef::Kind::Enum;
            type.name = word.substr(5);
        } else if (word.rfind("record:", 0) == 0) {
            type.kind = TypeRef::Kind::Record;
            type.name = word.substr(7);
        } else if (word == "list") {
            type.kind = TypeRef::Kind::List;
            Expect('<');
            type.element = std::make_shared<TypeRef>(Parse());
            Expect('>');
        } else if (word == "map") {
            type.kind = TypeRef::Kind::Map;
            Expect('<');
            type.key = std::make_shared<TypeRef>(Parse());
            Expect(',');
            type.element = std::make_shared<TypeRef>(Parse());
            Expect('>');
        } else {
            Bad("unknown type \"" + text + "\"");
        }
        return type;
    }
};

std::string Str(const nlohmann::json& object, const char* key, bool required = true) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) Bad(std::string("missing \"") + key + "\" in " + object.dump());
        return {};
    }
    return it->get<std::string>();
}

}  // namespace

TypeRef ParseType(const std::string& text) {
    TypeParser parser{text};
    TypeRef type = parser.Parse();
    if (parser.pos != text.size()) Bad("trailing text in type \"" + text + "\"");
    return type;
}

const EnumDef* Schema::FindEnum(const std::string& name) const {
    for (const auto& e : enums)
        if (e.name == name) return &e;
    return nullptr;
}

const RecordDef* Schema::FindRecord(const std::string& name) const {
    for (const auto& r : records)
        if (r.name == name) return &r;
    return nullptr;
}

const TableDef* Schema::FindTable(const std::string& className) const {
    for (const auto& t : tables)
        if (t.className == className) return &t;
    return nullptr;
}

std::vector<const Field*> Schema::AllFields(const RecordDef& record) const {
    std::vector<const Field*> fields;
    if (!record.base.empty()) fields = AllFields(*FindRecord(record.base));
    for (const auto& f : record.fields) fields.push_back(&f);
    return fields;
}

const Field* Schema::FindField(const RecordDef& record, const std::string& name) const {
    for (const Field* f : AllFields(record))
        if (f->name == name) return f;
    return nullptr;
}

namespace {

void CheckType(const Schema& schema, const TypeRef& type, const std::string& where) {
    switch (type.kind) {
        case TypeRef::Kind::Enum:
            if (!schema.FindEnum(type.name)) Bad(where + ": unknown enum " + type.name);
            break;
        case TypeRef::Kind::Record: {
            const RecordDef* r = schema.FindRecord(type.name);
            if (!r) Bad(where + ": unknown record " + type.name);
            if (r->isAbstract) Bad(where + ": fields must name a concrete record, not " + type.name);
            break;
        }
        case TypeRef::Kind::List:
            CheckType(schema, *type.element, where);
            break;
        case TypeRef::Kind::Map:
            if (type.key->kind != TypeRef::Kind::Int && type.key->kind != TypeRef::Kind::String)
                Bad(where + ": map keys must be int or string");
            CheckType(schema, *type.element, where);
            break;
        default:
            break;
    }
}

void Validate(const Schema& schema) {
    std::set<std::string> names;
    for (const auto& e : schema.enums)
        if (!names.insert(e.name).second) Bad("duplicate name " + e.name);
    for (const auto& r : schema.records) {
        if (!names.insert(r.shortName).second) Bad("duplicate name " + r.shortName);
        if (!r.base.empty()) {
            const RecordDef* base = schema.FindRecord(r.base);
            if (!base || !base->isAbstract) Bad(r.name + ": base must be an abstract record");
        }
        std::set<std::string> fieldNames;
        for (const Field* f : schema.AllFields(r)) {
            if (!fieldNames.insert(f->name).second) Bad(r.name + ": duplicate field " + f->name);
            if (f->name == r.shortName) Bad(r.name + ": a field may not be named like its record");
        }
        for (const auto& f : r.fields) {
            CheckType(schema, f.type, r.name + "." + f.name);
            if (f.refTable.empty()) continue;
            const TableDef* target = schema.FindTable(f.refTable);
            if (!target || target->mode != "map") Bad(r.name + "." + f.name + ": references need a map table");
            const Field* key = schema.FindField(*schema.FindRecord(target->row), target->key);
            const TypeRef& id = f.type.kind == TypeRef::Kind::List ? *f.type.element : f.type;
            if (!id.IsScalar() || id.kind != key->type.kind || id.name != key->type.name)
                Bad(r.name + "." + f.name + ": id type differs from the key of " + f.refTable);
        }
    }
    std::set<std::string> files;
    for (const auto& t : schema.tables) {
        if (!names.insert(t.className).second) Bad("duplicate name " + t.className);
        if (!files.insert(t.file).second) Bad("duplicate file " + t.file);
        const RecordDef* row = schema.FindRecord(t.row);
        if (!row || row->isAbstract) Bad(t.className + ": unknown or abstract row " + t.row);
        auto requireScalar = [&](const std::string& name) {
            const Field* f = schema.FindField(*row, name);
            if (!f || !f->type.IsScalar() || f->type.kind == TypeRef::Kind::Float ||
                f->type.kind == TypeRef::Kind::Bool)
                Bad(t.className + ": " + name + " must be an int, enum or string field");
            return f;
        };
        if (t.mode == "map") {
            requireScalar(t.key);
        } else if (t.mode == "list") {
            if (t.indexes.empty()) Bad(t.className + ": a list table needs indexes");
            for (const auto& i : t.indexes) requireScalar(i);
        } else if (t.mode != "one") {
            Bad(t.className + ": unknown mode " + t.mode);
        }
        for (const auto& lazy : t.lazy) {
            std::size_t want = lazy.kind == "group" ? 1 : 2;
            if (lazy.kind != "group" && lazy.kind != "pair" && lazy.kind != "nested")
                Bad(t.className + ": unknown lazy index kind " + lazy.kind);
            if (lazy.keys.size() != want) Bad(t.className + "." + lazy.name + ": wrong number of keys");
            for (const auto& k : lazy.keys) requireScalar(k);
            if (lazy.kind != "group" && lazy.keep != "first" && lazy.keep != "last")
                Bad(t.className + "." + lazy.name + ": keep must be first or last");
        }
    }
}

}  // namespace

Schema ParseSchema(const nlohmann::json& root) {
    Schema schema;
    for (const auto& e : root.at("enums")) {
        EnumDef def{Str(e, "name"), {}};
        for (const auto& m : e.at("members"))
            def.members.emplace_back(m.at(0).get<std::string>(), m.at(1).get<long long>());
        schema.enums.push_back(std::move(def));
    }
    for (const auto& r : root.at("records")) {
        RecordDef def;
        def.name = Str(r, "name");
        auto dot = def.name.rfind('.');
        def.shortName = dot == std::string::npos ? def.name : def.name.substr(dot + 1);
        def.cppNamespace = "cfg";
        if (dot != std::string::npos) {
            std::string expanded;
            for (char c : def.name.substr(0, dot)) expanded += c == '.' ? std::string("::") : std::string(1, c);
            def.cppNamespace += "::" + expanded;
        }
        def.base = Str(r, "base", false);
        def.isAbstract = r.value("abstract", false);
        for (const auto& f : r.at("fields")) {
            if (f.size() != 3 && f.size() != 4) Bad(def.name + ": a field is [name, key, type, ref?]");
            Field field{f[0].get<std::string>(), f[1].get<std::string>(), ParseType(f[2].get<std::string>()),
                        f.size() == 4 ? f[3].get<std::string>() : std::string()};
            def.fields.push_back(std::move(field));
        }
        schema.records.push_back(std::move(def));
    }
    for (auto& r : schema.records)
        if (!r.base.empty())
            for (auto& b : schema.records)
                if (b.name == r.base) b.subclasses.push_back(r.name);
    for (const auto& t : root.at("tables")) {
        TableDef def;
        def.file = Str(t, "file");
        def.className = Str(t, "class");
        def.mode = Str(t, "mode");
        def.key = Str(t, "key", false);
        if (t.contains("indexes")) def.indexes = t.at("indexes").get<std::vector<std::string>>();
        def.row = Str(t, "row");
        def.field = Str(t, "field");
        def.getter = Str(t, "getter");
        if (t.contains("lazy")) {
            for (const auto& l : t.at("lazy")) {
                LazyIndex lazy{Str(l, "name"), Str(l, "kind"), l.at("keys").get<std::vector<std::string>>(),
                               Str(l, "keep", false), std::nullopt};
                if (l.contains("minFirstKey")) lazy.minFirstKey = l.at("minFirstKey").get<long long>();
                def.lazy.push_back(std::move(lazy));
            }
        }
        schema.tables.push_back(std::move(def));
    }
    Validate(schema);
    return schema;
}

}  // namespace tablegen
