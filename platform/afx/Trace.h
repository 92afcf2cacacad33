// TRACE: formatted debug output in debug builds (without NDEBUG); release
// builds compile it away. AfxTrace itself always writes, through OutputDebugString.
#pragma once

#include "platform/afx/StringFormat.h"
#include "platform/win/DebugOutput.h"

template <typename... Args>
void AfxTrace(LPCTSTR format, const Args&... args) {
  OutputDebugStringA(qz::Format(format, args...).c_str());
}

#ifdef NDEBUG
#define TRACE(...) ((void)0)
#else
#define TRACE(...) AfxTrace(__VA_ARGS__)
#endif
