// The undo and redo replay of the model's history. One execution serves
// both directions: afterwards a record's values describe the opposite change
// (a vector negated, a value swapped with the entity's, a connect relabelled
// as a disconnect), so that running it again reverses it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/component/QzEttComponent.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/HistoryReplayScope.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "frame/member/QzEttElement.h"
#include "geometry/Angles.h"
#include "platform/win/Message.h"
#include "render/view/QzRenderWnd.h"

namespace {

const UINT kSelectionNotice = WM_USER + 110;

// What one call of undo or redo carries from record to record.
struct ReplayCall {
  bool redo = false;
  CQzEttComponent* remembered = nullptr;  // the component a code-2 (or 1) record added back or took out
  std::vector<DWORD> readded;             // handles of the entities added back, in order
  bool dropGrips = false;                 // a one-node or cutback record moved a point the grips show
};

class RenderBracket {
 public:
  explicit RenderBracket(CQzRenderWnd& view) : m_view(view) { m_view.OpenGLRenderStart(); }
  ~RenderBracket() { m_view.OpenGLRenderEnd(); }
  RenderBracket(const RenderBracket&) = delete;
  RenderBracket& operator=(const RenderBracket&) = delete;

 private:
  CQzRenderWnd& m_view;
};

CQzHistory* RecordAt(const CQzEttManage& model, LONG index) {
  return static_cast<CQzHistory*>(model.m_arrHistory.GetAt(static_cast<INT_PTR>(index)));
}

using qz::AsComponent;
using qz::AsMember;

bool InModel(const CQzEttManage& model, const CQzEntityObj* e) {
  return e != nullptr && e->m_nHandle != 0 && model.GetEtt(e->m_nHandle) == e;
}

void Rebuild(CQzEntityObj* e) { e->RecreateCallList(-1); }

void RebuildSolids(CQzEttElement* member) {
  member->CreateSection3D();
  member->CreateSectionFP3D();
  Rebuild(member);
}

// The negated angle of a (cos, sin) pair, as a pair.
CDPoint NegatedAngle(CDPoint cosSin) {
  const double angle = qz::TurnAngle(cosSin);
  return CDPoint(std::cos(-angle), std::sin(-angle));
}

// Executes the record at index of the view's model and marks what it touched
// out of date in the stores that follow the model.
class HistoryReplay {
 public:
  HistoryReplay(CQzEttManage& model, ReplayCall& call) : m_model(model), m_call(call) {}

