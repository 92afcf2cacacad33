// The load part of a STAAD file: loadings and their items, combinations,
// the wind definition and envelopes, kept in the model's CStaddData.
//
// Token positions below are zero-based; the comments name the file's own
// counting from 1 where it helps ("token 4" is tokens[3]).
#include "frame/exchange/TextNumbers.h"
#include "frame/exchange/analysis/ImpExpSTADD.h"
#include "frame/exchange/analysis/StaddData.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/Archive.h"

namespace {

bool IsRangeWord(const CString& word) { return word == "XRANGE" || word == "YRANGE" || word == "ZRANGE"; }

CString JoinFrom(const CStringArray& tokens, int first) {
  CString text;
  for (int i = first; i < tokens.GetSize(); ++i) {
    if (i > first) text += " ";
    text += tokens[i];
  }
  return text;
}

double Value(const CStringArray& tokens, int i) {
  return i >= 0 && i < tokens.GetSize() ? qz::TextToDouble(tokens[i]) : 0.0;
}

// What floor and one-way lines share: the first word; after a range word
// the first range and the load value (XRANGE a b FLOAD value ...), after
// any other word the value (word FLOAD value).
_STD_LOADCASE FloorItem(int type, const CStringArray& tokens) {
  _STD_LOADCASE item;
  item.m_nType = type;
  item.m_sText1 = tokens.GetSize() > 0 ? tokens[0] : CString();
  if (IsRangeWord(item.m_sText1)) {
    item.m_dValue3[0] = Value(tokens, 1);
    item.m_dValue3[1] = Value(tokens, 2);
    item.m_dValue1[0] = Value(tokens, 4);
  } else {
    item.m_dValue1[0] = Value(tokens, 2);
  }
  return item;
}

}  // namespace

int CImpExpSTADD::ImpLoading(CArchive& ar, CQzEttManage* model, CString& line) {
  CStringArray tokens;
  Split(tokens, line, ' ');
  const CString second = Token(tokens, 1);
  if (second == "COMB" || second == "COMBINATION") return ImpLoadCombo(ar, model, line, JoinFrom(tokens, 3));
  return ImpLoadDetail(ar, model, line, JoinFrom(tokens, 1));
}

int CImpExpSTADD::ImpLoadCombo(CArchive& ar, CQzEttManage* model, CString& line, const CString& title) {
  CStringArray tokens;
  Split(tokens, line, ' ');
  _STD_LOADCOMB combination;
  combination.m_nNumber = static_cast<int>(static_cast<long long>(qz::TextToInt(Token(tokens, 2))) - 1);
  combination.m_sTitle = title;
  if (!ReadOneLine(ar, line)) return -1;
  Split(tokens, line, ' ');
  for (int i = 0; i + 1 < tokens.GetSize(); i += 2) {
    _STD_COMBFACTOR factor;
    factor.m_nLoad = static_cast<int>(static_cast<long long>(qz::TextToInt(tokens[i])) - 1);
    factor.m_dFactor = qz::TextToDouble(tokens[i + 1]);
    combination.m_vecFactor.push_back(factor);
  }
  model->m_pStaddData->m_vecLoadComb.push_back(combination);
  return -1;
}

int CImpExpSTADD::ImpLoadDetail(CArchive& ar, CQzEttManage* model, CString& line, const CString& title) {
  _STD_LOADING loading;
  loading.m_sTitle = title;
  int type = -1;
  // The end of the file anywhere drops the loading being read.
  if (!ReadOneLine(ar, line)) return -1;
  for (;;) {
    const int code = GetComHead(line);
    if (code >= 0) {
      model->m_pStaddData->m_vecLoading.push_back(loading);
      return code;
    }
    const int loadType = GetLoadType(line);
    if (loadType >= 0) type = loadType;
    std::vector<_STD_LOADCASE>& items = loading.m_vecLoadCase;
    int read = 0;
    switch (type) {
      case 0: read = ImpLoadDetail_SelfWeight(ar, model, line, items); break;
      case 1: read = ImpLoadDetail_JointForce(ar, model, line, items); break;
      case 2:
      case 3: read = ImpLoadDetail_MemberForce(ar, model, line, items); break;
      case 4: read = ImpLoadDetail_FloorLoad(ar, model, line, items); break;
      case 5: read = ImpLoadDetail_OneWayLoad(ar, model, line, items); break;
      case 6: read = ImpLoadDetail_WindLoad(ar, model, line, items); break;
      case 7: read = ImpLoadDetail_TempLoad(ar, model, line, items); break;
      case 9:
      case 10:
        type = -1;
        read = ReadOneLine(ar, line);
        break;
      default: read = ReadOneLine(ar, line); break;  // area loads are not kept
    }
    if (read == 0) return -1;
  }
}

