// mkstepschema: turns the EXPRESS-like schema text of platform/step into the
// schema classes (one per entity type and select, in a namespace of their
// own) and the table their descriptors are built from.
//
//   mkstepschema SCHEMA.exp NAMESPACE OUT.h OUT.cpp INCLUDE
//
// INCLUDE is the path the source includes the header by. The text is the
// subset of EXPRESS that structural_frame_schema.exp uses (see its opening
// comment); anything else is refused with the line it is on.
#include <algorithm>
#include <cctype>
#include <functional>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Token {
  std::string text;
  int line;
};

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(int line, const std::string& what) {
  throw Failure("line " + std::to_string(line) + ": " + what);
}

std::vector<Token> Tokenize(const std::string& text) {
  std::vector<Token> tokens;
  int line = 1;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '(' && i + 1 < text.size() && text[i + 1] == '*') {
      const size_t end = text.find("*)", i + 2);
      if (end == std::string::npos) Fail(line, "comment not closed");
      line += static_cast<int>(std::count(text.begin() + i, text.begin() + end, '\n'));
      i = end + 2;
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      size_t j = i;
      while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_')) ++j;
      tokens.push_back({text.substr(i, j - i), line});
      i = j;
    } else if (std::string(";:(),=[]\\.?").find(c) != std::string::npos) {
      tokens.push_back({std::string(1, c), line});
      ++i;
    } else {
      Fail(line, std::string("unexpected character '") + c + "'");
    }
  }
  return tokens;
}

struct TypeSpec {
  std::string name;       // a named or simple type; empty for an aggregate
  std::string aggregate;  // "SET [1:?]", "LIST", "AGGREGATE"
  std::vector<TypeSpec> element;  // one element for an aggregate
  std::string Text() const { return name.empty() ? aggregate + " OF " + element[0].Text() : name; }
};

struct AttributeDecl {
  std::string name;
  TypeSpec type;
  bool optional = false;
  int line = 0;
};

struct EntityDecl {
  std::string name;
  std::vector<std::string> supertypes;
  std::vector<AttributeDecl> attributes;
  std::vector<std::pair<std::string, std::string>> derived;  // (supertype, attribute)
  bool layout = true;
  int line = 0;
};

struct NamedType {
  std::string name;
  std::string base;  // STRING, REAL, INTEGER, BOOLEAN, LOGICAL, BINARY, ENUMERATION, EXTERNAL, SELECT
  std::vector<std::string> variants;
  int line = 0;
};

struct SchemaText {
  std::string name;
  std::vector<NamedType> types;
  std::vector<EntityDecl> entities;
};

