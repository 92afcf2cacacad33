/*
 * Stores one parameter as a kind tag and a union, where the tag alone decides which union member
 * may be read and whether it is a heap block to free. The static makers build values, and the
 * getters check the tag first and answer a neutral default on a mismatch. Clear and CopyFrom carry
 * the ownership rules between them: a new kind that owns memory needs a case in both, or its
 * pointer would be leaked and shared. The functions at the end convert logicals and enumeration
 * names to and from enumeration values.
 */
#include "platform/step/Value.h"

#include <cstring>

#include "platform/step/Instance.h"
#include "platform/step/Object.h"

namespace step {

// Defined here because it holds a Value by value, which is still incomplete inside its own class.
struct Value::TypedValue {
  std::string name;
  Value inner;
};

namespace {

// The getters return references, so a mismatch needs objects that outlive the call.
const std::string kNoText;
const std::vector<Value> kNoList;
const Value kNoValue;

}  // namespace

Value::Value(const Value& other) : m_kind(kUnset) { CopyFrom(other); }

// Takes over the heap block; marking the source unset keeps its destructor from freeing the block
// again.
Value::Value(Value&& other) noexcept : m_kind(other.m_kind), m_u(other.m_u) { other.m_kind = kUnset; }

Value& Value::operator=(const Value& other) {
  if (this != &other) {
    // Copying before anything is freed leaves the target intact if allocation throws, and lets a
    // list be assigned one of its own items.
    Value copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Value& Value::operator=(Value&& other) noexcept {
  if (this != &other) {
    Clear();
    m_kind = other.m_kind;
    m_u = other.m_u;
    other.m_kind = kUnset;
  }
  return *this;
}

void Value::Clear() noexcept {
  switch (m_kind) {
    case kString:
    case kEnum:
    case kBinary: delete m_u.text; break;
    case kList: delete m_u.list; break;
    case kTyped: delete m_u.typed; break;
    default: break;
  }
  m_kind = kUnset;
}

// Overwrites m_u without freeing it, so the target must own nothing on entry. The kind is set
// last, once the allocation has succeeded.
void Value::CopyFrom(const Value& other) {
  switch (other.m_kind) {
    case kString:
    case kEnum:
    case kBinary: m_u.text = other.m_u.text == nullptr ? nullptr : new std::string(*other.m_u.text); break;
    case kList: m_u.list = new std::vector<Value>(*other.m_u.list); break;
    case kTyped: m_u.typed = new TypedValue(*other.m_u.typed); break;
    default: m_u = other.m_u; break;
  }
  m_kind = other.m_kind;
}

Value Value::Derived() {
  Value v;
  v.m_kind = kDerived;
  return v;
}

Value Value::Integer(long long value) {
  Value v;
  v.m_kind = kInteger;
  v.m_u.integer = value;
  return v;
}

Value Value::Real(double value) {
  Value v;
  v.m_kind = kReal;
  v.m_u.real = value;
  return v;
}

Value Value::String(std::string cp949) {
  Value v;
  // An empty string costs no allocation; GetText turns the null back into empty text.
  v.m_u.text = cp949.empty() ? nullptr : new std::string(std::move(cp949));
  v.m_kind = kString;
  return v;
}

Value Value::Enum(std::string name) {
  Value v;
  v.m_u.text = new std::string(std::move(name));
  v.m_kind = kEnum;
  return v;
}

Value Value::Binary(std::string digits) {
  Value v;
  v.m_u.text = new std::string(std::move(digits));
  v.m_kind = kBinary;
  return v;
}

Value Value::Reference(const Object* object) {
  return object == nullptr ? Value() : Reference(object->GetInstance());
}

Value Value::Reference(Instance* instance) {
  Value v;
  if (instance == nullptr) return v;
  v.m_u.instance = instance;
  v.m_kind = kReference;
  return v;
}

Value Value::Number(unsigned number) {
  Value v;
  v.m_u.number = number;
  v.m_kind = kNumber;
  return v;
}

Value Value::List(std::vector<Value> items) {
  Value v;
  v.m_u.list = new std::vector<Value>(std::move(items));
  v.m_kind = kList;
  return v;
}

Value Value::Typed(std::string name, Value inner) {
  Value v;
  v.m_u.typed = new TypedValue{std::move(name), std::move(inner)};
  v.m_kind = kTyped;
  return v;
}

// A typed value gives 0 even around a number: take GetInner first. Integers beyond 2^53 may be
// rounded.
double Value::GetReal() const {
  if (m_kind == kReal) return m_u.real;
  if (m_kind == kInteger) return static_cast<double>(m_u.integer);
  return 0.0;
}

const std::string& Value::GetText() const {
  switch (m_kind) {
    case kString:
    case kEnum:
    case kBinary: return m_u.text == nullptr ? kNoText : *m_u.text;
    case kTyped: return m_u.typed->name;
    default: return kNoText;
  }
}

// The instance needs no null check, since Reference yields an unset value for null.
Object* Value::GetObject() const { return m_kind == kReference ? m_u.instance->GetView() : nullptr; }

const std::vector<Value>& Value::GetList() const { return m_kind == kList ? *m_u.list : kNoList; }

const Value& Value::GetInner() const { return m_kind == kTyped ? m_u.typed->inner : kNoValue; }

Value* Value::EditInner() { return m_kind == kTyped ? &m_u.typed->inner : nullptr; }

// Kinds must match first, so Integer(1) differs from Real(1.0). Lists and typed values compare
// recursively.
bool Value::operator==(const Value& other) const {
  if (m_kind != other.m_kind) return false;
  switch (m_kind) {
    case kUnset:
    case kDerived: return true;
    case kInteger: return m_u.integer == other.m_u.integer;
    case kReal: return std::memcmp(&m_u.real, &other.m_u.real, sizeof(double)) == 0;
    case kNumber: return m_u.number == other.m_u.number;
    case kString:
    case kEnum:
    case kBinary: return GetText() == other.GetText();
    case kReference: return m_u.instance == other.m_u.instance;
    case kList: return *m_u.list == *other.m_u.list;
    case kTyped: return m_u.typed->name == other.m_u.typed->name && m_u.typed->inner == other.m_u.typed->inner;
  }
  return false;
}

// The kind is checked too, so a string "T" is unknown, as is a lower-case "t".
Logical ToLogical(const Value& value) {
  if (value.GetKind() != Value::kEnum) return Logical::kUnknown;
  const std::string& name = value.GetText();
  if (name == "T") return Logical::kTrue;
  if (name == "F") return Logical::kFalse;
  return Logical::kUnknown;
}

Value FromLogical(Logical value) {
  switch (value) {
    case Logical::kTrue: return Value::Enum("T");
    case Logical::kFalse: return Value::Enum("F");
    default: return Value::Enum("U");
  }
}

// Only ASCII letters change, whatever the locale: "abc_1" becomes "ABC_1". Null gives an
// enumeration with empty text, which still counts as set.
Value FromEnumeration(const char* name) {
  std::string upper = name == nullptr ? "" : name;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return Value::Enum(std::move(upper));
}

}  // namespace step
