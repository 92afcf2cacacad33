// The style handrail tests' model: the access frame with the five factory
// sections of the straight styles, handrails added, named and composed the
// way the style manager composes them, and their children by mark.
#pragma once

#include <string>
#include <vector>

#include "components/handrail/QzEttCompHR001.h"
#include "components/handrail/QzEttCompHR004.h"
#include "components/style/VrkManager.h"
#include "frame/member/QzEttElement.h"
#include "tests/components/style/StyleModelFixture.h"
#include "tests/support/AccessFrame.h"

namespace qztest {

// The factory names of the five parts in part order.
inline void FillSectionNames(CStringArray& names, const char* post = "L50X50X5") {
  names.RemoveAll();
  for (const char* name : {post, "SGP 1 1/4", "FB50X6", "FB100X5", "L65X65X5"}) names.Add(name);
}

class HandrailStyleTest : public StyleModelTest {
 protected:
  HandrailStyleTest() : frame(BuildAccessFrame(*model, *dc, 0)) {
    AddStyleSections(*dc, {"L50X50X5", "SGP 1 1/4", "SGP 1 1/2", "FB50X6", "FB100X5", "L65X65X5"});
  }

  // Added with the defaults and the factory names, one-piece, not composed.
  template <class H>
  H* Add(CVector a = AccessRunStart(), CVector b = AccessRunEnd()) {
    auto* h = new H(model.get(), a, b, 1);
    model->AddEtt(h, 1, 1);
    h->SetTypeDefault();
    CStringArray names;
    FillSectionNames(names);
    h->CopySectionArray(names);
    return h;
  }
  void Compose(CQzEttHandrailComp* h, int fresh = 1) { CVrkManager(model.get()).CreateVrk(fresh, h); }

  std::vector<CQzEntityObj*> Children(const CQzEttComponent& h) const {
    std::vector<CQzEntityObj*> out;
    for (POSITION pos = h.GetEntityList().GetHeadPosition(); pos != nullptr;) {
      auto handle = static_cast<DWORD>(reinterpret_cast<uintptr_t>(h.GetEntityList().GetNext(pos)));
      if (CQzEntityObj* e = model->GetEtt(handle)) out.push_back(e);
    }
    return out;
  }
  // The children of that mark, straight members or (arcs) the arcs.
  std::vector<CQzEttElement*> Members(const CQzEttComponent& h, const std::string& mark, bool arcs = false) const {
    std::vector<CQzEttElement*> out;
    for (CQzEntityObj* e : Children(h)) {
      auto* m = dynamic_cast<CQzEttElement*>(e);
      if (m != nullptr && e->GetEntityMark() == mark.c_str() && (e->m_nEttType == ENT_ELEMENTARC) == arcs)
        out.push_back(m);
    }
    return out;
  }

  AccessFrame frame;
};

}  // namespace qztest
