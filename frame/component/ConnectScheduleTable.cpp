/*
 * Turns a schedule table code into its table name by plain array indexing, so the names must stand
 * in the order of the enum values.
 */
#include "frame/component/ConnectScheduleTable.h"

namespace qz {

const char *ConnectScheduleTableName(int code) {
  static const char *const kNames[] = {
      "DB_BASEPLATE",    "DB_HINGE",        "DB_BTC_FIX",
      "DB_BTC_ENDPLATE", "DB_SPLICE_BEAM",  "DB_SPLICE_COLUMN",
      "DB_PTB",          "DB_HBRACING",     "DB_VBRACING",
      "DB_VBH",          "DB_TUB_BASEPLATE"};
  if (code < DB_BASEPLATE || code > DB_TUB_BASEPLATE)
    return nullptr;
  return kNames[code];
}

} // namespace qz
