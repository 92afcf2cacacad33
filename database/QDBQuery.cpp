/*
 * Builds INSERT, UPDATE, DELETE and SELECT text from three maps that the Add and Set methods fill
 * and GetSQL reads. Field names enter the text as recorded, values become quoted literals, and the
 * table name goes through the bracket check. The field list builders signal an unusable list by an
 * empty string, which GetSQL turns into an exception. GetSQL leaves the maps alone, so one builder
 * can give several statements until Reset empties it.
 */
#include "database/QDBQuery.h"

#include "database/QDBException.h"
#include "database/QDBName.h"
#include "database/QDBSqlText.h"
#include "platform/afx/MapEntries.h"

namespace {

const char* const kOperators[] = {"=", "!=", "<>", ">=", "<=", ">", "<", "IS NOT NULL", "IS NULL"};
const char* const kConjunctions[] = {"AND", "OR", "NOT"};

// N is deduced from the array, so a new entry needs no count elsewhere. Case is ignored: "is null"
// passes like "IS NULL".
template <size_t N>
bool IsOneOf(const CString& text, const char* const (&list)[N]) {
  for (const char* entry : list)
    if (text.CompareNoCase(entry) == 0) return true;
  return false;
}

[[noreturn]] void Misuse() { qz::ThrowQDBException(kQDBOwnError); }

// Walks a map in its own order.
template <class MAP, class F>
void ForEach(const MAP& map, F&& f) {
  for (auto [key, value] : qz::Entries(map)) f(key, value);
}

// The comma depends on a non-empty list, so an empty first item leaves no trace: "" and then "a"
// give "a", not ",a". The list builders therefore watch for empty names themselves.
void Join(CString& list, const CString& item) {
  if (!list.IsEmpty()) list += ",";
  list += item;
}

}  // namespace

CQDBQuery::CQDBQuery(CString szTable) {
  if (!szTable.IsEmpty()) m_szTable = szTable;
}

void CQDBQuery::Reset(CString szTable) {
  if (!szTable.IsEmpty()) m_szTable = szTable;
  m_mapFields.RemoveAll();
  m_mapConditions.RemoveAll();
  m_mapOrders.RemoveAll();
}

void CQDBQuery::AddField(CString szName, CString szValue) {
  // Trimmed before the check, so blanks alone count as empty, and " a " and "a" become the same
  // key.
  szName.Trim();
  if (szName.IsEmpty()) Misuse();
  m_mapFields.SetAt(szName, szValue);
}

void CQDBQuery::SetFields(const CStringArray& arrNames) {
  // An empty name keeps the table but drops conditions and orders too, so those are recorded after
  // this call.
  Reset(CString());
  for (int i = 0; i < arrNames.GetSize(); ++i) AddField(arrNames[i], CString());
}

void CQDBQuery::SetFields(const CStringArray& arrNames, const CStringArray& arrValues) {
  // Checked before the reset, so a short value array throws with the recorded state untouched.
  // Surplus values are ignored.
  if (arrValues.GetSize() < arrNames.GetSize()) Misuse();
  Reset(CString());
  for (int i = 0; i < arrNames.GetSize(); ++i) AddField(arrNames[i], arrValues[i]);
}

void CQDBQuery::SetFields(const CMapStringToString& mapFields) {
  // Unlike the array overloads this one does not reset: its fields join those already recorded.
  ForEach(mapFields, [this](const CString& name, const CString& value) { AddField(name, value); });
}

void CQDBQuery::AddCondition(CString szField, CString szValue, CString szOperator, CString szConjunction) {
  szField.Trim();
  if (szField.IsEmpty()) Misuse();
  szOperator.Trim();
  // The operator goes into the SQL unquoted, so nothing outside the list may pass.
  if (!IsOneOf(szOperator, kOperators)) Misuse();
  szConjunction.Trim();
  if (!IsOneOf(szConjunction, kConjunctions)) Misuse();
  m_mapConditions.SetAt(szField, QDBCONDITION{szField, szValue, szOperator, szConjunction});
}

void CQDBQuery::AddOrder(CString szField, bool bAscending) {
  if (szField.IsEmpty()) return;
  m_mapOrders.SetAt(szField, bAscending);
}

void CQDBQuery::GetFields(CStringArray& arrOut, bool bNames) const {
  arrOut.RemoveAll();
  ForEach(m_mapFields, [&](const CString& name, const CString& value) { arrOut.Add(bNames ? name : value); });
}