  void Execute(LONG index) {
    CQzHistory& r = *RecordAt(m_model, index);
    m_touched.clear();
    switch (r.m_nAction) {
      case CQzHistory::ACTION_DELETE:
      case CQzHistory::ACTION_CREATE: {
        // Back into the model: undo of a delete, redo of a create.
        const bool adds = (r.m_nAction == CQzHistory::ACTION_DELETE) != m_call.redo;
        if (adds) {
          AddBack(r);
        } else {
          TakeOut(r);
        }
        break;
      }
      case CQzHistory::ACTION_MOVE:
        if (CQzEntityObj* e = Find(r)) {
          e->Move(-r.m_vMove);
          e->PostMove();
          Rebuild(e);
          r.m_vMove = -r.m_vMove;
        }
        break;
      case CQzHistory::ACTION_ROTATE:
        if (CQzEntityObj* e = Find(r)) {
          r.m_vValue2 = -r.m_vValue2;
          e->Rotate(r.m_vValue1, r.m_vValue2, r.m_vAngle);
          Rebuild(e);
        }
        break;
      case CQzHistory::ACTION_ONENODE:
      case CQzHistory::ACTION_CUTBACK:
        if (CQzEntityObj* e = Find(r)) MovePoint(r, e);
        break;
      case CQzHistory::ACTION_DISCONNECT:
        Disconnect(r);
        break;
      case CQzHistory::ACTION_CHANGECARDINAL:
        if (CQzEttElement* member = AsMember(Find(r))) {
          const LONG saved = member->GetCardinalPoint();
          member->SetCardinalPoint(r.m_nValue, 0);
          r.m_nValue = saved;
          member->CreateSection3D();
          Rebuild(member);
        }
        break;
      case CQzHistory::ACTION_CHANGESHADE:
        if (CQzEntityObj* e = Find(r)) {
          const LONG saved = e->IsShade();
          e->SetShade(r.m_nValue, 0);
          r.m_nValue = saved;
          Rebuild(e);
        }
        break;
      case CQzHistory::ACTION_CHANGEVISIBLE:
        if (CQzEntityObj* e = Find(r)) {
          const LONG saved = e->IsVisible();
          e->SetVisible(r.m_nValue, 0);
          r.m_nValue = saved;
        }
        break;
      case CQzHistory::ACTION_RECOMPOSE:
        if (CQzEttComponent* component = AsComponent(Find(r))) component->ComposeComponent(0);
        break;
      case CQzHistory::ACTION_CONNECTCOMPCHILD:
        if (CQzEntityObj* child = Find(r)) {
          if (CQzEttComponent* parent = qz::OwnerComponent(&m_model, *child)) {
            parent->DetachEtt(child, 1);
            Touch(parent);
            r.m_nAction = CQzHistory::ACTION_DISCONNECTCOMPCHILD;
          }
        }
        break;
      case CQzHistory::ACTION_DISCONNECTCOMPCHILD:
        if (CQzEntityObj* child = Find(r)) {
          // The component of this call, else the one the record's second
          // handle names; never one that is not in the model.
          CQzEttComponent* parent = InModel(m_model, m_call.remembered) ? m_call.remembered : nullptr;
          if (parent == nullptr) parent = AsComponent(m_model.GetEtt(static_cast<DWORD>(r.m_nValue)));
          if (parent != nullptr && parent != child) {
            parent->AttachEtt(child, 0, 0);
            Touch(parent);
            r.m_nAction = CQzHistory::ACTION_CONNECTCOMPCHILD;
          }
        }
        break;
      case CQzHistory::ACTION_CHANGECUTBACK:
        if (CQzEttElement* member = AsMember(Find(r))) {
          const BOOL start = r.m_nValue != 0 ? TRUE : FALSE;
          const CVector saved = member->GetOvCutback(start);
          member->SetOvCutback(start, r.m_vValue1, 0);
          RebuildSolids(member);
          r.m_vValue1 = saved;
        }
        break;
      case CQzHistory::ACTION_CHANGECUTBACKLENGTH:
        if (CQzEttElement* member = AsMember(Find(r))) {
          const BOOL start = r.m_nValue != 0 ? TRUE : FALSE;
          const double saved = member->GetLengthCutback(start);
          member->SetLengthCutback(start, r.m_dValue, 0);
          member->CreateSection3D();
          Rebuild(member);
          r.m_dValue = saved;
        }
        break;
      case CQzHistory::ACTION_MOVEORIGIN:
        if (CQzEntityObj* e = Find(r)) {
          r.m_vValue1 = -r.m_vValue1;
          r.m_vAngle = NegatedAngle(r.m_vAngle);
          e->MoveOrigin(r.m_vValue1, r.m_vValue2, r.m_nValue, r.m_vAngle);
          Rebuild(e);
        }
        break;
      case CQzHistory::ACTION_CHANGEBETAANGLE:
        if (CQzEttElement* member = AsMember(Find(r))) {
          const double saved = member->GetBetaAngleDegree();
          member->SetBetaAngle(r.m_dValue);
          r.m_dValue = saved;
          RebuildSolids(member);
        }
        break;
      case CQzHistory::ACTION_CHANGESECTION:
        if (CQzEttElement* member = AsMember(Find(r))) {
          CQzSection* saved = member->GetSection();
          member->SetSection(r.m_pSection, 0);
          r.m_pSection = saved;
          RebuildSolids(member);
        }
        break;
      case CQzHistory::ACTION_CHANGEJOINT:
        Find(r);
        m_model.ExecuteChangeJoint(r);
        break;
      case CQzHistory::ACTION_CHANGEOFFSET:
        Find(r);
        m_model.ExecuteChangeOffset(r);
        break;
      case CQzHistory::ACTION_CHANGEDIMOFFSET:
        Find(r);
        m_model.ExecuteChangeDimOffset(r);
        break;
      default:
        break;
    }
    MarkTouched();
  }

