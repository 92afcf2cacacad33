// The geometry sections of a STAAD file: units, joints (with generations and
// repetitions), members and shells, supports, end releases, beta angles and
// the constants, which are read and passed over.
#include <algorithm>
#include <climits>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/exchange/TextNumbers.h"
#include "frame/exchange/analysis/ImpExpSTADD.h"
#include "frame/exchange/analysis/StaddData.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/Archive.h"

namespace {

// Turns the geometry commands of a STAAD text into joints, members, shells, supports and releases
// of the model. Apart from units and beta angles, a section goes through ReadSectionParts, which
// hands over parts with their tokens, and its result is returned to the caller. Members, shells,
// supports and releases look up what they refer to in the model, so joints have to be read first
// and members before their releases and angles. Joint repetitions replay earlier parts of the same
// section; their price is worked out from stored costs and taken from a budget before anything is
// expanded.
bool IsRepetition(const CString& part) { return part.Left(3) == "REP"; }

// A joint or member number that fits the model's indexes.
bool IsIndex(long long index) { return index >= 0 && index <= INT_MAX; }

// Repetitions use this count as the number offset of a copy, so it has to be read again before
// every copy.
LONG JointCount(const CQzEttManage* model) { return static_cast<LONG>(model->m_mapEttType[ENT_JOINT].GetCount()); }

}  // namespace

int CImpExpSTADD::ImpUnit(CArchive& ar, CQzEttManage* model, CString& line) {
  CStringArray tokens;
  Split(tokens, line, ' ');
  // A UNIT line needs the command, a length and a force; a shorter one changes no unit and leaves
  // the following line unread.
  if (tokens.GetSize() <= 2) return -1;
  model->m_pStaddData->SetUnitLen(tokens[1]);
  model->m_pStaddData->SetUnitForce(tokens[2]);
  // The line after UNIT is only looked at for its command code.
  if (!ReadOneLine(ar, line)) return -1;
  return GetComHead(line);
}

int CImpExpSTADD::ImpJointCoord(CArchive& ar, CQzEttManage* model, CString& line) {
  // Parts are kept for the whole section because a repetition refers back to them by position. The
  // two cost arrays are emptied here so that their indexes match those positions.
  CStringArray parts;
  m_arrPartCost.clear();
  m_arrPartCostSum.clear();
  return ReadSectionParts(ar, line, ';', [&](const CString& part, const CStringArray& tokens) {
    const int position = parts.Add(part);
    const double cost = JointPartCost(parts, position, tokens);
    // The costs are stored before the budget is asked, so a refused part still has its entry and
    // later positions stay aligned. The second array is a running total: costs 1, 3, 1 give 1, 4,
    // 5.
    m_arrPartCost.push_back(cost);
    m_arrPartCostSum.push_back((position > 0 ? m_arrPartCostSum[static_cast<size_t>(position) - 1] : 0.0) + cost);
    // Plain parts cost nothing from the budget; what a count expands does.
    const bool expands = IsRepetition(part) || tokens.GetSize() == 8;
    if (expands && !TakeEntities(cost, part)) return;
    ImpJointCoord_OneLine(model, parts, position, 0, CVector(0, 0, 0));
  });
}

// Prices a part before it is expanded, from the costs of the parts before it. After "1 0 0 0"
// (cost 1) and "2 5 0 0 4 15 0 0" (cost 3), "REP ALL 2 ..." costs 1 + 2 * 4 = 9. Doubles are used
// because nested repetitions multiply and would soon overflow an integer.
double CImpExpSTADD::JointPartCost(const CStringArray& parts, int position, const CStringArray& tokens) {
  // Every reading of a part counts, joint or not, so that repetitions of
  // parts that make nothing are bounded too.
  if (IsRepetition(parts[position])) {
    const bool all = Token(tokens, 1) == "ALL";
    // A negative count is priced as zero, matching the expansion loop, which then makes no copy.
    const double n = std::max(0, qz::TextToInt(Token(tokens, all ? 2 : 1)));
    if (all) return 1.0 + (position > 0 ? n * m_arrPartCostSum[static_cast<size_t>(position) - 1] : 0.0);
    // This must pick the same part as the target search in ImpJointCoord_OneLine, or the price
    // would belong to another expansion.
    for (int i = position - 1; i >= 0; --i)
      if (!IsRepetition(parts[i])) return 1.0 + n * m_arrPartCost[static_cast<size_t>(i)];
    return 1.0;
  }
  if (tokens.GetSize() == 8) {
    const double j1 = qz::TextToInt(tokens[0]);
    const double j2 = qz::TextToInt(tokens[4]);
    // Both ends count: joints 2 to 4 cost 3. A reversed range makes nothing and costs 1.
    return j1 <= j2 ? j2 - j1 + 1 : 1.0;
  }
  return 1.0;
}

