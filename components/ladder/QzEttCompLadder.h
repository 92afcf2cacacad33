// CQzEttCompLadder: the first-generation cage ladder (kind 20, styles 8 to
// 11, "CL-A" to "CL-D"). Declared here is what the style data centre
// reaches: the four embedded cage-ladder records and the eleven section
// names.
#pragma once

#include "components/style/VrkRecords.h"
#include "frame/component/QzEttComponent.h"
#include "platform/afx/String.h"

// Deferred: the rest of the ladder (the point constructors, key points, level lists, dimensions, sections, take-off record, layout, composition, archive form and copy), completed by issue 99.
class CQzEttCompLadder : public CQzEttComponent {
  DECLARE_DYNAMIC(CQzEttCompLadder)
 public:
  static constexpr int kSectionCount = 11;

  explicit CQzEttCompLadder(CQzEttManage* pManage);
  ~CQzEttCompLadder() override;
  CQzEttCompLadder(const CQzEttCompLadder&) = delete;
  CQzEttCompLadder& operator=(const CQzEttCompLadder&) = delete;

  // Kind 20, model null, names not set, Vrk type -1.
  void Init() override;
  CString GetComponentName() override { return CString("Ladder"); }

  // The name of one of the eleven parts ("Side Rail 1", "Side Rail 2",
  // "Rung", "Top Side", "Support", "Footing", "Cage", "Vertical Cage", "Hoop
  // Cage", "Bottom Cage", "Bottom Connection"; exact); "Unknown" otherwise.
  CString GetSectionNameByComponent(CString part);
  // Empties the eleven names; the names-set flag stays.
  void InitSectionNamaArray();
  // Name number index (0 to 10); another index changes nothing.
  void SetSectionName(LONG index, CString name);

  int m_bSectionNameSet = 0;  // 1 once the names came from the style library
  CString m_strSectionName[kSectionCount];
  _cage_ladder_type1 m_stCageLadderType1{};
  _cage_ladder_type2 m_stCageLadderType2{};
  _cage_ladder_type3 m_stCageLadderType3{};
  _cage_ladder_connection_1 m_stCageLadderConn1{};
};
