/*
 * Keeps a handrail's run points, style records and sections together and turns them into child
 * members. SetVals fills the section names once, resolves them to sections and then refills the
 * parameter records, so it has to run with a model before a compose has current data.
 * ComposeComponent works out the default offsets, the local axes and, when asked, the post
 * stations, and then calls the builders, which read all of these from the fields. The weight
 * take-off follows the builders because it sums the children. Assignment deep-copies the records,
 * and moving or rotating carries the defining points along with the children.
 */
#include "components/handrail/QzEttCompHandrail.h"

#include <type_traits>

#include "components/style/HandrailPlacement.h"
#include "components/style/HandrailRecordSet.h"
#include "components/style/VrkDataCenter.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzSection.h"
#include "platform/afx/WinApp.h"

IMPLEMENT_DYNAMIC(CQzEttCompHandrail, CQzEttComponent)

namespace {

// The position in this table is the index used for m_strSectionName, and ResolveSections picks its
// sections by the same numbers, so reordering the table would swap sections between parts.
const char* const kSectionParts[CQzEttCompHandrail::kSectionCount] = {"Top Rail", "Post", "Mid Bar", "Toe Plate",
                                                                      "Post Socket"};
// The order SetVals asks the style library for the names.
const int kNameOrder[CQzEttCompHandrail::kSectionCount] = {1, 0, 2, 3, 4};

constexpr double kDensity = 7.805;

// dst becomes a copy of src's record; none in src leaves dst alone.
template <class R>
void CopyRecord(const R* src, R*& dst) {
  if (src == nullptr) return;
  if (dst == nullptr) dst = new R{};
  *dst = *src;
}

}  // namespace

CQzEttCompHandrail::CQzEttCompHandrail(CQzEttManage* pManage) : CQzEttComponent(pManage) {
  // Init clears m_pManage, so the model pointer has to be set after it.
  CQzEttCompHandrail::Init();
  m_pManage = pManage;
}

CQzEttCompHandrail::CQzEttCompHandrail(CQzEttManage* pManage, CVector start, CVector end, LONG type) {
  CQzEttCompHandrail::Init();
  m_pManage = pManage;
  // Init resets the type to 0, so the type too is set only afterwards.
  SetVrkType(type);
  m_vSttPoint = start;
  m_vEndPoint = end;
  // SetVectorsAboutPos sets the origin from the start point for the straight types but leaves it
  // alone for type 5, so the centre has to be stored here.
  if (type == 5) m_vLocalOrigin = start;
}

CQzEttCompHandrail::CQzEttCompHandrail(CQzEttManage* pManage, CVector start, CVector end, LONG type, int setPostPos)
    : CQzEttCompHandrail(pManage, start, end, type) {
  m_bSetPostPos = setPostPos;
}

CQzEttCompHandrail::CQzEttCompHandrail(CQzEttManage* pManage, CVector p1, CVector p2, CVector p3, LONG type)
    : CQzEttCompHandrail(pManage, p2, p3, type) {
  // The delegated constructor takes p2 and p3 as start and end. For type 5 the local X axis then
  // runs from p2 to p1 and the local Y axis from p2 to p3.
  m_vPos3 = p1;
}

CQzEttCompHandrail::~CQzEttCompHandrail() { FreeRecords(); }

void CQzEttCompHandrail::Init() {
  m_nEttType = ENT_COMPHANDRAIL;
  m_pManage = nullptr;
  SetVrkType(0);
  m_cPieceType = 0;
  m_bFullCircle = 0;
  m_bSyncCurStyle = 0;
  m_bSetPostPos = 0;
  m_bVarsCreated = 0;
  m_bSectionNameSet = 0;
  // Records held from before would be lost with their pointers.
  FreeRecords();
}

