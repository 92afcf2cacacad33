/*
 * Turns one schema table into linked descriptors and looks them up by name. The constructor fills
 * types, selects, entities and their attributes in turn, replacing the table's indices with
 * pointers between them. Flatten then adds what an entity inherits: its full attribute list, its
 * set of supertypes and whether its record layout is known. The name maps are keyed in lower case,
 * so the Find methods lower the name they are given and return null when it is absent.
 */
#include "platform/step/Schema.h"

#include <algorithm>

namespace step {

std::string LowerName(const std::string& name) {
  std::string out = name;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string UpperName(const std::string& name) {
  std::string out = name;
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string TypeDesc::GetText() const {
  if (m_kind == TypeKind::kAggregate) return m_aggregate + " OF " + m_pElement->GetText();
  if (!m_name.empty()) return m_name;
  switch (m_kind) {
    case TypeKind::kInteger: return "INTEGER";
    case TypeKind::kReal: return "REAL";
    case TypeKind::kString: return "STRING";
    case TypeKind::kBoolean: return "BOOLEAN";
    case TypeKind::kLogical: return "LOGICAL";
    case TypeKind::kBinary: return "BINARY";
    case TypeKind::kGeneric: return "GENERIC";
    default: return "";
  }
}

bool EntityType::IsSubtypeOf(const EntityType& other) const {
  // Ids are indices within one schema, so the schema is compared first; the same id in another
  // schema means another type and could lie past the end of the vector.
  return &other.GetSchema() == m_pSchema && m_supertypeOf[other.m_nId];
}

Schema::Schema(const SchemaTable& table) : m_name(table.name) {
  // All four vectors get their final size before any address is taken. Growing one later could
  // move its elements and leave the pointers between descriptors dangling.
  m_types.resize(table.typeCount);
  m_attributes.resize(table.attributeCount);
  m_entities.resize(table.entityCount);
  m_selects.resize(table.selectCount);
  for (int i = 0; i < table.typeCount; ++i) {
    const SchemaTable::Type& row = table.types[i];
    TypeDesc& t = m_types[i];
    t.m_kind = row.kind;
    t.m_name = row.name;
    if (row.aggregate != nullptr) t.m_aggregate = row.aggregate;
    if (row.kind == TypeKind::kEntity) t.m_pEntity = &m_entities[row.target];
    if (row.kind == TypeKind::kSelect) t.m_pSelect = &m_selects[row.target];
    if (row.kind == TypeKind::kAggregate) t.m_pElement = &m_types[row.target];
    if (!t.m_name.empty()) m_typeByName[LowerName(t.m_name)] = &t;
  }
  for (int i = 0; i < table.selectCount; ++i) {
    const SchemaTable::Select& row = table.selects[i];
    SelectType& s = m_selects[i];
    s.m_name = row.name;
    for (int v = 0; v < row.variantCount; ++v) s.m_variants.push_back(&m_types[table.variants[row.firstVariant + v]]);
    m_selectList.push_back(&s);
    m_selectByName[LowerName(s.m_name)] = &s;
  }
  for (int i = 0; i < table.entityCount; ++i) {
    const SchemaTable::Entity& row = table.entities[i];
    EntityType& e = m_entities[i];
    e.m_name = row.name;
    e.m_nId = i;
    e.m_pSchema = this;
    e.m_make = row.make;
    e.m_bOwnLayout = row.layout;
    for (int s = 0; s < row.supertypeCount; ++s) e.m_supertypes.push_back(&m_entities[table.supertypes[row.firstSupertype + s]]);
    for (int a = 0; a < row.attributeCount; ++a) {
      // The attribute's row number is also its id, so an entity with firstAttribute 10 and
      // attributeCount 3 owns ids 10 to 12.
      const int id = row.firstAttribute + a;
      const SchemaTable::Attribute& arow = table.attributes[id];
      Attribute& attr = m_attributes[id];
      attr.m_name = arow.name;
      attr.m_pType = &m_types[arow.type];
      attr.m_bOptional = arow.optional;
      attr.m_pDeclaredIn = &e;
      attr.m_nId = id;
      e.m_own.push_back(&attr);
    }
    for (int d = 0; d < row.derivedCount; ++d) e.m_derived.push_back(&m_attributes[table.derived[row.firstDerived + d]]);
    m_entityList.push_back(&e);
    m_entityByName[LowerName(e.m_name)] = &e;
  }
  // Waits until every entity has its own lists, because Flatten follows supertypes wherever they
  // stand in the table.
  std::vector<bool> done(m_entities.size(), false);
  for (EntityType& e : m_entities) Flatten(e, done);
}

void Schema::Flatten(EntityType& type, std::vector<bool>& done) {
  // A supertype shared by several subtypes is flattened once, by whichever reaches it first.
  if (done[type.m_nId]) return;
  done[type.m_nId] = true;
  type.m_supertypeOf.assign(m_entities.size(), false);
  type.m_supertypeOf[type.m_nId] = true;
  type.m_bLayout = type.m_bOwnLayout;
  for (const EntityType* super : type.m_supertypes) {
    EntityType& s = m_entities[super->m_nId];
    Flatten(s, done);
    for (size_t i = 0; i < s.m_supertypeOf.size(); ++i) {
      if (s.m_supertypeOf[i]) type.m_supertypeOf[i] = true;
    }
    type.m_bLayout = type.m_bLayout && s.m_bLayout;
    for (const AttributeSlot& slot : s.m_attributes) {
      // An attribute that arrives by two paths keeps its first place: supertypes holding (a, b)
      // and (a, c) give a, b, c. It counts as derived if either path derives it.
      auto same = [&](const AttributeSlot& a) { return a.attribute == slot.attribute; };
      auto it = std::find_if(type.m_attributes.begin(), type.m_attributes.end(), same);
      if (it == type.m_attributes.end()) {
        type.m_attributes.push_back(slot);
      } else if (slot.derived) {
        it->derived = true;
      }
    }
  }
  for (const Attribute* a : type.m_own) type.m_attributes.push_back({a, false});
  // The slots are this type's own copies, so marking one here leaves the supertype's record as it
  // was; types flattened from this one inherit the mark.
  for (const Attribute* d : type.m_derived) {
    for (AttributeSlot& slot : type.m_attributes) {
      if (slot.attribute == d) slot.derived = true;
    }
  }
}

const EntityType* Schema::FindEntity(const std::string& name) const {
  auto it = m_entityByName.find(LowerName(name));
  return it == m_entityByName.end() ? nullptr : it->second;
}

const SelectType* Schema::FindSelect(const std::string& name) const {
  auto it = m_selectByName.find(LowerName(name));
  return it == m_selectByName.end() ? nullptr : it->second;
}

const TypeDesc* Schema::FindType(const std::string& name) const {
  auto it = m_typeByName.find(LowerName(name));
  return it == m_typeByName.end() ? nullptr : it->second;
}

}  // namespace step
