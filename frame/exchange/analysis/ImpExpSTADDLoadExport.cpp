// Writing the load part of a STAAD file: loadings with their items,
// combinations, the wind definition and envelopes, in the grammar the load
// readers read.
#include "frame/exchange/analysis/ImpExpSTADD.h"
#include "frame/exchange/analysis/StaddData.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/Archive.h"

namespace {

// The floor and one-way forms: the record's ranges in stored pairs around
// the load value, the direction last.
CString RangeForm(const _STD_LOADCASE& item, const char* load) {
  // The pairs stay in the order of the line, not by axis: r[0] and r[1] belong to the leading
  // word. After YRANGE, r[2] and r[3] are therefore the X range. The one-way reader fills them in
  // the same order.
  const double* r = item.m_dValue3;
  const CString& word = item.m_sText1;
  const char* format = nullptr;
  if (word == "XRANGE") format = "XRANGE %g %g %s %g YRANGE %g %g ZRANGE %g %g %s";
  if (word == "YRANGE") format = "YRANGE %g %g %s %g XRANGE %g %g ZRANGE %g %g %s";
  if (word == "ZRANGE") format = "ZRANGE %g %g %s %g YRANGE %g %g XRANGE %g %g %s";
  CString text;
  if (format != nullptr) {
    text.Format(format, r[0], r[1], load, item.m_dValue1[0], r[2], r[3], r[4], r[5],
                static_cast<LPCTSTR>(item.m_sText2));
  } else {
    // Without a range word the ranges are left out, and the line is word, load, value, direction.
    text.Format("%s %s %g %s", static_cast<LPCTSTR>(word), load, item.m_dValue1[0],
                static_cast<LPCTSTR>(item.m_sText2));
  }
  return text;
}

}  // namespace

// Writes loadings and items in stored order. kHeaders is indexed by m_nType, so its order must
// follow the STAAD_LOAD_ values; a null entry means no header line.
void CImpExpSTADD::ExpLoadCase(CArchive& ar, CQzEttManage* model) {
  static const char* const kHeaders[7] = {nullptr,       "JOINT LOAD", "MEMBER LOAD", "FLOOR LOAD",
                                          "ONEWAY LOAD", nullptr,      "TEMPERATURE LOAD"};
  for (const _STD_LOADING& loading : model->m_pStaddData->m_vecLoading) {
    WriteLine(ar, "LOAD " + loading.m_sTitle);
    // No listed kind is -1, so the first item gets its header.
    int previous = -1;
    for (const _STD_LOADCASE& item : loading.m_vecLoadCase) {
      const int kind = item.m_nType;
      // A header covers a run of items of one kind: joint, joint, member, joint gives three
      // headers. The range test comes first because the kind indexes the table.
      if (kind >= 0 && kind < 7 && kHeaders[kind] != nullptr && kind != previous) WriteLine(ar, kHeaders[kind]);
      // Also set for kinds without a header. A self weight between two joint loads changes the
      // reader's current type, so JOINT LOAD has to be written again.
      previous = kind;
      switch (kind) {
        case STAAD_LOAD_SELFWEIGHT: ExpLoadCase_Self(ar, item); break;
        case STAAD_LOAD_JOINT: ExpLoadCase_Node(ar, item); break;
        case STAAD_LOAD_MEMBER: ExpLoadCase_Frame(ar, item); break;
        case STAAD_LOAD_FLOOR: ExpLoadCase_Floor(ar, item); break;
        case STAAD_LOAD_ONEWAY: ExpLoadCase_OneWay(ar, item); break;
        case STAAD_LOAD_WIND: ExpLoadCase_Wind(ar, item); break;
        case STAAD_LOAD_TEMPERATURE: ExpLoadCase_Temp(ar, item); break;
        default: break;
      }
    }
  }
}

void CImpExpSTADD::ExpLoadCase_Self(CArchive& ar, const _STD_LOADCASE& item) {
  CString text;
  // %g keeps six significant digits, here and in the other writers, so 123456.7 comes out as
  // 123457.
  text.Format("SELFWEIGHT %s %g", static_cast<LPCTSTR>(item.m_sText2), item.m_dValue1[0]);
  WriteLine(ar, text);
}

void CImpExpSTADD::ExpLoadCase_Node(CArchive& ar, const _STD_LOADCASE& item) {
  CString text;
  text.Format("%s %g", static_cast<LPCTSTR>(item.m_sText2), item.m_dValue1[0]);
  // The direction is appended directly, so the id text has to end with its own separator. The
  // reader takes direction and value as the last two tokens.
  WriteString(ar, GetStaddStringIndex(item.m_arrID) + text);
}

void CImpExpSTADD::ExpLoadCase_Frame(CArchive& ar, const _STD_LOADCASE& item) {
  CString text;
  // A CON load carries its distance as a fourth word, which the reader takes from there; a UNI
  // load has none.
  if (item.m_sText3 == "CON") {
    text.Format("%s %s %g %g", static_cast<LPCTSTR>(item.m_sText3), static_cast<LPCTSTR>(item.m_sText2),
                item.m_dValue1[0], item.m_dValue2[0]);
  } else if (item.m_sText3 == "UNI") {
    text.Format("%s %s %g", static_cast<LPCTSTR>(item.m_sText3), static_cast<LPCTSTR>(item.m_sText2),
                item.m_dValue1[0]);
  } else {
    return;  // no other kind has a form
  }
  WriteString(ar, GetStaddStringIndex(item.m_arrID) + text);
}

