/*
 * Implements the state that model entities share and the default answers that derived kinds
 * override: reset and copy of the fields, colours, visibility, selection and the common archive
 * record. Some state is kept twice and has to agree with the owning model. Selection is both a
 * status bit and an entry in the model's map, and SetTrans tells the model when an entity turns
 * transparent or opaque. Code that changes such a field directly bypasses that bookkeeping. An
 * entity without a model still works, but it cannot be selected and makes no undo records.
 */
#include "frame/entity/QzEntityObj.h"

#include <TopoDS_Shape.hxx>

#include "frame/component/QzEttComponent.h"
#include "frame/entity/SelectMapPtrToPtr.h"
#include "frame/manager/QzEttManage.h"
#include "geometry/Rounding.h"
#include "platform/afx/Archive.h"

IMPLEMENT_DYNAMIC(CQzEntityObj, CQzEntityItem)

CVector CQzEntityObj::m_vDrawnColor(0.0, 0.0, 0.0);
double CQzEntityObj::m_dDrawnTrans = 1.0;
double CQzEntityObj::m_dTolerancePlant = 0.0001;
// Four decimals correspond to the 0.0001 above, so the two values belong together.
int CQzEntityObj::m_nToleranceLevel = 4;
double CQzEntityObj::m_dToleranceDegPlant = 0.1;

namespace {

// The schema the shared record is written with.
constexpr int kEntitySchema = 6;

// DGN colours of the indexes -1 to 255 as 0xRRGGBB.
constexpr DWORD kDgnColors[257] = {
    0x557032, 0xFFFFFF, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080,
    0xC0C0C0, 0xFF0000, 0xFF6666, 0xCC0000, 0xE54C4C, 0x990000, 0xC64242, 0x840000, 0x892E2E, 0x5B0000,
    0x6A2323, 0xFF3F00, 0xFF9866, 0xCC3200, 0xE5714C, 0x992500, 0xC66242, 0x842000, 0x89442E, 0x5B1600,
    0x6A3423, 0xFF7F00, 0xFFCB66, 0xCC6500, 0xE5984C, 0x994C00, 0xC68442, 0x844200, 0x895B2E, 0x5B2D00,
    0x6A4623, 0xFFBF00, 0xFFFE66, 0xCC9800, 0xE5BE4C, 0x997200, 0xC6A542, 0x846300, 0x89722E, 0x5B4400,
    0x6A5823, 0xFFFF00, 0xFFFF66, 0xCCCC00, 0xE5E54C, 0x999900, 0xC6C642, 0x848400, 0x89892E, 0x5B5B00,
    0x6A6A23, 0xC0FF00, 0xFFFF66, 0x99CC00, 0xBFE54C, 0x739900, 0xA5C642, 0x638400, 0x73892E, 0x455B00,
    0x586A23, 0x80FF00, 0xCCFF66, 0x66CC00, 0x98E54C, 0x4C9900, 0x84C642, 0x428400, 0x5C892E, 0x2E5B00,
    0x466A23, 0x40FF00, 0x99FF66, 0x33CC00, 0x72E54C, 0x269900, 0x63C642, 0x218400, 0x45892E, 0x175B00,
    0x346A23, 0x00FF00, 0x66FF66, 0x00CC00, 0x4CE54C, 0x009900, 0x42C642, 0x008400, 0x2E892E, 0x005B00,
    0x236A23, 0x00FF3F, 0x66FF98, 0x00CC32, 0x4CE571, 0x009925, 0x42C662, 0x008420, 0x2E8944, 0x005B16,
    0x236A34, 0x00FF7F, 0x66FFCB, 0x00CC65, 0x4CE598, 0x00994C, 0x42C684, 0x008442, 0x2E895B, 0x005B2D,
    0x236A46, 0x00FFBF, 0x66FFFE, 0x00CC98, 0x4CE5BE, 0x009972, 0x42C6A5, 0x008463, 0x2E8972, 0x005B44,
    0x236A58, 0x00FFFF, 0x66FFFF, 0x00CCCC, 0x4CE5E5, 0x009999, 0x42C6C6, 0x008484, 0x2E8989, 0x005B5B,
    0x236A6A, 0x00C0FF, 0x66FFFF, 0x0099CC, 0x4CBFE5, 0x007399, 0x42A5C6, 0x006384, 0x2E7389, 0x00455B,
    0x23586A, 0x0080FF, 0x66CCFF, 0x0066CC, 0x4C98E5, 0x004C99, 0x4284C6, 0x004284, 0x2E5C89, 0x002E5B,
    0x23466A, 0x0040FF, 0x6699FF, 0x0033CC, 0x4C72E5, 0x002699, 0x4263C6, 0x002184, 0x2E4589, 0x00175B,
    0x23346A, 0x0000FF, 0x6666FF, 0x0000CC, 0x4C4CE5, 0x000099, 0x4242C6, 0x000084, 0x2E2E89, 0x00005B,
    0x23236A, 0x3F00FF, 0x9866FF, 0x3200CC, 0x714CE5, 0x250099, 0x6242C6, 0x200084, 0x442E89, 0x16005B,
    0x34236A, 0x7F00FF, 0xCB66FF, 0x6500CC, 0x984CE5, 0x4C0099, 0x8442C6, 0x420084, 0x5B2E89, 0x2D005B,
    0x46236A, 0xBF00FF, 0xFE66FF, 0x9800CC, 0xBE4CE5, 0x720099, 0xA542C6, 0x630084, 0x722E89, 0x44005B,
    0x58236A, 0xFF00FF, 0xFF66FF, 0xCC00CC, 0xE54CE5, 0x990099, 0xC642C6, 0x840084, 0x892E89, 0x5B005B,
    0x6A236A, 0xFF00C0, 0xFF66FF, 0xCC0099, 0xE54CBF, 0x990073, 0xC642A5, 0x840063, 0x892E73, 0x5B0045,
    0x6A2358, 0xFF0080, 0xFF66CC, 0xCC0066, 0xE54C98, 0x99004C, 0xC64284, 0x840042, 0x892E5C, 0x5B002E,
    0x6A2346, 0xFF0040, 0xFF6699, 0xCC0033, 0xE54C72, 0x990026, 0xC64263, 0x840021, 0x892E45, 0x5B0017,
    0x6A2334, 0x2B2B2B, 0x555555, 0x808080, 0xABABAB, 0xD5D5D5, 0xFFFFFF,
};

// The colour channel of a stored colour: multiplied by 255, truncated toward
// zero, low 8 bits.
// (A damaged record may hold any value: out of the int range it converts as
// the x86 conversion does.)
DWORD DgnChannel(double value) { return static_cast<DWORD>(qz::TruncToInt32(value * 255.0)) & 0xFFu; }

}  // namespace

