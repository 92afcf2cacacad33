/*
 * Maps the eleven part names to the names stored in m_strSectionName through a shared index.
 * SetSectionName fills a slot, GetSectionNameByComponent reads it back by part.
 */
#include "components/ladder/QzEttCompLadder.h"

IMPLEMENT_DYNAMIC(CQzEttCompLadder, CQzEttComponent)

namespace {

// The order is the index into m_strSectionName: "Rung" at 2 reads slot 2. Reordering one side
// alone returns another part's name.
const char* const kSectionParts[CQzEttCompLadder::kSectionCount] = {
    "Side Rail 1", "Side Rail 2", "Rung", "Top Side", "Support", "Footing",
    "Cage", "Vertical Cage", "Hoop Cage", "Bottom Cage", "Bottom Connection"};

}  // namespace

CQzEttCompLadder::CQzEttCompLadder(CQzEttManage* pManage) : CQzEttComponent(pManage) {
  // Init sets m_pManage to null, so the model is assigned after it.
  CQzEttCompLadder::Init();
  m_pManage = pManage;
}

CQzEttCompLadder::~CQzEttCompLadder() = default;

void CQzEttCompLadder::Init() {
  m_nEttType = ENT_COMPLADDER;
  m_pManage = nullptr;
  m_bSectionNameSet = 0;
  SetVrkType(-1);
}

CString CQzEttCompLadder::GetSectionNameByComponent(CString part) {
  for (int i = 0; i < kSectionCount; ++i)
    if (part == kSectionParts[i]) return m_strSectionName[i];
  return CString("Unknown");
}

void CQzEttCompLadder::InitSectionNamaArray() {
  for (CString& name : m_strSectionName) name.Empty();
}

void CQzEttCompLadder::SetSectionName(LONG index, CString name) {
  if (index >= 0 && index < kSectionCount) m_strSectionName[index] = name;
}
