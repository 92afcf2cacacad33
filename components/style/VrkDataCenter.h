// CVrkDataCenter: the per-model hub of the access-steel styles. It keeps the
// current style and component, the current parameter set (one working copy
// of each style record), the defaults object with the style files, and the
// current component-to-section list that a per-style file fills. It copies
// parameter sets between the current set and a component, answers which
// section a part of a style uses and creates it, rebuilds the current
// component, and lays out and places handrails.
#pragma once

#include "components/style/VrkDefault.h"
#include "components/style/VrkRecords.h"
#include "geometry/DoubleArray.h"
#include "geometry/VectorArray.h"
#include "platform/afx/Array.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"

class CQDB;
class CQzEntityObj;
class CQzEttComponent;
class CQzEttManage;
class CQzSection;
class CStringArray;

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
  // Opens that database in db: a relative name in the program folder, an
  // absolute one where it points, for reading only and without touching
  // the file; without a name an empty ":memory:" one. A name with a ".."
  // element opens nothing (false), as a missing file does.
  bool OpenSectionDB(CQDB& db);

  // Style names ("Unknown" outside 0 to 12) and generation codes (-1 for
  // styles without one, and for null).
  CString GetVrkTypeByString(LONG style);
  void GetVrkGenType(CQzEttComponent* component, LONG& genType);

  // The current component. The data centre keeps its handle and resolves it
  // in the component's model at every use, so a component deleted from the
  // model (or taken out by an undo) reads as none.
  // Null clears only the current component. Otherwise the component becomes
  // current; with keepCurrentSet 0 its style becomes the current style and
  // its records are copied into the current set.
  void SetCurWorkingVrkComponent(CQzEttComponent* component, int keepCurrentSet);
  // The current component while its model still holds it, else null.
  CQzEttComponent* GetCurWorkingVrkComponent() const;

  // The records of a style between a component and the current set. Only a
  // component of the style's own kind is copied (handrail 18 for styles 0
  // to 5, stair 19 for 6 and 7, cage ladder 20 for 8 to 11); any other, and
  // a style outside 0 to 11, copies nothing. From a handrail a missing
  // record is skipped; into a handrail a missing record is created first.
  void CopyVrkCompInfoToVrkCurInfo(LONG style, CQzEttComponent* component);
  // First the current list's section names into the current component,
  // then the records into the given one.
  void CopyVrkCurInfoToVrkCompInfo(LONG style, CQzEttComponent* component);
  // The current set into the current component, or a message box without one.
  void UpdateVrkVarInfo();
  // The nineteen default records into the current set, only while there is
  // no current component.
  void CopyVrkDefaultInfoToVrkCurInfo();
  void SetCurVarsZero();
  // Rebuilds the current component in the style build order, then the
  // current set mirrors it. justCreated: its display lists are the caller's.
  void BuildCurVrk(int justCreated);

  // Section names of style parts.
  CString GetComponentSectionName(LONG style, CString part);
  // The first entry of the defaults map (or of the current list) with that
  // style and part name, exact and case-sensitive; "" when none.
  CString GetComponentDefaultSection(LONG style, CString part);
  CString GetCurComponentSection(LONG style, CString part);
  // The section of the first matching defaults-map entry; none: nothing.
  void ChangeSection(LONG style, CString part, CString section);
  // Appends the part names of the current style's map entries; 0 with a
  // message box when there is no current style.
  int GetCurVrkComponentList(CStringArray& parts);

  // The current ladder's height limits: 1 when valid, else 0 after a box.
  int CheckCLData();
  // With hoop kind 2, the ladder's top values follow the handrail height and
  // the ladder width.
  void SetCLAutoData();
  // Zeroes the parameters of the connection kinds the record does not use.
  void SetZeroForUnusedVars(_stair_connection_1* p);

  // Sections of the model by catalogue name; CreateSection adds one from
  // the model's section database (or from a type and its dimensions in
  // millimetres, unscaled) and answers null when it cannot.
  CQzSection* FindSection(CString name);
  CQzSection* CreateSection(CString name);
  CQzSection* CreateSection(CString type, CString name, double* dims);

  // Handrail post layout of the current style (lists below) and building.
  int HR_SetPostPos(CVector start, CVector end);
  int HR_SetPostPos_TypeA(CVector start, CVector end);
  int HR_SetPostPos_TypeB(CVector start, CVector end);
  int HR_SetPostPos_TypeC(CVector start, CVector end);
  int HR_SetPostPos_TypeD(CVector start, CVector end);
  int HR_SetPostPos_TypeE(CVector start, CVector end);
  // Separators less one; -1 while the post list is empty.
  LONG HR_GetPieceCount();
  // Every post position (allPieces), or those of one piece.
  void HR_CopyPostPosArray(int allPieces, LONG piece, CDoubleArray& out);
  void HR_Build_Handrail(int rebuild, CVector p1, CVector p2, CVector p3);

  int m_bVrkDCWorking;
  CQzEttManage* m_pEttManage;  // not owned
  CVrkDefault m_cVrkDefault;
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
  // The entity the current handle names in its model, of whatever kind; null
  // without one.
  CQzEntityObj* GetCurWorkingEntity() const;

  // The current component: its handle in its model (0: none).
  DWORD m_nCurComponent = 0;
  CQzEttManage* m_pCurComponentModel = nullptr;
};
