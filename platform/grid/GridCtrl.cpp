/*
 * Keeps the cells as a vector of rows whose dimensions follow m_nRows and m_nCols. Inside tests
 * those counts alone, so the size setters must change counts and storage together for the
 * accessors to index within bounds. Lowering a total also lowers its fixed count, whereas the
 * fixed-count setters refuse a value out of range.
 */
#include "platform/grid/GridCtrl.h"

#include <algorithm>

CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols) {
  // The totals go first because the fixed counts are checked against them; a refused argument
  // leaves its count at 0.
  SetRowCount(nRows, FALSE);
  SetColumnCount(nCols, FALSE);
  SetFixedRowCount(nFixedRows);
  SetFixedColumnCount(nFixedCols);
}

BOOL CGridCtrl::SetRowCount(int nRows, BOOL /*bRedraw*/) {
  if (nRows < 0) return FALSE;
  m_cells.resize(static_cast<size_t>(nRows), std::vector<Cell>(static_cast<size_t>(m_nCols)));
  m_nRows = nRows;
  m_nFixedRows = std::min(m_nFixedRows, m_nRows);
  return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int nCols, BOOL /*bRedraw*/) {
  if (nCols < 0) return FALSE;
  for (auto& row : m_cells) row.resize(static_cast<size_t>(nCols));
  // Recorded even with no rows, as SetRowCount gives later rows this width.
  m_nCols = nCols;
  m_nFixedCols = std::min(m_nFixedCols, m_nCols);
  return TRUE;
}

BOOL CGridCtrl::SetFixedRowCount(int nFixedRows) {
  if (nFixedRows < 0 || nFixedRows > m_nRows) return FALSE;
  m_nFixedRows = nFixedRows;
  return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int nFixedCols) {
  if (nFixedCols < 0 || nFixedCols > m_nCols) return FALSE;
  m_nFixedCols = nFixedCols;
  return TRUE;
}

CString CGridCtrl::GetItemText(int nRow, int nCol) const {
  if (!Inside(nRow, nCol)) return CString();
  return m_cells[static_cast<size_t>(nRow)][static_cast<size_t>(nCol)].text;
}

BOOL CGridCtrl::SetTextMatrix(int nRow, int nCol, LPCTSTR text, BOOL bSetModified, BOOL /*bRedraw*/) {
  if (!Inside(nRow, nCol)) return FALSE;
  Cell& cell = m_cells[static_cast<size_t>(nRow)][static_cast<size_t>(nCol)];
  cell.text = text != nullptr ? text : "";
  // Without bSetModified an earlier mark stays; ClearModified removes it.
  if (bSetModified) cell.modified = true;
  return TRUE;
}

BOOL CGridCtrl::IsItemModified(int nRow, int nCol) const {
  if (!Inside(nRow, nCol)) return FALSE;
  return m_cells[static_cast<size_t>(nRow)][static_cast<size_t>(nCol)].modified ? TRUE : FALSE;
}

void CGridCtrl::ClearModified() {
  for (auto& row : m_cells) {
    for (auto& cell : row) cell.modified = false;
  }
}
