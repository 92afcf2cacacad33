// CGridCtrl: the grid control of the outside grid library, as an in-memory
// matrix of cell texts. There is no window: the redraw arguments only say
// whether a window would repaint, and tests read the cells back.
#pragma once

#include <vector>

#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

class CGridCtrl {
 public:
  CGridCtrl(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);
  virtual ~CGridCtrl() = default;

  CGridCtrl(const CGridCtrl&) = delete;
  CGridCtrl& operator=(const CGridCtrl&) = delete;

  // New cells are empty; shrinking drops the cells beyond the new count and
  // the fixed rows or columns that no longer fit. FALSE for a negative count.
  BOOL SetRowCount(int nRows, BOOL bRedraw = TRUE);
  BOOL SetColumnCount(int nCols, BOOL bRedraw = TRUE);
  int GetRowCount() const { return m_nRows; }
  int GetColumnCount() const { return m_nCols; }

  // FALSE (nothing changed) for a count beyond the rows or columns.
  BOOL SetFixedRowCount(int nFixedRows = 1);
  BOOL SetFixedColumnCount(int nFixedCols = 1);
  int GetFixedRowCount() const { return m_nFixedRows; }
  int GetFixedColumnCount() const { return m_nFixedCols; }

  // The cell's text; an empty text outside the grid. Virtual so that a grid
  // that computes its texts can answer for them.
  virtual CString GetItemText(int nRow, int nCol) const;
  // Sets a cell; bSetModified marks it as changed by the program. FALSE
  // outside the grid.
  BOOL SetTextMatrix(int nRow, int nCol, LPCTSTR text, BOOL bSetModified = TRUE, BOOL bRedraw = TRUE);

  BOOL IsItemModified(int nRow, int nCol) const;
  void ClearModified();  // every cell unmarked

 private:
  struct Cell {
    CString text;
    bool modified = false;
  };
  bool Inside(int nRow, int nCol) const { return nRow >= 0 && nRow < m_nRows && nCol >= 0 && nCol < m_nCols; }

  int m_nRows = 0;
  int m_nCols = 0;
  int m_nFixedRows = 0;
  int m_nFixedCols = 0;
  std::vector<std::vector<Cell>> m_cells;  // rows of m_nCols cells
};
