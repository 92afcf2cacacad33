/*
 * Builds on the first call the one model that the entity loads share, and returns the same object
 * from then on.
 */
#include "tests/fuzz/FuzzModel.h"

#include "frame/auxiliary/QzEttJoint.h"

namespace qzfuzz {

CQzEttManage& Model() {
  // Nothing here deletes it, so it stays usable until the process ends.
  static CQzEttManage* model = [] {
    auto* m = new CQzEttManage(0, 0);
    const CVector corners[] = {CVector(0, 0, 0), CVector(6, 0, 0), CVector(6, 6, 0), CVector(0, 6, 0)};
    for (LONG i = 0; i < 4; ++i) m->AddEtt(new CQzEttJoint(i, corners[i]), 0, 0);
    m->AddSection("H-300X300");
    m->AddSection("L-50X50");
    m->m_mapTexture["STEEL"] = nullptr;
    return m;
  }();
  return *model;
}

}  // namespace qzfuzz
