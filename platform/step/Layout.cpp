/*
 * Turns a set of entity types into the one Layout shared by the instances with those leaves. Of
 * reduces the set to its leaves and looks them up in a cache keyed by schema and leaf ids; the
 * constructor runs on a miss only and works out the types included, the slots, the partial records
 * and the table from attribute id to slot. Instances keep plain pointers to the result, so
 * ReleaseAll must come after the designs are gone.
 */
#include "platform/step/Layout.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace step {

namespace {

using LayoutKey = std::pair<const Schema*, std::vector<int>>;

std::map<LayoutKey, std::unique_ptr<Layout>>& Cache() {
  static std::map<LayoutKey, std::unique_ptr<Layout>> cache;
  return cache;
}

bool ByName(const EntityType* a, const EntityType* b) { return a->GetName() < b->GetName(); }

}  // namespace

const Layout& Layout::Of(const EntityType& type) { return *Of(std::vector<const EntityType*>{&type}); }

const Layout* Layout::Of(std::vector<const EntityType*> types) {
  if (types.empty()) return nullptr;
  for (const EntityType* t : types) {
    if (&t->GetSchema() != &types.front()->GetSchema()) return nullptr;
  }
  // Sorting by address brings duplicates together for unique and fixes the order of the leaves, so
  // {A, B} and {B, A, A} give the same key.
  std::sort(types.begin(), types.end());
  types.erase(std::unique(types.begin(), types.end()), types.end());
  std::vector<const EntityType*> leaves;
  for (const EntityType* t : types) {
    // A type with a subtype in the list is no leaf: a supertype listed with its one subtype gives
    // a simple layout of the subtype.
    auto below = [&](const EntityType* u) { return u != t && u->IsSubtypeOf(*t); };
    if (std::none_of(types.begin(), types.end(), below)) leaves.push_back(t);
  }
  const Schema* schema = &leaves.front()->GetSchema();
  LayoutKey key{schema, {}};
  for (const EntityType* t : leaves) key.second.push_back(t->GetId());
  std::unique_ptr<Layout>& slot = Cache()[key];
  if (!slot) slot.reset(new Layout(*schema, std::move(leaves)));
  return slot.get();
}

void Layout::ReleaseAll() { Cache().clear(); }

Layout::Layout(const Schema& schema, std::vector<const EntityType*> leaves)
    : m_pSchema(&schema), m_leaves(std::move(leaves)) {
  std::sort(m_leaves.begin(), m_leaves.end(), ByName);
  const std::vector<const EntityType*>& all = schema.GetEntities();
  m_includes.assign(all.size(), false);
  std::vector<const EntityType*> types;
  for (const EntityType* e : all) {
    for (const EntityType* leaf : m_leaves) {
      if (leaf->IsSubtypeOf(*e)) {
        m_includes[e->GetId()] = true;
        types.push_back(e);
        break;
      }
    }
  }
  for (const EntityType* leaf : m_leaves) m_bLayout = m_bLayout && leaf->HasLayout();
  if (m_leaves.size() == 1) {
    m_slots = m_leaves.front()->GetAttributes();
    m_partials.push_back({m_leaves.front(), 0, static_cast<int>(m_slots.size())});
  } else {
    std::sort(types.begin(), types.end(), ByName);
    for (const EntityType* t : types) {
      // A type without attributes still gets a partial: types declaring 2, 0 and 3 attributes give
      // first and count (0, 2), (2, 0), (2, 3).
      Partial partial{t, static_cast<int>(m_slots.size()), 0};
      for (const Attribute* a : t->GetOwnAttributes()) {
        bool derived = false;
        for (const EntityType* u : types) {
          const std::vector<const Attribute*>& d = u->GetDerived();
          derived = derived || std::find(d.begin(), d.end(), a) != d.end();
        }
        m_slots.push_back({a, derived});
        ++partial.count;
      }
      m_partials.push_back(partial);
    }
  }
  // Sized by the whole schema, so that SlotOf can index with the id of an attribute the instance
  // lacks and find -1.
  m_slotOf.assign(schema.GetAttributeCount(), -1);
  for (size_t i = 0; i < m_slots.size(); ++i) m_slotOf[m_slots[i].attribute->GetId()] = static_cast<int>(i);
}

}  // namespace step
