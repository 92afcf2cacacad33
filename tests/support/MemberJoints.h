// A member put on the model's joints at its two end points, as the splice
// rules find members meeting end to end by their shared joint.
#pragma once

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"

namespace qztest {

// A joint missing at an end point is made there. Returns the member.
inline CQzEttElement *OnJoints(CQzEttManage &model, CQzEttElement *e) {
  auto joint = [&model](const CVector &p) {
    CQzEttJoint *j = model.GetJoint(p);
    return j != nullptr ? j : model.AddJoint(-1, p, "", 0);
  };
  e->SetJointStt(joint(e->GetPosStt(0, 0)));
  e->SetJointEnd(joint(e->GetPosEnd(0, 0)));
  return e;
}

} // namespace qztest
