// Writing a STAAD input file: the selected members with their joints,
// sections, beta angles, supports and releases, and the analysis data kept
// with the model, in the order and grammar the reader reads them back.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzOptimizing.h"
#include "frame/exchange/analysis/ImpExpSTADD.h"
#include "frame/exchange/analysis/SelectedNumbers.h"
#include "frame/exchange/analysis/StaddData.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "geometry/TextFields.h"
#include "platform/afx/Archive.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/Time.h"

namespace {

// Turns the selected part of a model into the text of a STAAD input file. One storing archive
// passes through the blocks in a fixed order, and each block reads the model or its CStaddData and
// writes its lines. Members and joints that share a section, angle, support or release are first
// gathered into groups, whose numbers are then shortened to runs. Text leaves through WriteLine as
// it stands, through WritePacked for items ending in "; ", or through WriteString, which breaks
// long lines with a continuation mark. Output unit, scale, offset and input width must be set
// before the export starts.
const char* const kDirectionWords[6] = {"FX", "FY", "FZ", "MX", "MY", "MZ"};

// The writer's own length codes; CStaddData numbers its units otherwise.
const char* const kExportUnitWords[5] = {"METER", "FEET", "INCHES", "CM", "MM"};

// CLongArray holds pointers, so each number gets an int32_t of its own; the order of the input is
// kept.
CLongArray ToLongArray(const std::vector<LONG>& numbers) {
  CLongArray out;
  qz::GrowInProportion(out);
  for (LONG n : numbers) out.Add(new int32_t(n));
  return out;
}

// Takes the numbers by value, so sorting leaves the caller's list alone. Sorting matters because
// only neighbours that ascend by one join a run: 3, 1, 2 gives "3 1 2 " unsorted but "1 TO 3 "
// sorted. The text ends in a blank, and callers append the next word directly.
CString Compressed(std::vector<LONG> numbers, bool sort) {
  if (sort) std::sort(numbers.begin(), numbers.end());
  return CImpExpSTADD::GetStaddStringIndex(ToLongArray(numbers));
}

// The selected members in the model's entity-map order.
template <typename Visit>
void ForEachSelectedInMapOrder(const CQzEttManage* model, Visit visit) {
  // The selection is tested on the entity in the map only; the members that ForEachWrittenMember
  // then hands to visit are not tested again here.
  for (auto [handle, value] : qz::Entries(model->m_mapEtt)) {
    auto* entity = static_cast<CQzEntityObj*>(value);
    if (!entity->is(ENT_ELEMENT) || !entity->IsSelection()) continue;
    if (CQzEttElement* member = qz::AsMember(entity)) qz::ForEachWrittenMember(member, visit);
  }
}

// Numbers grouped by a key in the order each key first occurs, each group
// with what its first number brought (the text it is written with).
template <typename Key, typename First = Key>
class FirstOccurrenceGroups {
 public:
  void Add(const Key& key, LONG number, const First& first) {
    // The size is taken before the push, so a new key maps to the position its group is about to
    // get. For a known key emplace changes nothing, and first is ignored. Numbers 5, 6, 7 under
    // keys A, B, A give the groups {5, 7} and {6}.
    auto [it, added] = m_index.emplace(key, m_groups.size());
    if (added) m_groups.push_back({first, {}});
    m_groups[it->second].second.push_back(number);
  }
  void Add(const Key& key, LONG number) { Add(key, number, key); }
  // Leaves the index untouched, so no later Add can join this group. It serves keys that std::map
  // cannot order, such as NaN.
  void AddAlone(const First& first, LONG number) { m_groups.push_back({first, {number}}); }
  const std::vector<std::pair<First, std::vector<LONG>>>& Groups() const { return m_groups; }

 private:
  // Holds positions in m_groups, which stay valid when the vector reallocates. The map alone would
  // yield the groups in key order instead of first occurrence.
  std::map<Key, size_t> m_index;
  std::vector<std::pair<First, std::vector<LONG>>> m_groups;
};

using Flags = std::array<LONG, 6>;

// Entry d belongs to direction word d of kDirectionWords, so both must keep the same order. start
// chooses the member end: TRUE for the start, FALSE for the end.
Flags ReleaseFlags(const CQzEttElement* member, BOOL start) {
  Flags flags{};
  for (int d = 0; d < 6; ++d) flags[static_cast<size_t>(d)] = member->GetEndRelease(start, d);
  return flags;
}

bool AnySet(const Flags& flags) {
  for (LONG f : flags)
    if (f != 0) return true;
  return false;
}

}  // namespace

