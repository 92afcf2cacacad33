// The splice's defaults from the DB_SPLICE_BEAM and DB_SPLICE_COLUMN
// schedules: a beam splice when the main member is not vertical, a column
// splice when it is.
#include <initializer_list>

#include "components/bracing/QzEttCompBeamSplice.h"
#include "components/connection/ConnectionSteps.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/WinApp.h"

namespace {

// Sections at least this deep take the deep beam's web layout.
constexpr double kDeepBeam = 0.194;
constexpr double kDefaultBoltDiameter = 0.02;
constexpr double kDefaultBoltLength = 0.06;

bool IsColumn(const CQzEttElement* main) { return main != nullptr && main->IsVert() != FALSE; }

void Fill(CDPointArray& list, std::initializer_list<CDPoint> rows) {
  list.RemoveAll();
  for (const CDPoint& row : rows) list.Add(row);
}

// A bolt text of the schedule: "4-M20X60" into count, diameter and length
// (metres); an empty text gives the default diameter and length and keeps
// the count. A text the parser cannot use leaves what it leaves, scaled.
void ReadBolt(const CString& text, LONG& count, double& diameter, double& length) {
  if (text.IsEmpty()) {
    diameter = kDefaultBoltDiameter;
    length = kDefaultBoltLength;
    return;
  }
  CQzEttCompConnect::GetJewonBolt(text, count, diameter, length);
  diameter *= 0.001;
  length *= 0.001;
}

}  // namespace

void CQzEttCompBeamSplice::SetDataDefault() {
  if (!HasReferences()) return;
  m_bConnectedAtStt = GetSubMember()->GetNearSttPoint(*GetMainMember());
  m_nSpliceType = IsSameSection() != FALSE ? 2 : 0;
  SetDataDefaultDim();
  SetDataDefaultBoltArrange();
  SetDataDefaultConnection();
}

void CQzEttCompBeamSplice::SetDataDefaultDim() {
  if (IsColumn(GetMainMember())) {
    SetDataDefaultDimCtC();
  } else {
    SetDataDefaultDimBtB();
  }
}

// The plate thicknesses and the flange plate and bolt sizes both tables
// give on the main member.
void CQzEttCompBeamSplice::SetDataDefaultDimPlates(LONG code) {
  CQzEttElement* main = GetMainMember();
  auto value = [main, code](const char* column, double fallback) {
    return qz::ScheduleMetres(column, main, code, fallback);
  };
  m_dThickOuterPlate = value("t3", 0.01);
  m_dThickInnerPlate = value("t4", 0.01);
  m_dThickWebPlate = value("t5", 0.01);
  m_dWidthFlangePlate = value("a", qz::GetSectionDims(main).b);
  m_dLengthFlangePlate = value("b", 0.4);
  m_dWidthInnerPlate = value("c", 0.1);
  m_dGaugeBoltFlange = value("d", 0.12);
  m_dEdgeBoltFlange = value("e", 0.04);
  m_dGaugeBoltFlange2 = value("f", 0.04);
}

void CQzEttCompBeamSplice::SetDataDefaultDimBtB() {
  CQzEttElement* main = GetMainMember();
  if (main == nullptr) return;
  SetDataDefaultDimPlates(DB_SPLICE_BEAM);
  m_dWidthWebPlate = qz::ScheduleMetres("g", main, DB_SPLICE_BEAM, 0.06);
  ReadBolt(GetConnectionSchedule("Nf", main, DB_SPLICE_BEAM), m_nCountBoltRow, m_dDiaBolt, m_dLengthBolt);
  ReadBolt(GetConnectionSchedule("Nw", main, DB_SPLICE_BEAM), m_nCountBoltWeb, m_dDiaBoltWeb, m_dLengthBoltWeb);
}

void CQzEttCompBeamSplice::SetDataDefaultDimCtC() {
  CQzEttElement* main = GetMainMember();
  CQzEttElement* sub = GetSubMember();
  if (main == nullptr) return;
  auto value = [main](const char* column, double fallback) {
    return qz::ScheduleMetres(column, main, DB_SPLICE_COLUMN, fallback);
  };
  SetDataDefaultDimPlates(DB_SPLICE_COLUMN);
  m_dThickBasePlate = value("t6", 0.01);
  m_dWidthWebPlate = value("m", 0.1);
  m_dLengthWebPlate = value("j", 0.1);

  const CString ribs = GetConnectionSchedule("txh", main, DB_SPLICE_COLUMN);
  if (ribs.IsEmpty()) {
    m_nCountRib = 0;
    m_dThickRib = 0.01;
    m_dWidthRib = 0.2;
  } else {
    GetJewonRibPL(ribs, m_nCountRib, m_dThickRib, m_dWidthRib);
    m_dThickRib *= 0.001;
    m_dWidthRib *= 0.001;
  }

  ReadBolt(GetConnectionSchedule("Nf", sub, DB_SPLICE_COLUMN), m_nCountBoltRow, m_dDiaBolt, m_dLengthBolt);
  const CString web = GetConnectionSchedule("LxN", sub, DB_SPLICE_COLUMN);
  if (web.IsEmpty()) {
    m_dDiaBoltWeb = kDefaultBoltDiameter;
    m_dLengthBoltWeb = kDefaultBoltLength;
  } else {
    GetJewonBoltLN(web, m_nCountBoltWebRow, m_nCountBoltWebCol, m_dDiaBoltWeb, m_dLengthBoltWeb);
    m_dDiaBoltWeb *= 0.001;
    m_dLengthBoltWeb *= 0.001;
  }
}