const std::set<std::string> kSimple = {"INTEGER", "REAL", "STRING", "BOOLEAN", "LOGICAL", "BINARY", "GENERIC"};

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : m_tokens(std::move(tokens)) {}

  SchemaText Parse() {
    SchemaText s;
    Expect("SCHEMA");
    s.name = Name();
    Expect(";");
    while (!Peek("END_SCHEMA")) {
      if (Peek("TYPE")) {
        s.types.push_back(Type());
      } else if (Peek("ENTITY")) {
        s.entities.push_back(Entity());
      } else {
        Fail(Line(), "TYPE, ENTITY or END_SCHEMA expected, not '" + Text() + "'");
      }
    }
    Expect("END_SCHEMA");
    Expect(";");
    if (m_pos != m_tokens.size()) Fail(Line(), "text after END_SCHEMA");
    return s;
  }

 private:
  bool AtEnd() const { return m_pos >= m_tokens.size(); }
  int Line() const { return AtEnd() ? (m_tokens.empty() ? 1 : m_tokens.back().line) : m_tokens[m_pos].line; }
  std::string Text() const { return AtEnd() ? "end of text" : m_tokens[m_pos].text; }
  bool Peek(const std::string& t) const { return !AtEnd() && m_tokens[m_pos].text == t; }
  void Expect(const std::string& t) {
    if (!Peek(t)) Fail(Line(), "'" + t + "' expected, not '" + Text() + "'");
    ++m_pos;
  }
  bool Accept(const std::string& t) {
    if (!Peek(t)) return false;
    ++m_pos;
    return true;
  }
  std::string Name() {
    if (AtEnd() || !(std::isalpha(static_cast<unsigned char>(m_tokens[m_pos].text[0])) || m_tokens[m_pos].text[0] == '_'))
      Fail(Line(), "name expected, not '" + Text() + "'");
    return m_tokens[m_pos++].text;
  }
  std::string Bound() {
    if (AtEnd() || !std::isdigit(static_cast<unsigned char>(m_tokens[m_pos].text[0])))
      Fail(Line(), "bound expected, not '" + Text() + "'");
    return m_tokens[m_pos++].text;
  }
  std::vector<std::string> NameList() {
    std::vector<std::string> names;
    Expect("(");
    names.push_back(Name());
    while (Accept(",")) names.push_back(Name());
    Expect(")");
    return names;
  }

  NamedType Type() {
    NamedType t;
    t.line = Line();
    Expect("TYPE");
    t.name = Name();
    Expect("=");
    t.base = Name();
    if (t.base == "SELECT") {
      t.variants = NameList();
    } else if (t.base != "ENUMERATION" && t.base != "EXTERNAL" && (!kSimple.count(t.base) || t.base == "GENERIC")) {
      Fail(t.line, "unknown base type " + t.base);
    }
    Expect(";");
    Expect("END_TYPE");
    Expect(";");
    return t;
  }

  TypeSpec Spec() {
    TypeSpec spec;
    if (Peek("SET") || Peek("LIST")) {
      spec.aggregate = Name();
      if (Accept("[")) {
        const std::string low = Bound();
        Expect(":");
        const std::string high = Accept("?") ? "?" : Bound();
        Expect("]");
        spec.aggregate += " [" + low + ":" + high + "]";
      }
      Expect("OF");
      spec.element.push_back(Spec());
    } else if (Accept("AGGREGATE")) {
      spec.aggregate = "AGGREGATE";
      Expect("OF");
      spec.element.push_back(Spec());
    } else {
      spec.name = Name();
    }
    return spec;
  }

  EntityDecl Entity() {
    EntityDecl e;
    e.line = Line();
    Expect("ENTITY");
    e.name = Name();
    if (Accept("SUBTYPE")) {
      Expect("OF");
      e.supertypes = NameList();
    }
    Expect(";");
    if (Accept("LAYOUT")) {
      Expect("UNKNOWN");
      Expect(";");
      e.layout = false;
    }
    while (!Peek("END_ENTITY") && !Peek("DERIVE")) {
      AttributeDecl a;
      a.line = Line();
      a.name = Name();
      Expect(":");
      a.optional = Accept("OPTIONAL");
      a.type = Spec();
      Expect(";");
      e.attributes.push_back(a);
    }
    if (Accept("DERIVE")) {
      while (Accept("SELF")) {
        Expect("\\");
        const std::string super = Name();
        Expect(".");
        const std::string attr = Name();
        Expect(";");
        e.derived.emplace_back(super, attr);
      }
    }
    Expect("END_ENTITY");
    Expect(";");
    return e;
  }

  std::vector<Token> m_tokens;
  size_t m_pos = 0;
};