CString CQDBQuery::MakeFieldString(bool bNames) const {
  CString list;
  bool emptyName = false;
  ForEach(m_mapFields, [&](const CString& name, const CString& value) {
    emptyName = emptyName || name.IsEmpty();
    Join(list, bNames ? name : qz::QDBTextLiteral(value));
  });
  // One empty name voids the whole name list; the value list does not depend on the names.
  return bNames && emptyName ? CString() : list;
}

CString CQDBQuery::MakeFieldEqualString() const {
  CString list;
  bool emptyName = false;
  ForEach(m_mapFields, [&](const CString& name, const CString& value) {
    emptyName = emptyName || name.IsEmpty();
    CString pair;
    pair.Format("%s=%s", name, qz::QDBTextLiteral(value));
    Join(list, pair);
  });
  return emptyName ? CString() : list;
}

CString CQDBQuery::MakeBindString(UINT nCount) const {
  // Zero asks for one marker per recorded field: three fields give "?,?,?".
  if (nCount == 0) nCount = static_cast<UINT>(m_mapFields.GetCount());
  CString list;
  for (UINT i = 0; i < nCount; ++i) Join(list, "?");
  return list;
}

// Gives "a=?,b=?" in the walk order of the map, the same order in which GetFields lists the values
// to bind.
CString CQDBQuery::MakeBindValueString() const {
  CString list;
  bool emptyName = false;
  ForEach(m_mapFields, [&](const CString& name, const CString&) {
    emptyName = emptyName || name.IsEmpty();
    Join(list, name + "=?");
  });
  return emptyName ? CString() : list;
}

CString CQDBQuery::Table() const { return qz::QDBBracketName(m_szTable); }

// "WHERE a = 'x' AND b IS NULL ": each condition after the first is joined
// by its own conjunction; NOT joins as AND NOT, and negates a first condition.
CString CQDBQuery::AppendWhereSQL(const CString& szSQL) const {
  if (m_mapConditions.IsEmpty()) return szSQL;
  CString where;
  ForEach(m_mapConditions, [&](const CString&, const QDBCONDITION& c) {
    CString op(c.szOperator);
    op.MakeUpper();
    const bool negate = c.szConjunction.CompareNoCase("NOT") == 0;
    // With NOT on the first condition and OR on the second, the text becomes NOT a = '1' OR b =
    // '2'. The first condition's own conjunction counts only when it is NOT.
    if (!where.IsEmpty()) where += c.szConjunction.CompareNoCase("OR") == 0 ? " OR " : " AND ";
    if (negate) where += "NOT ";
    where += c.szField + " " + op;
    // The two null tests take no right-hand side, so a recorded value is ignored for them.
    if (op != "IS NULL" && op != "IS NOT NULL") where += " " + qz::QDBTextLiteral(c.szValue);
  });
  return szSQL + "WHERE " + where + " ";
}

CString CQDBQuery::AppendOrderSQL(const CString& szSQL) const {
  if (m_mapOrders.IsEmpty()) return szSQL;
  CString order;
  ForEach(m_mapOrders, [&](const CString& field, bool ascending) { Join(order, field + (ascending ? " ASC" : " DESC")); });
  return szSQL + "ORDER BY " + order + " ";
}

CString CQDBQuery::GetSQL(UINT nKind) const {
  CString sql;
  switch (nKind) {
    case 0: {
      CString names = MakeFieldString(true);
      CString values = MakeFieldString(false);
      if (!names.IsEmpty() && !values.IsEmpty()) sql.Format(" INSERT INTO [%s](%s) VALUES(%s) ", Table(), names, values);
      break;
    }
    case 1: {
      CString pairs = MakeFieldEqualString();
      if (!pairs.IsEmpty()) sql.Format(" UPDATE [%s] SET %s ", Table(), pairs);
      if (!sql.IsEmpty()) sql = AppendWhereSQL(sql);
      break;
    }
    case 2:
      // A delete names no fields: the recorded conditions choose the rows.
      sql.Format(" DELETE FROM [%s] ", Table());
      // With no condition recorded the text stays a delete of all rows.
      sql = AppendWhereSQL(sql);
      break;
    case 3: {
      CString names = MakeFieldString(true);
      if (!names.IsEmpty()) sql.Format(" SELECT %s FROM [%s] ", names, Table());
      // WHERE has to come before ORDER BY; each helper returns its input unchanged when its map is
      // empty.
      if (!sql.IsEmpty()) sql = AppendOrderSQL(AppendWhereSQL(sql));
      break;
    }
    default:
      break;
  }
  // Catches an unknown kind as well as a missing field list.
  if (sql.IsEmpty()) Misuse();
  return sql;
}