 private:
  // The record's entity by handle; null (the record is skipped) when it is
  // not in the model.
  CQzEntityObj* Find(const CQzHistory& r) {
    CQzEntityObj* e = m_model.GetEtt(r.m_nHandle);
    Touch(e);
    return e;
  }

  void Touch(CQzEntityObj* e) {
    if (e != nullptr) m_touched.push_back(e);
  }

  void Remember(CQzEntityObj* e) {
    if (CQzEttComponent* component = AsComponent(e)) m_call.remembered = component;
  }

  void AddBack(CQzHistory& r) {
    CQzEntityObj* e = r.m_pEtt;
    if (e == nullptr) return;  // nothing held: the record is skipped
    r.LetGoEtt();
    m_model.AddEttBack(e);
    m_call.readded.push_back(e->m_nHandle);
    e->SetSelection(0);
    Rebuild(e);
    Touch(e);
    Remember(e);
  }

  void TakeOut(CQzHistory& r) {
    CQzEntityObj* e = m_model.GetEtt(r.m_nHandle);
    if (e == nullptr) return;
    Remember(e);
    e->SetSelection(0);
    // A refused deletion (an entity of a referenced file) leaves the entity
    // in the model: a record holding it would free it under the model.
    if (m_model.DeleteEtt(e, 0, 0, 0) == 1) {
      r.HoldEtt(e);
    } else {
      Touch(e);
    }
  }

  void MovePoint(CQzHistory& r, CQzEntityObj* e) {
    if (r.m_nAction == CQzHistory::ACTION_ONENODE) {
      CVector to = r.m_vPoint1;
      e->MoveOnePoint(r.m_vPoint2, to, r.m_nEnd);
    } else {
      // The record keeps the cutback length it found (m_dValue, m_nValue 1
      // once kept), and the next run, the other way, gives exactly that
      // length back: the move between the two points alone rounds when
      // they lie far from the origin.
      CQzEttElement* member = AsMember(e);
      const BOOL start = r.m_nEnd != 0 ? TRUE : FALSE;
      const double found = member != nullptr ? member->GetLengthCutback(start) : 0.0;
      if (member != nullptr && r.m_nValue == 1) {
        member->SetLengthCutback(start, r.m_dValue, 0);
        RebuildSolids(member);
      } else {
        e->MoveCutback(r.m_vPoint2, r.m_vPoint1, r.m_nEnd);
      }
      if (member != nullptr) {
        r.m_dValue = found;
        r.m_nValue = 1;
      }
    }
    std::swap(r.m_vPoint1, r.m_vPoint2);
    m_call.dropGrips = true;
    if (r.m_nAction == CQzHistory::ACTION_CUTBACK && m_call.redo) {
      if (CQzEttElement* member = AsMember(e)) member->CreateSection3D();
    }
  }

  void Disconnect(CQzHistory& r) {
    CQzEntityObj* e = r.m_pEtt;
    if (e == nullptr) return;
    if (!m_call.redo) {
      if (InModel(m_model, e)) return;
      m_model.ReconnectEtt(e);
      Rebuild(e);
      Touch(e);
    } else if (InModel(m_model, e)) {
      m_model.DisconnectEtt(e);
    }
  }

  // Every entity the record touched, and a component's children with it,
  // out of date in the snap-point store and the pick index.
  void MarkTouched() {
    for (CQzEntityObj* e : m_touched) {
      if (!InModel(m_model, e)) continue;
      Mark(e);
      if (auto* component = AsComponent(e)) {
        for (POSITION pos = component->GetEntityList().GetHeadPosition(); pos != nullptr;) {
          const auto handle = qz::KeyHandle(component->GetEntityList().GetNext(pos));
          if (CQzEntityObj* child = m_model.GetEtt(handle)) Mark(child);
        }
      }
    }
  }

