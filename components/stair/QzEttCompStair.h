// CQzEttCompStair: the first-generation stair (kind 19, styles 6 "ST-A" and
// 7 "ST-B"). Declared here is what the style data centre reaches: the four
// embedded parameter records and the four section names.
#pragma once

#include "components/style/VrkRecords.h"
#include "frame/component/QzEttComponent.h"
#include "platform/afx/String.h"

// Deferred: the rest of the stair (the point constructor, reference geometry, sections, MTO record, composition, archive form and copy), completed by issue 90.
class CQzEttCompStair : public CQzEttComponent {
  DECLARE_DYNAMIC(CQzEttCompStair)
 public:
  static constexpr int kSectionCount = 4;

  CQzEttCompStair();
  explicit CQzEttCompStair(CQzEttManage* pManage);
  ~CQzEttCompStair() override;
  CQzEttCompStair(const CQzEttCompStair&) = delete;
  CQzEttCompStair& operator=(const CQzEttCompStair&) = delete;

  // Kind 19, names not ready; with a model whose style data centre is set,
  // the style number is the data centre's current style.
  void Init() override;
  CString GetComponentName() override { return CString("Stair"); }

  // "Stringer" 0, "Treads" 1, "Footing" 2, "Connection" 3 (exact); any
  // other part gives "Unknown".
  CString GetSectionNameByComponent(CString part);
  void InitSectionNamaArray();
  // Name number index (0 to 3); another index changes nothing.
  void SetSectionName(LONG index, CString name);

  int m_bSectionNameReady = 0;  // 1 once the four names are filled
  CString m_sSectionName[kSectionCount];
  _stair_type1 m_stStairType1{};
  _stair_type2 m_stStairType2{};
  _stair_type3 m_stStairType3{};
  _stair_connection_1 m_stStairConn1{};
};
