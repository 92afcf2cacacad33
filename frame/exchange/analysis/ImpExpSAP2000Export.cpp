// Writing a SAP2000 text input file: the selected members (merged members as
// their sub-members), their joints and restraints, and the model's sections.
#include <cmath>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/exchange/analysis/ImpExpSAP2000.h"
#include "frame/exchange/analysis/SelectedNumbers.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "geometry/Rounding.h"
#include "platform/afx/Archive.h"
#include "platform/afx/Exception.h"
#include "platform/afx/StdioFile.h"

namespace {

// The position is the direction number used for restraints and releases, and the reader's numbered
// list has the same order, so the two must change together.
const char* const kNumberedWords[6] = {"U1", "U2", "U3", "R1", "R2", "R3"};

// Degrees of rounding noise an angle may carry below a whole number.
constexpr double kAngleNoise = 1e-9;

// The file is in text mode: "\n" becomes CR LF there.
void WriteLine(CArchive& ar, const CString& text) {
  ar.WriteString(text);
  ar.WriteString("\n");
}

// The numbered words of the set flags, joined by ",".
template <class IsSet>
CString DirectionList(IsSet isSet) {
  // Flags 0 and 5 give "U1,R3"; no flag set gives an empty text, which WriteFrameLine uses to
  // leave the key out.
  CString words;
  for (int d = 0; d < 6; ++d) {
    if (!isSet(d)) continue;
    if (!words.IsEmpty()) words += ",";
    words += kNumberedWords[d];
  }
  return words;
}

// The opposite of the reader's shift: index 4 is written as joint 5. Widening comes before the
// addition, so the largest index cannot overflow.
long long FileNumber(const CQzEttJoint* joint) { return static_cast<long long>(joint->GetOriginIndex()) + 1; }

// JW4 is written before JW3, the order in which the reader's four-dimension shapes take them back.
// A type without a case gives an empty text, so its line holds just the name and the material. %g
// keeps six significant digits.
CString ShapePart(const CQzSection& s) {
  CString part;
  switch (s.GetSectionType()) {
    case 0:
      // JW4 and JW3 are written twice because the reader takes six values for "I" and uses the
      // first four.
      part.Format("SH=I T=%g,%g,%g,%g,%g,%g ", s.JW1, s.JW2, s.JW4, s.JW3, s.JW4, s.JW3);
      break;
    case 1: part.Format("SH=C T=%g,%g,%g,%g ", s.JW1, s.JW2, s.JW4, s.JW3); break;
    case 3: part.Format("SH=T T=%g,%g,%g,%g ", s.JW1, s.JW2, s.JW4, s.JW3); break;
    case 4: part.Format("SH=L T=%g,%g,%g,%g ", s.JW1, s.JW2, s.JW4, s.JW3); break;
    case 5: part.Format("SH=2L T=%g,%g,%g,%g,%g ", s.JW1, s.JW2, s.JW4, s.JW3, s.JW5); break;
    case 6: part.Format("SH=B T=%g,%g,%g,%g ", s.JW1, s.JW2, s.JW4, s.JW3); break;
    case 8: part.Format("SH=R T=%g,%g,%g,%g ", s.JW1, s.JW2, s.JW4, s.JW3); break;
    default: break;
  }
  return part;
}

void WriteFrameLine(CArchive& ar, const CQzEttElement& member) {
  const CQzEttJoint* start = member.GetJointStt();
  const CQzEttJoint* end = member.GetJointEnd();
  // A frame line has to name two joints, so a member lacking either end is left out.
  if (start == nullptr || end == nullptr) return;
  // A vertical member keeps its angle as a plan direction, so 30 degrees
  // may come back as 29.999999999999996: that noise must not cost a degree.
  const double beta = member.GetBetaAngleDegree();
  // The noise is added away from zero because the cut goes toward zero: 29.999999999999996 becomes
  // 30, its negative becomes -30, and 45.7 is still cut to 45.
  const int angle = qz::TruncToInt32(beta + std::copysign(kAngleNoise, beta));
  CString line;
  // The member's index is written without the + 1 that joints get. An empty section name leaves
  // "SEC=" followed by a blank, a form InsertFrameLine recognises. The casts give the variadic
  // Format the types its specifiers name.
  line.Format("%d   J=%lld,%lld SEC=%s NSEG=%d ANG=%d", static_cast<int>(member.GetOriginIndex()), FileNumber(start),
              FileNumber(end), static_cast<LPCTSTR>(member.GetSectionName(0)),
              static_cast<int>(member.m_nAnalysisSegment), angle);
  const CString starts = DirectionList([&](int d) { return member.GetEndRelease(TRUE, d) != 0; });
  const CString ends = DirectionList([&](int d) { return member.GetEndRelease(FALSE, d) != 0; });
  if (!starts.IsEmpty()) line += " IREL=" + starts;
  if (!ends.IsEmpty()) line += " JREL=" + ends;
  WriteLine(ar, line);
}

}  // namespace

