// The plain tables that mkstepschema writes for a schema: named types,
// aggregate types, attributes, entity types and selects, cross-referenced by
// index. step::Schema builds the descriptors from them once.
#pragma once

namespace step {

class EntityType;
class Instance;
class Object;

enum class TypeKind {
  kInteger,
  kReal,
  kString,
  kBoolean,
  kLogical,
  kBinary,
  kEnumeration,
  kEntity,
  kSelect,
  kExternal,  // a type outside the subset: values kept as read
  kGeneric,   // any instance, type not known
  kAggregate,
};

struct SchemaTable {
  struct Type {
    TypeKind kind;
    const char* name;       // empty for simple types and aggregates
    int target;             // entity or select index; the element type of an aggregate; else -1
    const char* aggregate;  // "SET [1:?]", "LIST", "AGGREGATE" ...; null when not an aggregate
  };
  struct Attribute {
    const char* name;
    int type;
    bool optional;
  };
  struct Entity {
    const char* name;
    int firstSupertype, supertypeCount;  // into supertypes
    int firstAttribute, attributeCount;  // its own explicit attributes, into attributes
    int firstDerived, derivedCount;      // inherited attributes it redeclares as derived, into derived
    bool layout;                         // false: no known ISO 10303-21 record
    Object* (*make)(Instance*, const EntityType*);  // a view of the schema class
  };
  struct Select {
    const char* name;
    int firstVariant, variantCount;  // type indices, into variants
  };

  const char* name;
  const Type* types;
  int typeCount;
  const Attribute* attributes;
  int attributeCount;
  const Entity* entities;
  int entityCount;
  const int* supertypes;  // entity indices
  const int* derived;     // attribute indices
  const Select* selects;
  int selectCount;
  const int* variants;  // type indices
};

}  // namespace step
