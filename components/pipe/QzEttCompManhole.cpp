/*
 * Keeps a manhole's sizes, label and list of pipe runs, and replaces its child entities when
 * composed. The list mixes runs of the model with runs made while reading an archive; m_ownedPipes
 * records the second sort, and only those are freed here. Reading, assignment and destruction
 * therefore have to keep the list and the set in step. Moving a linked node shifts the manhole
 * first and then composes the listed model runs again, so that they follow it.
 */
#include "components/pipe/QzEttCompManhole.h"

#include <utility>

#include "components/pipe/FlatLabel.h"
#include "components/pipe/PipeSizeDatabase.h"
#include "components/pipe/QzEttCompPipe.h"
#include "frame/auxiliary/QzEttLinkNode.h"
#include "frame/auxiliary/QzEttText.h"
#include "frame/manager/QzEttManage.h"
#include "geometry/VectorArray.h"
#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveExchange.h"
#include "platform/afx/WaitCursor.h"

IMPLEMENT_DYNAMIC(CQzEttCompManhole, CQzEttComponent)

namespace {

constexpr int kManholeSchema = 0;

}  // namespace

CQzManholeItem& CQzManholeItem::operator=(const CQzManholeItem& other) {
  if (this == &other) return *this;
  m_strText1 = other.m_strText1;
  m_strText2 = other.m_strText2;
  for (int i = 0; i < 5; ++i) m_dValue[i] = other.m_dValue[i];
  return *this;
}

CQzEttCompManhole::CQzEttCompManhole() { CQzEttCompManhole::Init(); }

CQzEttCompManhole::CQzEttCompManhole(CQzEttManage* pManage) : CQzEttComponent(pManage) {
  CQzEttCompManhole::Init();
  m_pManage = pManage;
}

CQzEttCompManhole::~CQzEttCompManhole() { ClearPipes(); }

// Frees by the set and not by the list, since the list may also hold runs that belong to the
// model. Those are only dropped from the list.
void CQzEttCompManhole::ClearPipes() {
  for (const CQzEttCompPipe* pipe : m_ownedPipes) delete pipe;
  m_ownedPipes.clear();
  m_arrPipe.RemoveAll();
}

// Leaves the run list and m_ownedPipes alone, so a second Init neither frees nor forgets a run.
// The width of 0.6 makes a fresh manhole pass IsValid.
void CQzEttCompManhole::Init() {
  m_nEttType = ENT_COMPMANHOLE;
  m_strName.Empty();
  m_strSection.Empty();
  m_strText.Empty();
  m_dAngle = m_dHeight = m_dHeightH1 = m_dWidthRoom1 = m_dThick = m_dDropPartition = m_dThickPartition = 0;
  m_dValue5 = m_dProjBottom = m_dMoveRung = m_dSpare = m_dHeightText = 0;
  m_dWidth = m_dLength = 0.6;
  m_dThickBottom = 0.2;
  m_dSpaceLadder = m_dSpaceLadder2 = m_dRadiusOpening = 0.3;
  m_dDepthPenetration = 1.5;
  m_nLocationRung = m_nSpare = m_nWallSec = m_nCoverSec = m_nPosOpening = 1;
  m_nType = m_bTwoRoom = 0;
  m_vColorText = CVector();
}

CQzEttCompManhole& CQzEttCompManhole::operator=(const CQzEttCompManhole& src) {
  if (this == &src) return *this;
  CQzEntityObj::operator=(src);
  m_itemManhole = src.m_itemManhole;
  m_strName = src.m_strName;
  m_strSection = src.m_strSection;
  m_vPos = src.m_vPos;
  m_dAngle = src.m_dAngle;
  m_dHeight = src.m_dHeight;
  m_dHeightH1 = src.m_dHeightH1;
  m_dWidth = src.m_dWidth;
  m_dWidthRoom1 = src.m_dWidthRoom1;
  m_dLength = src.m_dLength;
  m_dThick = src.m_dThick;
  m_dDropPartition = src.m_dDropPartition;
  m_dThickPartition = src.m_dThickPartition;
  m_dValue5 = src.m_dValue5;
  m_dProjBottom = src.m_dProjBottom;
  m_dThickBottom = src.m_dThickBottom;
  m_dMoveRung = src.m_dMoveRung;
  m_dSpare = src.m_dSpare;
  m_dSpaceLadder = src.m_dSpaceLadder;
  m_dSpaceLadder2 = src.m_dSpaceLadder2;
  m_dDepthPenetration = src.m_dDepthPenetration;
  m_dRadiusOpening = src.m_dRadiusOpening;
  m_nLocationRung = src.m_nLocationRung;
  m_nSpare = src.m_nSpare;
  m_nWallSec = src.m_nWallSec;
  m_nCoverSec = src.m_nCoverSec;
  m_nPosOpening = src.m_nPosOpening;
  m_nType = src.m_nType;
  m_bTwoRoom = src.m_bTwoRoom;
  // The list takes the other's runs and owns none of them, except runs this
  // manhole made and still lists: freeing those would leave the list
  // pointing at freed runs.
  std::unordered_set<const CQzEttCompPipe*> kept;
  // If this manhole owns A and B and the source lists B and C, kept becomes {B}, A is deleted and
  // the list ends as B, C with only B owned.
  for (INT_PTR i = 0; i < src.m_arrPipe.GetSize(); ++i) {
    const auto* run = static_cast<const CQzEttCompPipe*>(src.m_arrPipe[i]);
    if (m_ownedPipes.count(run) != 0) kept.insert(run);
  }
  for (const CQzEttCompPipe* run : m_ownedPipes)
    if (kept.count(run) == 0) delete run;
  m_ownedPipes = std::move(kept);
  m_arrPipe.RemoveAll();
  for (INT_PTR i = 0; i < src.m_arrPipe.GetSize(); ++i) m_arrPipe.Add(src.m_arrPipe[i]);
  return *this;
}