// The order matters to a reader: the unit precedes the coordinates it applies to, joints precede
// the members that name them, and CONSTANTS precedes the beta angles and materials that belong
// under it.
int CImpExpSTADD::ExportSTAAD(CQzEttManage* model) {
  CArchive ar(&WritingFile(), CArchive::store, 4096);
  ExpJobInformation(ar, model);
  ExpUnit(ar, model);
  ExpJoint(ar, model);
  ExpLogOfChangedInfo(ar, model);
  ExpElement(ar, model);
  ExpGroup(ar, model);
  ExpMaterialDefine(ar, model);
  ExpUserTable(ar, model);
  ExpMemberProperty(ar, model);
  ExpConstrant(ar, model);
  ExpBetaAngle(ar, model);
  ExpMaterial(ar, model);
  ExpSupport(ar, model);
  ExpMemberRelease(ar, model);
  ExpMemberFireProofing(ar, model);
  ExpFinish(ar, model);
  // Flushes what is still in the 4096-byte buffer, so a failure of the last write also reaches the
  // caller. The file itself stays open until CloseFile.
  ar.Close();
  return 1;
}

void CImpExpSTADD::WriteLine(CArchive& ar, const CString& text) {
  ar.WriteString(text);
  ar.WriteString("\r\n");
}

void CImpExpSTADD::WriteString(CArchive& ar, CString text) {
  CStringArray words;
  SplitString(words, text, ' ', CString(), TRUE);
  CString current;
  // The 2 leaves room for the blank and the "-". With width 79 the words fill at most 77
  // characters, and a broken line is at most 79 long.
  const int limit = m_nInputWidth - 2;
  for (int i = 0; i < words.GetSize(); ++i) {
    // The line before the break ends in a blank; the "-" follows it.
    if (!current.IsEmpty() && current.GetLength() + words[i].GetLength() > limit) {
      WriteLine(ar, current + "-");
      current.Empty();
    }
    current += words[i];
    // The last word gets no blank, so a trailing blank in the text, as id lists have, does not
    // reach the file.
    if (i + 1 < words.GetSize()) current += " ";
  }
  if (!current.IsEmpty()) WriteLine(ar, current);
}

void CImpExpSTADD::WritePacked(CArchive& ar, const std::vector<CString>& items) {
  CString current;
  for (const CString& item : items) {
    // Lines break only between items and need no continuation mark, since each item closes with
    // its own semicolon. The comparison is strict: at width 79, a line of 70 takes an item of 8
    // but not one of 9. A first item is taken whatever its length.
    if (current.IsEmpty() || current.GetLength() + item.GetLength() < m_nInputWidth) {
      current += item;
      continue;
    }
    WriteLine(ar, current);
    current = item;
  }
  if (!current.IsEmpty()) WriteLine(ar, current);
}

CString CImpExpSTADD::ExportUnitString() const {
  return m_nExportUnit >= 0 && m_nExportUnit < 5 ? kExportUnitWords[m_nExportUnit] : kExportUnitWords[0];
}

void CImpExpSTADD::SetBetaAngleByYZVertical(CQzEttManage* model) {
  // Visits every entity in the map, selected or not, and changes the model. No block of
  // ExportSTAAD calls it.
  for (auto [handle, value] : qz::Entries(model->m_mapEtt))
    static_cast<CQzEntityObj*>(value)->m_nAttr1 = m_bYUp != 0 ? 1 : 0;
}

void CImpExpSTADD::ExpJobInformation(CArchive& ar, CQzEttManage* /*model*/) {
  WriteLine(ar, "STAAD SPACE");
  WriteLine(ar, "START JOB INFORMATION");
  WriteLine(ar, "ENGINEER DATE " + CTime::GetCurrentTime().Format("%d-%b-%y"));
  WriteLine(ar, "END JOB INFORMATION");
  CString width;
  // States the same width at which WriteString and WritePacked break their lines, so the header
  // and the layout agree.
  width.Format("INPUT WIDTH %d", m_nInputWidth);
  WriteLine(ar, width);
}

