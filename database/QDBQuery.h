// CQDBQuery: collects, for one table, fields with values, conditions and sort
// orders, and writes them as the text of an INSERT, UPDATE, DELETE or SELECT
// statement for the caller to run.
//
// Values go into the text as SQL string literals (single quotes, quotes
// inside doubled). The three maps are walked in their own (MFC) order, so the
// name and value lists of one statement stay aligned; conditions and orders
// come in the walk order of their maps. The text stays in the program's code
// page, as any SQL text a caller writes. Misuse throws CQDBException -1.
#pragma once

#include "platform/afx/Map.h"
#include "platform/afx/MapStringToString.h"
#include "platform/afx/String.h"
#include "platform/afx/StringArray.h"

// One recorded condition: field, operator, value, and the conjunction that
// joins it to the conditions before it.
struct QDBCONDITION {
  CString szField;
  CString szValue;
  CString szOperator;     // =, !=, <>, >=, <=, >, <, IS NOT NULL, IS NULL
  CString szConjunction;  // AND, OR, NOT
};

class CQDBQuery {
 public:
  explicit CQDBQuery(CString szTable = CString());
  CQDBQuery(const CQDBQuery&) = delete;
  CQDBQuery& operator=(const CQDBQuery&) = delete;

  // A non-empty name replaces the table; fields, conditions and orders go.
  void Reset(CString szTable);
  // The name is trimmed and must not be empty; a second value replaces the first.
  void AddField(CString szName, CString szValue);
  void SetFields(const CStringArray& arrNames);
  void SetFields(const CStringArray& arrNames, const CStringArray& arrValues);
  void SetFields(const CMapStringToString& mapFields);
  // Replaces an earlier condition on the same field.
  void AddCondition(CString szField, CString szValue, CString szOperator, CString szConjunction);
  void AddOrder(CString szField, bool bAscending);
  void GetFields(CStringArray& arrOut, bool bNames) const;

  // 0 INSERT, 1 UPDATE, 2 DELETE, 3 SELECT. UPDATE, DELETE and SELECT carry a
  // WHERE clause of the recorded conditions, SELECT an ORDER BY of the
  // recorded orders.
  CString GetSQL(UINT nKind) const;

  CString MakeFieldString(bool bNames) const;
  CString MakeFieldEqualString() const;
  CString MakeBindString(UINT nCount) const;
  CString MakeBindValueString() const;

  void CheckFields() {}
  void CheckTable() {}

 private:
  CString AppendWhereSQL(const CString& szSQL) const;
  CString AppendOrderSQL(const CString& szSQL) const;
  CString Table() const;

  CString m_szTable;
  CMapStringToString m_mapFields;
  CMap<CString, LPCTSTR, QDBCONDITION, const QDBCONDITION&> m_mapConditions;
  CMap<CString, LPCTSTR, bool, bool> m_mapOrders;  // true ascending
};
