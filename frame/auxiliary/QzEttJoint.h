// CQzEttJoint: the analysis node, entity kind 1: one point of the model, with
// a support type and six restraint flags, that members connect to. It builds
// no display list: the view draws it with Render after ExcuteCallList has
// set its draw points.
//
// The position changes only through one private setter, which tells the
// node's model the old and the new place, so that the model's index of node
// positions (CQzEttManage::GetJoint by position) stays current: the setters,
// moves, scaling, rotation, assignment and reading the record all go
// through it.
//
// Record, after the entity base record: int32 schema 1, the position (three
// doubles), the support code (int32), the six restraint flags (int32 FX,
// FY, FZ, MX, MY, MZ); in schema 0 only, three int32 and two texts, read and
// dropped; the point size (double).
#pragma once

#include "frame/entity/QzEntityObj.h"
#include "platform/afx/PtrList.h"

// The support type codes of m_nSupportType.
enum TYPE_SUPPORT {
  SUPPORT_NONE = 0,
  SUPPORT_FIXED = 1,
  SUPPORT_PINNED = 2,
  SUPPORT_FIXED_BUT = 3,
  SUPPORT_INCLINED_FIXED = 4,
  SUPPORT_INCLINED_PINNED = 5,
  SUPPORT_INCLINED_FIXED_BUT = 6,
  SUPPORT_FOOTING = 7,
  SUPPORT_ELASTIC_MAT = 8,
  SUPPORT_MULTI_LINEAR = 9,
  SUPPORT_ENFORCE = 10,
  SUPPORT_ENFORCE_BUT = 11,
};

class CQzEttJoint : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzEttJoint)
 public:
  CQzEttJoint();
  explicit CQzEttJoint(CQzEttManage* pManage);
  // A node with its number (the per-kind index) and position.
  CQzEttJoint(LONG index, const CVector& point);
  CQzEttJoint(LONG index, double x, double y, double z);
  CQzEttJoint(const CQzEttJoint&) = delete;
  ~CQzEttJoint() override;

  // Node number -1, kind 1, position (0, 0, 0), no support, free flags,
  // point size 10, colour (0.5, 0.5, 0), modified.
  void Init();

  CVector GetPoint() const { return m_vecPoint; }
  double GetPointX() const { return m_vecPoint.x; }
  double GetPointY() const { return m_vecPoint.y; }
  double GetPointZ() const { return m_vecPoint.z; }
  // The stored position itself, whose address the snapping worker reads.
  const CVector& GetPointRef() const { return m_vecPoint; }
  // Leaves the modified flag alone.
  void SetPoint(const CVector& point) { ChangePoint(point); }
  // One coordinate; these mark the node modified.
  void SetPointX(double x);
  void SetPointY(double y);
  void SetPointZ(double z);

  // Supports.
  short GetSupportType() const { return static_cast<short>(m_nSupportType); }
  // The flag of FX, FY, FZ, MX, MY or MZ (0 to 5); 0 for another index.
  LONG GetBC(int index) const { return index >= 0 && index < 6 ? m_nBC[index] : 0; }
  // Stores the code, then the flags: 0 frees all six; 1 and 10 restrain all
  // six; 2 restrains FX, FY, FZ and frees the moments; 3 and 11 restrain all
  // six, then free each of "FX" ... "MZ" that stands as a word of release
  // (split at blanks, cut at "*", exact case). Other codes leave the flags.
  void SetSupportType(short code, CString release);
  // The support words of the analysis files: "FIXED", "PINNED", "ENFORCED",
  // "FIXED BUT" and "ENFORCED BUT" followed by " FX" ... " MZ" for each free
  // flag; empty for the other codes.
  CString GetStringSupportType() const;
  // The name of a support code ("NoSupport" ... "EnForceBut"); empty for a
  // code outside 0 to 11.
  static CString GetSupportTypeString(LONG code);
  // Any of the six flags is set.
  BOOL IsRestraintJoint() const;
  // FX, FY and FZ exactly 1 and the three moments 0: a pinned support (a
  // fixed one, all six restrained, answers 0).
  BOOL IsFix() const;
  // The model direction of an analysis direction word (analysis Y is the
  // model's Z): "FX", "X", "GX" (1, 0, 0); "FY", "Y", "GY" (0, 0, 1); "FZ",
  // "Z", "GZ" (0, 1, 0); (0, 0, 0) for any other word. Exact case.
  CVector GetAngleByString(const CString& word) const;

  // The entities attached to the node; the list does not own them.
  void AddObjectList(CQzEntityObj* e) { m_listObject.AddTail(e); }
  CPtrList& GetObjectList() { return m_listObject; }
  void DeleteAllObjectList() { m_listObject.RemoveAll(); }

  // 1 when the positions lie less than 0.01 apart, the support codes are
  // equal and all six restraint flags are equal.
  int operator==(const CQzEttJoint& other) const;
  int operator!=(const CQzEttJoint& other) const { return operator==(other) ? 0 : 1; }
  // The entity base part, the position, the flags and the support code; not
  // the draw points, the point size or the object list.
  CQzEttJoint& operator=(const CQzEttJoint& src);

  // A point of m_dPointSize x 2.25 pixels (highlighted) or x 1.5 at the draw
  // point, in the current colour. With the model's node numbers shown
  // (option 1), the number in opaque white at the text point through the
  // model's normal bitmap font, with lighting and depth test off; the depth
  // test is on again afterwards, lighting stays off.
  void Render();
  // A GLU sphere of 15 slices and 5 stacks, wire or filled, smooth normals.
  void DrawSphere(CVector centre, double radius, int wire) const;

  // The virtual operations the node overrides, in their table order.
  // The position alone.
  void GetRange(CCubeRange& range) override;
  // The position and both draw points.
  void Move(const CVector& move) override;
  // Sets both draw points to the position less the current view's centre
  // vector; builds no list. 1.
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) override;
  // Scales the position and the draw point (not the text point).
  void Translate(double value) override;
  // The position and both draw points.
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override;
  // The position less the view's centre projected into the window.
  BOOL IsInRect(CRect rect) override;
  // The visible flag and the model's option 0 (analysis nodes shown); a
  // node without a model asks the flag alone.
  BOOL IsVisible() override;
  // The position less the view's centre is the one candidate.
  BOOL GetOsnapNodePoint(CVector pick, CVector& out, int& first) override;
  void GetSnapMoveAllPointArray(CVectorArray& points) override;
  // A new node on the same model, added to it (with an undo record and hole
  // re-attachment) when add is set and there is a model, then assigned.
  CQzEntityObj* Copy(int add) override;

  void Serialize(CArchive& ar) override;

  CVector m_vecDrawPoint;  // position less the view's centre: where the point is drawn
  CVector m_vecTextPoint;  // where the node number is drawn
  LONG m_nBC[6];           // FX, FY, FZ, MX, MY, MZ: 1 restrained, 0 free
  LONG m_nSupportType;     // TYPE_SUPPORT code
  CPtrList m_listObject;   // entities attached to the node, not owned
  double m_dPointSize;     // base point size in pixels

 private:
  // The one place the position changes.
  void ChangePoint(const CVector& point);

  CVector m_vecPoint;
};

namespace qz {

// e as an analysis node filed as kind 1; null for null and for every other
// entity.
CQzEttJoint* AsJoint(CQzEntityObj* e);
// The same for a value of the model's maps.
inline CQzEttJoint* AsJoint(void* value) { return AsJoint(static_cast<CQzEntityObj*>(value)); }

}  // namespace qz