CQzEntityObj::CQzEntityObj() {
  InitMember();
  m_pManage = nullptr;
}

CQzEntityObj::CQzEntityObj(CQzEttManage* pManage) {
  m_pManage = pManage;
  InitMember();
}

CQzEntityObj::~CQzEntityObj() {
  // Virtual dispatch in a destructor stops at this class, and the qualified name makes that
  // visible. A kind whose own DeleteCallList override must run has to call it from its own
  // destructor.
  CQzEntityObj::DeleteCallList(-1);
  // A freed entity leaves its owner's child list.
  if (CQzEttComponent* owner = qz::OwnerComponent(m_pManage, *this)) owner->DetachEtt(this, 0);
}

void CQzEntityObj::InitMember() {
  m_nHandle = 0;
  m_nParent = 0;
  m_pParentEtt = nullptr;
  m_nEttType = ENT_NONE;
  m_nIndex = -1;
  // Clears the selected bit and keeps the others, which relies on the member initialiser having
  // set m_nStatus before a constructor gets here. The model's selection map is not touched, so a
  // selected entity must be deselected before it is reset.
  m_nStatus &= ~1u;
  m_bNew = FALSE;
  m_bModify = FALSE;
  m_bDrawLine = TRUE;
  m_nAttr1 = 0;
  m_bSelectEnable = TRUE;
  m_bHighlightLine = TRUE;
  m_bSelectable = TRUE;
  m_bDisconnected = FALSE;
  m_bFilterPass = TRUE;
  m_bCrash = FALSE;
  m_sGUID.Empty();
  m_nFileIndex = 0;
  m_nAttr4 = -1;
  m_nUserData2 = 0;
  m_nUserData1 = 0;
  m_sPropName = "Property Component";
  m_nHostHandle = 0;
  m_dTrans = 1.0;
  m_vDrawColor = CVector(0.0, 1.0, 0.0);
  m_vDrawTextColor = CVector(1.0, 0.0, 0.0);
  m_bShade = TRUE;
  m_bVisible = TRUE;
  m_nOriginIndex = -1;
  m_sAttr8.Empty();
  m_sAttr9.Empty();
  m_sAttr10 = "1";
  m_sAttr11 = "1";
  m_bHighlight = FALSE;
  // -1 marks a list as not built, for all four views and both list types. The ids are overwritten
  // without being released, so existing display lists have to be deleted before a reset.
  for (auto& view : m_nCallList) view[0] = view[1] = -1;
}

