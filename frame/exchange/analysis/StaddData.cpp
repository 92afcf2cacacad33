/*
 * Stores and loads the analysis record as one fixed sequence of fields, and translates unit words
 * to codes and back. Serialize serves both directions: scalars branch on the archive's direction,
 * while id arrays and counts go through calls that branch inside. The stored schema number decides
 * near the end whether material records carry ids. The order of the fields is the file format, so
 * both branches of each step must change together, and a new field needs a new schema.
 */
#include "frame/exchange/analysis/StaddData.h"

namespace {

// The stored lists count in int32; each count is checked against the bytes
// left (records of at least minBytes) before the list is resized.
template <class T>
void SerializeCount(CArchive& ar, std::vector<T>& list, ULONGLONG minBytes) {
  if (ar.IsStoring()) {
    ar << static_cast<int>(list.size());
    return;
  }
  int count = 0;
  ar >> count;
  ar.CheckCount(count, minBytes);
  // Fresh records: nothing of a record read before survives in one whose
  // stored form lacks a field (the material ids of schema 0).
  list.clear();
  list.resize(static_cast<size_t>(count));
}

// The three value arrays are interleaved, not stored one after another: value1[0], value2[0],
// value3[0], then value1[1] and so on, 18 doubles in all.
void SerializeLoadCase(CArchive& ar, _STD_LOADCASE& item) {
  if (ar.IsStoring()) {
    ar << item.m_nType;
    item.m_arrID.Serialize(ar);
    ar << item.m_sText1 << item.m_sText2 << item.m_sText3;
    for (int k = 0; k < 6; ++k) ar << item.m_dValue1[k] << item.m_dValue2[k] << item.m_dValue3[k];
  } else {
    ar >> item.m_nType;
    item.m_arrID.Serialize(ar);
    ar >> item.m_sText1 >> item.m_sText2 >> item.m_sText3;
    for (int k = 0; k < 6; ++k) ar >> item.m_dValue1[k] >> item.m_dValue2[k] >> item.m_dValue3[k];
  }
}

// The least bytes each record takes in the stored form.
constexpr ULONGLONG kFireProofBytes = 1 + 8 + 8 + 4;
constexpr ULONGLONG kEnvelopeBytes = 1 + 4;
constexpr ULONGLONG kGroupBytes = 4 + 1 + 4;
constexpr ULONGLONG kLoadingBytes = 1 + 4;
// Type, id count, three strings of at least one byte and 18 doubles: 4 + 4 + 3 + 144 = 155, so a
// count of 10 needs at least 1550 bytes left.
constexpr ULONGLONG kLoadCaseBytes = 4 + 4 + 3 + 18 * 8;
constexpr ULONGLONG kLoadCombBytes = 4 + 1 + 4;
constexpr ULONGLONG kFactorBytes = 4 + 8;
constexpr ULONGLONG kUserTableBytes = 4 + 1;

}  // namespace

CStaddData::CStaddData() { Init(); }

void CStaddData::Init() {
  m_nUnitLen = STAAD_UNIT_METER;
  m_nUnitForce = STAAD_UNIT_KG;
}

void CStaddData::ClearAll() {
  m_vecFireProof.clear();
  m_vecEnvelope.clear();
  m_vecGroup.clear();
  m_vecLoading.clear();
  m_vecLoadComb.clear();
  m_vecMaterial.clear();
}

