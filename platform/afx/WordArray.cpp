/*
 * Saves and loads the word array through the shared SerializeArray template.
 */
#include "platform/afx/WordArray.h"

#include "platform/afx/SerializeElements.h"

void CWordArray::Serialize(CArchive& ar) { qz::SerializeArray<CWordArray, WORD>(ar, *this); }
