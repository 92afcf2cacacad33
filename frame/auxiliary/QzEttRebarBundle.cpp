// The rebar bundle: its bars, range, display lists and record.
#include "frame/auxiliary/QzEttRebarBundle.h"

#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/Archive.h"

// Shows a set of owned bars as one entity, drawing them all into a single display list per type
// and view. Drawing first hands the bundle's model to the bars, then opens the list, lets each bar
// draw itself and closes the list. Construction, destruction and reading share DeleteBars for
// freeing bars. The array may hold empty slots, which drawing, range and storing pass over.
IMPLEMENT_DYNAMIC(CQzEttRebarBundle, CQzEntityObj)

namespace {

const int kSchema = 0;
const int kListSlices = 8;
// The draw type of a bundle outside any model: a new model's.
const LONG kDrawTypeWithoutModel = CQzEttRebar::TYPE_LINE;

}  // namespace

CQzEttRebarBundle::CQzEttRebarBundle() { Init(); }

CQzEttRebarBundle::CQzEttRebarBundle(CQzEttManage* pManage) : CQzEntityObj(pManage) { Init(); }

CQzEttRebarBundle::~CQzEttRebarBundle() { DeleteBars(0); }

void CQzEttRebarBundle::Init() {
  m_nEttType = ENT_REBARBUNDLE;
  m_nIndex = 0;
  m_nBundleValue1 = 0;
  m_nBundleValue2 = 1;
  // On a bundle in use this frees the bars, so pointers to them taken earlier become invalid.
  DeleteBars(0);
}

void CQzEttRebarBundle::DeleteBars(int first) {
  // Runs from the end so that removing a slot shifts none still to be visited. With five bars and
  // first 3, slots 4 and 3 go; a first at or past the size deletes nothing.
  for (int i = m_arrRebar.GetSize() - 1; i >= first; --i) {
    CQzEttRebar* bar = m_arrRebar.GetAt(i);
    m_arrRebar.RemoveAt(i);
    if (bar == nullptr) continue;
    // A bar is no entity of the model: freeing it leaves the model alone.
    bar->m_pManage = nullptr;
    delete bar;
  }
}

void CQzEttRebarBundle::BindBars() {
  for (int i = 0; i < m_arrRebar.GetSize(); ++i) {
    if (CQzEttRebar* bar = m_arrRebar.GetAt(i)) bar->m_pManage = m_pManage;
  }
}

void CQzEttRebarBundle::GetRange(CCubeRange& range) {
  for (int i = 0; i < m_arrRebar.GetSize(); ++i) {
    const CQzEttRebar* bar = m_arrRebar.GetAt(i);
    if (bar == nullptr) continue;
    for (INT_PTR k = 0; k < bar->m_arrCurve.GetSize(); ++k) {
      range.Apply(bar->m_arrCurve.GetPtr(k)->m_vStt);
      range.Apply(bar->m_arrCurve.GetPtr(k)->m_vEnd);
    }
  }
}

BOOL CQzEttRebarBundle::ExcuteCallList(CALL_LIST_TYPE type, UINT, LONG view) {
  BindBars();
  if (!IsInDepthBand(view, -1, static_cast<DWORD>(-1))) return FALSE;
  // Tested before a list is opened, since every path after a successful BeginCallList has to reach
  // EndCallList.
  if (type != CALL_LIST_FACE && type != CALL_LIST_LINE) return TRUE;
  if (!BeginCallList(type, view)) return TRUE;
  // The face branch passes this number on as a style, so type 2 draws spheres with cylinders and
  // type 3 solids; the outline branch maps it itself.
  const UINT drawType =
      static_cast<UINT>(m_pManage != nullptr ? m_pManage->GetRebarDrawType() : kDrawTypeWithoutModel);
  if (type == CALL_LIST_FACE) {
    for (int i = 0; i < m_arrRebar.GetSize(); ++i) {
      if (CQzEttRebar* bar = m_arrRebar.GetAt(i)) bar->DrawRebarOne(CALL_LIST_FACE, drawType, kListSlices);
    }
  } else {
    qz::BeginRebarOutlines();
    for (int i = 0; i < m_arrRebar.GetSize(); ++i) {
      if (CQzEttRebar* bar = m_arrRebar.GetAt(i)) bar->DrawRebarOneBoundary(CALL_LIST_LINE, drawType);
    }
    qz::EndRebarOutlines();
  }
  EndCallList(type, view);
  return TRUE;
}

void CQzEttRebarBundle::Serialize(CArchive& ar) {
  CQzEntityObj::Serialize(ar);
  if (ar.IsStoring()) {
    // Counts only filled slots, to match the records written below: bar, empty, bar is stored as 2
    // and comes back as two neighbouring bars.
    int n = 0;
    for (int i = 0; i < m_arrRebar.GetSize(); ++i) n += m_arrRebar.GetAt(i) != nullptr ? 1 : 0;
    ar << kSchema << m_nIndex << m_nBundleValue1 << m_nBundleValue2 << n;
    for (int i = 0; i < m_arrRebar.GetSize(); ++i) {
      if (CQzEttRebar* bar = m_arrRebar.GetAt(i)) bar->Serialize(ar);
    }
    return;
  }
  int schema = 0;
  int n = 0;
  ar >> schema >> m_nIndex >> m_nBundleValue1 >> m_nBundleValue2 >> n;
  if (n >= 0) {
    // Comes before any bar is allocated. A bar record takes at least 184 bytes, so a count of 1000
    // implies at least 184,000.
    ar.CheckCount(n, CQzEttRebar::kMinRecordBytes);
    while (m_arrRebar.GetSize() < n) m_arrRebar.Add(new CQzEttRebar(static_cast<LONG>(0)));
    // Acts only when the array was too long: five bars and n = 2 lose slots 4, 3 and 2.
    DeleteBars(n);
  }
  for (int i = 0; i < m_arrRebar.GetSize(); ++i) {
    // A slot the host left empty gets a bar to read into.
    if (m_arrRebar.GetAt(i) == nullptr) m_arrRebar.SetAt(i, new CQzEttRebar(static_cast<LONG>(0)));
    // Bars already present are reused, so fields missing from an older bar record keep their
    // earlier values.
    m_arrRebar.GetAt(i)->Serialize(ar);
  }
}