void CQzEttCompBeamSplice::SetDataDefaultBoltArrange() {
  if (IsColumn(GetMainMember())) {
    SetDataDefaultBoltArrangeCtC();
  } else {
    SetDataDefaultBoltArrangeBtB();
  }
}

void CQzEttCompBeamSplice::SetDataDefaultBoltArrangeBtB() {
  SetFlangeBoltLists(GetConnectionSchedule("BoltType", GetSubMember(), DB_SPLICE_BEAM), false);
  if (qz::GetSectionDims(GetMainMember()).h >= kDeepBeam) {
    Fill(m_arrBoltArrangeWebX, {{1, 0.04}, {1, 0.085}});
    Fill(m_arrBoltArrangeWebY, {{1, 0.04}, {static_cast<double>(m_nCountBoltWeb - 1), 0.06}});
  } else {
    Fill(m_arrBoltArrangeWebX, {{1, 0.04}, {1, 0.07}, {1, 0.085}, {1, 0.07}});
    Fill(m_arrBoltArrangeWebY, {{1, m_dWidthWebPlate * 0.5}});
  }
}

void CQzEttCompBeamSplice::SetDataDefaultBoltArrangeCtC() {
  SetFlangeBoltLists(GetConnectionSchedule("BoltType", GetSubMember(), DB_SPLICE_COLUMN), true);
  const double k = m_nCountBoltWebCol - 1;
  Fill(m_arrBoltArrangeWebX, {{1, 0.04}, {static_cast<double>(m_nCountBoltWebRow - 1), 0.06}});
  Fill(m_arrBoltArrangeWebY, {{1, 0.04}, {k, 0.06}, {1, 0.085}, {k, 0.06}});
}

// Both splices lay their flange bolts out of two lists: the rows along the
// member (the first bolt 0.04 from the plate end, the rows either side of
// the joint 0.085 apart) and the lines across the flange (edge distance and
// gauges). The column splice of types "A" and "C" swaps the two.
void CQzEttCompBeamSplice::SetFlangeBoltLists(const CString& type, bool column) {
  const double e = m_dPitchBoltRow = (type == "A" || type == "C") ? 0.06 : 0.045;
  const LONG c = m_nCountBoltRow;
  const double E = m_dEdgeBoltFlange, D = m_dGaugeBoltFlange, F = m_dGaugeBoltFlange2;
  auto along = [](CDPointArray& list, double runs, double spacing) {
    Fill(list, {{1, 0.04}, {runs, spacing}, {1, 0.085}, {runs, spacing}});
  };
  m_arrBoltArrangeX.RemoveAll();
  m_arrBoltArrangeY.RemoveAll();
  CDPointArray& rows = column ? m_arrBoltArrangeY : m_arrBoltArrangeX;
  CDPointArray& lines = column ? m_arrBoltArrangeX : m_arrBoltArrangeY;
  if (type == "A") {
    along(rows, c / 2 - 1, e);
    Fill(lines, {{1, E}, {1, D}});
  } else if (type == "B") {
    const bool stagger = column || (c / 2) % 2 != 0;
    m_bStaggerBolt = stagger ? 1 : 0;
    along(m_arrBoltArrangeX, stagger ? (c + 2) / 4 - 1 : c / 4 - 1, 2 * e);
    Fill(m_arrBoltArrangeY, {{1, E}, {1, F}, {1, D}, {1, F}});
  } else if (type == "C") {
    along(rows, c / 4 - 1, e);
    Fill(lines, {{1, E}, {1, F}, {1, D}, {1, F}});
  } else if (!type.IsEmpty()) {
    AfxMessageBox("Bolt type is wrong!!!", MB_OK);
  }
}

void CQzEttCompBeamSplice::SetDataDefaultConnection() {
  m_bFixType = 1;
  if (IsColumn(GetMainMember())) {
    SetDataDefaultConnectionCtC();
  } else {
    SetDataDefaultConnectionBtB();
  }
}

void CQzEttCompBeamSplice::SetDataDefaultConnectionBtB() {
  m_dLengthWebPlate = qz::GetSectionDims(GetMainMember()).h >= kDeepBeam ? 0.165 : 0.305;
}

void CQzEttCompBeamSplice::SetDataDefaultConnectionCtC() { m_dMarginBasePlate = 0.02; }
