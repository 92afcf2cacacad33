// The connection-schedule table codes. Codes 0 to 10 each name one table of
// the schedule database, whose name is the code's name; the simple base
// plate (11), the clip base connection (12) and the free bolt group and
// strut (-1) carry codes that name no table.
#pragma once

enum TYPE_CONNECT_DB {
  DB_BASEPLATE = 0,
  DB_HINGE = 1,
  DB_BTC_FIX = 2,
  DB_BTC_ENDPLATE = 3,
  DB_SPLICE_BEAM = 4,
  DB_SPLICE_COLUMN = 5,
  DB_PTB = 6,
  DB_HBRACING = 7,
  DB_VBRACING = 8,
  DB_VBH = 9,
  DB_TUB_BASEPLATE = 10,
};

namespace qz {

// The schedule database's file name in the program folder.
inline constexpr const char* kScheduleDbFileName = "DEFAULT.SCHQDB";

// The table a code names; null for every code outside 0 to 10. Table names
// in SQL come only from this fixed list.
const char* ConnectScheduleTableName(int code);

}  // namespace qz