// Each pointer is nulled after its delete, so a later call, such as the destructor's after Init,
// deletes null pointers and does nothing. This handrail owns the records; nothing else may keep
// these addresses.
void CQzEttCompHandrail::FreeRecords() {
  delete m_pstHandrailType1;
  delete m_pstHandrailType2;
  delete m_pstHandrailType3;
  delete m_pstHandrailType4;
  delete m_pstHandrailType5;
  delete m_pstHandrailType6;
  delete m_pstHandrailType7;
  delete m_pstHandrailType8;
  delete m_pstHandrailType9;
  delete m_pstHandrailType10;
  delete m_pstHandrailConn1;
  m_pstHandrailType1 = nullptr;
  m_pstHandrailType2 = nullptr;
  m_pstHandrailType3 = nullptr;
  m_pstHandrailType4 = nullptr;
  m_pstHandrailType5 = nullptr;
  m_pstHandrailType6 = nullptr;
  m_pstHandrailType7 = nullptr;
  m_pstHandrailType8 = nullptr;
  m_pstHandrailType9 = nullptr;
  m_pstHandrailType10 = nullptr;
  m_pstHandrailConn1 = nullptr;
}

CQzEttCompHandrail& CQzEttCompHandrail::operator=(const CQzEttCompHandrail& src) {
  if (this == &src) return *this;
  CQzEttComponent::operator=(src);
  SetVrkType(src.GetVrkType());
  m_vPos3 = src.m_vPos3;
  m_vSttPoint = src.m_vSttPoint;
  m_vEndPoint = src.m_vEndPoint;
  m_vLocalOrigin = src.m_vLocalOrigin;
  m_TextInfo.object_name = src.m_TextInfo.object_name;
  m_TextInfo.mto_category = src.m_TextInfo.mto_category;
  m_TextInfo.type_code = src.m_TextInfo.type_code;
  m_TextInfo.mark = src.m_TextInfo.mark;
  m_TextInfo.top_rail_level = src.m_TextInfo.top_rail_level;
  m_TextInfo.post_length = src.m_TextInfo.post_length;
  m_TextInfo.top_rail_length = src.m_TextInfo.top_rail_length;
  m_TextInfo.weight_per_length = src.m_TextInfo.weight_per_length;
  m_TextInfo.total_weight = src.m_TextInfo.total_weight;
  // Copied together with the names: with the flag set, the SetVals below keeps the source's names
  // and does not ask the style library again.
  m_bSectionNameSet = src.m_bSectionNameSet;
  m_bSyncCurStyle = src.m_bSyncCurStyle;
  m_bVarsCreated = src.m_bVarsCreated;
  m_bFullCircle = src.m_bFullCircle;
  m_pFirstTopRail = src.m_pFirstTopRail;
  m_pLastTopRail = src.m_pLastTopRail;
  m_bSetPostPos = src.m_bSetPostPos;
  m_arrPostPos = src.m_arrPostPos;
  m_cPieceType = src.m_cPieceType;
  for (int i = 0; i < kSectionCount; ++i) m_strSectionName[i] = src.m_strSectionName[i];
  // The section pointers are shared with the source and not owned. SetVals looks them up again by
  // name when this handrail has a model and a data centre.
  m_pSecPost = src.m_pSecPost;
  m_pSecTopRail = src.m_pSecTopRail;
  m_pSecMidBar = src.m_pSecMidBar;
  m_pSecToePlate = src.m_pSecToePlate;
  m_pSecSocket = src.m_pSecSocket;
  m_vLocalX = src.m_vLocalX;
  m_vLocalY = src.m_vLocalY;
  m_vLocalZ = src.m_vLocalZ;
  for (int i = 0; i < 4; ++i) m_vRailPos[i] = src.m_vRailPos[i];
  m_arrPostPosF = src.m_arrPostPosF;
  // Where the source has no record of a kind, one already held here stays.
  CopyRecord(src.m_pstHandrailType1, m_pstHandrailType1);
  CopyRecord(src.m_pstHandrailType2, m_pstHandrailType2);
  CopyRecord(src.m_pstHandrailType3, m_pstHandrailType3);
  CopyRecord(src.m_pstHandrailType4, m_pstHandrailType4);
  CopyRecord(src.m_pstHandrailType5, m_pstHandrailType5);
  CopyRecord(src.m_pstHandrailType6, m_pstHandrailType6);
  CopyRecord(src.m_pstHandrailType7, m_pstHandrailType7);
  CopyRecord(src.m_pstHandrailType8, m_pstHandrailType8);
  CopyRecord(src.m_pstHandrailType9, m_pstHandrailType9);
  CopyRecord(src.m_pstHandrailType10, m_pstHandrailType10);
  CopyRecord(src.m_pstHandrailConn1, m_pstHandrailConn1);
  // With a data centre this overwrites the copied records that belong to the type with the current
  // style values. Without a model or data centre it returns early and the copies stand.
  SetVals();
  return *this;
}