// The new, modified, highlight-line, selectable and filter flags also keep the target's values.
// The fields are listed by hand, so a field added to the class is not copied until it is added
// here.
CQzEntityObj& CQzEntityObj::operator=(const CQzEntityObj& src) {
  if (this == &src) return *this;
  m_nEttType = src.m_nEttType;
  m_bDrawLine = src.m_bDrawLine;
  m_nAttr1 = src.m_nAttr1;
  m_bSelectEnable = src.m_bSelectEnable;
  m_bDisconnected = src.m_bDisconnected;
  m_bCrash = src.m_bCrash;
  // The GUID is copied as well, so source and copy share it until one of them is given another.
  m_sGUID = src.m_sGUID;
  m_sBlockName = src.m_sBlockName;
  m_sAttr1 = src.m_sAttr1;
  m_sAttr2 = src.m_sAttr2;
  m_sAttr3 = src.m_sAttr3;
  m_sAttr4 = src.m_sAttr4;
  m_sAttr5 = src.m_sAttr5;
  m_sAttr6 = src.m_sAttr6;
  m_sAttrXML = src.m_sAttrXML;
  m_nAttr3 = src.m_nAttr3;
  m_nFileIndex = src.m_nFileIndex;
  m_nAttr4 = src.m_nAttr4;
  m_sAttr7 = src.m_sAttr7;
  m_vAttr = src.m_vAttr;
  m_sEntityMark = src.m_sEntityMark;
  m_sPropName = src.m_sPropName;
  m_nHostHandle = src.m_nHostHandle;
  m_dTrans = src.m_dTrans;
  m_vDrawColor = src.m_vDrawColor;
  m_vDrawTextColor = src.m_vDrawTextColor;
  m_bShade = src.m_bShade;
  m_bVisible = src.m_bVisible;
  m_sItemPathName = src.m_sItemPathName;
  m_sAttr8 = src.m_sAttr8;
  m_sAttr9 = src.m_sAttr9;
  m_sAttr10 = src.m_sAttr10;
  m_sAttr11 = src.m_sAttr11;
  return *this;
}

void CQzEntityObj::SetOriginIndex(LONG index) {
  // A negative index is allowed and switches GetOriginIndex back to the per-kind index: after -1,
  // an entity with m_nIndex 12 answers 12.
  m_nOriginIndex = index;
  m_bModify = TRUE;
}

void CQzEntityObj::SetUserData(LONG first, LONG second) {
  m_nUserData1 = first;
  m_nUserData2 = second;
  m_bModify = TRUE;
}

void CQzEntityObj::SetItemPathName(const CString& path) {
  m_sItemPathName = path;
  m_bModify = TRUE;
}

void CQzEntityObj::SetEntityMark(const CString& mark) {
  m_sEntityMark = mark;
  m_bModify = TRUE;
}

CString CQzEntityObj::GetStringEntType(LONG type) {
  // The literals are the numeric values of TYPE_ENTITY_OBJ, so renumbering that enum would
  // silently change the names. Gaps such as 6 to 8 fall through to the default.
  switch (type) {
    case 1: return "Node(FEM)";
    case 2: return "Beam";
    case 3: return "Shell(FEM)";
    case 4: return "Plate";
    case 5: return "Grid";
    case 9: return "Face";
    case 10: return "Edge";
    case 11: return "Bolts";
    case 12: return "Rebar";
    case 14: return "Wire";
    case 15: return "Solid";
    case 16: return "Text";
    case 18: return "Handrail (Comp)";
    case 19: return "Stair (Comp)";
    case 23: return "Base Plate";
    case 24: return "Beam to Girder Connection";
    case 25: return "Beam to Column Web";
    case 27: return "Beam And Beam Splice";
    case 28: return "Post To Beam Connection";
    case 29: return "Bracing Connection";
    case 30: return "Strut Connection";
    case 32: return "OSnap Node";
    case 33: return "Cutback";
    case 35: return "Platform (Comp)";
    case 36: return "Manhole (Comp)";
    case 37: return "Pipe (Comp)";
    case 38: return "Footing (Comp)";
    case 39: return "Arc Beam";
    case 41: return "Link Node";
    case 42: return "Pipe Elbow (Comp)";
    case 43: return "Simple Base Plate";
    case 44: return "Bent Plate";
    case 71: return "Solid Hole";
    case 72: return "Reference Line";
    case 75: return "PolyBeam";
    case 76: return "Range";
    case 78: return "Clip Base";
    default: return "Unknown";
  }
}

