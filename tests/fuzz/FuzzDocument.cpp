#include "tests/fuzz/FuzzDocument.h"

#include <memory>

#include "platform/afx/ArchiveException.h"
#include "platform/afx/MemFile.h"
#include "render/document/QzManage.h"
#include "tests/fuzz/FuzzTarget.h"

namespace qzfuzz {

void ReadIntoNewDocument(const std::uint8_t* data, std::size_t size, void (*read)(CQzManage&, CArchive&)) {
  Bytes bytes(data, data + size);
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  auto model = std::make_unique<CQzManage>(0, 0, 0);
  try {
    CArchive ar(&file, CArchive::load);
    read(*model, ar);
  } catch (CArchiveException* e) {
    e->Delete();
  }
  model.reset();
  ForgetMessageBoxes();
}

}  // namespace qzfuzz
