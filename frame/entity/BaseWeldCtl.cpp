/*
 * Keeps the weld definitions as owned raw pointers, archives them, and translates type names to
 * codes and back through fixed tables. Loading empties the list before it reads. Lookups by
 * component hand out the catalogue's own pointers, which are valid only until Clear, a load or the
 * destructor deletes the definitions.
 */
#include "frame/entity/BaseWeldCtl.h"

#include <memory>

namespace {

// A definition with empty texts: version, three length bytes, three codes.
constexpr ULONGLONG kMinWeldBytes = 4 + 3 * 1 + 3 * 4;

// The position in each of these three lists is the code, so reordering one changes the meaning of
// codes already stored.
const char* const kWeldTypes[] = {"필렛 용접", "맞대기 용접", "T형 홈용접", "맞대기 용접", "플래어 용접", "압접 용접"};

const char* const kImproveTypes[] = {
    "I형 개선", "L형 개선",     "K형 개선",     "V형 개선", "X형 개선", "두께에 따라 V형 또는 X형 개선",
    "L형+필렛용접", "K형+필렛용접", "두께에 따라 필렛 또는 K형개선+필렛용접", "개선하지 않음"};

const char* const kInstallTypes[] = {"편면용접", "양면용접", "편면+백킹강판", "온둘레용접"};

// Names to codes for all three lists. "모서리 용접" is known here with 3,
// though the weld-type list gives "맞대기 용접" for 3.
struct NamedValue {
  const char* text;
  int value;
};
// One table serves three lists, so a code does not tell its list: 0 belongs to a weld, a groove
// and an installation name alike.
const NamedValue kItemValues[] = {
    {"필렛 용접", 0},
    {"I형 개선", 0},
    {"편면용접", 0},
    {"맞대기 용접", 1},
    {"L형 개선", 1},
    {"양면용접", 1},
    {"T형 홈용접", 2},
    {"K형 개선", 2},
    {"편면+백킹강판", 2},
    {"모서리 용접", 3},
    {"온둘레용접", 3},
    {"V형 개선", 3},
    {"플래어 용접", 4},
    {"X형 개선", 4},
    {"압접 용접", 5},
    {"두께에 따라 V형 또는 X형 개선", 5},
    {"L형+필렛용접", 6},
    {"K형+필렛용접", 7},
    {"두께에 따라 필렛 또는 K형개선+필렛용접", 8},
    {"개선하지 않음", 9},
};

template <size_t N>
CString NameAt(const char* const (&names)[N], LONG index) {
  if (index < 0 || static_cast<size_t>(index) >= N) return CString();
  return names[index];
}

}  // namespace

CBaseWeldCtl::~CBaseWeldCtl() { Clear(); }

void CBaseWeldCtl::Clear() {
  // The array does not delete what its pointers refer to, so the objects go first.
  for (int i = 0; i < m_arrBaseWeld.GetSize(); ++i) delete m_arrBaseWeld.GetAt(i);
  m_arrBaseWeld.RemoveAll();
}

void CBaseWeldCtl::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << 0;
    ar << m_arrBaseWeld.GetSize();
    for (int i = 0; i < m_arrBaseWeld.GetSize(); ++i) m_arrBaseWeld.GetAt(i)->Serialize(ar);
    return;
  }
  Clear();
  int version, count;
  ar >> version;  // only 0 has been written
  ar >> count;
  // Checked before anything is allocated; the smallest definition takes 4 + 3 + 12 = 19 bytes.
  ar.CheckCount(count, kMinWeldBytes);
  for (int i = 0; i < count; ++i) {
    // Held here until Add has succeeded, so that a failed read or Add does not leak the
    // definition.
    auto weld = std::make_unique<CBaseWeld>();
    weld->Serialize(ar);
    m_arrBaseWeld.Add(weld.get());
    weld.release();
  }
}

void CBaseWeldCtl::GetArrBaseWeldByComponent(CBaseWeldArray* pArr, CString component) {
  if (pArr == nullptr) return;
  pArr->RemoveAll();
  for (int i = 0; i < m_arrBaseWeld.GetSize(); ++i) {
    CBaseWeld* weld = m_arrBaseWeld.GetAt(i);
    if (weld->m_sComponent == component) pArr->Add(weld);
  }
}

int CBaseWeldCtl::GetItemValue(CString text) {
  for (const NamedValue& item : kItemValues) {
    if (text == item.text) return item.value;
  }
  return -1;
}

CString CBaseWeldCtl::GetWeldTypeByIndex(LONG index) { return NameAt(kWeldTypes, index); }

CString CBaseWeldCtl::GetImproveTypeByIndex(LONG index) { return NameAt(kImproveTypes, index); }

CString CBaseWeldCtl::GetInstallTypeByIndex(LONG index) { return NameAt(kInstallTypes, index); }
