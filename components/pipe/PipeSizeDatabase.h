// The pipe-size database "DEFAULT.YTQDB" beside the executable, open for
// one look-up and closed again on every path.
#pragma once

#include "database/DBControl.h"

namespace qz {

class PipeSizeDatabase {
 public:
  PipeSizeDatabase();
  ~PipeSizeDatabase() { m_db.CloseDBFile(); }
  PipeSizeDatabase(const PipeSizeDatabase&) = delete;
  PipeSizeDatabase& operator=(const PipeSizeDatabase&) = delete;

  CDBControl& Store() { return m_db; }
  // The cell of row 0 as a number (atof: a non-number reads 0).
  double Number(int column) const;
  // The same in millimetres, as metres.
  double Metres(int column) const { return Number(column) * 0.001; }

 private:
  CDBControl m_db;
};

}  // namespace qz