void CImpExpSTADD::ExpUnit(CArchive& ar, CQzEttManage* model) {
  // This only names the unit; nothing is converted here. The caller must choose m_dExportScale to
  // match, for instance 1000 for MM when the model holds metres. The force word comes from
  // CStaddData.
  WriteLine(ar, "UNIT " + ExportUnitString() + " " + model->m_pStaddData->GetStringUnitForce());
}

void CImpExpSTADD::ExpJoint(CArchive& ar, CQzEttManage* model) {
  WriteLine(ar, "JOINT COORDINATES");
  std::vector<CString> items;
  for (LONG number : qz::SelectedJointNumbers(*model)) {
    const CQzEttJoint* joint = model->GetJoint(number);
    if (joint == nullptr) continue;
    const CVector p = joint->GetPoint();
    const double s = m_dExportScale;
    const CVector& o = m_vExportOffset;
    // Scale and offset apply in model axes, before the axes are swapped for the file. With Y up,
    // scale 1000 and offset (0, 0, 500), the model point (1, 2, 3) becomes (1000, 2000, 3500) and
    // is written as 2000 3500 1000.
    const CVector q = GetBeforeInvert(CVector(s * p.x + o.x, s * p.y + o.y, s * p.z + o.z));
    CString item;
    item.Format("%d %g %g %g; ", static_cast<int>(joint->GetOriginIndex()), q.x, q.y, q.z);
    items.push_back(item);
  }
  WritePacked(ar, items);
}

// Writes the comparison result as lines that begin with "*", which ReadOneLine drops as comments,
// so it never affects a later import. Without a log, or with four empty lists, nothing is written.
void CImpExpSTADD::ExpLogOfChangedInfo(CArchive& ar, CQzEttManage* model) {
  const CQzOptimizing* log = model->m_pOptimizing;
  if (log == nullptr) return;
  // Refers to the log's own arrays without copying them, so the log must outlive the table.
  struct Group {
    const char* total;
    const CLongArray& numbers;
    const CStringArray& labels;
  };
  const Group groups[4] = {
      {"* TOTAL %d ADDED MEMBERS HAVE BEEN FOUNDED.", log->m_arrAddedIndex, log->m_arrAddedName},
      {"* TOTAL %d DELETED MEMBERS HAVE BEEN FOUNDED.", log->m_arrDeletedIndex, log->m_arrDeletedName},
      {"* TOTAL %d MOVED MEMBERS HAVE BEEN FOUNDED.", log->m_arrMovedIndex, log->m_arrMovedName},
      {"* TOTAL %d SECTION CHANGED MEMBERS HAVE BEEN FOUNDED.", log->m_arrSectionIndex, log->m_arrSectionName},
  };
  bool any = false;
  for (const Group& g : groups) any = any || g.numbers.GetSize() > 0;
  if (!any) return;

  WriteLine(ar, "");
  WriteLine(ar, "");
  WriteLine(ar, "************    THE DIFFERENCES BETWEEN THE SOURCE AND COMPARED FILE    ************");
  for (const Group& g : groups) {
    const int count = static_cast<int>(g.numbers.GetSize());
    if (count == 0) continue;
    CString total;
    total.Format(g.total, count);
    WriteLine(ar, total);
    CString current = "* ";
    for (int i = 0; i < count; ++i) {
      // The count comes from the number list; a stored record may carry
      // fewer labels, which are written empty.
      if (i < g.labels.GetSize()) current += g.labels[i];
      if (i + 1 < count) current += ",";
      // Checked after the label is added, so a line can pass the width by its last label. The next
      // line starts with "* " again to remain a comment.
      if (current.GetLength() > m_nInputWidth) {
        WriteLine(ar, current);
        current = "* ";
      }
    }
    WriteLine(ar, current);
  }
  WriteLine(ar, CString('*', 84));
  WriteLine(ar, "");
  WriteLine(ar, "");
}

