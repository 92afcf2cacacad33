/*
 * Splits lines into trimmed fields, finds the line range of a bracketed section and pads text with
 * spaces.
 */
#include "geometry/TextFields.h"

namespace {

// Counts only spaces as blank: a lone tab passes and, with another separator, is later trimmed to
// one empty field.
bool IsBlankOnly(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] != ' ') return false;
  return true;
}

}  // namespace

BOOL SplitString(CStringArray& out, CString text, char separator, const CString& comment, BOOL skipEmpty) {
  if (!comment.IsEmpty()) {
    int cut = text.Find(comment);
    if (cut >= 0) text = text.Left(cut);
  }
  // Tested before out is emptied, so a blank or comment-only line leaves the caller's fields in
  // place.
  if (IsBlankOnly(text)) return FALSE;

  out.RemoveAll();
  for (bool more = true; more;) {
    CString field;
    int pos = text.Find(separator);
    if (pos < 0) {
      // The text after the last separator is a field too, even when it is empty.
      field = text;
      more = false;
    } else if (pos > 0) {
      field = text.Left(pos);
      text = text.Mid(pos + 1);
    } else {
      // A separator at the front stands for an empty field.
      field = " ";
      text = text.Mid(1);
    }
    field.TrimLeft();
    field.TrimRight();
    if (!field.IsEmpty() || !skipEmpty) out.Add(field);
  }
  return TRUE;
}

std::pair<int, int> FindSectionRange(const CStringArray& lines, LPCTSTR key) {
  const int count = lines.GetSize();
  int i = 0;
  while (i < count && lines.GetAt(i).Find(key) < 0) ++i;
  if (i == count) return {count, count};
  const int first = i + 1;
  int next = first;
  while (next < count && !(lines.GetAt(next).Find('[') >= 0 && lines.GetAt(next).Find(']') >= 0)) ++next;
  // A section without lines ends before it starts: for "[A]", "[B]" and key "[A]" the result is
  // (1, 0).
  return {first, next < count ? next - 1 : count};
}

void PadSpace(CString& text, int count, BOOL front) {
  if (count <= 0) return;
  CString spaces(' ', count);
  text = front ? spaces + text : text + spaces;
}