void CStaddData::Serialize(CArchive& ar) {
  // When storing, this stays kSchema; when loading, it is overwritten by the number in the file.
  int schema = kSchema;
  if (ar.IsStoring()) {
    ar << schema << m_nUnitLen << m_nUnitForce << m_stWind.m_nType;
  } else {
    ar >> schema >> m_nUnitLen >> m_nUnitForce >> m_stWind.m_nType;
  }
  m_stWind.m_arrIntensity.Serialize(ar);
  m_stWind.m_arrHeight.Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_sMaterialName << m_dE << m_dPoisson << m_dDensity << m_dAlpha << m_dDamp;
  } else {
    ar >> m_sMaterialName >> m_dE >> m_dPoisson >> m_dDensity >> m_dAlpha >> m_dDamp;
  }
  const bool storing = ar.IsStoring() != FALSE;

  SerializeCount(ar, m_vecFireProof, kFireProofBytes);
  for (_STD_FIREPROOF& r : m_vecFireProof) {
    if (storing) ar << r.m_sType << r.m_dThickness << r.m_dDensity;
    else ar >> r.m_sType >> r.m_dThickness >> r.m_dDensity;
    r.m_arrID.Serialize(ar);
  }
  SerializeCount(ar, m_vecEnvelope, kEnvelopeBytes);
  for (_STD_ENVELOPE& r : m_vecEnvelope) {
    if (storing) ar << r.m_sText;
    else ar >> r.m_sText;
    r.m_arrID.Serialize(ar);
  }
  SerializeCount(ar, m_vecGroup, kGroupBytes);
  for (_STD_GROUP& r : m_vecGroup) {
    if (storing) ar << r.m_nKind << r.m_sName;
    else ar >> r.m_nKind >> r.m_sName;
    r.m_arrID.Serialize(ar);
  }
  SerializeCount(ar, m_vecLoading, kLoadingBytes);
  for (_STD_LOADING& r : m_vecLoading) {
    if (storing) ar << r.m_sTitle;
    else ar >> r.m_sTitle;
    SerializeCount(ar, r.m_vecLoadCase, kLoadCaseBytes);
    for (_STD_LOADCASE& item : r.m_vecLoadCase) SerializeLoadCase(ar, item);
  }
  SerializeCount(ar, m_vecLoadComb, kLoadCombBytes);
  for (_STD_LOADCOMB& r : m_vecLoadComb) {
    if (storing) ar << r.m_nNumber << r.m_sTitle;
    else ar >> r.m_nNumber >> r.m_sTitle;
    SerializeCount(ar, r.m_vecFactor, kFactorBytes);
    for (_STD_COMBFACTOR& f : r.m_vecFactor) {
      if (storing) ar << f.m_nLoad << f.m_dFactor;
      else ar >> f.m_nLoad >> f.m_dFactor;
    }
  }
  // Schema 0 records are a name alone, at least 1 byte; with ids the least is 5. Loaded from
  // schema 0, the id lists stay empty, which stands for every member, and the next store writes
  // them as schema 1.
  const bool withIds = schema > 0;
  SerializeCount(ar, m_vecMaterial, withIds ? 1 + 4 : 1);
  for (_STD_MATERIAL& r : m_vecMaterial) {
    if (storing) ar << r.m_sName;
    else ar >> r.m_sName;
    if (withIds) r.m_arrID.Serialize(ar);
  }
  SerializeCount(ar, m_vecUserTable, kUserTableBytes);
  for (_STD_USERTABLE& r : m_vecUserTable) {
    if (storing) ar << r.m_nNumber << r.m_sName;
    else ar >> r.m_nNumber >> r.m_sName;
  }
}

// Synonyms share a code and are not kept: "FT" is stored as 4 and comes back from GetStringUnitLen
// as "FEET".
void CStaddData::SetUnitLen(const CString& word) {
  if (word == "MM" || word == "MMS") m_nUnitLen = STAAD_UNIT_MM;
  else if (word == "CM") m_nUnitLen = STAAD_UNIT_CM;
  else if (word == "METER") m_nUnitLen = STAAD_UNIT_METER;
  else if (word == "INCHES") m_nUnitLen = STAAD_UNIT_INCHES;
  else if (word == "FEET" || word == "FT" || word == "FO") m_nUnitLen = STAAD_UNIT_FEET;
}

void CStaddData::SetUnitForce(const CString& word) {
  // The index in the table is the code, so the order must match STAAD_UNIT_FORCE and the table in
  // GetStringUnitForce: "KIP" at index 5 gives STAAD_UNIT_KIP.
  static const char* const kWords[] = {"N", "KNS", "KG", "MTON", "LB", "KIP"};
  for (int code = 0; code < 6; ++code) {
    if (word == kWords[code]) {
      m_nUnitForce = code;
      return;
    }
  }
}

CString CStaddData::GetStringUnitLen() const {
  static const char* const kWords[] = {"MM", "CM", "METER", "INCHES", "FEET"};
  // The range test keeps a loaded code that is not in the enumeration from indexing past the
  // table.
  return m_nUnitLen >= 0 && m_nUnitLen < 5 ? CString(kWords[m_nUnitLen]) : CString();
}

CString CStaddData::GetStringUnitForce() const {
  static const char* const kWords[] = {"N", "KNS", "KG", "MTON", "LB", "KIP"};
  return m_nUnitForce >= 0 && m_nUnitForce < 6 ? CString(kWords[m_nUnitForce]) : CString();
}

// Multiply a length by this to get metres: 10 feet give 3.04788. The two imperial factors agree
// with each other, 12 × 0.025399 = 0.304788, so changing one alone would make 12 inches differ
// from a foot.
double CStaddData::GetUnitLenFactor() const {
  // The inch and foot factors are the system's own (not 0.0254 and 0.3048):
  // files written with them must read back to the same metres.
  switch (m_nUnitLen) {
    case STAAD_UNIT_MM: return 0.001;
    case STAAD_UNIT_CM: return 0.01;
    case STAAD_UNIT_INCHES: return 0.025399;
    case STAAD_UNIT_FEET: return 0.304788;
    default: return 1.0;
  }
}

// Counts the groups of that kind, not the ids they hold.
int CStaddData::GetSizeGroup(int kind) const {
  int count = 0;
  for (const _STD_GROUP& g : m_vecGroup) count += g.m_nKind == kind ? 1 : 0;
  return count;
}

// The index is into the whole list, whatever the kind, and holds only until the list changes.
int CStaddData::GetIdxByGroupName(const CString& name) const {
  for (size_t i = 0; i < m_vecGroup.size(); ++i) {
    if (m_vecGroup[i].m_sName == name) return static_cast<int>(i);
  }
  return -1;
}