int CImpExpSAP2000::ExportSap2000(CString path) {
  std::unique_ptr<CStdioFile> file = NewFile();
  if (!file->Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText)) return 0;
  // With bNoFlushOnDelete the destructor writes nothing, so data reaches the file through the
  // Close below, where a failure can still be caught.
  CArchive ar(file.get(), CArchive::store | CArchive::bNoFlushOnDelete, 4096);
  try {
    ExpSystem(ar);
    ExpJoint(ar);
    ExpRestraint(ar);
    ExpMaterial(ar);
    ExpFrameSection(ar);
    ExpFrame(ar);
    // Closing the archive flushes its buffer into the file, so it must come before the file is
    // closed. Both calls may throw, for instance on a full disk, and are therefore inside the try.
    ar.Close();
    file->Close();
  } catch (CException* e) {
    e->Delete();
    // The archive goes first because it refers to the file. Neither Abort throws; the part already
    // written stays on disk.
    ar.Abort();
    file->Abort();
    return 0;
  }
  return 1;
}

// The units are fixed text, and the other blocks write the model's values unconverted, so changing
// a unit here means scaling the values there.
void CImpExpSAP2000::ExpSystem(CArchive& ar) {
  WriteLine(ar, "SYSTEM");
  WriteLine(ar, "DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=m  FORCE=Ton  PAGE=SECTIONS");
  WriteLine(ar, "");
}

void CImpExpSAP2000::ExpJoint(CArchive& ar) {
  WriteLine(ar, "JOINT");
  for (LONG number : qz::SelectedJointNumbers(*m_pManage)) {
    const CQzEttJoint* joint = m_pManage->GetJoint(number);
    if (joint == nullptr) continue;
    const CVector p = joint->GetPoint();
    CString line;
    // Coordinates are rounded to six significant digits: 1234.5678 is written as 1234.57.
    line.Format("%lld X=%g Y=%g Z=%g", FileNumber(joint), p.x, p.y, p.z);
    WriteLine(ar, line);
  }
  WriteLine(ar, "");
}

void CImpExpSAP2000::ExpRestraint(CArchive& ar) {
  WriteLine(ar, "RESTRAINT");
  for (LONG number : qz::SelectedJointNumbers(*m_pManage)) {
    const CQzEttJoint* joint = m_pManage->GetJoint(number);
    if (joint == nullptr || !joint->IsRestraintJoint()) continue;
    CString line;
    // A joint held in the first three directions at index 4 gives "ADD=5 DOF=U1,U2,U3". The
    // temporary list lives until Format returns, so the pointer taken from it stays valid for the
    // call.
    line.Format("ADD=%lld DOF=%s", FileNumber(joint),
                static_cast<LPCTSTR>(DirectionList([joint](int d) { return joint->GetBC(d) != 0; })));
    WriteLine(ar, line);
  }
  WriteLine(ar, "");
}

// ExpFrameSection writes "MAT=STEEL" for its sections, so the name STEEL must stay in this list.
void CImpExpSAP2000::ExpMaterial(CArchive& ar) {
  static const char* const kLines[] = {
      "MATERIAL",
      "NAME=STEEL  IDES=S  M=.7981  W=7.85",
      "   T=0  E=2.100615E+07  U=.3  A=.0000117  FY=24000",
      "NAME=CONC  IDES=C  M=.2447319  W=2.400412",
      "   T=0  E=2641065  U=.2  A=.0000099",
      "NAME=OTHER  IDES=N  M=.2448012  W=2.402616",
      "   T=0  E=2531051  U=.2  A=.0000099",
      "",
  };
  for (const char* line : kLines) WriteLine(ar, line);
}

void CImpExpSAP2000::ExpFrameSection(CArchive& ar) {
  WriteLine(ar, "FRAME SECTION");
  // The model's whole section list is written, whether or not a selected member uses the section.
  // This block goes before the frames because the reader looks section names up while it reads a
  // frame.
  for (int i = 0; i < m_pManage->m_arrSection.GetSize(); ++i) {
    const auto* section = static_cast<const CQzSection*>(m_pManage->m_arrSection.GetAt(i));
    CString line;
    line.Format("NAME=%s MAT=STEEL ", section->GetName(0));
    WriteLine(ar, line + ShapePart(*section));
  }
  WriteLine(ar, "");
}

void CImpExpSAP2000::ExpFrame(CArchive& ar) {
  WriteLine(ar, "FRAME");
  for (LONG number : qz::SelectedMemberNumbers(*m_pManage)) {
    CQzEttElement* member = m_pManage->GetElement(number);
    // A merged member leads to one line for each member written in its place, each with its own
    // index and joints.
    if (member != nullptr) qz::ForEachWrittenMember(member, [&ar](CQzEttElement* one) { WriteFrameLine(ar, *one); });
  }
  WriteLine(ar, "");
}
