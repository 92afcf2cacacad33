/*
 * Keeps a flat copy of the snap points and repairs only what has been marked. The marking calls
 * just set flags and raise the change counter; Get does the work, choosing between a full Rebuild,
 * UpdateEntities and UpdateCoordinates. Rebuild records where each visit's points lie, and
 * UpdateEntities uses those ranges to replace single entries. Each of them fills a new SnapPoints
 * and swaps it into m_pCurrent at the end, so readers of an older copy are not disturbed.
 */
#include "frame/manager/SnapPointStore.h"

#include <cstring>

#include "frame/entity/QzEntityObj.h"
#include "frame/entity/QzEntityObjTreeItem.h"
#include "frame/manager/QzIterator.h"

namespace qz {

namespace {

// The entity's snap points in its own order, as the snapping worker reads them.
void AppendPoints(CQzEntityObj* entity, std::vector<CVector*>& out) {
  CQzIterator points;
  entity->GetIterator(points, 0);
  for (points.start(1, 1); points.done() == 0; points.step(1, 1)) out.push_back(static_cast<CVector*>(points.get()));
}

void AppendXyz(const CVector* p, std::vector<double>& xyz) {
  xyz.push_back(p->x);
  xyz.push_back(p->y);
  xyz.push_back(p->z);
}

// The entities in the walk's order, each visit once.
std::vector<CQzEntityObj*> WalkEntities(CQzEntityObjTreeItem& root) {
  std::vector<CQzEntityObj*> entities;
  // The lambda captures nothing; the address of the vector travels through the context argument.
  root.LoopDrawObject(reinterpret_cast<DWORD_PTR>(&entities), [](DWORD_PTR context, CQzEntityObj* entity) -> BOOL {
    reinterpret_cast<std::vector<CQzEntityObj*>*>(context)->push_back(entity);
    return TRUE;
  });
  return entities;
}

}  // namespace

// Starts with an empty copy, so m_pCurrent is not null before the first Get.
SnapPointStore::SnapPointStore() : m_pCurrent(std::make_shared<SnapPoints>()) {}

SnapPointStore::~SnapPointStore() = default;

void SnapPointStore::Invalidate() {
  m_bAll = true;
  // A full rebuild asks each entity in the tree anyway, so single marks are no longer needed.
  m_setDirty.clear();
  Changed();
}

void SnapPointStore::InvalidateEntity(const CQzEntityObj* entity) {
  if (entity == nullptr) return;
  // Under a pending rebuild the mark would add nothing, but the change is still counted for
  // readers that hold a copy.
  if (!m_bAll) m_setDirty.insert(entity);
  Changed();
}

void SnapPointStore::InvalidateCoordinates() {
  m_bCoordinates = true;
  Changed();
}

std::shared_ptr<const SnapPoints> SnapPointStore::Get(CQzEntityObjTreeItem& root) {
  // Checked before the marks are used: after a tree change the stored visits no longer describe
  // the tree, and Rebuild drops the marks without following their pointers.
  if (root.GetChangeCount() != m_nTreeChanges) m_bAll = true;
  if (m_bAll) {
    Rebuild(root);
  } else {
    // Entities go first, because UpdateCoordinates reads through the pointers in the current copy
    // and a marked entity's old ones may no longer stand.
    if (!m_setDirty.empty()) UpdateEntities();
    if (m_bCoordinates) UpdateCoordinates();
  }
  return m_pCurrent;
}

void SnapPointStore::Rebuild(CQzEntityObjTreeItem& root) {
  auto fresh = std::make_shared<SnapPoints>();
  m_arrVisit.clear();
  m_mapVisit.clear();
  for (CQzEntityObj* entity : WalkEntities(root)) {
    const size_t first = fresh->points.size();
    AppendPoints(entity, fresh->points);
    m_mapVisit.emplace(entity, m_arrVisit.size());
    // Entities with 4, 0 and 2 points get first = 0, 4, 4. Visits without points are kept too, so
    // points that appear later have a place.
    m_arrVisit.push_back(Visit{entity, first, fresh->points.size() - first});
  }
  fresh->xyz.reserve(fresh->points.size() * 3);
  for (const CVector* p : fresh->points) AppendXyz(p, fresh->xyz);
  m_pCurrent = std::move(fresh);
  m_nTreeChanges = root.GetChangeCount();
  // The marks are cleared last, so an exception during the walk leaves m_bAll set and the next Get
  // rebuilds again.
  m_bAll = false;
  m_bCoordinates = false;
  m_setDirty.clear();
}

void SnapPointStore::UpdateEntities() {
  // The points of each visit of a marked entity, asked once per entity.
  std::unordered_map<size_t, std::vector<CVector*>> changed;
  bool sameCounts = true;
  for (const CQzEntityObj* entity : m_setDirty) {
    auto range = m_mapVisit.equal_range(entity);
    if (range.first == range.second) continue;  // not in the tree
    std::vector<CVector*> points;
    AppendPoints(const_cast<CQzEntityObj*>(entity), points);
    for (auto it = range.first; it != range.second; ++it) {
      // One visit with a different count shifts those after it, which rules out patching in place.
      if (points.size() != m_arrVisit[it->second].count) sameCounts = false;
      changed[it->second] = points;
    }
  }
  m_setDirty.clear();
  if (changed.empty()) return;

  // Handed-out copies never change: a new one is made.
  auto fresh = std::make_shared<SnapPoints>();
  // With equal counts the ranges in m_arrVisit still hold. For first = 4 and k = 1, point 5 and
  // xyz 15 to 17 are overwritten.
  if (sameCounts) {
    *fresh = *m_pCurrent;
    for (const auto& [visit, points] : changed) {
      const size_t first = m_arrVisit[visit].first;
      for (size_t k = 0; k < points.size(); ++k) {
        fresh->points[first + k] = points[k];
        fresh->xyz[3 * (first + k)] = points[k]->x;
        fresh->xyz[3 * (first + k) + 1] = points[k]->y;
        fresh->xyz[3 * (first + k) + 2] = points[k]->z;
      }
    }
  } else {
    // Laid out again in walk order from the old copy and the new points.
    const SnapPoints& old = *m_pCurrent;
    fresh->points.reserve(old.points.size());
    fresh->xyz.reserve(old.xyz.size());
    // With counts 4, 2, 3 and the middle one growing to 5, the starts go from 0, 4, 6 to 0, 4, 9.
    for (size_t v = 0; v < m_arrVisit.size(); ++v) {
      Visit& visit = m_arrVisit[v];
      const size_t first = fresh->points.size();
      auto it = changed.find(v);
      if (it != changed.end()) {
        for (CVector* p : it->second) {
          fresh->points.push_back(p);
          AppendXyz(p, fresh->xyz);
        }
      } else {
        fresh->points.insert(fresh->points.end(), old.points.begin() + static_cast<std::ptrdiff_t>(visit.first),
                             old.points.begin() + static_cast<std::ptrdiff_t>(visit.first + visit.count));
        fresh->xyz.insert(fresh->xyz.end(), old.xyz.begin() + static_cast<std::ptrdiff_t>(3 * visit.first),
                          old.xyz.begin() + static_cast<std::ptrdiff_t>(3 * (visit.first + visit.count)));
      }
      // Set only after the copy above, which still needs the old start and count to find the
      // points in old.
      visit.first = first;
      visit.count = fresh->points.size() - first;
    }
  }
  m_pCurrent = std::move(fresh);
}

void SnapPointStore::UpdateCoordinates() {
  auto fresh = std::make_shared<SnapPoints>();
  // Pointers and their order are unchanged, so m_arrVisit and m_mapVisit remain valid; only the
  // coordinates are read anew.
  fresh->points = m_pCurrent->points;
  fresh->xyz.reserve(fresh->points.size() * 3);
  for (const CVector* p : fresh->points) AppendXyz(p, fresh->xyz);
  m_pCurrent = std::move(fresh);
  m_bCoordinates = false;
}

// Uses neither the stored visits nor the marks, so its result can be held against the store's
// copy.
SnapPoints SnapPointStore::Walk(CQzEntityObjTreeItem& root) {
  SnapPoints walked;
  for (CQzEntityObj* entity : WalkEntities(root)) AppendPoints(entity, walked.points);
  for (const CVector* p : walked.points) AppendXyz(p, walked.xyz);
  return walked;
}

bool SnapPointStore::MatchesWalk(const SnapPoints& points, CQzEntityObjTreeItem& root) {
  const SnapPoints walked = Walk(root);
  // Coordinates bit for bit: a copy is exact, and NaN must equal itself.
  if (walked.points != points.points || walked.xyz.size() != points.xyz.size()) return false;
  // Equal sizes were established above, so memcmp stays within both arrays; an empty walk skips
  // it. Bitwise comparison also tells 0.0 from -0.0.
  return walked.xyz.empty() ||
         std::memcmp(walked.xyz.data(), points.xyz.data(), walked.xyz.size() * sizeof(double)) == 0;
}

}  // namespace qz
