/*
 * Decides which variant of a select a value holds, and reads or replaces that value through its
 * owner. A handle keeps no value: GetValue and Edit look it up anew from attribute id and index on
 * each call. InVariant and InSelect call each other to descend into nested selects, and
 * SelectHolds adds the search for a variant's name.
 */
#include "platform/step/Select.h"

#include "platform/step/Instance.h"
#include "platform/step/Layout.h"
#include "platform/step/Object.h"
#include "platform/step/Schema.h"

namespace step {

namespace {

const Value kUnsetValue;

bool InSelect(const SelectType& type, const Value& value);

// Whether the value is of the variant type.
bool InVariant(const TypeDesc& variant, const Value& value) {
  if (variant.GetKind() == TypeKind::kSelect) return InSelect(*variant.GetSelect(), value);
  // A typed value is judged by its type name alone; the value inside is not checked.
  if (value.GetKind() == Value::kTyped) return variant.GetName() == LowerName(value.GetText());
  const Instance* instance = value.GetInstance();
  // With neither a type name nor an instance, the value is of no variant.
  if (instance == nullptr) return false;
  if (instance->layout != nullptr) {
    return variant.GetKind() == TypeKind::kEntity && instance->layout->Includes(*variant.GetEntity());
  }
  // A generic instance is of no schema type, but may be of a type the
  // schema only names.
  return variant.GetKind() == TypeKind::kExternal && instance->extra && instance->extra->parts.size() == 1 &&
         LowerName(instance->extra->parts.front().name) == variant.GetName();
}

bool InSelect(const SelectType& type, const Value& value) {
  for (const TypeDesc* variant : type.GetVariants()) {
    if (InVariant(*variant, value)) return true;
  }
  return false;
}

}  // namespace

bool SelectHolds(const SelectType& type, const Value& value, const std::string& variant) {
  for (const TypeDesc* t : type.GetVariants()) {
    if (!InVariant(*t, value)) continue;
    if (t->GetName() == variant) return true;
    // The value can fit several variants, so a match under another name does not end the search. A
    // reference to a point in a select nested as shape holds both shape and point.
    if (t->GetKind() == TypeKind::kSelect && SelectHolds(*t->GetSelect(), value, variant)) return true;
  }
  return false;
}

bool Select::Is(const char* variant) const {
  if (variant == nullptr) return false;
  std::string name = LowerName(variant);
  if (!name.empty() && name[0] == '_') name.erase(0, 1);
  return SelectHolds(*m_pType, GetValue(), name);
}

CString Select::GetVariant() const {
  const Value& value = GetValue();
  for (const TypeDesc* t : m_pType->GetVariants()) {
    // The first fitting variant in schema order wins, so Is can be true for a name that this does
    // not return.
    if (InVariant(*t, value)) return CString(t->GetName().c_str());
  }
  if (value.GetKind() == Value::kTyped) return CString(LowerName(value.GetText()).c_str());
  return CString();
}

double Select::Real() const {
  const Value& value = GetValue();
  return value.GetKind() == Value::kTyped ? value.GetInner().GetReal() : value.GetReal();
}

const Value& Select::GetValue() const {
  const Value& value = m_pOwner->Get(m_nAttribute);
  if (m_nIndex < 0) return value;
  const std::vector<Value>& items = value.GetList();
  return m_nIndex < static_cast<int>(items.size()) ? items[m_nIndex] : kUnsetValue;
}

Value* Select::Edit() const {
  Value* value = m_pOwner->Edit(m_nAttribute);
  if (value == nullptr || m_nIndex < 0) return value;
  std::vector<Value>* items = value->EditList();
  // Null here, where GetValue hands out the shared unset value, keeps the setters from writing
  // into that constant; they then do nothing.
  return items != nullptr && m_nIndex < static_cast<int>(items->size()) ? &(*items)[m_nIndex] : nullptr;
}

void Select::SetObject(const Object* object) const {
  if (Value* value = Edit()) *value = Value::Reference(object);
}

void Select::SetTyped(const char* upperName, Value inner) const {
  if (Value* value = Edit()) *value = Value::Typed(upperName, std::move(inner));
}

}  // namespace step
