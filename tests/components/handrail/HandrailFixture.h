// The first-generation handrail tests' model: the access frame with the
// factory set, handrails added or built the way the style library builds
// them, and their children by mark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "components/handrail/QzEttCompHandrail.h"
#include "components/style/HandrailPostLayout.h"
#include "frame/member/QzEttElement.h"
#include "tests/components/style/StyleModelFixture.h"
#include "tests/support/AccessFrame.h"

namespace qztest {

inline std::vector<double> Stations(const CQzEttCompHandrail& h) {
  std::vector<double> out;
  for (INT_PTR i = 0; i < h.m_arrPostPos.GetSize(); ++i) out.push_back(qz::HeapDoubleAt(h.m_arrPostPos, i));
  return out;
}

class HandrailTest : public qztest::StyleModelTest {
 protected:
  HandrailTest() : frame(qztest::BuildAccessFrame(*model, *dc, 0)) {}

  // A handrail of the type on the run, added to the model with its records
  // from the current set.
  CQzEttCompHandrail* Add(LONG type, CVector a, CVector b) {
    auto* h = new CQzEttCompHandrail(model.get(), a, b, type, 1);
    model->AddEtt(h, 1, 1);
    h->SetVals();
    return h;
  }

  // Placed the way the style library places one, and built.
  CQzEttCompHandrail* Build(LONG type, CVector a, CVector b) {
    dc->m_nCurWorkingComponentType = type;
    auto* h = new CQzEttCompHandrail(model.get(), a, b, type, 1);
    model->AddEtt(h, 1, 1);
    dc->SetCurWorkingVrkComponent(h, 1);
    dc->BuildCurVrk(1);
    return h;
  }

  std::vector<CQzEntityObj*> Children(CQzEttCompHandrail& h) {
    std::vector<CQzEntityObj*> out;
    for (POSITION pos = h.GetEntityList().GetHeadPosition(); pos != nullptr;) {
      auto handle = static_cast<DWORD>(reinterpret_cast<uintptr_t>(h.GetEntityList().GetNext(pos)));
      if (CQzEntityObj* e = model->GetEtt(handle)) out.push_back(e);
    }
    return out;
  }

  // The children with that mark (empty: every child), in child order.
  std::vector<CQzEntityObj*> Marked(CQzEttCompHandrail& h, const std::string& mark) {
    std::vector<CQzEntityObj*> out;
    for (CQzEntityObj* e : Children(h))
      if (mark.empty() || e->GetEntityMark() == mark.c_str()) out.push_back(e);
    return out;
  }
  // Of those, the straight members (arcs: false) or the arcs (true).
  std::vector<CQzEttElement*> Members(CQzEttCompHandrail& h, const std::string& mark, bool arcs = false) {
    std::vector<CQzEttElement*> out;
    for (CQzEntityObj* e : Marked(h, mark))
      if (auto* m = dynamic_cast<CQzEttElement*>(e); m != nullptr && (e->m_nEttType == ENT_ELEMENTARC) == arcs)
        out.push_back(m);
    return out;
  }

  std::vector<CQzEttElement*> Posts(CQzEttCompHandrail& h) { return Members(h, "HANDRAIL/POST"); }

  qztest::AccessFrame frame;
  const CVector kStart = qztest::AccessRunStart();
  const CVector kEnd = qztest::AccessRunEnd();
};

}  // namespace qztest