void CImpExpSTADD::ExpElement(CArchive& ar, CQzEttManage* model) {
  WriteLine(ar, "MEMBER INCIDENCES");
  std::vector<CString> items;
  auto add = [&items](const CQzEttElement* member) {
    CString item;
    // The joint numbers come from GetOriginIndex, as in ExpJoint, so the incidences refer to the
    // joints written there.
    item.Format("%d %d %d; ", static_cast<int>(member->GetOriginIndex()),
                static_cast<int>(member->GetJointStt()->GetOriginIndex()),
                static_cast<int>(member->GetJointEnd()->GetOriginIndex()));
    items.push_back(item);
  };
  for (LONG number : qz::SelectedMemberNumbers(*model)) {
    CQzEttElement* member = model->GetElement(number);
    // The outer member must have its joints before its written members are visited, and each of
    // those is tested again, because add dereferences both joints without a check.
    if (member == nullptr || !member->IsElementHasJoint()) continue;
    qz::ForEachWrittenMember(member, [&add](CQzEttElement* one) {
      if (one->IsElementHasJoint()) add(one);
    });
  }
  WritePacked(ar, items);
}

void CImpExpSTADD::ExpGroup(CArchive& ar, CQzEttManage* model) {
  const CStaddData& data = *model->m_pStaddData;
  WriteLine(ar, "START GROUP DEFINITION");
  if (!data.m_vecGroup.empty()) {
    static const char* const kHeaders[3] = {"JOINT", "MEMBER", "FLOOR"};
    // The index is the kind that ImpGroupDefine assigns: 0 joints, 1 members, 2 floors. Once any
    // group exists all three headings are written, even those with no group below them. Groups are
    // written whole, whatever the selection.
    for (int kind = 0; kind < 3; ++kind) {
      WriteLine(ar, kHeaders[kind]);
      for (const _STD_GROUP& group : data.m_vecGroup) {
        if (group.m_nKind != kind) continue;
        const CString list = GetStaddStringIndex(group.m_arrID);
        // The single blank after the name is the one character that ImpGroupDefine skips before
        // the ids. A group without ids gets no line.
        if (!list.IsEmpty()) WriteString(ar, group.m_sName + " " + list);
      }
    }
  }
  WriteLine(ar, "END GROUP DEFINITION");
}

void CImpExpSTADD::ExpMaterialDefine(CArchive& ar, CQzEttManage* model) {
  const CStaddData& data = *model->m_pStaddData;
  WriteLine(ar, "DEFINE MATERIAL START");
  CString text;
  text.Format("ISOTROPIC %s", static_cast<LPCTSTR>(data.m_sMaterialName));
  WriteLine(ar, text);
  // Each format begins with the keyword that ImpMaterialDefine compares, so a changed word here
  // would be ignored on reading. All five are written, zeros included.
  const std::pair<const char*, double> constants[5] = {
      {"E %g", data.m_dE},         {"POISSON %g", data.m_dPoisson}, {"DENSITY %g", data.m_dDensity},
      {"ALPHA %g", data.m_dAlpha}, {"DAMP %g", data.m_dDamp},
  };
  for (const auto& [format, value] : constants) {
    text.Format(format, value);
    WriteLine(ar, text);
  }
  WriteLine(ar, "END DEFINE MATERIAL");
}

void CImpExpSTADD::ExpUserTable(CArchive& ar, CQzEttManage* model) {
  const CStaddData& data = *model->m_pStaddData;
  if (data.m_vecUserTable.empty()) return;
  WriteLine(ar, "START USER TABLE");
  for (const _STD_USERTABLE& table : data.m_vecUserTable) {
    CString text;
    // Gives the three words that ImpUserTable requires; a table name containing a blank would make
    // four, and the reader would skip the line.
    text.Format("TABLE %d %s", table.m_nNumber, static_cast<LPCTSTR>(table.m_sName));
    WriteLine(ar, text);
  }
  WriteLine(ar, "END");
}

