// Sections of style parts: found in the model, or created from the model's
// section database.
#include <cstring>

#include "components/style/VrkDataCenter.h"
#include "database/QDB.h"
#include "frame/entity/EntityPath.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/win/PathFunctions.h"
#include "platform/win/WinConst.h"

namespace {

// The catalogue type texts, in the order they are compared, with the
// section type code and which of JW1 to JW4 become AddSection's four
// numbers (-1: a zero).
struct TypeRow {
  const char* text;
  int code;
  int dims[4];
};

const TypeRow kTypes[] = {
    {"Pipe", 7, {0, 1, 2, 3}},    {"PP", 7, {0, 1, 2, 3}},       {"FB", 8, {0, 1, -1, -1}},
    {"PL", 8, {0, 1, -1, -1}},    {"Footing", 8, {0, 1, -1, -1}}, {"RT", 8, {0, 1, -1, -1}},
    {"Angle", 4, {0, 1, 2, 3}},   {"L1", 4, {0, 1, 2, 3}},       {"Channel", 1, {1, 0, 3, 2}},
    {"C1", 1, {1, 0, 3, 2}},      {"HB", 0, {0, 1, 2, 3}},       {"CC", 9, {0, 1, 2, 3}},
    {"CT", 3, {0, 1, 2, 3}},
};

constexpr UINT kSectionMessage = WM_USER + 111;

}  // namespace

bool CVrkDataCenter::OpenSectionDB(CQDB& db) {
  CString name;
  if (GetSectionDBFullPath(name) == 0) return db.OpenDB(":memory:", false);
  // The name comes from the document: it may name any file, but opening it
  // changes nothing there, and it may not climb out of its folder.
  if (qz::PathHasParentElement(name)) return false;
  return db.OpenDBReadOnly(PathIsRelative(name) ? qz::EntityPath::MakeExeFullPath(name) : name);
}

CQzSection* CVrkDataCenter::FindSection(CString name) {
  return m_pEttManage != nullptr ? m_pEttManage->GetSectionBySectionName(name, 0) : nullptr;
}

CQzSection* CVrkDataCenter::CreateSection(CString name) {
  if (CQzSection* found = FindSection(name)) return found;

  int rows = 0;
  CString type;
  double dims[9] = {};
  {
    CQDB db;  // closed when it goes, on every path
    try {
      OpenSectionDB(db);
      CQDBStatement query = db.CompilePreparedQuery(
          "SELECT TYPE, JW1, JW2, JW3, JW4, JW5, JW6, JW7, JW8, JW9 FROM SECTIONS WHERE NAME = ?;");
      query.Bind(1, name);  // the name is bound, never pasted into the text
      CQDBRecordSet rs = query.ExecQuery();
      while (!rs.IsEOF()) {
        ++rows;
        type = rs.GetValueText(0);
        for (int k = 0; k < 9; ++k) dims[k] = rs.GetValueDouble(k + 1);
        rs.MoveNext();
      }
    } catch (CQDBException* e) {
      e->Delete();  // the rows counted so far stand
    }
  }

  if (rows != 1) {
    CString text;
    text.Format(rows == 0 ? "The %s section doesn't exist in the section databse!\r\n"
                          : "The %s section has to be unique!\r\n",
                name);
    AfxGetMainWnd()->SendMessage(kSectionMessage, reinterpret_cast<WPARAM>(static_cast<LPCTSTR>(text)), 0);
    return nullptr;
  }
  return CreateSection(type, name, dims);
}

CQzSection* CVrkDataCenter::CreateSection(CString type, CString name, double* dims) {
  for (const TypeRow& row : kTypes) {
    if (type != row.text) continue;
    if (m_pEttManage == nullptr) return nullptr;
    double d[4];
    for (int i = 0; i < 4; ++i) d[i] = row.dims[i] < 0 || dims == nullptr ? 0.0 : dims[row.dims[i]];
    return m_pEttManage->AddSection(name, row.code, d[0], d[1], d[2], d[3]);
  }
  CString text;
  text.Format("%s section type hasn't been supported yet!", type);
  AfxMessageBox(text);
  return nullptr;
}
