// CQzEttManage: the model container that owns every entity of a model.
//
// Only the part that the entity base calls is here so far: the handle map
// with adding and looking up, the selection, the transparent-entity count,
// the undo entries for shading and visibility and the user-coordinate
// conversion. The registry, history, views and the rest of the model join it.
#pragma once

#include "frame/entity/SelectMapPtrToPtr.h"
#include "geometry/Vector.h"
#include "platform/afx/MapPtrToPtr.h"
#include "platform/win/WinTypes.h"

class CQzEntityObj;

class CQzEttManage {
 public:
  CQzEttManage();
  // Frees every entity of the model.
  virtual ~CQzEttManage();
  CQzEttManage(const CQzEttManage&) = delete;
  CQzEttManage& operator=(const CQzEttManage&) = delete;

  // Files e under its handle (a new one when it has none) and makes it an
  // entity of this model. recordHistory and attachHole are not used yet.
  void AddEtt(CQzEntityObj* e, int recordHistory, int attachHole);
  // The entity of that handle; null for 0 or an unknown handle.
  CQzEntityObj* GetEtt(DWORD handle) const;

  LONG GetTransCount() const { return m_nTransCount; }
  void InsertTransCount() { ++m_nTransCount; }
  void RemoveTransCount() {
    if (m_nTransCount > 0) --m_nTransCount;
  }

  // Undo records of a shading and a visibility change (nothing is recorded yet).
  void AddHistory_ChangShade(DWORD handle, int shade);
  void AddHistory_ChangVisible(DWORD handle, int visible);

  // Converts between model coordinates and the user coordinate system of a
  // view (negative: the current one). Without a user coordinate system in
  // force the point comes back unchanged, as it does for every view so far.
  CVector ChangeUCSApplyPosition(CVector v, int fromUCS, int usePosition, LONG view);

  LONG m_nTransCount = 0;                  // entities drawn transparent
  CMapPtrToPtr m_mapEtt;                   // handle -> entity
  CSelectMapPtrToPtr m_mapSelection;       // the selection: key and value the entity
  DWORD m_nHandleCounter = 0x11110000u;    // last handle issued
};