BOOL CQzEntityObj::IsCreateCallList(LONG view) const {
  // The array has four view rows, so the range test must come before the indexing. One built list
  // of the two is enough for TRUE.
  if (view < 0 || view > 3) return FALSE;
  return (m_nCallList[view][0] != -1 || m_nCallList[view][1] != -1) ? TRUE : FALSE;
}

void CQzEntityObj::SetDrawColor(const CVector& color) {
  m_vDrawColor = color;
  m_bModify = TRUE;
}

void CQzEntityObj::SetDrawTextColor(const CVector& color) {
  m_vDrawTextColor = color;
  m_bModify = TRUE;
}

CVector CQzEntityObj::GetColor(int text) const {
  CVector c = text != 0 ? GetDrawTextColor() : GetDrawColor();
  // Squeezes each channel from 0..1 into 0.7..0.85, so the tint stays light and cannot exceed 1:
  // green (0, 1, 0) becomes (0.7, 0.85, 0.7). The base colour comes from the virtual getters, so a
  // kind's own colour is tinted too.
  if (IsSelection()) c = c * 0.15 + CVector(0.7, 0.7, 0.7);
  return c;
}

BOOL CQzEntityObj::IsDrawEnable(int transparentPass) const {
  if (!m_bVisible) return FALSE;
  // The two passes split the visible entities between them, so each is drawn in exactly one. The
  // test is for exactly 1.0: an opacity of 0.999 already belongs to the transparent pass.
  if (transparentPass != 0) return IsNotTrans() ? FALSE : TRUE;
  return IsNotTrans();
}

LONG CQzEntityObj::GetDGNColor() const {
  // Packs the channels as 0xRRGGBB to match the table. For (1.0, 0.5, 0.0) the channels are 255,
  // 127 (127.5 truncated) and 0, giving 0xFF7F00, which the loop finds at index 30.
  const DWORD rgb = (DgnChannel(m_vDrawColor.x) << 16) | (DgnChannel(m_vDrawColor.y) << 8) | DgnChannel(m_vDrawColor.z);
  // The table has no black entry, so without this line black would end as -1. Index 7 itself holds
  // white, so SetDGNColor(7) does not give black back.
  if (rgb == 0) return 7;
  // Starts at index 0 and so passes over the first slot, which belongs to index -1. Colours that
  // occur more than once give their lowest index: red stands at 1 and 10 and answers 1.
  for (LONG index = 0; index <= 255; ++index) {
    if (kDgnColors[index + 1] == rgb) return index;
  }
  return -1;
}

void CQzEntityObj::SetDGNColor(LONG index) {
  // The table begins at index -1, hence the shift by one: index 1 reads slot 2, 0xFF0000. The
  // range test keeps the shifted index within the 257 slots.
  const DWORD rgb = (index >= -1 && index <= 255) ? kDgnColors[index + 1] : 0;
  const double scale = 1.0 / 255.0;  // 0.00392156862745098
  m_vDrawColor = CVector(((rgb >> 16) & 0xFFu) * scale, ((rgb >> 8) & 0xFFu) * scale, (rgb & 0xFFu) * scale);
}

BOOL CQzEntityObj::SetSelection(int select) {
  // The guard covers deselecting as well, so an entity has to be deselected before either flag is
  // cleared or it stays in the selection.
  if (!m_bSelectEnable || !m_bSelectable || m_pManage == nullptr) return FALSE;
  if ((select & 1) != 0) {
    m_nStatus |= 1u;
    // The entity is its own key, so selecting it twice leaves one entry.
    m_pManage->m_mapSelection.SetAt(this, this);
    return TRUE;
  }
  m_nStatus &= ~1u;
  // The answer comes from the map's removal, not from the status bit, which is cleared either way.
  return m_pManage->m_mapSelection.RemoveKey(this);
}

