/*
 * Opens the size database on construction and converts result cells to numbers; query through
 * Store before calling Number.
 */
#include "components/pipe/PipeSizeDatabase.h"

#include <cstdlib>

#include "frame/entity/EntityPath.h"

namespace qz {

PipeSizeDatabase::PipeSizeDatabase() { m_db.OpenDBFile(EntityPath::MakeExeFullPath("DEFAULT.YTQDB")); }

double PipeSizeDatabase::Number(int column) const {
  return std::atof(static_cast<const char*>(m_db.GetStringData(0, column)));
}

}  // namespace qz
