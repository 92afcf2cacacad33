/*
 * Hands a string array's saving and loading to a shared template.
 */
#include "platform/afx/StringArray.h"

#include "platform/afx/SerializeElements.h"

void CStringArray::Serialize(CArchive& ar) { qz::SerializeArray<CStringArray, CString>(ar, *this); }
