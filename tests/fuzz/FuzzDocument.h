// The entry shared by the whole-document targets: the bytes are read
// through a memory file into a new document, which is freed again. A
// damaged file must end in CArchiveException; anything else is a finding.
#pragma once

#include <cstddef>
#include <cstdint>

class CArchive;
class CQzManage;

namespace qzfuzz {

// Reads data into a new empty document with read, then frees it and
// forgets the message boxes the reading raised.
void ReadIntoNewDocument(const std::uint8_t* data, std::size_t size, void (*read)(CQzManage&, CArchive&));

}  // namespace qzfuzz