void CImpExpSTADD::ExpLoadCase_Floor(CArchive& ar, const _STD_LOADCASE& item) {
  WriteString(ar, RangeForm(item, "FLOAD"));
}

void CImpExpSTADD::ExpLoadCase_OneWay(CArchive& ar, const _STD_LOADCASE& item) {
  CString text = RangeForm(item, "ONE");
  // Zero stands for no TOWARDS. The words must come last, since the reader looks for TOWARDS as
  // the last token but one.
  if (item.m_dValue2[0] != 0.0) {
    CString towards;
    towards.Format(" TOWARDS %g", item.m_dValue2[0]);
    text += towards;
  }
  WriteString(ar, text);
}

void CImpExpSTADD::ExpLoadCase_Wind(CArchive& ar, const _STD_LOADCASE& item) {
  CString text;
  text.Format("WIND LOAD %s %g TYPE %s", static_cast<LPCTSTR>(item.m_sText2), item.m_dValue1[0],
              static_cast<LPCTSTR>(item.m_sText3));
  // The line is put together from several writes, none of which ends it until the last one below.
  ar.WriteString(text);
  static const char* const kRanges[3] = {" XR %g %g", " YR %g %g", " ZR %g %g"};
  for (int r = 0; r < 3; ++r) {
    // Range r sits at 2r and 2r + 1, so YR uses values 2 and 3, as in the reader.
    const double a = item.m_dValue3[2 * r];
    const double b = item.m_dValue3[2 * r + 1];
    // A pair of zeros counts as no range; 0 to 5 is still written.
    if (a == 0.0 && b == 0.0) continue;
    text.Format(kRanges[r], a, b);
    ar.WriteString(text);
  }
  // The line end belongs to this format, so it is written with or without OPEN.
  text.Format(" %s\r\n", item.m_dValue2[0] == 1.0 ? "OPEN" : "");
  ar.WriteString(text);
}

void CImpExpSTADD::ExpLoadCase_Temp(CArchive& ar, const _STD_LOADCASE& item) {
  CString text;
  // The value follows TEMP directly, where the reader expects it after the ids.
  text.Format("TEMP %g", item.m_dValue1[0]);
  WriteString(ar, GetStaddStringIndex(item.m_arrID) + text);
}

// Load and combination numbers are stored one lower than in the file, so one is added back: a
// stored 4 is written as 5.
void CImpExpSTADD::ExpLoadCombo(CArchive& ar, CQzEttManage* model) {
  for (const _STD_LOADCOMB& combination : model->m_pStaddData->m_vecLoadComb) {
    CString text;
    // Widened: a stored number may be any 32-bit value.
    text.Format("LOAD COMB %lld %s", static_cast<long long>(combination.m_nNumber) + 1, static_cast<LPCTSTR>(combination.m_sTitle));
    WriteLine(ar, text);
    CString pairs;
    for (const _STD_COMBFACTOR& factor : combination.m_vecFactor) {
      // Loads 0 and 1 with factors 1.2 and 1.4 give "1 1.2 2 1.4 ". The pairs are gathered into
      // one string because the reader takes them from a single read after the header.
      text.Format("%lld %g ", static_cast<long long>(factor.m_nLoad) + 1, factor.m_dFactor);
      pairs += text;
    }
    WriteString(ar, pairs);
  }
}

void CImpExpSTADD::ExpDefWindLoad(CArchive& ar, CQzEttManage* model) {
  const _STD_WIND_DEFINE& wind = model->m_pStaddData->m_stWind;
  // Without intensities the whole definition is left out, type and heights included.
  if (wind.m_arrIntensity.GetSize() == 0) return;
  WriteLine(ar, "DEFINE WIND LOAD");
  CString text;
  text.Format("TYPE %d", wind.m_nType);
  WriteLine(ar, text);
  // INT and HEIG tell the reader which array the following numbers go to, so both lists can share
  // one line, as in "INT 0.5 0.7 HEIG 10 20 ".
  CString values = "INT ";
  for (INT_PTR i = 0; i < wind.m_arrIntensity.GetSize(); ++i) {
    // The arrays hold pointers to doubles, hence the cast and the dereference.
    text.Format("%g ", *static_cast<const double*>(wind.m_arrIntensity[i]));
    values += text;
  }
  values += "HEIG ";
  for (INT_PTR i = 0; i < wind.m_arrHeight.GetSize(); ++i) {
    text.Format("%g ", *static_cast<const double*>(wind.m_arrHeight[i]));
    values += text;
  }
  WriteString(ar, values);
}

// The opening and closing lines are written even when there are no envelopes.
void CImpExpSTADD::ExpEnvalpe(CArchive& ar, CQzEttManage* model) {
  WriteLine(ar, "DEFINE ENVELOP");
  int number = 0;
  for (const _STD_ENVELOPE& envelope : model->m_pStaddData->m_vecEnvelope) {
    CString text;
    // The number is the envelope's place in the list, counted from 1.
    text.Format("ENVELOP %d TYPE %s", ++number, static_cast<LPCTSTR>(envelope.m_sText));
    WriteString(ar, GetStaddStringIndex(envelope.m_arrID) + text);
  }
  // ImpEnvelop stops at exactly this text, so the two must be changed together.
  WriteLine(ar, "END DEFINE ENVELOP");
}
