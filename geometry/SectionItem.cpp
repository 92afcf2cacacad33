/*
 * Maps cross-section items to names and back through two fixed tables. A name's position in its
 * table is its index, so reordering a table changes what stored indexes mean.
 */
#include "geometry/SectionItem.h"

namespace {

const char* const kRailwayItems[] = {"없음",     "연석",       "자갈막이(철근)", "자갈막이(무근)",
                                     "교측보도", "직결식도상", "자갈도상",       "연석+보도",
                                     "통신구",   "통신구+보도", "다이크"};
const char* const kRoadItems[] = {"차도", "방호벽",        "중분대",      "중분대1/2", "보도",
                                  "보차도 경계석", "방음벽 기초", "흙막이벽", "난간기초",  "다이크"};

struct ItemList {
  const char* const* names;
  int count;
};

ItemList List(BOOL railway) {
  if (railway) return {kRailwayItems, static_cast<int>(sizeof kRailwayItems / sizeof kRailwayItems[0])};
  return {kRoadItems, static_cast<int>(sizeof kRoadItems / sizeof kRoadItems[0])};
}

}  // namespace

CString GetSectionItemName(int index, BOOL railway) {
  ItemList list = List(railway);
  if (index < 0 || index >= list.count) return "";
  return list.names[index];
}

// The same name can have different indexes: "다이크" is 10 in the railway list and 9 in the road
// list.
int GetSectionItemIndex(CString name, BOOL railway) {
  ItemList list = List(railway);
  for (int i = 0; i < list.count; ++i)
    if (name == list.names[i]) return i;
  return -1;
}
