// SnapPointStore: the model's snap points kept for the snapping workers, so
// that a search over a large unchanged model does not walk every entity
// object again. For each entity, in the model tree's walk order, it keeps
// the points that its GetIterator(..., 0) hands out: the pointers and a
// compact copy of their coordinates. Entities without points take no room
// in what is searched.
//
// Keeping it current. Whatever can add, remove, move or reorder snap points
// marks the store: the whole of it (Invalidate), one entity's points
// (InvalidateEntity), or only the coordinates behind unchanged pointers
// (InvalidateCoordinates). Changes of the model tree are seen by themselves
// through the tree's change count. Get brings the marked entries up to date
// and must run on the thread that owns the model (it calls the entities'
// GetIterator); it never changes points that it has handed out: a worker's
// copy stays whole while it searches, whatever the model's thread does.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "geometry/Vector.h"

class CQzEntityObj;
class CQzEntityObjTreeItem;

namespace qz {

// One consistent copy of the snap points, in search order.
struct SnapPoints {
  std::vector<CVector*> points;  // as the entities handed them out
  std::vector<double> xyz;       // x, y, z of each point when the copy was made
};

class SnapPointStore {
 public:
  SnapPointStore();
  ~SnapPointStore();
  SnapPointStore(const SnapPointStore&) = delete;
  SnapPointStore& operator=(const SnapPointStore&) = delete;

  // Every entry out of date: rebuilt by a walk of the tree.
  void Invalidate();
  // The entity's points out of date (an entity the store does not hold is
  // ignored when the store is brought up to date).
  void InvalidateEntity(const CQzEntityObj* entity);
  // The pointers still stand but what they point at may have moved.
  void InvalidateCoordinates();

  // The points of the tree's entities, up to date; on the model's thread.
  std::shared_ptr<const SnapPoints> Get(CQzEntityObjTreeItem& root);
  // Counts every mark; a copy taken when the count was different is out of
  // date. Any thread may read it.
  unsigned GetChangeCount() const { return m_nChanges.load(std::memory_order_acquire); }

  // The points a fresh walk of the tree hands out, in search order.
  static SnapPoints Walk(CQzEntityObjTreeItem& root);
  // The copy holds exactly the pointers and coordinates of a fresh walk: the
  // check of the store that the tests make after random edits.
  static bool MatchesWalk(const SnapPoints& points, CQzEntityObjTreeItem& root);

 private:
  // One visit of an entity in the walk (an entity placed twice is visited
  // twice), with where its points sit in the copy.
  struct Visit {
    const CQzEntityObj* entity;
    size_t first;
    size_t count;
  };

  void Changed() { m_nChanges.fetch_add(1, std::memory_order_acq_rel); }
  void Rebuild(CQzEntityObjTreeItem& root);
  void UpdateEntities();
  void UpdateCoordinates();

  std::shared_ptr<SnapPoints> m_pCurrent;
  std::vector<Visit> m_arrVisit;
  // The visits of each entity, by index into m_arrVisit.
  std::unordered_multimap<const CQzEntityObj*, size_t> m_mapVisit;
  std::unordered_set<const CQzEntityObj*> m_setDirty;
  bool m_bAll = true;
  bool m_bCoordinates = false;
  unsigned long long m_nTreeChanges = 0;
  std::atomic<unsigned> m_nChanges{1};
};

}  // namespace qz