// The copy lists the same run pointers but owns none of them. Runs made by reading still belong to
// this manhole, so the copy's pointers to them last only as long as this manhole keeps those runs.
CQzEntityObj* CQzEttCompManhole::Copy(int add) {
  auto* copy = new CQzEttCompManhole(m_pManage);
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(copy, 1, 1);
  *copy = *this;
  return copy;
}

void CQzEttCompManhole::Serialize(CArchive& ar) {
  CQzEttComponent::Serialize(ar);
  int schema = kManholeSchema;  // read and not looked at
  double reserved = 0.0;        // written as 0, dropped when read
  // Exchange serves both directions, so one sequence of calls fixes the layout for storing and
  // reading. Moving a field changes how existing archives are read.
  qz::Exchange(ar, schema, m_strName, m_strSection, m_dAngle, reserved, m_vPos);
  qz::Exchange(ar, m_dHeight, m_dHeightH1, m_dWidth, m_dWidthRoom1, m_dLength, m_dThick, m_dDropPartition,
               m_dThickPartition, m_dValue5, m_dProjBottom, m_dThickBottom, m_dMoveRung, m_dSpare, m_dSpaceLadder,
               m_dSpaceLadder2, m_dDepthPenetration, m_dRadiusOpening);
  qz::Exchange(ar, m_nLocationRung, m_nSpare, m_nWallSec, m_nCoverSec, m_nPosOpening, m_nType, m_bTwoRoom);
  if (ar.IsStoring()) {
    // Narrowed to int because the reading branch takes an int; INT_PTR differs in size between
    // 32-bit and 64-bit builds.
    ar << static_cast<int>(m_arrPipe.GetSize());
    for (INT_PTR i = 0; i < m_arrPipe.GetSize(); ++i) static_cast<CQzEttCompPipe*>(m_arrPipe[i])->Serialize(ar);
  } else {
    int count = 0;
    ar >> count;
    // A negative count leaves the list as it is. Otherwise the list holds
    // only runs made here: listed model pipes are dropped, never freed or
    // overwritten from the file.
    if (count >= 0) {
      // Checked before ClearPipes, so the old runs are still in place if the check ends the read.
      ar.CheckCount(count, 4);
      ClearPipes();
      for (int i = 0; i < count; ++i) {
        auto* pipe = new CQzEttCompPipe();
        // Entered in the set before its record is read, so a read that throws halfway still leaves
        // the run to be freed by ClearPipes.
        m_ownedPipes.insert(pipe);
        m_arrPipe.Add(pipe);
        pipe->Serialize(ar);
      }
    }
  }
  qz::Exchange(ar, m_itemManhole.m_strText1, m_itemManhole.m_strText2);
  for (double& value : m_itemManhole.m_dValue) qz::Exchange(ar, value);
}

void CQzEttCompManhole::Move(const CVector& move) {
  m_vPos = MoveAPoint(m_vPos, move);
  CQzEttComponent::Move(move);
  PostMove();
}

void CQzEttCompManhole::Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) {
  m_vPos = m_vPos.Rotate(centre, axis, cosSin);
  CQzEttComponent::Rotate(centre, axis, cosSin);
}