CQzEntityObj* CQzEttCompHandrail::Copy(int add) {
  auto* copy = new CQzEttCompHandrail(m_pManage);
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(copy, 1, 1);
  *copy = *this;
  return copy;
}

// ---------------------------------------------------------------------------
// Sections and records

CString CQzEttCompHandrail::GetSectionNameByComponent(CString part) {
  for (int i = 0; i < kSectionCount; ++i)
    if (part == kSectionParts[i]) return m_strSectionName[i];
  return CString("Unknown");
}

void CQzEttCompHandrail::InitSectionNamaArray() {
  for (CString& name : m_strSectionName) name.Empty();
}

void CQzEttCompHandrail::SetSectionName(LONG index, CString name) {
  if (index >= 0 && index < kSectionCount) m_strSectionName[index] = name;
}

void CQzEttCompHandrail::RefreshAll() {
  CQzEttComponent::RefreshAll();
  SetVals();
}

void CQzEttCompHandrail::SetVals() { SetValsFrom(true); }

void CQzEttCompHandrail::SetValsFrom(bool createSections) {
  if (m_pManage == nullptr) return;
  CVrkDataCenter* dc = m_pManage->GetVrkDataCenter();
  if (dc == nullptr) return;
  // The names are fetched once. Later refreshes skip this, so a name changed through
  // SetSectionName survives RefreshAll, and names emptied by InitSectionNamaArray stay empty while
  // the flag is set.
  if (m_bSectionNameSet == 0) {
    for (int index : kNameOrder)
      m_strSectionName[index] = dc->GetComponentSectionName(GetVrkType(), kSectionParts[index]);
    m_bSectionNameSet = 1;
  }
  ResolveSections(createSections);
  CreateInstanceOfPrtVars();
}

void CQzEttCompHandrail::ResolveSections(bool createSections) {
  CVrkDataCenter* dc = m_pManage != nullptr ? m_pManage->GetVrkDataCenter() : nullptr;
  const auto find = [&](int index) -> CQzSection* {
    if (m_pManage == nullptr) return nullptr;
    const CString& name = m_strSectionName[index];
    // Creating needs the data centre and a name; in every other case the model is searched for an
    // existing section, and the result may be null, which the builders test for.
    if (createSections && dc != nullptr && !name.IsEmpty()) return dc->CreateSection(name);
    return m_pManage->GetSectionBySectionName(name, 0);
  };
  m_pSecPost = find(1);
  m_pSecTopRail = find(0);
  m_pSecMidBar = find(2);
  m_pSecToePlate = find(3);
  m_pSecSocket = find(4);
}

int CQzEttCompHandrail::CreateInstanceOfPrtVars() {
  CVrkDataCenter* dc = m_pManage != nullptr ? m_pManage->GetVrkDataCenter() : nullptr;
  // The visitor takes the record pointer by reference, so a record allocated here lands in the
  // handrail's own field.
  const bool known = qz::ForHandrailTypeRecords(GetVrkType(), *this, [&](auto*& own) {
    using Record = std::remove_pointer_t<std::remove_reference_t<decltype(own)>>;
    if (own == nullptr) own = new Record{};
    // The whole record is replaced, including the offsets SefDefaultVariables worked out; the next
    // compose works them out again. Without a data centre a new record stays zero-initialised.
    if (dc != nullptr) *own = qz::CurrentRecord(*dc, own);
  });
  if (!known) {
    AfxMessageBox("Error in CQzEttCompHandrail::SetVals()!!!");
    return 0;
  }
  m_bVarsCreated = 1;
  return 1;
}

bool CQzEttCompHandrail::HasRecords() {
  bool present = true;
  const bool known =
      qz::ForHandrailTypeRecords(GetVrkType(), *this, [&](auto* own) { present = present && own != nullptr; });
  // For an unknown type no record was found missing, so present alone would be true; known has to
  // be tested as well.
  return known && present;
}

int CQzEttCompHandrail::CheckPtrVar() {
  const LONG type = GetVrkType();
  if (type < 0 || type > 5) {
    AfxMessageBox("Error in CQzEttCompHandrail::CheckPtrVar()!!!");
    return 0;
  }
  // A missing record gives 0 without a message here; the callers that need one show their own.
  return HasRecords() ? 1 : 0;
}

