// One parameter value of a STEP instance: unset ($), derived (*), an
// integer, a real, a string (code page 949), an enumeration (.NAME.), a
// binary (its hex digits), a reference to an instance, a list, or a typed
// value NAME(value). Values own what they hold; copies are deep, references
// excepted. Equality is exact: reals compare bit for bit (so 0. and -0.
// differ), references by the instance they name.
#pragma once

#include <string>
#include <vector>

namespace step {

class Instance;
class Object;

class Value {
 public:
  enum Kind : unsigned char {
    kUnset,
    kDerived,
    kInteger,
    kReal,
    kString,
    kEnum,
    kBinary,
    kReference,
    kList,
    kTyped,
    kNumber,  // a reference by its #number, before the reader resolves it
  };

  Value() noexcept : m_kind(kUnset) { m_u.integer = 0; }
  ~Value() { Clear(); }
  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;

  static Value Derived();
  static Value Integer(long long value);
  static Value Real(double value);
  static Value String(std::string cp949);
  // The name without its dots, as ISO 10303-21 writes it (upper case).
  static Value Enum(std::string name);
  // The hex digits between the quotes, the first one counting the unused bits.
  static Value Binary(std::string digits);
  // Unset for null.
  static Value Reference(const Object* object);
  static Value List(std::vector<Value> items = {});
  // The type name as ISO 10303-21 writes it (upper case).
  static Value Typed(std::string name, Value inner);

  Kind GetKind() const { return m_kind; }
  bool IsSet() const { return m_kind != kUnset; }
  // An integer or a real as a real; 0 otherwise.
  double GetReal() const;
  long long GetInteger() const { return m_kind == kInteger ? m_u.integer : 0; }
  // The text of a string, an enumeration or a binary, the name of a typed
  // value; empty otherwise.
  const std::string& GetText() const;
  // The view of the referenced instance; null for any other value.
  Object* GetObject() const;
  // The items of a list; empty for any other value.
  const std::vector<Value>& GetList() const;
  // The parameter of a typed value; unset for any other value.
  const Value& GetInner() const;

  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

  // The layer's own access.
  static Value Reference(Instance* instance);
  static Value Number(unsigned number);
  Instance* GetInstance() const { return m_kind == kReference ? m_u.instance : nullptr; }
  unsigned GetNumber() const { return m_kind == kNumber ? m_u.number : 0; }
  // The items of a list, to change; null for any other value.
  std::vector<Value>* EditList() { return m_kind == kList ? m_u.list : nullptr; }
  Value* EditInner();

 private:
  struct TypedValue;
  void Clear() noexcept;
  void CopyFrom(const Value& other);

  Kind m_kind;
  union {
    long long integer;
    double real;
    unsigned number;
    std::string* text;  // string, enumeration, binary; null for an empty one
    Instance* instance;
    std::vector<Value>* list;
    TypedValue* typed;
  } m_u;
};

// The real that stands for "no real given" where a caller must pass one:
// the smallest normal double.
constexpr double kNullReal = 2.2250738585072014e-308;

// BOOLEAN and LOGICAL values, written .T., .F. and .U.
enum class Logical { kFalse, kTrue, kUnknown };
// .T. and .F.; anything else is unknown.
Logical ToLogical(const Value& value);
Value FromLogical(Logical value);
// An enumeration value of that name, in upper case.
Value FromEnumeration(const char* name);

}  // namespace step