void CQzEttCompManhole::MoveOrigin(CVector move, CVector centre, LONG axis, CDPoint cosSin) {
  CVector direction;
  if (axis == 0) direction = CVector(1, 0, 0);
  if (axis == 1) direction = CVector(0, 1, 0);
  if (axis == 2) direction = CVector(0, 0, 1);
  // Turning comes first, about the centre as given. In the reverse order the displacement would be
  // turned as well.
  Rotate(centre, direction, cosSin);
  Move(move);
}

void CQzEttCompManhole::MoveLinkNode(CQzEttLinkNode* node, const CVector& move) {
  if (node == nullptr) return;
  // P is set from the node and not shifted from its old value: a node at (10, 0, 0) moved by (2,
  // 0, 0) puts P at (12, 0, 0) wherever it was. The children are shifted by the move alone.
  m_vPos = node->m_vecPoint + move;
  CQzEttComponent::Move(move);
  RecreateCallList(-1);
  // Only runs that are this model's own pipes are composed: a run read
  // from a file has no model to put its children in.
  for (INT_PTR i = 0; i < m_arrPipe.GetSize(); ++i) {
    auto* pipe = static_cast<CQzEttCompPipe*>(m_arrPipe[i]);
    // Comparing the pointer as well as the handle matters, because a run read from a file may
    // carry a handle that the model uses for another entity. The handle is read through the
    // pointer, so a listed run has to be alive.
    if (pipe != nullptr && m_pManage != nullptr && m_pManage->GetEtt(pipe->m_nHandle) == pipe)
      pipe->ComposeComponent(0);
  }
}

void CQzEttCompManhole::GetSnapMoveAllPointArray(CVectorArray& points) { points.Add(m_vPos); }

// With width 3, m_dWidthRoom1 1, wall 0.2 and partition 0.2, room 1 is 0.7 wide and room 0 is 1.7,
// which gives 0. Equal widths also give 0.
int CQzEttCompManhole::IsMainRoom() const { return GetWidthRoom0() / 2 < GetWidthRoom1() / 2 ? 1 : 0; }

void CQzEttCompManhole::ComposeComponent(int) {
  if (!IsValid()) return;
  DeleteChildEtts(1);
  DeleteCallList(-1);
  CWaitCursor wait;
  CreateManholeBottomAndWall();
  if (IsTypeManhole()) {
    // With two rooms the wider one is passed first and the other second, so each room number is
    // used once. A single room is passed as 1.
    if (IsTwoRoom()) {
      CreateLadder(IsMainRoom());
      CreateLadder(IsMainRoom() ? 0 : 1);
    } else {
      CreateLadder(1);
    }
  }
  CreateManholeCover();
  CQzEttComponent::SetColor(0.65, 0.34, 0.0);
  CreateManholeOpening();
  CreateText();
}

void CQzEttCompManhole::SetManholeSectionDB(CString name) {
  qz::PipeSizeDatabase db;
  db.Store().FindDBData("Manhole", "Name", name, 0, "", 1);
  // Leaves before the first assignment, so a failed look-up keeps the old sizes and key; the
  // destructor of db still closes the file.
  if (name.IsEmpty() || db.Store().GetRowCount() <= 0) return;
  m_strSection = name;
  // Only an exact "C/B" gives type 0; other text, an empty cell included, makes it a manhole, for
  // which ComposeComponent calls CreateLadder.
  m_nType = db.Store().GetStringData(0, 2) == "C/B" ? 0 : 1;
  // The cells are in millimetres and the fields in metres: 1200 is stored as 1.2.
  m_dWidth = db.Metres(3);
  m_dLength = db.Metres(4);
  m_dValue5 = db.Metres(5);
  m_dThick = db.Metres(6);
}

void CQzEttCompManhole::CreateText() {
  CQzEttText* text = nullptr;
  // With several text children the last one visited is used.
  ForEachChild([&text](CQzEntityObj* child) {
    if (child->is(ENT_TEXT)) text = static_cast<CQzEttText*>(child);
  });
  if (text == nullptr) {
    // The name becomes the label only when no text child exists and m_strText is empty. Once
    // filled, m_strText keeps its wording when m_strName changes later.
    if (m_strText.IsEmpty()) {
      m_strText = m_strName;
      m_vColorText = CVector(0, 0, 1);
      m_dHeightText = 0.2;
    }
    text = new CQzEttText();
    AttachEtt(text, 1, 1);
  }
  qz::SetFlatLabel(text, m_strText, m_vPos, m_dHeightText, m_vColorText);
}

void CQzEttCompManhole::CreateManholeBottomAndWall() {}
void CQzEttCompManhole::CreateLadder(int) {}
void CQzEttCompManhole::CreateManholeCover() {}
void CQzEttCompManhole::CreateManholeOpening() {}
