// CVrkDataCenter: the per-model hub of the access-steel styles. It keeps the
// current style and component, the current parameter set (one working copy
// of each style record), the defaults object with the style files, and the
// current component-to-section list that a per-style file fills.
#pragma once

#include "components/style/VrkDefault.h"
#include "components/style/VrkRecords.h"
#include "geometry/DoubleArray.h"
#include "geometry/VectorArray.h"
#include "platform/afx/Array.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"

class CQzEttComponent;
class CQzEttManage;

// Still to come: the style names and generation codes, the copies between
// the current set and a component, the section-name searches, ChangeSection,
// GetCurVrkComponentList, CopyVrkDefaultInfoToVrkCurInfo, SetCurVarsZero,
// BuildCurVrk, SetCurWorkingVrkComponent, UpdateVrkVarInfo, the cage-ladder
// checks, SetZeroForUnusedVars, FindSection, CreateSection and the handrail
// post layout and building.
// Deferred: the data centre's building half (listed above), completed by issue 56.
class CVrkDataCenter : public CObject {
 public:
  explicit CVrkDataCenter(int bReadFiles = 1);
  CVrkDataCenter(CQzEttManage* pEttManage, int bReadFiles);
  ~CVrkDataCenter() override;
  CVrkDataCenter(const CVrkDataCenter&) = delete;
  CVrkDataCenter& operator=(const CVrkDataCenter&) = delete;

  // Current style -1, the defaults' back pointer; with the flag, reads
  // "default.vrksec" and then "default.vrkdef" beside the executable.
  void Init(int bReadFiles);

  void StartVrkDataCenter() { m_bVrkDCWorking = 1; }
  void FinishVrkDataCenter() { m_bVrkDCWorking = 0; }
  int IsVrkDataCenterWorking() const { return m_bVrkDCWorking; }
  // A negative style finishes, any other starts; the style becomes current.
  void MakeStatusVrkDCCurrentlyWorking(LONG style);

  // The current component-to-section list.
  void AddCurCompSectionData(const _match_component_to_section* pData);
  void AddCurCompSectionData(LONG style, CString component, CString section);
  void RemoveAllCurCompSectionData();
  int GetCurCompSectionCount() const { return m_arrCurCompSection.GetSize(); }

  // The model's section-database name: 1 with a name (into path), else 0
  // with path unchanged.
  int GetSectionDBFullPath(CString& path);

  int m_bVrkDCWorking;
  CQzEttManage* m_pEttManage;  // not owned
  CVrkDefault m_cVrkDefault;
  CQzEttComponent* m_pCurComponent;  // not owned
  LONG m_nCurWorkingComponentType;   // -1 when none
  CArray<_match_component_to_section> m_arrCurCompSection;

  // The current parameter set.
  _handrail_type1 m_stCurHandrailType1;
  _handrail_type2 m_stCurHandrailType2;
  _handrail_type3 m_stCurHandrailType3;
  _handrail_type4 m_stCurHandrailType4;
  _handrail_type5 m_stCurHandrailType5;
  _handrail_type6 m_stCurHandrailType6;
  _handrail_type7 m_stCurHandrailType7;
  _handrail_type8 m_stCurHandrailType8;
  _handrail_type9 m_stCurHandrailType9;
  _handrail_type10 m_stCurHandrailType10;
  _handrail_connection_1 m_stCurHandrailConn1;
  _stair_type1 m_stCurStairType1;
  _stair_type2 m_stCurStairType2;
  _stair_type3 m_stCurStairType3;
  _stair_connection_1 m_stCurStairConn1;
  _cage_ladder_type1 m_stCurCageLadderType1;
  _cage_ladder_type2 m_stCurCageLadderType2;
  _cage_ladder_type3 m_stCurCageLadderType3;
  _cage_ladder_connection_1 m_stCurCageLadderConn1;

  // The results of the last handrail post layout (millimetres; model points).
  CDoubleArray m_arrPieceLength;
  CDoubleArray m_arrPostPos;
  CVectorArray m_arrPieceEnd;

 private:
  void Construct(CQzEttManage* pEttManage, int bReadFiles);
};
