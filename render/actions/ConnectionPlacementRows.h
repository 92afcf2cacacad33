// The placement rows of the connection placement action: for each
// connection kind, how its component is made. The action knows the kinds'
// rules (checks, schedules, creation order); a row knows the class. A kind
// without a row creates nothing. Tests install rows of their own for their
// lifetime with ScopedPlacementRow.
#pragma once

#include <functional>

#include "platform/win/WinTypes.h"

class CQzEntityObj;
class CQzEttCompConnect;
class CQzEttManage;

namespace qz {

struct ConnectionPlacementRow {
  // The component with the model, not yet filed in it (AddEtt files it).
  std::function<CQzEttCompConnect*(CQzEttManage*)> make;
  // Kind 27: the position along the member where the splice is to be made.
  std::function<void(CQzEttCompConnect*, double)> setPosTobeCreated;
  // Kind 29: the temporary bracing (default constructor, never filed) ...
  std::function<CQzEttCompConnect*()> makeTemporary;
  // ... and on a bracing the row made: model (may be null for a filed
  // one), table code, vertical flag and bracing type ...
  std::function<void(CQzEttCompConnect*, CQzEttManage*, LONG code, int vertical, LONG type)> setBracing;
  // ... its members ...
  std::function<void(CQzEttCompConnect*, CQzEntityObj*, CQzEntityObj*, CQzEntityObj*, CQzEntityObj*)>
      initConnectionData;
  // ... and the move of the braced members' working points.
  std::function<void(CQzEttCompConnect*)> changeElementWorkingPoint;
};

// The row of kind, or null. The column base plate (23), the beam-to-beam
// connection (24), the beam-to-column-web connection (25), the splice (27),
// the post-to-beam connection (28), the tubular base plate (74), the simple
// base plate (43) and the clip-angle connection (78) have rows.
const ConnectionPlacementRow* FindPlacementRow(int kind);
// Installs row for kind (replacing any), or with an empty make removes it.
void SetPlacementRow(int kind, const ConnectionPlacementRow& row);

// Installs a row for its lifetime and puts back what was there before.
class ScopedPlacementRow {
 public:
  ScopedPlacementRow(int kind, const ConnectionPlacementRow& row);
  ~ScopedPlacementRow();
  ScopedPlacementRow(const ScopedPlacementRow&) = delete;
  ScopedPlacementRow& operator=(const ScopedPlacementRow&) = delete;

 private:
  int m_nKind;
  bool m_bHad;
  ConnectionPlacementRow m_previous;
};

}  // namespace qz
