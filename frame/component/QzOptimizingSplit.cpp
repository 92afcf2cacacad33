// Splitting a member in two.
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"

CString CQzOptimizing::SplitElement(CQzEttElement* member, double ratio, LONG k) {
  const CVector at = member->GetPosStt(FALSE, FALSE) + member->GetDirection(FALSE) * (member->GetLength(FALSE, FALSE) * ratio);
  if (k < 0) k = m_pManage->GetMaxIndex(ENT_JOINT) + 1;
  auto* joint = new CQzEttJoint(k, at);
  m_pManage->AddEtt(joint, 1, 1);
  return SplitElementAtJoint(member, joint);
}

CString CQzOptimizing::SplitElement(CQzEttElement* member, CVector point, LONG k) {
  const double length = member->GetLength(FALSE, FALSE);
  // A member of no length has no point between its ends: it splits at its start.
  const double ratio = length > 0.0 ? (point - member->GetPosStt(FALSE, FALSE)).GetLength() / length : 0.0;
  return SplitElement(member, ratio, k);
}

CString CQzOptimizing::SplitElementAtJoint(CQzEttElement* member, CQzEttJoint* joint) {
  CQzEttManage* model = m_pManage;
  auto* added = new CQzEttElement(model);
  *added = *member;
  added->m_nIndex = model->GetMaxIndex(ENT_ELEMENT) + 1;
  added->SetJointStt(joint);
  added->SetJointEnd(member->GetJointEnd());
  // Added before its cutback is set, so that the cutback's undo record
  // names the new member's handle.
  model->AddEtt(added, 1, 1);
  added->SetLengthCutback(FALSE, member->GetLengthCutback(FALSE), 1);
  added->CreateSection3D();
  added->RecreateCallList(-1);

  // Recorded, so that undoing the split puts member back on its old end
  // node before the new node's create record takes the node out.
  ChangeJoint(member, FALSE, joint);
  member->SetLengthCutback(FALSE, 0.0, 1);
  member->CreateSection3D();
  member->RecreateCallList(-1);
  joint->CreateCallList(-1);

  CString report;
  report.Format("Element %d Splited\r\n", static_cast<int>(member->m_nIndex));
  return report;
}
