// CQzEttWeld: a weld between two parts of the model, entity kind 70: the
// handles of the two welded entities, the three type codes of the weld
// definition that made it, and the weld line, a closed polyline drawn in
// the model. CQzEntityObj::CreateAttachWeld creates welds and registers them
// on both parts. A weld adds nothing to a box, does not move and has no
// copy.
//
// Record, after the entity base record: int32 schema 0 (not read back), the
// two part handles and the three type codes (int32 each), the weld line
// (int32 count, then three doubles per point), the two reference points.
#pragma once

#include "frame/entity/QzEntityObj.h"

class CQzEttWeld : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzEttWeld)
 public:
  CQzEttWeld();
  explicit CQzEttWeld(CQzEttManage* pManage);
  // A weld without a model, with what the assignment copies from src.
  CQzEttWeld(const CQzEttWeld& src);
  // The weld-line points go with the array that owns them.
  ~CQzEttWeld() override = default;

  // Index -1, kind 70, handles and type codes 0.
  void Init();

  // The handles, the type codes, a deep copy of the weld line and the
  // reference points; not the entity base part.
  CQzEttWeld& operator=(const CQzEttWeld& src);

  // The virtual operations the weld overrides, in their table order.
  // Nothing: a weld does not widen a box.
  void GetRange(CCubeRange& range) override;
  // 0 when the view's depth band rejects the weld. List type 0: the weld
  // line, drawn at once while the model draws directly, else compiled once
  // per view. List type 1: compiled once per view whatever the model's
  // drawing mode, with lighting off around the line (and on after it).
  // Other types draw nothing. 1 otherwise.
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) override;

  void Serialize(CArchive& ar) override;

  DWORD m_hPart1;               // handle of the first welded entity
  DWORD m_hPart2;               // handle of the second
  LONG m_nType1;                // the weld definition's three type codes, in its order
  LONG m_nType2;
  LONG m_nType3;
  CVectorArray m_arrWeldLine;   // the weld line, model metres
  CVector m_vecRef1;            // stored and copied; no weld operation reads them
  CVector m_vecRef2;

 private:
  // One GL_LINE_LOOP through the weld line less the view's centre, in the
  // current colour; nothing for fewer than two points (an empty loop).
  void DrawWeldLine() const;
};
