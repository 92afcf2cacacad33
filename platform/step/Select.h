// step::Select: the base of the schema's select classes, a handle on one
// select value: an attribute of an instance, or one element of an aggregate
// attribute. Handles are small values; they stay valid while their instance
// lives (an element handle until its aggregate changes size).
//
// Which variant a select holds is answered by the variant's name: from the
// referenced instance's type for an entity variant (or a select of entity
// variants, at any depth), from the type name of a typed value such as
// LENGTH_MEASURE(6000.) for a defined-type variant. A referenced generic
// instance holds the variant of a type outside the schema whose name is its
// type name.
#pragma once

#include <string>

#include "platform/afx/String.h"
#include "platform/step/Value.h"

namespace step {

class Object;
class SelectType;

class Select {
 public:
  Select(Object* owner, int attributeId, int index, const SelectType& type)
      : m_pOwner(owner), m_nAttribute(attributeId), m_nIndex(index), m_pType(&type) {}

  bool IsSet() const { return GetValue().IsSet(); }
  // True when the value is of the variant (by name, with or without a
  // leading '_'), the variants of nested selects included.
  bool Is(const char* variant) const;
  // The direct variant the value is of; for a typed value of no variant its
  // type name; empty when unset or of no variant. Lower case.
  CString GetVariant() const;
  // The referenced instance; null when the value is no reference.
  Object* GetObject() const { return GetValue().GetObject(); }
  // The number of a typed value (a measure of any name) or of a plain number.
  double Real() const;
  const Value& GetValue() const;
  const SelectType& GetType() const { return *m_pType; }

 protected:
  // Values set through the handle; the owner's setters' rules apply.
  void SetObject(const Object* object) const;
  void SetTyped(const char* upperName, Value inner) const;
  Object* GetOwner() const { return m_pOwner; }
  int GetAttributeId() const { return m_nAttribute; }
  int GetIndex() const { return m_nIndex; }

 private:
  Value* Edit() const;

  Object* m_pOwner;
  int m_nAttribute;
  int m_nIndex;  // -1: the attribute itself
  const SelectType* m_pType;
};

// Whether the value is of the variant of that name of the select (at any
// depth of nested selects).
bool SelectHolds(const SelectType& type, const Value& value, const std::string& variant);

}  // namespace step