void CImpExpSTADD::ExpMemberProperty(CArchive& ar, CQzEttManage* model) {
  // The selected members by section, in one pass; the sections are then
  // walked in list order.
  std::unordered_map<const CQzSection*, std::vector<LONG>> bySection;
  for (LONG number : qz::SelectedMemberNumbers(*model)) {
    CQzEttElement* member = model->GetElement(number);
    if (member == nullptr) continue;
    qz::ForEachWrittenMember(member, [&bySection](CQzEttElement* one) {
      // Keyed by the section's address, so members share a line only when they use the same
      // section object, not merely equal ones. Members without a section are left out.
      if (one->GetSection() != nullptr) bySection[one->GetSection()].push_back(one->m_nIndex);
    });
  }

  bool first = true;
  CString header;
  for (INT_PTR s = 0; s < model->m_arrSection.GetSize(); ++s) {
    const auto* section = static_cast<const CQzSection*>(model->m_arrSection[s]);
    // Sections of a user table are left out, as are their members.
    if (section == nullptr || section->GetUserTableNo() != 0) continue;
    const CString code = section->GetPropCode();
    // Compares with the previous heading only: codes A, A, B give two headings and A, B, A gives
    // three. The heading comes before the lookup of members, so a section that no selected member
    // uses can still produce one.
    if (first || code != header) {
      WriteLine(ar, "MEMBER PROPERTY " + code);
      header = code;
    }
    first = false;
    auto found = bySection.find(section);
    if (found == bySection.end()) continue;
    CString form;
    // Force properties are tested first, so a section that has them is written by area and
    // inertias even when its type is rectangular. A rectangle gives its depth YD from property 1
    // and its width ZD from property 0; other sections go by catalogue name.
    if (section->IsForceProperty()) {
      form.Format("PRIS AX %g IZ %g IY %g IX %g", section->GetProperty(0), section->GetProperty(3),
                  section->GetProperty(4), section->GetProperty(5));
    } else if (section->GetSectionType() == SECTION_RT) {
      form.Format("PRIS YD %g ZD %g", section->GetProperty(1), section->GetProperty(0));
    } else {
      form = CString("TABLE ST ") + section->GetName(1);
    }
    // The id list ends in a blank, so the form follows directly, as in "1 TO 3 PRIS YD 0.5 ZD
    // 0.3".
    WriteString(ar, Compressed(found->second, true) + form);
  }
}

void CImpExpSTADD::ExpConstrant(CArchive& ar, CQzEttManage* /*model*/) { WriteLine(ar, "CONSTANTS"); }

void CImpExpSTADD::ExpBetaAngle(CArchive& ar, CQzEttManage* model) {
  // Number to member as GetElementAtIncludeMergedElm finds it: entity-map
  // order, the first match wins, a member with sub-members only through them.
  std::unordered_map<LONG, const CQzEttElement*> byNumber;
  for (auto [handle, value] : qz::Entries(model->m_mapEtt)) {
    auto* entity = static_cast<CQzEntityObj*>(value);
    if (!entity->is(ENT_ELEMENT)) continue;
    if (CQzEttElement* member = qz::AsMember(entity))
      qz::ForEachWrittenMember(member, [&byNumber](CQzEttElement* one) { byNumber.emplace(one->m_nIndex, one); });
  }

  // Angles compare as == does: 0 and -0 share a group, a NaN stands alone.
  FirstOccurrenceGroups<double> groups;
  ForEachSelectedInMapOrder(model, [&](CQzEttElement* one) {
    auto found = byNumber.find(one->m_nIndex);
    // The angle comes from the first member found under this number, which need not be the one
    // visited when numbers repeat.
    const double angle = found != byNumber.end() ? found->second->GetBetaAngleDegree() : std::nan("");
    if (std::isnan(angle)) groups.AddAlone(angle, one->m_nIndex);
    else groups.Add(angle == 0.0 ? 0.0 : angle, one->m_nIndex, angle);
  });
  for (const auto& [angle, members] : groups.Groups()) {
    CString text;
    text.Format("BETA %g MEMB ", angle);
    // Members 1, 2 and 3 at 0 degrees and 5 at 90 give "BETA 0 MEMB 1 TO 3" and "BETA 90 MEMB 5".
    WriteString(ar, text + Compressed(members, true));
  }
}