int CImpExpSTADD::ReadItemParts(
    CArchive& ar, CString& line, char sep,
    const std::function<void(const CString& part, const CStringArray& tokens)>& onPart) {
  if (!ReadOneLine(ar, line)) return 0;
  // A load-type or command line is the caller's; a comment (or an empty
  // line) holds no item.
  if (GetLoadType(line) >= 0 || GetComHead(line) >= 0 || line.Left(1) == "*" || line.IsEmpty()) return 1;
  ForEachPart(line, sep, onPart);
  return 1;
}

int CImpExpSTADD::ImpLoadDetail_SelfWeight(CArchive& ar, CQzEttManage* /*model*/, CString& line,
                                           std::vector<_STD_LOADCASE>& items) {
  // SELFWEIGHT direction factor, on the load-type line itself.
  CStringArray tokens;
  Split(tokens, line, ' ');
  _STD_LOADCASE item;
  item.m_nType = STAAD_LOAD_SELFWEIGHT;
  item.m_sText2 = Token(tokens, 1);
  item.m_dValue1[0] = Value(tokens, 2);
  items.push_back(item);
  return ReadOneLine(ar, line);
}

int CImpExpSTADD::ImpLoadDetail_JointForce(CArchive& ar, CQzEttManage* model, CString& line,
                                           std::vector<_STD_LOADCASE>& items) {
  return ReadItemParts(ar, line, ';', [&](const CString& part, const CStringArray& tokens) {
    // ids ... direction value
    _STD_LOADCASE item;
    item.m_nType = STAAD_LOAD_JOINT;
    GetIDList(model, item.m_arrID, part, 0);
    const int n = tokens.GetSize();
    item.m_sText2 = Token(tokens, n - 2);
    item.m_dValue1[0] = Value(tokens, n - 1);
    items.push_back(item);
  });
}

int CImpExpSTADD::ImpLoadDetail_MemberForce(CArchive& ar, CQzEttManage* model, CString& line,
                                            std::vector<_STD_LOADCASE>& items) {
  return ReadItemParts(ar, line, ';', [&](const CString& part, const CStringArray& tokens) {
    // ids kind direction value [distance]
    _STD_LOADCASE item;
    item.m_nType = STAAD_LOAD_MEMBER;
    const int k = GetIDList(model, item.m_arrID, part, 0);
    item.m_sText3 = Token(tokens, k);
    item.m_sText2 = Token(tokens, k + 1);
    item.m_dValue1[0] = Value(tokens, k + 2);
    if (item.m_sText3 != "UNI" && k + 3 < tokens.GetSize())
      item.m_dValue2[0] = tokens.GetSize() >= 5 ? Value(tokens, k + 3) : 0.0;
    items.push_back(item);
  });
}

int CImpExpSTADD::ImpLoadDetail_FloorLoad(CArchive& ar, CQzEttManage* /*model*/, CString& line,
                                          std::vector<_STD_LOADCASE>& items) {
  // The line stays current: the next floor line is read by the next call.
  return ReadItemParts(ar, line, 0, [&items](const CString&, const CStringArray& tokens) {
    // The fourth token of a line without a range word is not kept.
    items.push_back(FloorItem(STAAD_LOAD_FLOOR, tokens));
  });
}

