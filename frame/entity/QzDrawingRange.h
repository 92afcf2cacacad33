// CQzDrawingRange: a rectangular drawing area of the model laid out in the
// axes of a structural grid: two plan corners, the grid, a group id that
// the optimiser matches against the members, and the plan, elevation and
// section marks found in the area (owned).
//
// Archive form: int32 version (2 when written), name and second name, six
// doubles read and dropped in version 0 only, corner 1 and corner 2 (x, y
// doubles), the grid handle (int32), the group id (int32, from version 2
// on), then each mark list as an int32 count and its records.
#pragma once

#include "frame/entity/QzDrawingMarkData.h"
#include "geometry/DPoint.h"
#include "geometry/DPointArray.h"
#include "geometry/Vector.h"
#include "platform/afx/ObArray.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

class CArchive;
class CQzEttGridInfo;
class CQzEttManage;

class CQzDrawingRange : public CObject {
 public:
  // Bound to the model (not owned); names empty, corners (0, 0), no grid,
  // group id 0, no marks.
  explicit CQzDrawingRange(CQzEttManage* pManage);
  // Deletes every mark.
  ~CQzDrawingRange() override;

  // Loading resizes each mark list to the stored count first (default
  // records appended or records deleted from the end; a negative count
  // leaves the list and reads nothing), then each record loads in place.
  void Serialize(CArchive& ar) override;

  // The range as a closed plan outline along the grid's axes (from
  // GetDirection); the output is left as it was when the grid handle names
  // no grid. A handle read from a file may name another kind of entity,
  // which counts as no grid here and below.
  void GetPolygonOfRange(CDPointArray& out);
  // The convex hull of the two corners and the two crossings of the lines
  // through them along dx and dy: the rectangle in those axes, in the
  // hull's order. A crossing that does not exist counts as (0, 0).
  static void GetPolygonOfRange(CDPoint corner1, CDPoint corner2, CDPoint dx, CDPoint dy, CDPointArray& out);
  // The grid's plan x direction (xAxis set) or y direction; (0, 0) when the
  // grid handle names no grid.
  CDPoint GetDirection(BOOL xAxis);
  // The grid's origin (x, y, 0); (0, 0, 0) when there is no grid.
  CVector GetOriginPoint();

  CQzEttManage* m_pManage;
  CString m_sName;
  CString m_sName2;
  CDPoint m_vCorner1;
  CDPoint m_vCorner2;
  DWORD m_nGridHandle;  // the grid whose axes the range follows; 0 = none
  int m_nGroupID;
  CObArray m_arrPlanMark;       // CQzDrawingMarkData*, owned
  CObArray m_arrElevationMark;  // CQzDrawingMarkData*, owned
  CObArray m_arrSectionMark;    // CQzDrawingMarkData*, owned

 private:
  // The grid the handle names, or null.
  CQzEttGridInfo* GetGrid() const;
  static void DeleteMarks(CObArray& marks);
  static void SerializeMarks(CArchive& ar, CObArray& marks);
};
