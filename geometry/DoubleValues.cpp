/*
 * Sorts a block of doubles in place and carries one double's bytes through an archive, whose own
 * mode decides the direction.
 */
#include "geometry/DoubleValues.h"

#include <cstring>

#include "platform/afx/Archive.h"

void SortDouble(double* values, int count) {
  for (int i = 1; i < count; ++i) {
    double v = values[i];
    int j = i;
    while (j > 0 && values[j - 1] > v) {
      values[j] = values[j - 1];
      --j;
    }
    values[j] = v;
  }
}

CArchive& SerializeRawDouble(CArchive& ar, void* raw) {
  unsigned char* bytes = static_cast<unsigned char*>(raw);
  DWORD words[2];
  if (ar.IsStoring()) {
    // Copying bytes puts no alignment demand on raw.
    std::memcpy(words, bytes, sizeof(words));
    ar << words[0] << words[1];
  } else {
    ar >> words[0] >> words[1];
    std::memcpy(bytes, words, sizeof(words));
  }
  return ar;
}
