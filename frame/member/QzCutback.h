// CQzCutback: how one end of a structural member is shortened and cut: a
// cutback length along the member axis, measured from the end towards the
// other end, and the normal of the cut plane (the zero vector for a square
// cut). Every member embeds two, the start record and the end record, and
// names itself their owner; the record owns nothing.
//
// A length of exactly 0 switches the record off: no marker, no shortening.
//
// Record (written by the member, not through the object mechanism): int32
// schema 0, float64 length, int32 position flag, the cut-plane vector as
// three float64. Reading takes all of them whatever the stored schema.
#pragma once

#include "frame/entity/QzEntityObj.h"
#include "geometry/Vector.h"
#include "geometry/VectorArray.h"
#include "platform/win/WinTypes.h"

class CArchive;
class CQzEttElement;

class CQzCutback {
 public:
  CQzCutback();
  // The values of other; no owner (the member that embeds the copy sets it).
  CQzCutback(const CQzCutback& other);
  virtual ~CQzCutback() = default;

  // Length 0, square cut, no owner, position flag 1.
  void Init();
  // Length, cut-plane vector and position flag; the owner stays.
  CQzCutback& operator=(const CQzCutback& other);

  double GetLength() const { return m_dLength; }
  void SetLength(double length) { m_dLength = length; }
  void AddLength(double length) { m_dLength += length; }
  CVector GetCutOv() const { return m_vCutOv; }
  void SetCutOv(CVector ov) { m_vCutOv = ov; }
  // The length is not exactly 0.
  BOOL IsExist() const { return m_dLength != 0.0 ? TRUE : FALSE; }
  BOOL IsLinkedManage() const { return FALSE; }
  CVectorArray GetArrayDrawCut() const { return CVectorArray(); }

  // The cut marker, drawn into the list the owner is building: for list
  // types 0 and 1 a line loop from the cut point (the end with offset and
  // cutback) by the section width along the owner's flange and its height
  // along the web, less the current view's centre. FALSE for a length of
  // exactly 0 or an owner without a model, else TRUE. The last two
  // arguments are not used.
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view);

  void Serialize(CArchive& ar);

  double m_dLength;         // 0 = no cutback
  CVector m_vCutOv;         // cut-plane normal; (0, 0, 0) = square cut
  CQzEttElement* m_pOwner;  // the member that embeds the record; not stored
  LONG m_nPosition;         // stored and copied
};
