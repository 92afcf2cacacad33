#include "render/view/PickIndex.h"

#include "render/view/QzRenderWnd.h"

namespace qz {

PickIndex::PickIndex(CQzRenderWnd& view) : m_view(view) {}
PickIndex::~PickIndex() = default;

bool PickIndex::Update() { return false; }

}  // namespace qz