void CQzEttCompHandrail::SefDefaultVariables() {
  const LONG type = GetVrkType();
  // Types 2 and 4 get no default offsets. For the others the record is dereferenced only after
  // HasRecords has confirmed the type's records.
  if (type == 2 || type == 4 || !HasRecords()) return;
  _handrail_type2& o = *m_pstHandrailType2;
  const CQzSection* post = m_pSecPost;
  const CQzSection* socket = m_pSecSocket;
  // An offset whose sections are not all there stays as it is.
  if (o.toe_plate_offset_y_set == 0 && post != nullptr) {
    const CQzSection* toe = m_pSecToePlate;
    if (qz::IsAngleSection(post)) {
      // Sections are in metres and offsets in millimetres. With a toe plate JW2 of 0.006 and a
      // post JW2 of 0.065 the offset is -35.5; a socket with JW4 of 0.006 makes it -41.5.
      if (toe != nullptr && (o.socket_on == 0 || socket != nullptr))
        o.toe_plate_offset_y = -1000.0 * ((toe->JW2 + post->JW2) / 2.0 + (o.socket_on != 0 ? socket->JW4 : 0.0));
    } else if (qz::IsPipeSection(post)) {
      // A socket at zero offset_z replaces the post as the pipe the toe plate has to clear. With a
      // toe plate JW2 of 0.006, a post JW1 of 0.048 gives -27, while a socket JW1 of 0.060 gives
      // -33.
      const bool onSocket = o.socket_on != 0 && o.offset_z == 0.0;
      if (toe != nullptr && (!onSocket || socket != nullptr))
        o.toe_plate_offset_y = -1000.0 * ((toe->JW2 + (onSocket ? socket->JW1 : post->JW1)) / 2.0);
    } else {
      o.toe_plate_offset_y = 0.0;
    }
  }
  if (o.mid_bar_offset_y_set == 0 && post != nullptr && m_pSecMidBar != nullptr) {
    const CQzSection* mid = m_pSecMidBar;
    // Stays 0 unless a flat bar meets an angle or pipe post, so other pairs run on the post's own
    // line. A flat JW2 of 0.009 on a pipe JW1 of 0.048 gives -28.5.
    double b = 0.0;
    if (qz::IsFlatSection(mid) && qz::IsAngleSection(post)) b = (mid->JW2 + post->JW2) / 2.0;
    if (qz::IsFlatSection(mid) && qz::IsPipeSection(post)) b = (mid->JW2 + post->JW1) / 2.0;
    o.mid_bar_offset_y = -1000.0 * b;
  }
  // For an angle post this is half its JW2 less 10 mm: a JW2 of 0.065 gives -22.5. An offset whose
  // set flag is on is left as entered.
  if (o.top_rail_offset_y_set == 0 && post != nullptr)
    o.top_rail_offset_y = qz::IsAngleSection(post) ? -1000.0 * (post->JW2 / 2.0 - 0.01) : 0.0;
}

int CQzEttCompHandrail::SetVectorsAboutPos() {
  const LONG type = GetVrkType();
  if (type == 5) {
    m_vDirection = CVector();
    // These two axes are not made unit vectors; they keep the distances from the centre to the two
    // points.
    m_vLocalX = m_vPos3 - m_vLocalOrigin;
    m_vLocalY = m_vEndPoint - m_vLocalOrigin;
    m_vLocalZ = CVector(0.0, 0.0, 1.0);
    return 1;
  }
  // Type 4 can go on without the options record, but the other straight types stop here with their
  // old axes unchanged.
  if (type != 4 && m_pstHandrailType2 == nullptr) return 0;
  m_vDirection = (m_vEndPoint - m_vSttPoint).Unit();
  m_vLocalOrigin = m_vSttPoint;
  m_vLocalX = m_vDirection;
  m_vLocalZ = CVector(0.0, 0.0, 1.0);
  // Z cross X points to the left of the run: a run along +X gives +Y. Y stays horizontal even when
  // the run slopes, while X follows the slope.
  m_vLocalY = m_vLocalZ.Cross(m_vLocalX).Unit();
  return 1;
}