// Makes the joints of one part, shifted by offset and renumbered by idOffset. Repetitions call it
// again for earlier positions, and since the position always falls, the recursion ends.
void CImpExpSTADD::ImpJointCoord_OneLine(CQzEttManage* model, const CStringArray& parts, int position,
                                         LONG idOffset, CVector offset) {
  const CString& part = parts[position];
  CStringArray tokens;
  Split(tokens, part, ' ');
  const double f = model->m_pStaddData->GetUnitLenFactor();
  auto add = [&](long long number, const CVector& p) {
    // The sum is formed in 64 bits, so a large number plus the offset is rejected by IsIndex
    // instead of wrapping. The shift is in file units, so it is added before the length factor is
    // applied.
    const long long index = number + idOffset;
    if (IsIndex(index)) model->AddJoint(static_cast<LONG>(index), GetInvert((p + offset) * f), "Joint", 0);
  };

  if (IsRepetition(part)) {
    const bool all = Token(tokens, 1) == "ALL";
    // ALL pushes the count and the three steps one token to the right.
    const int first = all ? 2 : 1;
    const int n = qz::TextToInt(Token(tokens, first));
    const CVector step(qz::TextToDouble(Token(tokens, first + 1)), qz::TextToDouble(Token(tokens, first + 2)),
                       qz::TextToDouble(Token(tokens, first + 3)));
    int target = -1;
    if (!all) {
      for (int i = position - 1; i >= 0 && target < 0; --i)
        if (!IsRepetition(parts[i])) target = i;
      if (target < 0) return;
    }
    // Repetition k lies k steps from where this part itself was read.
    for (int k = 1; k <= n; ++k) {
      // Shifts add up through nested repetitions, while the number offset is taken afresh and
      // replaces idOffset.
      const CVector at = offset + step * k;
      // One offset serves a whole copy, which keeps the numbering inside it. With only joints 1
      // and 2 in the model, "REP ALL 2 3 0 0" makes 3 and 4 (offset 2), then 5 and 6 (offset 4).
      const LONG ids = JointCount(model);
      if (all) {
        for (int i = 0; i < position; ++i) ImpJointCoord_OneLine(model, parts, i, ids, at);
      } else {
        ImpJointCoord_OneLine(model, parts, target, ids, at);
      }
    }
    return;
  }

  // Eight tokens are two numbered end points with the joints between them spaced evenly: "2 5 0 0
  // 4 15 0 0" puts joints 2, 3 and 4 at x = 5, 10 and 15.
  if (tokens.GetSize() == 8) {
    const long long j1 = qz::TextToInt(tokens[0]);
    const long long j2 = qz::TextToInt(tokens[4]);
    const CVector p1(qz::TextToDouble(tokens[1]), qz::TextToDouble(tokens[2]), qz::TextToDouble(tokens[3]));
    const CVector p2(qz::TextToDouble(tokens[5]), qz::TextToDouble(tokens[6]), qz::TextToDouble(tokens[7]));
    if (j1 > j2) return;
    // Equal numbers would divide by zero in the interpolation below.
    if (j1 == j2) {
      add(j1, p1);
      return;
    }
    // The 64-bit counter can pass j2 even when that is the largest int.
    for (long long i = j1; i <= j2; ++i)
      add(i, p1 + (p2 - p1) * (static_cast<double>(i - j1) / static_cast<double>(j2 - j1)));
    return;
  }

  const long long number = qz::TextToInt(Token(tokens, 0));
  // Checked before the offset is added, which could otherwise lift a negative number into the
  // valid range.
  if (number < 0) return;
  add(number, CVector(qz::TextToDouble(Token(tokens, 1)), qz::TextToDouble(Token(tokens, 2)),
                      qz::TextToDouble(Token(tokens, 3))));
}

// The token count decides the form: three for a member, four for a run of members, five for a
// shell with four joints. Other counts are passed over.
int CImpExpSTADD::ImpElement(CArchive& ar, CQzEttManage* model, CString& line) {
  auto addMember = [model](long long index, long long j1, long long j2) {
    if (!IsIndex(index) || !IsIndex(j1) || !IsIndex(j2)) return;
    CQzEttJoint* start = model->GetJoint(static_cast<LONG>(j1));
    CQzEttJoint* end = model->GetJoint(static_cast<LONG>(j2));
    // A member with an unknown joint is dropped, and the rest of a run goes on.
    if (start == nullptr || end == nullptr) return;
    model->AddEtt(new CQzEttElement(static_cast<LONG>(index), start, end), 1, 1);
  };
  return ReadSectionParts(ar, line, ';', [&](const CString& part, const CStringArray& tokens) {
    const int n = tokens.GetSize();
    if (n == 3) {
      addMember(qz::TextToInt(tokens[0]), qz::TextToInt(tokens[1]), qz::TextToInt(tokens[2]));
    } else if (n == 4) {
      const long long m1 = qz::TextToInt(tokens[0]);
      const long long j1 = qz::TextToInt(tokens[1]);
      const long long j2 = qz::TextToInt(tokens[2]);
      const long long m2 = qz::TextToInt(tokens[3]);
      // A reversed run is turned away before it can use the budget. "1 1 2 5" makes members 1 to
      // 5, joining 1-2, 2-3 and so on to 5-6.
      if (m1 > m2 || !TakeEntities(static_cast<double>(m2 - m1 + 1), part)) return;
      for (long long m = m1; m <= m2; ++m) addMember(m, j1 + (m - m1), j2 + (m - m1));
    } else if (n == 5) {
      const long long index = qz::TextToInt(tokens[0]);
      CQzEttJoint* joints[4] = {};
      bool all = IsIndex(index);
      // The search stops at the first joint not found, and the shell is then left out as a whole.
      for (int k = 0; k < 4 && all; ++k) {
        const long long j = qz::TextToInt(tokens[k + 1]);
        joints[k] = IsIndex(j) ? model->GetJoint(static_cast<LONG>(j)) : nullptr;
        all = joints[k] != nullptr;
      }
      if (all) model->AddShell(static_cast<LONG>(index), joints, "Shell");
    }
  });
}

