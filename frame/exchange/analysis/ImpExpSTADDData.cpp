// The non-geometric sections of a STAAD file, kept in the model's
// CStaddData: groups, the isotropic material, member materials, user tables
// and fire-proofing. Records are appended to what the lists hold.
#include "frame/exchange/TextNumbers.h"
#include "frame/exchange/analysis/ImpExpSTADD.h"
#include "frame/exchange/analysis/StaddData.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/Archive.h"

// Reads the STAAD sections that carry no geometry and stores them in the model's CStaddData, from
// which the export writes them again. Groups, the material definition and user tables consume
// lines up to their own end line or the end of the file and return -1, so no command line is left
// pending. A member material is one line that the caller has already read. Fire-proofing has no
// end line, so it runs to the next command line and returns that line's code.
int CImpExpSTADD::ImpGroupDefine(CArchive& ar, CQzEttManage* model, CString& line) {
  CStaddData& data = *model->m_pStaddData;
  int kind = 0;
  CStringArray tokens;
  while (ReadOneLine(ar, line)) {
    if (line == "END GROUP DEFINITION") break;
    if (line == "JOINT") {
      kind = 0;
    } else if (line == "MEMBER") {
      kind = 1;
    } else if (line == "FLOOR") {
      kind = 2;
    } else if (!line.IsEmpty()) {
      Split(tokens, line, ' ');
      _STD_GROUP group;
      group.m_nKind = kind;
      group.m_sName = Token(tokens, 0);
      // The ids follow the name and the one character after it.
      const int at = line.Find(group.m_sName);
      // The group is stored only after this call, so a group name inside the list can find only
      // groups stored earlier.
      GetIDList(model, group.m_arrID, line.Mid(at + group.m_sName.GetLength() + 1), 0);
      data.m_vecGroup.push_back(group);
    }
  }
  return -1;
}

int CImpExpSTADD::ImpMaterialDefine(CArchive& ar, CQzEttManage* model, CString& line) {
  CStaddData& data = *model->m_pStaddData;
  CStringArray tokens;
  while (ReadOneLine(ar, line)) {
    if (line == "END DEFINE MATERIAL") break;
    Split(tokens, line, ' ');
    const CString key = Token(tokens, 0);
    const double value = qz::TextToDouble(Token(tokens, 1));
    if (key == "ISOTROPIC") {
      // There is one material record: a second ISOTROPIC block replaces the name and the constants
      // it repeats, and the others keep their values.
      data.m_sMaterialName = Token(tokens, 1);
    } else if (key == "E") {
      data.m_dE = value;
    } else if (key == "POISSON") {
      data.m_dPoisson = value;
    } else if (key == "DENSITY") {
      data.m_dDensity = value;
    } else if (key == "ALPHA") {
      data.m_dAlpha = value;
    } else if (key == "DAMP") {
      data.m_dDamp = value;
    }
  }
  return -1;
}

int CImpExpSTADD::ImpUserTable(CArchive& ar, CQzEttManage* model, CString& line) {
  CStringArray tokens;
  while (ReadOneLine(ar, line)) {
    if (line == "END") break;
    Split(tokens, line, ' ');
    // Only a line of exactly three tokens, such as "TABLE 1 W", makes a record; other lines before
    // END are skipped.
    if (tokens.GetSize() != 3 || tokens[0] != "TABLE") continue;
    _STD_USERTABLE table;
    table.m_nNumber = qz::TextToInt(tokens[1]);
    table.m_sName = tokens[2];
    model->m_pStaddData->m_vecUserTable.push_back(table);
  }
  return -1;
}

int CImpExpSTADD::ImpMaterial(CArchive& /*ar*/, CQzEttManage* model, CString& line) {
  CStringArray tokens;
  Split(tokens, line, ' ');
  _STD_MATERIAL material;
  material.m_sName = Token(tokens, 1);
  // Without MEMB (ALL, for one) the list stays empty: every member.
  if (Token(tokens, 2) == "MEMB") GetIDList(model, material.m_arrID, line, 3);
  model->m_pStaddData->m_vecMaterial.push_back(material);
  return -1;
}

int CImpExpSTADD::ImpMemberFirePrrofing(CArchive& ar, CQzEttManage* model, CString& line) {
  return ReadSectionParts(ar, line, 0, [&](const CString& whole, const CStringArray& tokens) {
    _STD_FIREPROOF record;
    // k is the token after the ids, the word FIRE. In "1 TO 5 FIRE BFP THICK 2 DENSITY 30" k is 3,
    // so the type is token 4, the thickness token 6 and the density token 8. The words between are
    // not checked.
    const int k = GetIDList(model, record.m_arrID, whole, 0);
    if (record.m_arrID.GetSize() == 0) return;
    record.m_sType = Token(tokens, k + 1);
    record.m_dThickness = qz::TextToDouble(Token(tokens, k + 3));
    record.m_dDensity = qz::TextToDouble(Token(tokens, k + 5));
    model->m_pStaddData->m_vecFireProof.push_back(record);
  });
}
