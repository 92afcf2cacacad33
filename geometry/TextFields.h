// Splitting of text lines into fields, bracketed sections in a list of
// lines, and space filling: the field splitter of every text importer.
#pragma once

#include <utility>

#include "platform/afx/String.h"
#include "platform/afx/StringArray.h"
#include "platform/win/WinTypes.h"

// Cuts text before the first occurrence of a non-empty comment marker, then
// splits it at every separator into fields trimmed of white space. FALSE,
// with out untouched, when nothing but spaces is left. Otherwise out is
// emptied and receives every field in order (an empty one too unless
// skipEmpty is set): "a,,b," gives a, "", b, "".
BOOL SplitString(CStringArray& out, CString text, char separator, const CString& comment, BOOL skipEmpty);

// (first, last) of the section that follows the first line containing key:
// first is the line after it; last is the line before the next line holding
// both '[' and ']', or the line count when none follows. Both are the line
// count when no line contains key.
std::pair<int, int> FindSectionRange(const CStringArray& lines, LPCTSTR key);

// Appends count spaces, or puts them in front.
void PadSpace(CString& text, int count, BOOL front);