void CQzEntityObj::SetShade(int shade, int record) {
  // Has to run before the assignment, since the undo record takes the value that m_bShade still
  // holds.
  if (record != 0 && m_pManage != nullptr) m_pManage->AddHistory_ChangShade(m_nHandle, m_bShade);
  m_bShade = shade;
}

void CQzEntityObj::SetVisible(int visible, int record) {
  // As in SetShade, the record must be made while m_bVisible still holds the old value.
  if (record != 0 && m_pManage != nullptr) m_pManage->AddHistory_ChangVisible(m_nHandle, m_bVisible);
  m_bVisible = visible;
}

void CQzEntityObj::SetTrans(double trans) {
  if (m_pManage != nullptr) {
    // The model is told just when the entity crosses between opaque and transparent: 1.0 to 0.5
    // inserts, 0.5 to 0.3 does nothing, and 0.3 to 1.0 removes. IsNotTrans reads m_dTrans, so the
    // new value may be stored only after both tests.
    if (IsNotTrans() && trans != 1.0) {
      m_pManage->InsertTransCount();
    } else if (!IsNotTrans() && trans == 1.0) {
      m_pManage->RemoveTransCount();
    }
    m_bModify = TRUE;
  }
  m_dTrans = trans;
}

BOOL CQzEntityObj::ExcuteCallList(CALL_LIST_TYPE, UINT, LONG) { return TRUE; }

// Defaults that do nothing and answer 0 (or no shape, no copy).
void CQzEntityObj::Move(const CVector&) {}
void CQzEntityObj::GetIterator(CQzIterator&, int) {}

void CQzEntityObj::SnapPointsChanged() {
  if (m_pManage != nullptr) m_pManage->SnapPointsChanged(this);
}
void CQzEntityObj::AddInNodeList(CQzEttJoint*) {}
void CQzEntityObj::Translate(double) {}
void CQzEntityObj::Rotate(const CVector&, const CVector&, CDPoint) {}
void CQzEntityObj::InitAfterSerialize() {}
BOOL CQzEntityObj::GetPickPoint(CVector, CVector, CVector&) { return FALSE; }
BOOL CQzEntityObj::IsElevationBetween(double, double) { return FALSE; }
BOOL CQzEntityObj::IsInRect(CRect) { return FALSE; }
BOOL CQzEntityObj::IsFence(CPoint, CPoint) { return FALSE; }
// The snap defaults leave out and first alone, so a caller that tries several entities in turn
// keeps the best point found so far.
BOOL CQzEntityObj::GetOsnapEndPoint(CVector, CVector&, int&) { return FALSE; }
BOOL CQzEntityObj::GetOsnapEndPointBound(CVector, CVector&, int&) { return FALSE; }
BOOL CQzEntityObj::GetOsnapNearPoint(CVector, CVector&, int&, HWND) { return FALSE; }
BOOL CQzEntityObj::GetOsnapNearPointBound(CVector, CVector&, int&, HWND) { return FALSE; }
BOOL CQzEntityObj::GetOsnapMidPoint(CVector, CVector&, int&) { return FALSE; }
BOOL CQzEntityObj::GetOsnapCenPoint(CVector, CVector&, int&) { return FALSE; }
BOOL CQzEntityObj::GetOsnapNodePoint(CVector, CVector&, int&) { return FALSE; }
BOOL CQzEntityObj::GetOsnapCrossPoint(CQzEntityObj*, CVector, CVector&, int&) { return FALSE; }
void CQzEntityObj::GetSnapMovePointArrayStt(CVectorArray&) {}
void CQzEntityObj::GetSnapMovePointArrayEnd(CVectorArray&) {}
void CQzEntityObj::GetSnapMovePointArray(CVectorArray&) {}
void CQzEntityObj::GetSnapMoveAllPointArray(CVectorArray&) {}
void CQzEntityObj::GetBoundLineArray(QzLinePairArray&, int) {}
BOOL CQzEntityObj::GetPolygonArray(QzPolygonArray&, int) { return FALSE; }
void CQzEntityObj::MoveOnePoint(CVector, CVector&, int) {}
void CQzEntityObj::MoveCutback(CVector, CVector, int) {}
void CQzEntityObj::PostMove() {}
// A kind that does not override this yields null, so a caller has to test the result.
CQzEntityObj* CQzEntityObj::Copy(int) { return nullptr; }
// A default-constructed shape is a null shape; callers test it with IsNull before use.
TopoDS_Shape CQzEntityObj::GetSolidSection() { return TopoDS_Shape(); }
double CQzEntityObj::GetVolume(int) { return 0.0; }
double CQzEntityObj::GetWeight(int, double) { return 0.0; }
double CQzEntityObj::GetSurfaceArea(int) { return 0.0; }
void CQzEntityObj::SetMTOInfo() {}

