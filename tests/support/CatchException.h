// Runs a call that should throw an exception pointer of type E and hands the
// exception back (deleted when the result goes away); null when nothing of
// that type was thrown.
#pragma once

#include <memory>
#include <type_traits>

#include "platform/afx/Exception.h"

namespace qztest {

struct ExceptionDelete {
  void operator()(CException* e) const {
    if (e != nullptr) e->Delete();
  }
};

template <class E>
using ExceptionPtr = std::unique_ptr<E, ExceptionDelete>;

template <class E, class F>
ExceptionPtr<E> CatchException(F&& call) {
  try {
    call();
  } catch (CException* e) {
    if constexpr (std::is_same_v<E, CException>) {
      return ExceptionPtr<E>(e);
    } else {
      if (E* typed = dynamic_cast<E*>(e)) return ExceptionPtr<E>(typed);
      e->Delete();
    }
  }
  return ExceptionPtr<E>();
}

}  // namespace qztest