void CQzEttCompHandrail::InitAfterSerialize() {
  CQzEttComponent::InitAfterSerialize();
  // SetVals would replace the records just loaded with the current style's, so only the sections
  // are looked up again, and none are created.
  if (m_bSectionNameSet != 0) ResolveSections(false);
}

// ---------------------------------------------------------------------------
// The build

void CQzEttCompHandrail::ComposeComponent(int) {
  // A handrail lives in a model: without one there is nothing to build in.
  if (m_pManage == nullptr) return;
  // Makes this handrail's type the data centre's working type once; the flag is cleared below, so
  // later composes leave that setting alone.
  if (m_bSyncCurStyle != 0) {
    if (CVrkDataCenter* dc = m_pManage->GetVrkDataCenter()) dc->m_nCurWorkingComponentType = GetVrkType();
  }
  m_bSyncCurStyle = 0;
  CheckPtrVar();
  // The builders read these offsets and the axes, so both steps come before any member is
  // inserted.
  SefDefaultVariables();
  SetVectorsAboutPos();
  // With the flag off, the stations already in m_arrPostPos are used as they stand.
  if (m_bSetPostPos != 0 && SetPostPos(m_vSttPoint, m_vEndPoint) == 0) {
    AfxMessageBox("SetPostPos() Error in void CQzEttCompHandrail::ComposeComponent() !!!");
    return;
  }
  if (GetVrkType() == 4) {
    InsertComponent_TypeE();
  } else {
    InsertComponent_Post();
    InsertComponent_TopRail();
    InsertComponent_MidBar();
    InsertComponent_ToePlate();
  }
  RecreateCallListChilds(-1);
  SetColor(0.0, 0.75, 1.0);
  // Has to follow the builders, because the weight is summed from the children they inserted.
  SetMTOInfo();
  SetPropChild();
}

void CQzEttCompHandrail::SetMTOInfo() {
  m_TextInfo.object_name = "HANDRAIL";
  m_TextInfo.mto_category = GetVrkType() == 2 ? "MTO_HR_REMOVABLE" : "MTO_HR_FIXED";
  m_TextInfo.type_code.Empty();
  m_TextInfo.mark.Format("HR-%d", static_cast<int>(m_nIndex));
  double total = 0.0;
  ForEachChild([&](CQzEntityObj* child) {
    const int kind = child->m_nEttType;
    // Children of other kinds add nothing to the total.
    if (kind == ENT_ELEMENT || kind == ENT_ELEMENTARC || kind == ENT_PLATE) total += child->GetWeight(0, kDensity);
  });
  m_TextInfo.total_weight = total;
  const double length = m_TextInfo.top_rail_length;
  // A total of 120 over a length of 6 gives 20; a zero length gives 0 instead of a division by
  // zero.
  m_TextInfo.weight_per_length = length > 0.0 ? total / length : 0.0;
}

// ---------------------------------------------------------------------------
// Moves

void CQzEttCompHandrail::Move(const CVector& move) {
  // A shift does not change directions, so m_vDirection is not touched here, unlike in Rotate.
  CQzEttComponent::Move(move);
  m_vLocalOrigin = MoveAPoint(m_vLocalOrigin, move);
  m_vSttPoint = MoveAPoint(m_vSttPoint, move);
  m_vEndPoint = MoveAPoint(m_vEndPoint, move);
  m_vPos3 = MoveAPoint(m_vPos3, move);
}

void CQzEttCompHandrail::Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) {
  m_vLocalOrigin = m_vLocalOrigin.Rotate(centre, axis, cosSin);
  m_vSttPoint = m_vSttPoint.Rotate(centre, axis, cosSin);
  m_vEndPoint = m_vEndPoint.Rotate(centre, axis, cosSin);
  m_vPos3 = m_vPos3.Rotate(centre, axis, cosSin);
  // A direction has to turn about the zero vector. Turned 90 degrees about Z, (1,0,0) becomes
  // (0,1,0); about a centre at (10,0,0) it would become (10,-9,0) and no longer be a unit vector.
  m_vDirection = m_vDirection.Rotate(CVector(), axis, cosSin);
  CQzEttComponent::Rotate(centre, axis, cosSin);
}

void CQzEttCompHandrail::GetSnapMoveAllPointArray(CVectorArray& points) {
  points.Add(m_vSttPoint);
  points.Add(m_vEndPoint);
}