void CImpExpSTADD::ExpMaterial(CArchive& ar, CQzEttManage* model) {
  for (const _STD_MATERIAL& material : model->m_pStaddData->m_vecMaterial) {
    CString text;
    // An empty list is how ImpMaterial stores a material given to ALL, so it is written back as
    // ALL.
    if (material.m_arrID.GetSize() == 0) {
      text.Format("MATERIAL %s ALL\r\n\r\n", static_cast<LPCTSTR>(material.m_sName));
    } else {
      text.Format("MATERIAL %s MEMB %s\r\n", static_cast<LPCTSTR>(material.m_sName),
                  static_cast<LPCTSTR>(GetStaddStringIndex(material.m_arrID)));
    }
    ar.WriteString(text);
  }
}

void CImpExpSTADD::ExpSupport(CArchive& ar, CQzEttManage* model) {
  WriteLine(ar, "SUPPORTS");
  // Twelve lists by support code; a code outside them is written in none.
  std::vector<std::pair<LONG, const CQzEttJoint*>> byCode[12];
  for (LONG number : qz::SelectedJointNumbers(*model)) {
    const CQzEttJoint* joint = model->GetJoint(number);
    if (joint == nullptr || !joint->IsRestraintJoint()) continue;
    const int code = joint->GetSupportType();
    if (code >= 0 && code < 12) byCode[code].push_back({number, joint});
  }
  // Support codes set the outer order, from 0 to 11. Within a code, joints share a line only when
  // all six GetBC values agree, so equal flags under different codes stay on separate lines.
  for (const auto& list : byCode) {
    // Each group is written with its first joint's words.
    FirstOccurrenceGroups<Flags, const CQzEttJoint*> groups;
    for (const auto& [number, joint] : list) {
      Flags flags{};
      for (int d = 0; d < 6; ++d) flags[static_cast<size_t>(d)] = joint->GetBC(d);
      groups.Add(flags, number, joint);
    }
    for (const auto& [joint, joints] : groups.Groups())
      WriteString(ar, Compressed(joints, true) + joint->GetStringSupportType());
  }
}

void CImpExpSTADD::ExpMemberRelease(CArchive& ar, CQzEttManage* model) {
  WriteLine(ar, "MEMBER RELEASE");
  FirstOccurrenceGroups<Flags> starts;
  FirstOccurrenceGroups<Flags> ends;
  ForEachSelectedInMapOrder(model, [&](CQzEttElement* one) {
    const Flags start = ReleaseFlags(one, TRUE);
    const Flags end = ReleaseFlags(one, FALSE);
    // An end with no release is left out, and a member released at both ends enters both lists.
    // The groups compare the flag values themselves, not just whether they are set.
    if (AnySet(start)) starts.Add(start, one->m_nIndex);
    if (AnySet(end)) ends.Add(end, one->m_nIndex);
  });
  auto write = [&](const FirstOccurrenceGroups<Flags>& groups, const char* word) {
    for (const auto& [flags, members] : groups.Groups()) {
      CString text = Compressed(members, true) + word;
      for (int d = 0; d < 6; ++d)
        if (flags[static_cast<size_t>(d)] != 0) text += CString(kDirectionWords[d]) + " ";
      WriteString(ar, text);
    }
  };
  write(starts, "START ");
  write(ends, "END ");
}

void CImpExpSTADD::ExpMemberFireProofing(CArchive& ar, CQzEttManage* model) {
  WriteLine(ar, "MEMBER FIREPROOFING");
  for (const _STD_FIREPROOF& record : model->m_pStaddData->m_vecFireProof) {
    CString text;
    // ImpMemberFirePrrofing finds the type and both values by their distance from the word FIRE,
    // so the order and number of words here must not change.
    text.Format("FIRE %s THICK %g DENSITY %g", static_cast<LPCTSTR>(record.m_sType), record.m_dThickness,
                record.m_dDensity);
    WriteString(ar, GetStaddStringIndex(record.m_arrID) + text);
  }
}

void CImpExpSTADD::ExpFinish(CArchive& ar, CQzEttManage* /*model*/) { WriteLine(ar, "FINISH"); }
