/*
 * Free functions that turn incomplete input, such as an absent member, an empty bolt list or an
 * empty schedule cell, into values a connection can calculate with. Schedule texts are in
 * millimetres and are converted here, so the connections work in metres throughout. Bolt rows are
 * measured and expanded into grid positions, and the cutback and plate helpers turn results into
 * model geometry. Nothing is kept between calls; the effects are on the arguments.
 */
#include "components/connection/ConnectionSteps.h"

#include "components/base/BaseConnectionSteps.h"
#include "frame/component/QzEttCompConnect.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzCutback.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/plate/QzEttPlate.h"
#include "frame/plate/QzPieceObject.h"
#include "geometry/DoubleArray.h"
#include "platform/afx/Archive.h"

namespace qz {

// The flag is read as a full int, the width a BOOL is stored with, so the archive stays aligned
// for the next field.
BOOL ReadFlag(CArchive& ar) {
  int flag = 0;
  ar >> flag;
  return flag != 0 ? TRUE : FALSE;
}

SectionDims GetSectionDims(const CQzEttElement* member) {
  SectionDims d;
  const CQzSection* s = member != nullptr ? member->GetSection() : nullptr;
  if (s == nullptr) return d;
  d.h = s->JW1;
  d.b = s->JW2;
  d.tf = s->JW3;
  d.tw = s->JW4;
  d.type = s->GetSectionType();
  return d;
}

BOOL IsBoltArrangeHorz(const CQzEttElement* beam) {
  const CQzSection* section = beam != nullptr ? beam->GetSection() : nullptr;
  if (section == nullptr) return FALSE;
  double limit = 0;
  // Types other than these two keep the limit 0, which a beam of positive depth exceeds, so they
  // get FALSE.
  if (section->GetSectionType() == SECTION_HB) limit = 0.15;
  if (section->GetSectionType() == SECTION_L1) limit = 0.125;
  return beam->GetHeightSection() <= limit ? TRUE : FALSE;
}

double GetLengthBoltArrange(const CDPointArray& rows) {
  if (rows.GetSize() == 0) return 0.0;
  double length = rows.GetAt(0).y;
  // The first spacing counts twice, as start value and in the sum: (1, 0.04) and (2, 0.06) give
  // 0.04 + 0.04 + 0.12 = 0.20.
  for (INT_PTR i = 0; i < rows.GetSize(); ++i) length += rows.GetAt(i).x * rows.GetAt(i).y;
  return length;
}

void GetBoltsPosition2D(const CDPointArray& rowsU, const CDPointArray& rowsV, CDPointArray& positions,
                        bool outerRing) {
  CDoubleArray us;
  CDoubleArray vs;
  CQzEntityObj::ConvertOffsetPointArrayToOffsetDoubleArray(rowsU, us, 1);
  CQzEntityObj::ConvertOffsetPointArrayToOffsetDoubleArray(rowsV, vs, 1);
  for (INT_PTR i = 0; i < us.GetSize(); ++i) {
    for (INT_PTR j = 0; j < vs.GetSize(); ++j) {
      // A list of fewer than three offsets has no inner one, so outerRing then drops nothing; a 4
      // by 3 grid loses 2 of its 12 positions.
      const bool inner = i >= 1 && i < us.GetSize() - 1 && j >= 1 && j < vs.GetSize() - 1;
      if (outerRing && inner) continue;
      positions.Add(CDPoint(*static_cast<double*>(us[i]), *static_cast<double*>(vs[j])));
    }
  }
}

double ScheduleMetres(const char* column, CQzEttElement* member, LONG code, double fallback) {
  const CString text = CQzEttCompConnect::GetConnectionSchedule(column, member, code);
  return text.IsEmpty() ? fallback : Millimetres(text);
}

// The solid is rebuilt after the cutback is set; the other order would leave it drawn at the old
// length. A negative length makes the member reach further.
void CutBack(CQzEttManage* model, CQzEttElement& member, BOOL atStart, double length) {
  CQzCutback cutback;
  cutback.SetLength(length);
  RecordAndSetCutback(model, member, atStart, cutback);
  member.CreateSection3D();
  member.RecreateCallList(-1);
}

void SetScheduleBolt(CQzEttCompConnect& connection, const CString& text) {
  if (text.IsEmpty()) {
    connection.m_nCountBoltRow = 1;
    connection.m_dDiaBolt = 0.02;
    connection.m_dLengthBolt = 0.05;
    return;
  }
  LONG count = 0;
  double diameter = 0;
  double length = 0;
  CQzEttCompConnect::GetJewonBolt(text, count, diameter, length);
  connection.m_nCountBoltRow = count;
  connection.m_dDiaBolt = diameter * 0.001;
  connection.m_dLengthBolt = length * 0.001;
}

// The new plate is attached to nothing here, so the caller has to hand it on.
CQzEttPlate* NewFacePlate(CQzPieceObject& piece, double thickness) {
  CVectorArray outline;
  CVectorArray top;
  CVectorArray bottom;
  piece.GetPiecePointArray()->GetVectorArray(outline, kPieceOutline);
  CQzEntityObj::GetvArrPlate(outline, top, bottom, thickness);
  auto* plate = new CQzEttPlate();
  plate->SetArray(top, bottom);
  return plate;
}

void SetTakeOffMark(CQzEttCompConnect& connection, LONG category, const char* format) {
  CONNECT_MTO_INFO& mto = connection.m_stMTOInfo;
  mto.m_sCategory = connection.m_pManage != nullptr ? connection.m_pManage->m_mapMarkForBM[category] : CString();
  // The cast gives %d the int it expects from a variadic argument.
  mto.m_sMark.Format(format, static_cast<int>(connection.m_nIndex));
}

void SetTakeOffSections(CQzEttCompConnect& connection, const CQzEttElement* main, const CQzEttElement* connected) {
  if (main == nullptr || connected == nullptr) return;
  connection.m_stMTOInfo.m_sSectionMain = main->GetSectionName(0);
  connection.m_stMTOInfo.m_sSectionConnect = connected->GetSectionName(0);
}

}  // namespace qz
