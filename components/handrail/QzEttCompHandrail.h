// CQzEttCompHandrail: the first-generation handrail (kind 18), one class for
// the six handrail types A to F (Vrk type 0 to 5, the style numbers "HR-A" to
// "HR-F"). What is declared here is what the style data centre reaches: the
// constructors, the run points, the piece position in a split run, the
// post-layout switch, the parameter records of the types and the five
// section names.
//
// The records are heap copies owned by the handrail, null until a type
// needs them.
#pragma once

#include "components/style/VrkRecords.h"
#include "frame/component/QzEttComponent.h"
#include "platform/afx/String.h"

// Deferred: the rest of the handrail (take-off texts, sync and build flags, post stations, sections, axes, rail points, type-F points, composition, archive form, copy and MTO data), completed by a later issue.
class CQzEttCompHandrail : public CQzEttComponent {
  DECLARE_DYNAMIC(CQzEttCompHandrail)
 public:
  // The section part names, by index.
  static constexpr int kSectionCount = 5;

  explicit CQzEttCompHandrail(CQzEttManage* pManage);
  CQzEttCompHandrail(CQzEttManage* pManage, CVector start, CVector end, LONG type);
  CQzEttCompHandrail(CQzEttManage* pManage, CVector start, CVector end, LONG type, int setPostPos);
  // p1 is the three-point form's first point (m_vPos3); p2 the start point
  // (the centre of type F), p3 the end point.
  CQzEttCompHandrail(CQzEttManage* pManage, CVector p1, CVector p2, CVector p3, LONG type);
  // Frees the records; the children stay in the model.
  ~CQzEttCompHandrail() override;
  CQzEttCompHandrail(const CQzEttCompHandrail&) = delete;
  CQzEttCompHandrail& operator=(const CQzEttCompHandrail&) = delete;

  // Kind 18, model null, type 0, piece position and the switches 0, no
  // records (those held are freed).
  void Init() override;
  CString GetComponentName() override { return CString("HandRail"); }

  // "Top Rail" 0, "Post" 1, "Mid Bar" 2, "Toe Plate" 3, "Post Socket" 4
  // (exact); any other part gives "Unknown".
  CString GetSectionNameByComponent(CString part);
  // Empties the five names; the names-set flag stays.
  void InitSectionNamaArray();
  // Name number index (0 to 4); another index changes nothing.
  void SetSectionName(LONG index, CString name);

  CVector m_vPos3;
  int m_bSectionNameSet = 0;  // 1 once the names came from the style library
  int m_bSetPostPos = 0;      // composing lays the posts out between the run ends
  // 0 not split, 1 first piece, 2 middle, 3 last, 4 the only piece.
  BYTE m_cPieceType = 0;
  _handrail_type1* m_pstHandrailType1 = nullptr;
  _handrail_type2* m_pstHandrailType2 = nullptr;
  _handrail_type3* m_pstHandrailType3 = nullptr;
  _handrail_type4* m_pstHandrailType4 = nullptr;
  _handrail_type5* m_pstHandrailType5 = nullptr;
  _handrail_type6* m_pstHandrailType6 = nullptr;
  _handrail_type7* m_pstHandrailType7 = nullptr;
  _handrail_type8* m_pstHandrailType8 = nullptr;
  _handrail_type9* m_pstHandrailType9 = nullptr;
  _handrail_type10* m_pstHandrailType10 = nullptr;
  _handrail_connection_1* m_pstHandrailConn1 = nullptr;
  CString m_strSectionName[kSectionCount];

 private:
  void FreeRecords();
};
