// CQzEttRange: a named axis-aligned box of the model, entity kind 76, that
// remembers a group of entities by handle (taken from the selection), so
// that the group can be found again. It is drawn as a thick wire box, and
// always opaque: building its list sets its transparency to 1. It is not
// rotated and has no copy.
//
// Record, after the entity base record: int32 schema 0 (not read back),
// m_nData (int32), the name and the second text, the box (the CCubeRange
// form), the handles (the CDWordArray form).
#pragma once

#include "frame/entity/CubeRange.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/entity/TypeEntityObj.h"
#include "platform/afx/DWordArray.h"
#include "platform/afx/MapPtrToPtr.h"

class CQzEttRange : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzEttRange)
 public:
  // An empty range without a model.
  CQzEttRange();
  explicit CQzEttRange(CQzEttManage* pManage);
  // A range of src's model with what the assignment copies; an empty range
  // without a model for null.
  explicit CQzEttRange(const CQzEttRange* src);
  CQzEttRange(const CQzEttRange&) = delete;
  ~CQzEttRange() override = default;

  // Kind 76, m_nData 0, colour (0.1, 0.8, 0.1).
  void Init();

  CVector GetMin() const { return m_range.m_vMin; }
  CVector GetMax() const { return m_range.m_vMax; }
  // The two corners, then each axis ordered so that the minimum is not
  // above the maximum.
  void SetRange(CVector a, CVector b);
  // The box becomes the bounding box of the model's selection, grids and
  // ranges left out; an empty such selection leaves the cleared box.
  void SetRangeBySelectedObj();
  // The handles become those of the selected entities, grids and ranges
  // left out, in the selection's order. The box is not consulted.
  void SetUniqidByRange();
  // Empties both and fills them with the entities whose handles the range
  // holds, keyed by handle: all of them in all, each also in the map of its
  // kind. Handles that no longer resolve are passed over.
  void GetRangeMap(CMapPtrToPtr& all, CMapPtrToPtr perKind[QZ_ENTITY_KIND_COUNT]) const;
  // The number of ranges of the model named exactly name (bytes compared,
  // case included).
  static LONG GetCountEttRange(const CQzEttManage* pManage, const CString& name);

  // The corners, the handles, both texts and m_nData; not the entity base
  // part.
  CQzEttRange& operator=(const CQzEttRange& src);

  // The virtual operations the range overrides, in their table order.
  // Both corners.
  void GetRange(CCubeRange& range) override;
  // Both corners.
  void Move(const CVector& move) override;
  // 0 when the view's depth band rejects the box. List types 0 and 1, once
  // per view (or at once while the model draws directly), inside a push of
  // the enable state: lighting on for type 0, off for type 1; at line width
  // 3 (left in force), every vertex less the view's centre: the bottom loop
  // at the lowest z, the transparency set to 1, the top loop at the highest
  // z (each a closed line strip), the four vertical edges. Other types draw
  // nothing. 1 otherwise.
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) override;
  // A box range is not rotated.
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override;

  void Serialize(CArchive& ar) override;

  CCubeRange m_range;       // the box, model metres, bound to the model
  CString m_strName;
  CString m_strData;        // stored and copied; no range operation reads it
  LONG m_nData;             // stored and copied; no range operation reads it
  CDWordArray m_arrUniqId;  // handles of the range's entities, in insertion order

 protected:
  // Every point of every polygon of e (GetPolygonArray, flag 1) lies in the
  // box, faces included; an entity without polygons counts as inside.
  BOOL IsPtInCube(CQzEntityObj* e) const;
};
