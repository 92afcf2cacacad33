/*
 * Joins the counts into one comma-separated list, in the map's sorted order of types, so that many
 * types still make a single message.
 */
#include "frame/exchange/analysis/StepTypeCounts.h"

#include "platform/afx/String.h"
#include "platform/afx/WinApp.h"

void qz::ReportTypeCounts(const char* format, const std::map<std::string, int>& counts) {
  if (counts.empty()) return;
  CString list;
  for (const auto& [type, count] : counts) {
    if (!list.IsEmpty()) list += ", ";
    list.AppendFormat("%s (%d)", type.c_str(), count);
  }
  CString text;
  text.Format(format, static_cast<LPCTSTR>(list));
  AfxMessageBox(text);
}
