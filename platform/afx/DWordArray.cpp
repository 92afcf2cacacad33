/*
 * Saves and loads the array through an archive by way of the shared qz::SerializeArray.
 */
#include "platform/afx/DWordArray.h"

#include "platform/afx/SerializeElements.h"

void CDWordArray::Serialize(CArchive& ar) { qz::SerializeArray<CDWordArray, DWORD>(ar, *this); }
