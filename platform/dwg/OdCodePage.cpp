/*
 * Translates code pages through one constant table, from system number to kit identifier and from
 * identifier to DXF name. Both searches end in a default instead of an error: 949 gives 40 and 40
 * gives "ANSI_949", while an unlisted number gives 0 and then "ANSI_1252".
 */
#include "platform/dwg/OdCodePage.h"

namespace qz {

namespace {

// name: none for UTF-16, which no DXF header names.
struct CodePageId {
  UINT system;
  int kit;
  const char* name;
};
constexpr CodePageId kCodePages[] = {
    {874, 37, "ANSI_874"},   {932, 38, "ANSI_932"},   {936, 39, "ANSI_936"},   {949, 40, "ANSI_949"},
    {950, 41, "ANSI_950"},   {1200, 43, nullptr},     {1250, 28, "ANSI_1250"}, {1251, 29, "ANSI_1251"},
    {1252, 30, "ANSI_1252"}, {1253, 32, "ANSI_1253"}, {1254, 33, "ANSI_1254"}, {1255, 34, "ANSI_1255"},
    {1256, 35, "ANSI_1256"}, {1257, 36, "ANSI_1257"},
};

}  // namespace

int OdCodePageOfSystem(UINT systemCodePage) {
  for (const CodePageId& c : kCodePages) {
    if (c.system == systemCodePage) return c.kit;
  }
  return 0;
}

const char* OdCodePageName(int kitCodePage) {
  for (const CodePageId& c : kCodePages) {
    // The UTF-16 row matches 43 but has no name, so the search runs on to the default.
    if (c.kit == kitCodePage && c.name != nullptr) return c.name;
  }
  return "ANSI_1252";
}

}  // namespace qz
