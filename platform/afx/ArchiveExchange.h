// qz::Exchange: one list of values for both directions of a record, so that
// the stored and the read order cannot drift apart.
#pragma once

#include "platform/afx/Archive.h"

namespace qz {

// The values written in order when the archive stores, else read in order.
template <class... T>
void Exchange(CArchive& ar, T&... values) {
  if (ar.IsStoring()) {
    ((ar << values), ...);
  } else {
    ((ar >> values), ...);
  }
}

}  // namespace qz
