// The entry shared by the whole-document targets: the bytes are read
// through a memory file into a new document, which is freed again. A
// damaged file must end in CArchiveException; anything else is a finding.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzTarget.h"

class CArchive;
class CQzManage;
class CString;

namespace qzfuzz {

// Reads data into a new empty document with read, then frees it and
// forgets the message boxes the reading raised.
void ReadIntoNewDocument(const std::uint8_t* data, std::size_t size, void (*read)(CQzManage&, CArchive&));

// Writes data to a scratch file of the extension and merges it with merge
// into the sample model of the document tests (four nodes, two members, a
// plate and a text), which is then written again. A damaged file must end
// in CArchiveException; anything else is a finding.
void MergeIntoSample(const std::uint8_t* data, std::size_t size, const char* extension,
                     void (*merge)(CQzManage&, const CString& path));

// Seeds: a document of one entity of every class the factory makes, and
// two members on a section between nodes.
Bytes EveryKindDocument();
// Changed-model files: the sample edited the ways such a file records (a
// member added on new nodes, a member's colour and the text changed, the
// plate deleted), and one new entity of every class the factory makes.
Bytes EditedSampleChanges();
Bytes EveryKindNewChanges();

}  // namespace qzfuzz
