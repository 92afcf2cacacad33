// The type descriptors of one EXPRESS schema, built once from its table
// (SchemaTable.h): named and aggregate types, explicit attributes, entity
// types with their supertypes and record layout, and selects with their
// variants. Names are the schema's, in lower case; look-ups ignore case.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/step/SchemaTable.h"

namespace step {

class EntityType;
class Schema;
class SelectType;

class TypeDesc {
 public:
  TypeKind GetKind() const { return m_kind; }
  // The type's name ("label", "unit", "cartesian_point"); empty for simple
  // types and aggregates.
  const std::string& GetName() const { return m_name; }
  const EntityType* GetEntity() const { return m_pEntity; }
  const SelectType* GetSelect() const { return m_pSelect; }
  const TypeDesc* GetElement() const { return m_pElement; }
  // As the schema writes it: "SET [1:?] OF unit", "label", "INTEGER".
  std::string GetText() const;

 private:
  friend class Schema;
  TypeKind m_kind = TypeKind::kGeneric;
  std::string m_name;
  std::string m_aggregate;
  const EntityType* m_pEntity = nullptr;
  const SelectType* m_pSelect = nullptr;
  const TypeDesc* m_pElement = nullptr;
};

class Attribute {
 public:
  const std::string& GetName() const { return m_name; }
  const TypeDesc& GetType() const { return *m_pType; }
  bool IsOptional() const { return m_bOptional; }
  const EntityType& GetDeclaredIn() const { return *m_pDeclaredIn; }
  // Dense index over the schema's attributes.
  int GetId() const { return m_nId; }

 private:
  friend class Schema;
  std::string m_name;
  const TypeDesc* m_pType = nullptr;
  bool m_bOptional = false;
  const EntityType* m_pDeclaredIn = nullptr;
  int m_nId = -1;
};

// One explicit attribute of a record, and whether the type redeclares it as
// derived (its record then holds '*').
struct AttributeSlot {
  const Attribute* attribute;
  bool derived;
};

class EntityType {
 public:
  const std::string& GetName() const { return m_name; }
  const std::vector<const EntityType*>& GetSupertypes() const { return m_supertypes; }
  // The attributes the type declares itself, in schema order.
  const std::vector<const Attribute*>& GetOwnAttributes() const { return m_own; }
  // Inherited attributes the type redeclares as derived.
  const std::vector<const Attribute*>& GetDerived() const { return m_derived; }
  // Every explicit attribute in the order of a simple record: the
  // supertypes' first, supertype by supertype (each attribute once), then its own.
  const std::vector<AttributeSlot>& GetAttributes() const { return m_attributes; }
  // Whether the type has a ISO 10303-21 form: its own record and every
  // supertype's are known.
  bool HasLayout() const { return m_bLayout; }
  // True for the type itself and every subtype of other.
  bool IsSubtypeOf(const EntityType& other) const;
  int GetId() const { return m_nId; }
  const Schema& GetSchema() const { return *m_pSchema; }
  Object* MakeView(Instance* instance) const { return m_make(instance, this); }

 private:
  friend class Schema;
  std::string m_name;
  std::vector<const EntityType*> m_supertypes;
  std::vector<const Attribute*> m_own;
  std::vector<const Attribute*> m_derived;
  std::vector<AttributeSlot> m_attributes;
  std::vector<bool> m_supertypeOf;  // by entity id: this is a subtype of (or is) that type
  bool m_bOwnLayout = true;
  bool m_bLayout = true;
  int m_nId = -1;
  const Schema* m_pSchema = nullptr;
  Object* (*m_make)(Instance*, const EntityType*) = nullptr;
};

class SelectType {
 public:
  const std::string& GetName() const { return m_name; }
  const std::vector<const TypeDesc*>& GetVariants() const { return m_variants; }

 private:
  friend class Schema;
  std::string m_name;
  std::vector<const TypeDesc*> m_variants;
};

class Schema {
 public:
  explicit Schema(const SchemaTable& table);
  Schema(const Schema&) = delete;
  Schema& operator=(const Schema&) = delete;

  const std::string& GetName() const { return m_name; }
  const std::vector<const EntityType*>& GetEntities() const { return m_entityList; }
  const std::vector<const SelectType*>& GetSelects() const { return m_selectList; }
  const EntityType& GetEntity(int index) const { return m_entities[index]; }
  const SelectType& GetSelect(int index) const { return m_selects[index]; }
  int GetAttributeCount() const { return static_cast<int>(m_attributes.size()); }
  const Attribute& GetAttribute(int id) const { return m_attributes[id]; }
  // Null when the schema has no such type; the name's case does not matter.
  const EntityType* FindEntity(const std::string& name) const;
  const SelectType* FindSelect(const std::string& name) const;
  // The named type of that name (defined, enumeration, select, entity, external).
  const TypeDesc* FindType(const std::string& name) const;

 private:
  void Flatten(EntityType& type, std::vector<bool>& done);

  std::string m_name;
  std::vector<TypeDesc> m_types;
  std::vector<Attribute> m_attributes;
  std::vector<EntityType> m_entities;
  std::vector<SelectType> m_selects;
  std::vector<const EntityType*> m_entityList;
  std::vector<const SelectType*> m_selectList;
  std::unordered_map<std::string, const EntityType*> m_entityByName;
  std::unordered_map<std::string, const SelectType*> m_selectByName;
  std::unordered_map<std::string, const TypeDesc*> m_typeByName;
};

// The name in lower case (ASCII letters only).
std::string LowerName(const std::string& name);
// The name in upper case, as ISO 10303-21 writes type names.
std::string UpperName(const std::string& name);

}  // namespace step
