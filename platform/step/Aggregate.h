// step::Agg: a handle on an aggregate attribute (SET, LIST or a collection
// of unknown kind, all kept as a list) of one instance, with elements of
// type E: double, int, CString, a schema class pointer (step::Object* for
// types outside the schema) or a select class. An unset aggregate counts 0
// elements; the first Append, or Create, makes it.
#pragma once

#include <climits>
#include <type_traits>
#include <vector>

#include "platform/afx/String.h"
#include "platform/step/Object.h"
#include "platform/step/Select.h"
#include "platform/step/Value.h"

namespace step {

template <class E>
class Agg {
 public:
  Agg(Object* owner, int attributeId) : m_pOwner(owner), m_nAttribute(attributeId) {}

  bool IsSet() const { return m_pOwner->Get(m_nAttribute).GetKind() == Value::kList; }
  int Count() const { return static_cast<int>(Items().size()); }
  // The element at index; 0, empty, null or an unset select past the end.
  E Get(int index) const {
    if constexpr (std::is_base_of_v<Select, E>) {
      return E(m_pOwner, m_nAttribute, index);
    } else {
      const std::vector<Value>& items = Items();
      const Value& item = index >= 0 && index < static_cast<int>(items.size()) ? items[index] : kNone();
      if constexpr (std::is_same_v<E, double>) {
        return item.GetReal();
      } else if constexpr (std::is_same_v<E, int>) {
        return static_cast<int>(item.GetInteger());
      } else if constexpr (std::is_same_v<E, CString>) {
        return CString(item.GetText().c_str());
      } else if constexpr (std::is_same_v<E, Object*>) {
        return item.GetObject();
      } else {
        return Cast<std::remove_pointer_t<E>>(item.GetObject());
      }
    }
  }
  // Makes an unset aggregate set and empty (written "()", not "$"); a set
  // one keeps its elements.
  void Create() const { EditItems(); }
  // Appends an element; a null instance is not appended.
  template <class V = E, class = std::enable_if_t<!std::is_base_of_v<Select, V>>>
  void Append(const V& item) const {
    Value value;
    if constexpr (std::is_same_v<V, double>) {
      value = Value::Real(item);
    } else if constexpr (std::is_same_v<V, int>) {
      value = Value::Integer(item);
    } else if constexpr (std::is_same_v<V, CString>) {
      value = Value::String(item.GetString());
    } else {
      if (item == nullptr) return;
      value = Value::Reference(static_cast<const Object*>(item));
    }
    if (std::vector<Value>* items = EditItems()) items->push_back(std::move(value));
  }
  // Appends an unset select element and gives it, to be set.
  template <class V = E, class = std::enable_if_t<std::is_base_of_v<Select, V>>>
  V Append() const {
    std::vector<Value>* items = EditItems();
    if (items == nullptr) return V(m_pOwner, m_nAttribute, INT_MAX);  // a handle on nothing
    items->emplace_back();
    return V(m_pOwner, m_nAttribute, static_cast<int>(items->size()) - 1);
  }

 private:
  static const Value& kNone() {
    static const Value none;
    return none;
  }
  const std::vector<Value>& Items() const { return m_pOwner->Get(m_nAttribute).GetList(); }
  std::vector<Value>* EditItems() const {
    Value* value = m_pOwner->Edit(m_nAttribute);
    if (value == nullptr) return nullptr;
    if (value->GetKind() != Value::kList) *value = Value::List();
    return value->EditList();
  }

  Object* m_pOwner;
  int m_nAttribute;
};

}  // namespace step