  void Mark(CQzEntityObj* e) {
    m_model.SnapPointsChanged(e);
    m_model.SetPickOutOfDate(e);
  }

  CQzEttManage& m_model;
  ReplayCall& m_call;
  std::vector<CQzEntityObj*> m_touched;
};

// The links the manager keeps outside the entities: an entity added back
// goes back on its parent component's child list.
void RelinkReadded(CQzEttManage& model, const ReplayCall& call) {
  for (DWORD handle : call.readded) {
    CQzEntityObj* e = model.GetEtt(handle);
    if (e == nullptr || e->m_nParent == 0) continue;
    CQzEttComponent* parent = qz::OwnerComponent(&model, *e);
    if (parent == nullptr) continue;
    // Listed once, as every child is.
    parent->Implode(e);
    // A plate under a platform also sinks into it once platforms exist.
  }
}

}  // namespace

void CQzRenderWnd::OnUnDo(int invalidate) {
  if (m_pManage == nullptr || m_pManage->m_nHistoryIndex < 0 ||
      m_pManage->m_nHistoryIndex >= m_pManage->m_arrHistory.GetSize())
    return;
  CQzEttManage& model = *m_pManage;
  ReplayCall call;
  {
    RenderBracket bracket(*this);
    qz::HistoryReplayScope replaying(model);
    HistoryReplay replay(model, call);
    for (int n = 1; model.m_nHistoryIndex >= 0; ++n) {
      const CQzHistory& r = *RecordAt(model, model.m_nHistoryIndex);
      replay.Execute(model.m_nHistoryIndex);
      --model.m_nHistoryIndex;
      // A single step, or the whole group down to its first record.
      if ((n == 1 && !r.m_bEnd) || r.m_bStart) break;
    }
  }
  RelinkReadded(model, call);
  if (call.dropGrips) DropDefaultActionGrips();
  if (invalidate != 0) InvalidateAllWnd();
  if (m_hWnd != nullptr) ::PostMessage(m_hWnd, kSelectionNotice, static_cast<WPARAM>(model.m_mapSelection.GetCount()), 0);
}

void CQzRenderWnd::OnReDo(int invalidate) {
  if (m_pManage == nullptr) return;
  CQzEttManage& model = *m_pManage;
  const LONG last = static_cast<LONG>(model.m_arrHistory.GetSize()) - 1;
  if (last < 0 || model.m_nHistoryIndex >= last || model.m_nHistoryIndex < -1) return;
  ReplayCall call;
  call.redo = true;
  {
    RenderBracket bracket(*this);
    qz::HistoryReplayScope replaying(model);
    HistoryReplay replay(model, call);
    // A group without its end record ends at the last record of the history.
    for (int n = 1; model.m_nHistoryIndex < last; ++n) {
      const CQzHistory& r = *RecordAt(model, model.m_nHistoryIndex + 1);
      replay.Execute(model.m_nHistoryIndex + 1);
      ++model.m_nHistoryIndex;
      if ((n == 1 && !r.m_bStart) || r.m_bEnd) break;
    }
  }
  RelinkReadded(model, call);
  if (call.dropGrips) DropDefaultActionGrips();
  if (invalidate != 0) InvalidateAllWnd();
  if (m_hWnd != nullptr) ::PostMessage(m_hWnd, kSelectionNotice, static_cast<WPARAM>(model.m_mapSelection.GetCount()), 0);
}

void CQzRenderWnd::OnAllUndo(int invalidate) {
  if (m_pManage != nullptr) {
    // Every call takes back at least one record while the index is in range.
    while (m_pManage->m_nHistoryIndex >= 0 && m_pManage->m_nHistoryIndex < m_pManage->m_arrHistory.GetSize()) OnUnDo(0);
  }
  if (invalidate != 0) InvalidateAllWnd();
}
