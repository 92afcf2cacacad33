/*
 * Archives the byte array through the shared element template, in both directions.
 */
#include "platform/afx/ByteArray.h"

#include "platform/afx/SerializeElements.h"

void CByteArray::Serialize(CArchive& ar) { qz::SerializeArray<CByteArray, BYTE>(ar, *this); }