int CImpExpSTADD::ImpSupport(CArchive& ar, CQzEttManage* model, CString& line) {
  return ReadSectionParts(ar, line, ';', [&](const CString& part, const CStringArray& tokens) {
    CLongArray ids;
    // GetIDList returns the index of the first token after the numbers, here the support word.
    const int k = GetIDList(model, ids, part, 0);
    const CString word = Token(tokens, k);
    const bool last = k + 1 >= tokens.GetSize();
    short type = -1;
    CString release;
    // The release words follow "FIXED BUT" (or "ENFORCED BUT"); without
    // BUT there are none and every direction stays restrained.
    auto after = [&part](const char* words) {
      // For "1 2 FIXED BUT FX MZ" this leaves "FX MZ".
      const int at = part.Find(words);
      CString text = at >= 0 ? part.Mid(at + static_cast<int>(strlen(words))) : CString();
      return text.Trim();
    };
    if (word == "FIXED") {
      type = last ? 1 : 3;
      if (!last) release = after("FIXED BUT");
    } else if (word == "PINNED") {
      type = 2;
    } else if (word == "ENFORCED") {
      type = last ? 10 : 11;
      if (!last) release = after("ENFORCED BUT");
    }
    // An unknown word leaves the listed joints as they are.
    if (type < 0) return;
    for (INT_PTR j = 0; j < ids.GetSize(); ++j) {
      CQzEttJoint* joint = model->GetJoint(*static_cast<const int32_t*>(ids[j]));
      if (joint != nullptr) joint->SetSupportType(type, release);
    }
  });
}

int CImpExpSTADD::ImpSupportDisplaceMent(CArchive& ar, CQzEttManage* /*model*/, CString& line) {
  // The empty callback stores nothing, but the section still has to be read through to reach the
  // next command.
  return ReadSectionParts(ar, line, ';', [](const CString&, const CStringArray&) {});
}

int CImpExpSTADD::ImpMemberRelease(CArchive& ar, CQzEttManage* model, CString& line) {
  static const char* const kDirections[6] = {"FX", "FY", "FZ", "MX", "MY", "MZ"};
  // With separator 0 the line comes as one part. It names one end, so releases at both ends take
  // two lines.
  return ReadSectionParts(ar, line, 0, [&](const CString& whole, const CStringArray& tokens) {
    CLongArray ids;
    const int k = GetIDList(model, ids, whole, 0);
    const CString word = Token(tokens, k);
    if (word != "START" && word != "END") return;
    const BOOL start = word == "START" ? TRUE : FALSE;
    for (INT_PTR j = 0; j < ids.GetSize(); ++j) {
      CQzEttElement* member = model->GetElement(*static_cast<const int32_t*>(ids[j]));
      if (member == nullptr) continue;
      for (int t = k + 1; t < tokens.GetSize(); ++t)
        for (int d = 0; d < 6; ++d)
          if (tokens[t] == kDirections[d]) member->SetEndRelease(start, d);
    }
  });
}

// Works on the current line alone, "BETA angle MEMB ids", and reads nothing further. The numbers
// start at token 3.
int CImpExpSTADD::ImpBetaAngle(CArchive& /*ar*/, CQzEttManage* model, CString& line) {
  CStringArray tokens;
  Split(tokens, line, ' ');
  if (tokens.GetSize() <= 2 || tokens[2] != "MEMB") return -1;
  const double angle = qz::TextToDouble(tokens[1]);
  CLongArray ids;
  GetIDList(model, ids, line, 3);
  for (INT_PTR j = 0; j < ids.GetSize(); ++j) {
    CQzEttElement* member = model->GetElement(*static_cast<const int32_t*>(ids[j]));
    if (member != nullptr) member->SetBetaAngle(angle);
  }
  return -1;
}

int CImpExpSTADD::ImpConstrant(CArchive& ar, CQzEttManage* /*model*/, CString& line) {
  return ReadSectionParts(ar, line, 0, [](const CString&, const CStringArray&) {});
}