void CQzEntityObj::RecreateCallList(LONG view) {
  // The delete has to come first: a builder that uses BeginCallList finds an existing list already
  // built and draws nothing. Both calls are virtual, so a kind's own versions run.
  DeleteCallList(view);
  CreateCallList(view);
}

void CQzEntityObj::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The record has no field tags or lengths, so the loading half below must consume exactly
    // these fields in this order. A new field needs a higher schema number and a matching test on
    // loading.
    ar << kEntitySchema << m_nIndex << m_nOriginIndex << static_cast<int>(m_nEttType) << m_dTrans << m_vAttr
       << m_nUserData2 << m_nUserData1 << m_nAttr4 << m_sAttr7 << m_nAttr3 << m_vDrawColor << m_vDrawTextColor
       << m_sItemPathName << m_sEntityMark << m_sBlockName << m_sGUID;
    ar << m_sAttr1 << m_sAttr2 << m_sAttr3 << m_sAttr4 << m_sAttr5 << m_sAttr6 << m_sAttrXML << m_sPropName;
    // The closing 0 only holds a place, as do the two zeros after m_sAttr9. Loading reads them
    // into dropped, and leaving one out would shift everything that follows.
    ar << m_nHandle << m_nParent << m_bDrawLine << m_bShade << m_bVisible << m_nAttr1 << m_bHighlightLine
       << m_bSelectable << 0;
    ar << m_sAttr8 << m_sAttr9 << 0 << 0 << m_nHostHandle;
    m_arrHole.Serialize(ar);
    m_arrWeld.Serialize(ar);
    ar << m_sAttr10 << m_sAttr11;
    return;
  }

  int schema = 0;
  ar >> schema;
  if (schema > kEntitySchema) schema = kEntitySchema;
  int dropped = 0;
  ar >> m_nIndex >> m_nOriginIndex;
  ar >> dropped;  // the kind: the constructed object's own stays
  ar >> m_dTrans >> m_vAttr >> m_nUserData2 >> m_nUserData1 >> m_nAttr4 >> m_sAttr7 >> m_nAttr3 >> m_vDrawColor
     >> m_vDrawTextColor >> m_sItemPathName >> m_sEntityMark >> m_sBlockName;
  // A field that an older schema lacks is skipped at its place in the middle of the record, so
  // these tests cannot be gathered at the end.
  if (schema >= 6) ar >> m_sGUID;
  ar >> m_sAttr1 >> m_sAttr2 >> m_sAttr3 >> m_sAttr4 >> m_sAttr5 >> m_sAttr6 >> m_sAttrXML >> m_sPropName;
  ar >> m_nHandle >> m_nParent >> m_bDrawLine >> m_bShade >> m_bVisible >> m_nAttr1;
  if (schema >= 1) ar >> m_bHighlightLine;
  if (schema >= 6) ar >> m_bSelectable;
  ar >> dropped;
  // Schemas 0 and 1 hold two unused values here, later ones a single one. A schema 1 record thus
  // reads m_bHighlightLine, two dropped values, and then the two texts with two more.
  if (schema <= 1) ar >> dropped;
  if (schema >= 1) ar >> m_sAttr8 >> m_sAttr9 >> dropped >> dropped;
  if (schema >= 3) {
    ar >> m_nHostHandle;
    // Below schema 3 the hole list is not read at all and keeps the handles it had; the weld list
    // does the same below schema 4.
    m_arrHole.Serialize(ar);
  }
  if (schema >= 4) m_arrWeld.Serialize(ar);
  // A freshly constructed entity loaded from schema 4 or lower keeps the "1" that InitMember gave
  // both texts.
  if (schema >= 5) ar >> m_sAttr10 >> m_sAttr11;
}

void CQzEntityObj::AssertValid() const {}

void CQzEntityObj::Dump(CDumpContext&) const {}