int CImpExpSTADD::ImpLoadDetail_OneWayLoad(CArchive& ar, CQzEttManage* /*model*/, CString& line,
                                           std::vector<_STD_LOADCASE>& items) {
  return ReadItemParts(ar, line, 0, [&items](const CString&, const CStringArray& tokens) {
    _STD_LOADCASE item = FloorItem(STAAD_LOAD_ONEWAY, tokens);
    const int n = tokens.GetSize();
    if (IsRangeWord(item.m_sText1)) {
      // ... YRANGE c d ZRANGE e f direction [TOWARDS t]
      item.m_dValue3[2] = Value(tokens, 6);
      item.m_dValue3[3] = Value(tokens, 7);
      item.m_dValue3[4] = Value(tokens, 9);
      item.m_dValue3[5] = Value(tokens, 10);
      item.m_sText2 = Token(tokens, 11);
      if (Token(tokens, n - 2) == "TOWARDS") item.m_dValue2[0] = Value(tokens, n - 1);
    } else {
      item.m_sText2 = Token(tokens, 3);  // word ONE value direction
    }
    items.push_back(item);
  });
}

int CImpExpSTADD::ImpLoadDetail_WindLoad(CArchive& ar, CQzEttManage* /*model*/, CString& line,
                                         std::vector<_STD_LOADCASE>& items) {
  // WIND LOAD direction factor TYPE type [XR a b] [YR a b] [ZR a b] [OPEN],
  // on the load-type line itself.
  CStringArray tokens;
  Split(tokens, line, ' ');
  _STD_LOADCASE item;
  item.m_nType = STAAD_LOAD_WIND;
  item.m_sText2 = Token(tokens, 2);
  item.m_dValue1[0] = Value(tokens, 3);
  item.m_sText3 = Token(tokens, 5);
  for (int i = 6; i < tokens.GetSize(); ++i) {
    const CString& word = tokens[i];
    const int range = word == "XR" ? 0 : word == "YR" ? 2 : word == "ZR" ? 4 : -1;
    if (range >= 0) {
      item.m_dValue3[range] = Value(tokens, i + 1);
      item.m_dValue3[range + 1] = Value(tokens, i + 2);
      i += 2;
    } else if (word == "OPEN") {
      item.m_dValue2[0] = 1.0;
    }
  }
  items.push_back(item);
  return ReadOneLine(ar, line);
}

int CImpExpSTADD::ImpLoadDetail_TempLoad(CArchive& ar, CQzEttManage* model, CString& line,
                                         std::vector<_STD_LOADCASE>& items) {
  return ReadItemParts(ar, line, 0, [&](const CString& whole, const CStringArray& tokens) {
    // ids TEMP value
    _STD_LOADCASE item;
    item.m_nType = STAAD_LOAD_TEMPERATURE;
    const int k = GetIDList(model, item.m_arrID, whole, 0);
    item.m_dValue1[0] = Value(tokens, k + 1);
    items.push_back(item);
  });
}

int CImpExpSTADD::ImpDefineWindLoad(CArchive& ar, CQzEttManage* model, CString& line) {
  _STD_WIND_DEFINE& wind = model->m_pStaddData->m_stWind;
  CStringArray tokens;
  if (!ReadOneLine(ar, line)) return -1;
  int code = GetComHead(line);
  if (code >= 0) return code;
  Split(tokens, line, ' ');
  if (Token(tokens, 0) == "TYPE") wind.m_nType = qz::TextToInt(Token(tokens, 1));

  if (!ReadOneLine(ar, line)) return -1;
  code = GetComHead(line);
  if (code >= 0) return code;
  Split(tokens, line, ' ');
  bool intensities = false;
  for (int i = 0; i < tokens.GetSize(); ++i) {
    if (tokens[i] == "INT") {
      intensities = true;
    } else if (tokens[i] == "HEIG") {
      intensities = false;
    } else {
      CDoubleArray& into = intensities ? wind.m_arrIntensity : wind.m_arrHeight;
      into.Add(new double(qz::TextToDouble(tokens[i])));
    }
  }
  return -1;
}

int CImpExpSTADD::ImpEnvelop(CArchive& ar, CQzEttManage* model, CString& line) {
  CStringArray tokens;
  while (ReadOneLine(ar, line)) {
    if (line == "END DEFINE ENVELOP") break;
    if (line.IsEmpty()) continue;
    Split(tokens, line, ' ');
    _STD_ENVELOPE envelope;
    const int k = GetIDList(model, envelope.m_arrID, line, 0);
    envelope.m_sText = Token(tokens, k);
    model->m_pStaddData->m_vecEnvelope.push_back(envelope);
  }
  return -1;
}
