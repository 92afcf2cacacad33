// qz::PickIndex: the fast point and window picking of one view. It keeps,
// for every entity that the pick pass draws, the bounds of what its pick
// drawing emits, in a spatial index, and answers the entities whose bounds
// may meet a pick volume (or a window or fence on the screen) in the pick
// pass's own order. The view then draws only those in selection mode, so
// the hit records are those of the full pass.
//
// The model's pick journal tells the index which entities to measure again
// before each pick.
#pragma once

#include <vector>

class CQzEntityObj;
class CQzRenderWnd;

namespace qz {

class PickIndex {
 public:
  explicit PickIndex(CQzRenderWnd& view);
  ~PickIndex();
  PickIndex(const PickIndex&) = delete;
  PickIndex& operator=(const PickIndex&) = delete;

  // Takes the model's journal of the view's record and measures what it
  // names; false when the index cannot be had (no model, no record).
  // Deferred: the measuring and the spatial index (no index yet: always false), completed by issue 53.
  bool Update();

 private:
  CQzRenderWnd& m_view;
};

}  // namespace qz
