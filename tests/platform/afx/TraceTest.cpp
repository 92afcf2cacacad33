/*
 * Collects debug output in a string through an installed handler, checking that AfxTrace formats
 * its arguments, a null text adds nothing, and TRACE is silent when NDEBUG is defined.
 */
#include "platform/afx/Trace.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/afx/String.h"

namespace {

TEST(AfxTrace, FormatsIntoTheDebugOutputHandler) {
  std::string seen;
  auto previous = qz::SetDebugOutputHandler([&](LPCSTR text) { seen += text; });
  CString name = "단면";
  AfxTrace("%s: %d of %ld\n", name, 3, 7L);
  OutputDebugString("x");
  OutputDebugString(nullptr);
  TRACE("only in debug builds %d", 1);
#ifdef NDEBUG
  EXPECT_EQ(seen, "단면: 3 of 7\nx");
#else
  EXPECT_EQ(seen, "단면: 3 of 7\nxonly in debug builds 1");
#endif
  // The handler refers to the local string, so it must be taken out before that string goes away.
  qz::SetDebugOutputHandler(previous);
}

}  // namespace