const std::set<std::string> kCppWords = {
    "alignas", "alignof", "and", "asm", "auto", "bool", "break", "case", "catch", "char", "class", "const",
    "constexpr", "continue", "default", "delete", "do", "double", "else", "enum", "explicit", "export", "extern",
    "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new",
    "noexcept", "not", "nullptr", "operator", "or", "private", "protected", "public", "register", "return",
    "short", "signed", "sizeof", "static", "struct", "switch", "template", "this", "throw", "true", "try",
    "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "while", "xor"};

// The schema checked and put in the order the classes are declared:
// selects so that nested ones come first, entities after their supertypes.
class Model {
 public:
  explicit Model(SchemaText s) : m_schema(std::move(s)) {
    for (size_t i = 0; i < m_schema.types.size(); ++i) {
      const NamedType& t = m_schema.types[i];
      Check(t.line, t.name);
      if (!m_named.emplace(t.name, i).second) Fail(t.line, "type " + t.name + " declared twice");
    }
    for (size_t i = 0; i < m_schema.entities.size(); ++i) {
      const EntityDecl& e = m_schema.entities[i];
      Check(e.line, e.name);
      if (m_named.count(e.name) || !m_entityIndex.emplace(e.name, i).second) Fail(e.line, "type " + e.name + " declared twice");
    }
    for (const NamedType& t : m_schema.types) {
      for (const std::string& v : t.variants) {
        if (!m_named.count(v) && !m_entityIndex.count(v)) Fail(t.line, "unknown variant " + v);
      }
    }
    for (const EntityDecl& e : m_schema.entities) {
      std::set<std::string> names;
      for (const std::string& s : e.supertypes) {
        if (!m_entityIndex.count(s)) Fail(e.line, "unknown supertype " + s);
      }
      for (const AttributeDecl& a : e.attributes) {
        Check(a.line, a.name);
        if (a.name == e.name) Fail(a.line, "an attribute named as its entity");
        if (!names.insert(a.name).second) Fail(a.line, "attribute " + a.name + " declared twice");
        CheckSpec(a.line, a.type);
      }
    }
    OrderEntities();
    OrderSelects();
    for (const EntityDecl* e : m_entities) {
      for (const auto& d : e->derived) {
        if (!IsAncestor(*e, d.first)) Fail(e->line, d.first + " is no supertype of " + e->name);
        const EntityDecl& s = Entity(d.first);
        auto same = [&](const AttributeDecl& a) { return a.name == d.second; };
        if (std::none_of(s.attributes.begin(), s.attributes.end(), same))
          Fail(e->line, d.first + " declares no attribute " + d.second);
      }
    }
  }

  const SchemaText& Text() const { return m_schema; }
  const std::vector<const EntityDecl*>& Entities() const { return m_entities; }
  const std::vector<const NamedType*>& Selects() const { return m_selects; }
  const EntityDecl& Entity(const std::string& name) const { return m_schema.entities[m_entityIndex.at(name)]; }
  bool IsEntity(const std::string& name) const { return m_entityIndex.count(name) > 0; }
  const NamedType* Named(const std::string& name) const {
    auto it = m_named.find(name);
    return it == m_named.end() ? nullptr : &m_schema.types[it->second];
  }
  int EntityOrder(const std::string& name) const {
    for (size_t i = 0; i < m_entities.size(); ++i) {
      if (m_entities[i]->name == name) return static_cast<int>(i);
    }
    return -1;
  }
  int SelectOrder(const std::string& name) const {
    for (size_t i = 0; i < m_selects.size(); ++i) {
      if (m_selects[i]->name == name) return static_cast<int>(i);
    }
    return -1;
  }
  // The kind a type name stands for: a simple keyword, ENUMERATION,
  // EXTERNAL, SELECT or ENTITY.
  std::string BaseOf(const std::string& name) const {
    if (kSimple.count(name)) return name;
    if (IsEntity(name)) return "ENTITY";
    return Named(name)->base;
  }

 private:
  static void Check(int line, const std::string& name) {
    if (kCppWords.count(name)) Fail(line, name + " is a C++ keyword");
  }
  void CheckSpec(int line, const TypeSpec& spec) const {
    if (!spec.aggregate.empty()) {
      const TypeSpec& e = spec.element[0];
      if (!e.aggregate.empty()) Fail(line, "aggregates of aggregates are not supported");
      CheckSpec(line, e);
      const std::string base = BaseOf(e.name);
      if (base == "BOOLEAN" || base == "LOGICAL" || base == "ENUMERATION" || base == "BINARY")
        Fail(line, "aggregates of " + base + " are not supported");
      return;
    }
    if (!kSimple.count(spec.name) && !m_named.count(spec.name) && !m_entityIndex.count(spec.name))
      Fail(line, "unknown type " + spec.name);
  }
  bool IsAncestor(const EntityDecl& e, const std::string& name) const {
    for (const std::string& s : e.supertypes) {
      if (s == name || IsAncestor(Entity(s), name)) return true;
    }
    return false;
  }
  void OrderEntities() {
    std::map<std::string, int> state;  // 1 visiting, 2 done
    std::function<void(const EntityDecl&)> visit = [&](const EntityDecl& e) {
      int& st = state[e.name];
      if (st == 2) return;
      if (st == 1) Fail(e.line, "cycle of supertypes through " + e.name);
      st = 1;
      for (const std::string& s : e.supertypes) visit(Entity(s));
      state[e.name] = 2;
      m_entities.push_back(&e);
    };
    for (const EntityDecl& e : m_schema.entities) visit(e);
  }
  void OrderSelects() {
    std::map<std::string, int> state;
    std::function<void(const NamedType&)> visit = [&](const NamedType& t) {
      int& st = state[t.name];
      if (st == 2) return;
      if (st == 1) Fail(t.line, "cycle of selects through " + t.name);
      st = 1;
      for (const std::string& v : t.variants) {
        const NamedType* n = Named(v);
        if (n != nullptr && n->base == "SELECT") visit(*n);
      }
      state[t.name] = 2;
      m_selects.push_back(&t);
    };
    for (const NamedType& t : m_schema.types) {
      if (t.base == "SELECT") visit(t);
    }
  }

  SchemaText m_schema;
  std::map<std::string, size_t> m_named;
  std::map<std::string, size_t> m_entityIndex;
  std::vector<const EntityDecl*> m_entities;
  std::vector<const NamedType*> m_selects;
};

// The C++ types of an attribute's accessors.
struct AccessorTypes {
  std::string get;       // return type
  std::string set;       // setter parameter; empty: no setter
  std::string getBody;   // expression of the value of Get(id), with $ for the id
  std::string setValue;  // expression of the value to set from `value`
};

class Writer {
 public:
  Writer(const Model& model, std::string ns) : m_model(model), m_ns(std::move(ns)) { IndexTypes(); }

  std::string Header() const {
    std::ostringstream h;
    h << "// Generated by mkstepschema from the schema text " << m_model.Text().name
      << ": do not edit.\n// The classes of the schema's entity types and selects; see platform/step/README.md.\n"
      << "#pragma once\n\n#include \"platform/afx/String.h\"\n#include \"platform/step/Aggregate.h\"\n"
      << "#include \"platform/step/Object.h\"\n#include \"platform/step/Select.h\"\n"
      << "#include \"platform/step/Value.h\"\n#include \"platform/win/WinTypes.h\"\n\n"
      << "namespace step {\nclass EntityType;\nclass Instance;\nclass Schema;\nclass SelectType;\n}  // namespace step\n\n"
      << "namespace " << m_ns << " {\n\n"
      << "// The descriptors of " << m_model.Text().name << ", built on first use.\n"
      << "const step::Schema& Schema();\n"
      << "// Registers them with the layer (step::RegisterSchema); harmless when repeated.\nvoid RegisterSchema();\n\n";
    for (const EntityDecl* e : m_model.Entities()) h << "class " << e->name << ";\n";
    h << "\n";
    for (const NamedType* s : m_model.Selects()) h << SelectClass(*s);
    for (const EntityDecl* e : m_model.Entities()) h << EntityClass(*e);
    h << "}  // namespace " << m_ns << "\n";
    return h.str();
  }

  std::string Source(const std::string& include) const {
    std::ostringstream c;
    c << "// Generated by mkstepschema: do not edit.\n#include \"" << include << "\"\n\n"
      << "#include \"platform/step/Library.h\"\n#include \"platform/step/Schema.h\"\n"
      << "#include \"platform/step/SchemaTable.h\"\n\n";
    c << "namespace {\n\nusing step::TypeKind;\n\n"
      << "template <class T>\nstep::Object* MakeView(step::Instance* instance, const step::EntityType* type) {\n"
      << "  return new T(instance, type);\n}\n\n";
    c << "const step::SchemaTable::Type kTypes[] = {\n";
    for (const TypeRow& t : m_types) {
      c << "    {TypeKind::" << t.kind << ", \"" << t.name << "\", " << t.target << ", "
        << (t.aggregate.empty() ? "nullptr" : "\"" + t.aggregate + "\"") << "},\n";
    }
    c << "};\n\nconst step::SchemaTable::Attribute kAttributes[] = {\n";
    for (const EntityDecl* e : m_model.Entities()) {
      for (const AttributeDecl& a : e->attributes) {
        c << "    {\"" << a.name << "\", " << TypeIndex(a.type) << ", " << (a.optional ? "true" : "false") << "},  // "
          << e->name << "\n";
      }
    }
    if (AttributeCount() == 0) c << "    {\"\", 0, false},\n";
    std::vector<int> supers, derived, variants;
    c << "};\n\nconst step::SchemaTable::Entity kEntities[] = {\n";
    for (const EntityDecl* e : m_model.Entities()) {
      const int firstSuper = static_cast<int>(supers.size());
      for (const std::string& s : e->supertypes) supers.push_back(m_model.EntityOrder(s));
      const int firstDerived = static_cast<int>(derived.size());
      for (const auto& d : e->derived) derived.push_back(AttributeId(d.first, d.second));
      c << "    {\"" << e->name << "\", " << firstSuper << ", " << e->supertypes.size() << ", " << AttributeId(e->name, "")
        << ", " << e->attributes.size() << ", " << firstDerived << ", " << e->derived.size() << ", "
        << (e->layout ? "true" : "false") << ", &MakeView<" << m_ns << "::" << e->name << ">},\n";
    }
    c << "};\n\nconst step::SchemaTable::Select kSelects[] = {\n";
    for (const NamedType* s : m_model.Selects()) {
      c << "    {\"" << s->name << "\", " << variants.size() << ", " << s->variants.size() << "},\n";
      for (const std::string& v : s->variants) variants.push_back(NamedIndex(v));
    }
    if (m_model.Selects().empty()) c << "    {\"\", 0, 0},\n";
    c << "};\n\n" << IntArray("kSupertypes", supers) << IntArray("kDerived", derived) << IntArray("kVariants", variants);
    c << "const step::SchemaTable kTable = {\"" << m_model.Text().name << "\", kTypes, " << m_types.size()
      << ", kAttributes, " << AttributeCount() << ", kEntities, " << m_model.Entities().size()
      << ", kSupertypes, kDerived, kSelects, " << m_model.Selects().size() << ", kVariants};\n\n}  // namespace\n\n";
    c << "namespace " << m_ns << " {\n\nconst step::Schema& Schema() {\n  static const step::Schema schema(kTable);\n"
      << "  return schema;\n}\n\nvoid RegisterSchema() { step::RegisterSchema(Schema()); }\n\n";
    for (const NamedType* s : m_model.Selects()) c << SelectSource(*s);
    for (const EntityDecl* e : m_model.Entities()) c << EntitySource(*e);
    c << "}  // namespace " << m_ns << "\n";
    return c.str();
  }

 private:
  struct TypeRow {
    std::string kind, name, aggregate, text;
    int target = -1;
  };

  static std::string IntArray(const char* name, const std::vector<int>& values) {
    std::ostringstream o;
    o << "const int " << name << "[] = {";
    if (values.empty()) o << "0";
    for (size_t i = 0; i < values.size(); ++i) o << (i ? ", " : "") << values[i];
    o << "};\n";
    return o.str();
  }

  static std::string KindOf(const std::string& base) {
    static const std::map<std::string, std::string> kinds = {
        {"INTEGER", "kInteger"}, {"REAL", "kReal"}, {"STRING", "kString"}, {"BOOLEAN", "kBoolean"},
        {"LOGICAL", "kLogical"}, {"BINARY", "kBinary"}, {"ENUMERATION", "kEnumeration"}, {"ENTITY", "kEntity"},
        {"SELECT", "kSelect"}, {"EXTERNAL", "kExternal"}, {"GENERIC", "kGeneric"}};
    return kinds.at(base);
  }

  void IndexTypes() {
    for (const NamedType& t : m_model.Text().types) AddNamed(t.name);
    for (const EntityDecl* e : m_model.Entities()) AddNamed(e->name);
    for (const EntityDecl* e : m_model.Entities()) {
      for (const AttributeDecl& a : e->attributes) TypeIndex(a.type);
    }
  }
  int AddNamed(const std::string& name) {
    auto it = m_typeByText.find(name);
    if (it != m_typeByText.end()) return it->second;
    TypeRow row;
    const std::string base = m_model.BaseOf(name);
    row.kind = KindOf(base);
    row.text = name;
    if (!kSimple.count(name)) row.name = name;
    if (base == "ENTITY") row.target = m_model.EntityOrder(name);
    if (base == "SELECT") row.target = m_model.SelectOrder(name);
    m_types.push_back(row);
    return m_typeByText[name] = static_cast<int>(m_types.size()) - 1;
  }
  int NamedIndex(const std::string& name) const { return m_typeByText.at(name); }
  int TypeIndex(const TypeSpec& spec) const {
    auto* self = const_cast<Writer*>(this);
    if (spec.aggregate.empty()) return self->AddNamed(spec.name);
    const std::string text = spec.Text();
    auto it = m_typeByText.find(text);
    if (it != m_typeByText.end()) return it->second;
    TypeRow row;
    row.kind = "kAggregate";
    row.aggregate = spec.aggregate;
    row.text = text;
    row.target = TypeIndex(spec.element[0]);
    self->m_types.push_back(row);
    return self->m_typeByText[text] = static_cast<int>(m_types.size()) - 1;
  }
  // The id of the attribute of that entity; the entity's first id when the
  // name is empty.
  int AttributeId(const std::string& entity, const std::string& name) const {
    int id = 0;
    for (const EntityDecl* e : m_model.Entities()) {
      if (e->name == entity && name.empty()) return id;
      for (const AttributeDecl& a : e->attributes) {
        if (e->name == entity && a.name == name) return id;
        ++id;
      }
    }
    return id;
  }
  int AttributeCount() const { return AttributeId("", "x"); }

  std::string Qualified(const std::string& name) const { return m_ns + "::" + name; }

  // The C++ type of one value of a named (non-aggregate) type.
  std::string ValueType(const std::string& name) const {
    const std::string base = m_model.BaseOf(name);
    if (base == "INTEGER") return "int";
    if (base == "REAL") return "double";
    if (base == "BOOLEAN") return "bool";
    if (base == "LOGICAL") return "step::Logical";
    if (base == "STRING" || base == "BINARY" || base == "ENUMERATION") return "CString";
    if (base == "ENTITY") return Qualified(name) + "*";
    if (base == "SELECT") return Qualified(name);
    return "step::Object*";
  }

  AccessorTypes Accessors(const TypeSpec& spec) const {
    AccessorTypes t;
    if (!spec.aggregate.empty()) {
      t.get = "step::Agg<" + ValueType(spec.element[0].name) + ">";
      t.getBody = t.get + "(const_cast<step::Object*>(static_cast<const step::Object*>(this)), $)";
      return t;
    }
    // The simple kinds: setter parameter, value of Get($), value to set.
    static const std::map<std::string, std::vector<std::string>> kSimpleKinds = {
        {"INTEGER", {"int", "static_cast<int>(Get($).GetInteger())", "step::Value::Integer(value)"}},
        {"REAL", {"double", "Get($).GetReal()", "step::Value::Real(value)"}},
        {"BOOLEAN",
         {"bool", "step::ToLogical(Get($)) == step::Logical::kTrue",
          "step::FromLogical(value ? step::Logical::kTrue : step::Logical::kFalse)"}},
        {"LOGICAL", {"step::Logical", "step::ToLogical(Get($))", "step::FromLogical(value)"}},
        {"STRING", {"LPCTSTR", "CString(Get($).GetText().c_str())", "step::Value::String(value == nullptr ? \"\" : value)"}},
        {"BINARY", {"LPCTSTR", "CString(Get($).GetText().c_str())", "step::Value::Binary(value == nullptr ? \"\" : value)"}},
        {"ENUMERATION", {"LPCTSTR", "CString(Get($).GetText().c_str())", "step::FromEnumeration(value)"}},
    };
    const std::string base = m_model.BaseOf(spec.name);
    t.get = ValueType(spec.name);
    if (auto simple = kSimpleKinds.find(base); simple != kSimpleKinds.end()) {
      t.set = simple->second[0];
      t.getBody = simple->second[1];
      t.setValue = simple->second[2];
    } else if (base == "ENTITY") {
      t.set = t.get;
      t.getBody = "step::Cast<" + Qualified(spec.name) + ">(GetRef($))";
      t.setValue = "step::Value::Reference(value)";
    } else if (base == "SELECT") {
      t.getBody = Qualified(spec.name) + "(const_cast<step::Object*>(static_cast<const step::Object*>(this)), $, -1)";
    } else {
      t.set = "step::Object*";
      t.getBody = "GetRef($)";
      t.setValue = "step::Value::Reference(value)";
    }
    return t;
  }

  static std::string WithId(std::string body, int id) {
    const std::string ids = std::to_string(id);
    for (size_t p = body.find('$'); p != std::string::npos; p = body.find('$', p + ids.size())) body.replace(p, 1, ids);
    return body;
  }

  std::string EntityClass(const EntityDecl& e) const {
    std::ostringstream h;
    const std::string base = e.supertypes.empty() ? "step::Object" : Qualified(e.supertypes[0]);
    h << "// ENTITY " << e.name;
    if (!e.supertypes.empty()) {
      h << " SUBTYPE OF (";
      for (size_t i = 0; i < e.supertypes.size(); ++i) h << (i ? ", " : "") << e.supertypes[i];
      h << ")";
    }
    h << (e.layout ? "" : "; no known ISO 10303-21 record") << "\nclass " << e.name << " : public " << base
      << " {\n public:\n  using " << base << "::" << (e.supertypes.empty() ? "Object" : e.supertypes[0]) << ";\n"
      << "  static const step::EntityType& Type();\n";
    for (const AttributeDecl& a : e.attributes) {
      const AccessorTypes t = Accessors(a.type);
      h << "  // " << a.name << " : " << (a.optional ? "OPTIONAL " : "") << a.type.Text() << "\n"
        << "  " << t.get << " " << a.name << "() const;\n";
      if (!t.set.empty()) h << "  void " << a.name << "(" << t.set << " value);\n";
      h << "  bool has_" << a.name << "() const;\n";
    }
    h << "};\n\n";
    return h.str();
  }

  std::string EntitySource(const EntityDecl& e) const {
    std::ostringstream c;
    c << "const step::EntityType& " << e.name << "::Type() { return Schema().GetEntity(" << m_model.EntityOrder(e.name)
      << "); }\n";
    for (const AttributeDecl& a : e.attributes) {
      const int id = AttributeId(e.name, a.name);
      const AccessorTypes t = Accessors(a.type);
      c << t.get << " " << e.name << "::" << a.name << "() const { return " << WithId(t.getBody, id) << "; }\n";
      if (!t.set.empty())
        c << "void " << e.name << "::" << a.name << "(" << t.set << " value) { Set(" << id << ", " << t.setValue
          << "); }\n";
      c << "bool " << e.name << "::has_" << a.name << "() const { return Get(" << id << ").IsSet(); }\n";
    }
    c << "\n";
    return c.str();
  }

  std::string SelectClass(const NamedType& s) const {
    std::ostringstream h;
    h << "// TYPE " << s.name << " = SELECT (";
    for (size_t i = 0; i < s.variants.size(); ++i) h << (i ? ", " : "") << s.variants[i];
    h << ")\nclass " << s.name << " : public step::Select {\n public:\n  " << s.name
      << "(step::Object* owner, int attributeId, int index) : step::Select(owner, attributeId, index, Type()) {}\n"
      << "  static const step::SelectType& Type();\n";
    for (const std::string& v : s.variants) {
      const std::string base = m_model.BaseOf(v);
      h << "  bool is_" << v << "() const;\n";
      if (base == "SELECT") {
        h << "  " << Qualified(v) << " _" << v << "() const;\n";
      } else {
        const std::string type = ValueType(v);
        h << "  " << type << " _" << v << "() const;\n"
          << "  void _" << v << "(" << (type == "CString" ? "LPCTSTR" : type) << " value) const;\n";
      }
    }
    h << "};\n\n";
    return h.str();
  }

  std::string SelectSource(const NamedType& s) const {
    std::ostringstream c;
    c << "const step::SelectType& " << s.name << "::Type() { return Schema().GetSelect(" << m_model.SelectOrder(s.name)
      << "); }\n";
    for (const std::string& v : s.variants) {
      const std::string base = m_model.BaseOf(v);
      const std::string type = ValueType(v);
      c << "bool " << s.name << "::is_" << v << "() const { return Is(\"" << v << "\"); }\n";
      if (base == "SELECT") {
        c << Qualified(v) << " " << s.name << "::_" << v << "() const { return " << Qualified(v)
          << "(GetOwner(), GetAttributeId(), GetIndex()); }\n";
        continue;
      }
      std::string get, set;
      if (base == "ENTITY") {
        get = "step::Cast<" + Qualified(v) + ">(GetObject())";
        set = "SetObject(value)";
      } else if (base == "REAL") {
        get = "Is(\"" + v + "\") ? Real() : 0.0";
        set = "SetTyped(\"" + Upper(v) + "\", step::Value::Real(value))";
      } else if (base == "INTEGER") {
        get = "Is(\"" + v + "\") ? static_cast<int>(GetValue().GetInner().GetInteger()) : 0";
        set = "SetTyped(\"" + Upper(v) + "\", step::Value::Integer(value))";
      } else if (base == "STRING") {
        get = "CString(Is(\"" + v + "\") ? GetValue().GetInner().GetText().c_str() : \"\")";
        set = "SetTyped(\"" + Upper(v) + "\", step::Value::String(value == nullptr ? \"\" : value))";
      } else if (base == "EXTERNAL") {
        get = "Is(\"" + v + "\") ? GetObject() : nullptr";
        set = "SetObject(value)";
      } else {
        throw Failure("select " + s.name + ": variants of kind " + base + " are not supported");
      }
      c << type << " " << s.name << "::_" << v << "() const { return " << get << "; }\n"
        << "void " << s.name << "::_" << v << "(" << (type == "CString" ? "LPCTSTR" : type) << " value) const { "
        << set << "; }\n";
    }
    c << "\n";
    return c.str();
  }

  static std::string Upper(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
  }

  const Model& m_model;
  std::string m_ns;
  std::vector<TypeRow> m_types;
  std::map<std::string, int> m_typeByText;
};

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: mkstepschema SCHEMA.exp NAMESPACE OUT.h OUT.cpp INCLUDE\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    const Model model(Parser(Tokenize(text.str())).Parse());
    const Writer writer(model, argv[2]);
    if (!WriteFile(argv[3], writer.Header()) || !WriteFile(argv[4], writer.Source(argv[5]))) {
      std::cerr << "mkstepschema: cannot write " << argv[3] << " or " << argv[4] << "\n";
      return 1;
    }
  } catch (const Failure& f) {
    std::cerr << argv[1] << ": " << f.what() << "\n";
    return 1;
  } catch (const std::out_of_range&) {
    std::cerr << argv[1] << ": a type is used that the text does not declare\n";
    return 1;
  }
  return 0;
}
