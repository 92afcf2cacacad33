// The record layout of a typed instance: its leaf entity types (one for a
// simple instance, several for a complex one), every type it is an instance
// of, and the slots that hold its explicit attributes.
//
// A simple instance keeps its attributes in the order of its simple record.
// A complex instance keeps them as the external mapping writes them: every
// type of the instance (the leaves and all their supertypes) in alphabetical
// order, each with the attributes it declares. An attribute is derived when
// any type of the instance redeclares it so.
//
// Layouts are made once per set of leaf types and kept until the layer is
// released.
#pragma once

#include <vector>

#include "platform/step/Schema.h"

namespace step {

class Layout {
 public:
  struct Partial {
    const EntityType* type;
    int first;  // slots [first, first + count) are the type's own attributes
    int count;
  };

  // The layout of a simple instance of the type.
  static const Layout& Of(const EntityType& type);
  // The layout of an instance of all the types: the leaves are those that
  // are no supertype of another; null for an empty list or types of
  // different schemas.
  static const Layout* Of(std::vector<const EntityType*> types);
  // Forgets every layout (when the layer is released).
  static void ReleaseAll();

  const Schema& GetSchema() const { return *m_pSchema; }
  const std::vector<const EntityType*>& GetLeaves() const { return m_leaves; }
  bool IsComplex() const { return m_leaves.size() > 1; }
  bool Includes(const EntityType& type) const {
    return &type.GetSchema() == m_pSchema && m_includes[type.GetId()];
  }
  // Whether every type of the instance has a ISO 10303-21 form.
  bool HasLayout() const { return m_bLayout; }
  int GetSlotCount() const { return static_cast<int>(m_slots.size()); }
  const AttributeSlot& GetSlot(int slot) const { return m_slots[slot]; }
  // The slot of the attribute, -1 when the instance has no such attribute.
  int SlotOf(const Attribute& attribute) const { return m_slotOf[attribute.GetId()]; }
  int SlotOf(int attributeId) const { return m_slotOf[attributeId]; }
  // The partial records the writer writes: one holding every slot for a
  // simple instance; every type of the instance, alphabetically, for a complex one.
  const std::vector<Partial>& GetPartials() const { return m_partials; }

 private:
  Layout(const Schema& schema, std::vector<const EntityType*> leaves);

  const Schema* m_pSchema;
  std::vector<const EntityType*> m_leaves;
  std::vector<bool> m_includes;
  std::vector<AttributeSlot> m_slots;
  std::vector<int> m_slotOf;
  std::vector<Partial> m_partials;
  bool m_bLayout = true;
};

}  // namespace step
