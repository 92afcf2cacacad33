// The member property sections of a STAAD file: each listed member gets the
// model's section of that name, or one the user picks in the Undefined
// Section dialog, or a new section from the catalogue, from prismatic
// dimensions or from a user table.
#include "database/QDB.h"
#include "database/QDBException.h"
#include "database/QDBName.h"
#include "database/QDBRecordSet.h"
#include "database/QDBStatement.h"
#include "frame/exchange/TextNumbers.h"
#include "frame/exchange/analysis/ImpExpSTADD.h"
#include "frame/exchange/analysis/StaddData.h"
#include "frame/exchange/analysis/UndefinedSectionDlg.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/member/SectionCatalogue.h"
#include "platform/afx/Archive.h"
#include "platform/afx/WinApp.h"
#include "platform/win/WinConst.h"

namespace {

constexpr UINT kSqliteError = 1;  // SQLite's SQLITE_ERROR, as for any SQL on a missing table

// "*" reads as "X"; a name with one keeps at most its first three pieces
// between the X's: W10*12 is W10X12, HW200*200*8*12 is HW200X200X8.
CString ModifyTeklaSection(const CString& name) {
  if (name.Find('*') < 0) return name;
  CString text = name;
  text.Replace('*', 'X');
  CString out;
  int pieces = 0;
  for (int start = 0; start <= text.GetLength() && pieces < 3;) {
    int end = text.Find('X', start);
    if (end < 0) end = text.GetLength();
    if (end > start) {
      if (pieces > 0) out += "X";
      out += text.Mid(start, end - start);
      ++pieces;
    }
    start = end + 1;
  }
  return out;
}

bool IsOpen(const CQDB* catalogue) { return catalogue != nullptr && catalogue->IsOpen(); }

// A look-up in a catalogue that is not open is a database error like any other.
CQDB& Catalogue(CQDB* catalogue) {
  if (!IsOpen(catalogue)) qz::ThrowQDBException(kQDBOwnError, "[DEFAULT SECTION DB] Not Open.");
  return *catalogue;
}

}  // namespace

int CImpExpSTADD::ImpMemberProperty(CArchive& ar, CQzEttManage* model, CString& line) {
  CStringArray words;
  Split(words, line, ' ');
  const CString table = Token(words, 2);
  int applyAll = 0;
  int counter = 0;
  try {
    // Without a catalogue the model's own sections still serve.
    const double factor = IsOpen(m_pSectionDB) ? qz::CatalogueLengthFactor(*m_pSectionDB, table)
                                               : GetUnitValue("millimeters");
    return ReadSectionParts(ar, line, ';', [&](const CString& part, const CStringArray& tokens) {
      CLongArray ids;
      const int k = GetIDList(model, ids, part, 0);
      const CString keyword = Token(tokens, k);
      const CString name = ModifyTeklaSection(Token(tokens, k + 2));
      CQzSection* section = model->GetSectionBySectionName(name);
      if (section == nullptr) {
        qz::UndefinedSectionDlg dialog(name, model, AfxGetMainWnd());
        if (applyAll == 0 && dialog.DoModal() == IDOK) applyAll = dialog.m_bApplyAll;
        if (dialog.m_nChoice == qz::UndefinedSectionDlg::CHOICE_REPLACE_DEFINED) {
          section = dialog.m_pSection;  // none chosen: the members keep theirs
        } else {
          CString placeholder;
          placeholder.Format("%d", ++counter);
          section = model->AddSection(placeholder, SECTION_RT, 0.1, 0.1, 0.1, 0.1);
          section->SetPropCode(table);
          if (keyword == "TABLE" || keyword == "TA") {
            section->SetNameAll(name);
            CQDB& catalogue = Catalogue(m_pSectionDB);
            // The table name comes from the file: it goes into the SQL only
            // when the catalogue has a table of that name.
            if (!catalogue.IsExistTable(table)) qz::ThrowQDBException(kSqliteError, "no such table");
            CString sql;
            sql.Format(" SELECT * FROM [%s] WHERE Staad = ? ", static_cast<LPCTSTR>(qz::QDBBracketName(table)));
            CQDBStatement query = catalogue.CompilePreparedQuery(sql);
            query.Bind(1, name);
            CQDBRecordSet row = query.ExecQuery();
            if (row.IsEOF()) {
              qz::ReportSectionNotInCatalogue(name);
            } else {
              qz::ReadCatalogueRow(row, *section, factor);
              // After the TYPE column, which would otherwise undo it.
              if (Token(tokens, k + 1) == "LD") section->SetSectionType(SECTION_L2);
            }
          } else if (keyword == "PRIS") {
            section->SetSectionType(SECTION_RT);
            const double f = model->m_pStaddData->GetUnitLenFactor();
            const double yd = GetValueByString(part, "YD") * f;
            const double zd = GetValueByString(part, "ZD") * f;
            section->SetSectionPropValue(1, yd);
            section->SetSectionPropValue(0, zd);
            if (yd == 0.0 && zd == 0.0) {
              section->SetSectionPropValue(GetValueByString(part, "AX"), 0.0, 0.0, GetValueByString(part, "IZ"),
                                           GetValueByString(part, "IY"), GetValueByString(part, "IX"));
            }
          } else if (keyword == "UPTABLE") {
            const CString user = Token(tokens, k + 2);
            section->SetNameAll(user + "_USER");
            section->SetUserTableNo(qz::TextToInt(Token(tokens, k + 1)));
            CString text;
            text.Format("Section Name : %s is User Defined Member !\r\n", static_cast<LPCTSTR>(user));
            qz::SendImportReport(text);
          }
        }
      }
      if (section == nullptr) return;
      for (INT_PTR j = 0; j < ids.GetSize(); ++j) {
        CQzEttElement* member = model->GetElement(*static_cast<const int32_t*>(ids[j]));
        if (member != nullptr) member->SetSection(section, 0);
      }
    });
  } catch (CQDBException* e) {
    // A database error ends the section; the driver reads on.
    e->Delete();
  }
  return -1;
}
