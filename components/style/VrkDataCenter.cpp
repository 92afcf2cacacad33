/*
 * Keeps a current set of parameter records and section names between the defaults and one selected
 * component. Selecting a component stores its handle and manager and, unless told otherwise,
 * copies its records into the set. UpdateVrkVarInfo writes the set back, and BuildCurVrk composes
 * the component again and rereads its records. The working style steers these copies, so it must
 * match the component: FamilyOf maps it to a family, and records move only when the component is
 * of that kind. With nothing selected, the set can be filled from the defaults instead.
 */
#include "components/style/VrkDataCenter.h"

#include <cstring>
#include <type_traits>

#include "components/handrail/QzEttCompHandrail.h"
#include "components/ladder/QzEttCompLadder.h"
#include "components/style/HandrailRecordSet.h"
#include "components/stair/QzEttCompStair.h"
#include "frame/component/ComposeStyleComponent.h"
#include "frame/entity/EntityPath.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/StringArray.h"
#include "platform/afx/WinApp.h"

namespace {

enum class StyleFamily { kNone, kHandrail, kStair, kLadder };

// Style 12 has a name in GetVrkTypeByString but belongs to no family, so the record copies do
// nothing for it.
StyleFamily FamilyOf(LONG style) {
  if (style >= 0 && style <= 5) return StyleFamily::kHandrail;
  if (style == 6 || style == 7) return StyleFamily::kStair;
  if (style >= 8 && style <= 11) return StyleFamily::kLadder;
  return StyleFamily::kNone;
}

// The component as the class its kind names; null for another kind (the
// copies must never write one kind's records over another's).
template <class T>
T* AsKind(CQzEttComponent* c, TYPE_ENTITY_OBJ kind) {
  // A null component gives null, so callers can pass the result of a failed lookup straight in.
  return c != nullptr && c->m_nEttType == kind ? dynamic_cast<T*>(c) : nullptr;
}
CQzEttCompHandrail* AsHandrail(CQzEttComponent* c) { return AsKind<CQzEttCompHandrail>(c, ENT_COMPHANDRAIL); }
CQzEttCompStair* AsStair(CQzEttComponent* c) { return AsKind<CQzEttCompStair>(c, ENT_COMPSTAIR); }
CQzEttCompLadder* AsLadder(CQzEttComponent* c) { return AsKind<CQzEttCompLadder>(c, ENT_COMPLADDER); }

// Calls op (current record, handrail record pointer) for every record of a
// handrail style, in the style's table order.
template <class Op>
void ForHandrailRecords(LONG style, CVrkDataCenter& dc, CQzEttCompHandrail& h, Op op) {
  // The type of the record pointer selects the matching current record; its value is not used, so
  // it may be null. It is passed on by reference so that op can also put a new record into the
  // handrail.
  qz::ForHandrailTypeRecords(style, h, [&](auto*& own) { op(qz::CurrentRecord(dc, own), own); });
}

// A text may fill all 20 bytes with no terminator, so the length is bounded by the field size.
CString FieldText(const char (&field)[20]) {
  return CString(field, static_cast<int>(strnlen(field, sizeof field)));
}

// The first entry of the list with the style and part name; null for none.
_match_component_to_section* FindEntry(CArray<_match_component_to_section>& list, LONG style, const CString& part) {
  for (int i = 0; i < list.GetSize(); ++i)
    if (list[i].style == style && FieldText(list[i].component) == part) return &list[i];
  return nullptr;
}

}  // namespace

CVrkDataCenter::CVrkDataCenter(int bReadFiles) { Construct(nullptr, bReadFiles); }

CVrkDataCenter::CVrkDataCenter(CQzEttManage* pEttManage, int bReadFiles) { Construct(pEttManage, bReadFiles); }

void CVrkDataCenter::Construct(CQzEttManage* pEttManage, int bReadFiles) {
  m_bVrkDCWorking = 0;
  m_pEttManage = pEttManage;
  m_nCurComponent = 0;
  m_pCurComponentModel = nullptr;
  m_nCurWorkingComponentType = -1;
  // The current set starts at zero until it is first filled.
  m_stCurHandrailType1 = {};
  m_stCurHandrailType2 = {};
  m_stCurHandrailType3 = {};
  m_stCurHandrailType4 = {};
  m_stCurHandrailType5 = {};
  m_stCurHandrailType6 = {};
  m_stCurHandrailType7 = {};
  m_stCurHandrailType8 = {};
  m_stCurHandrailType9 = {};
  m_stCurHandrailType10 = {};
  m_stCurHandrailConn1 = {};
  m_stCurStairType1 = {};
  m_stCurStairType2 = {};
  m_stCurStairType3 = {};
  m_stCurStairConn1 = {};
  m_stCurCageLadderType1 = {};
  m_stCurCageLadderType2 = {};
  m_stCurCageLadderType3 = {};
  m_stCurCageLadderConn1 = {};
  FinishVrkDataCenter();
  Init(bReadFiles);
}

CVrkDataCenter::~CVrkDataCenter() = default;

void CVrkDataCenter::Init(int bReadFiles) {
  m_nCurWorkingComponentType = -1;
  // The link back is set before the files are read, so the defaults object already has it while
  // reading.
  m_cVrkDefault.m_pVrkDataCenter = this;
  if (bReadFiles) {
    m_cVrkDefault.ReadCompSectionFile(qz::EntityPath::MakeExeFullPath("default.vrksec"));
    m_cVrkDefault.ReadFile(qz::EntityPath::MakeExeFullPath("default.vrkdef"));
  }
}

// A negative style ends the working state; 0 and above starts it. The style is stored last, so it
// holds whatever the two calls do.
void CVrkDataCenter::MakeStatusVrkDCCurrentlyWorking(LONG style) {
  if (style < 0)
    FinishVrkDataCenter();
  else
    StartVrkDataCenter();
  m_nCurWorkingComponentType = style;
}

void CVrkDataCenter::AddCurCompSectionData(const _match_component_to_section* pData) {
  m_arrCurCompSection.Add(*pData);
}

void CVrkDataCenter::AddCurCompSectionData(LONG style, CString component, CString section) {
  // The entry starts zeroed, so bytes that the two text copies do not write are 0.
  _match_component_to_section entry{};
  entry.style = style;
  qz::CopyStyleText(entry.component, component);
  qz::CopyStyleText(entry.section, section);
  m_arrCurCompSection.Add(entry);
}

void CVrkDataCenter::RemoveAllCurCompSectionData() { m_arrCurCompSection.RemoveAll(); }

// Returns 0 and leaves path unchanged when there is no manager or its path is empty.
int CVrkDataCenter::GetSectionDBFullPath(CString& path) {
  if (m_pEttManage == nullptr || m_pEttManage->m_sSectionDBPath.IsEmpty()) return 0;
  path = m_pEttManage->m_sSectionDBPath;
  return 1;
}

CString CVrkDataCenter::GetVrkTypeByString(LONG style) {
  static const char* const kNames[] = {"HR-A", "HR-B", "HR-C", "HR-D", "HR-E", "HR-F", "ST-A",
                                       "ST-B", "CL-A", "CL-B", "CL-C", "CL-D", "PF-PL"};
  // The upper bound must follow the table, which has 13 names for styles 0 to 12.
  if (style < 0 || style > 12) return CString("Unknown");
  return CString(kNames[style]);
}

void CVrkDataCenter::GetVrkGenType(CQzEttComponent* component, LONG& genType) {
  // The codes do not rise evenly with the style, so they need a table: style 4 gives 24, style 5
  // gives 62 and style 6 gives 28.
  static const LONG kCodes[] = {0, 6, 12, 18, 24, 62, 28, 33, 38, 44, 50, 56};
  // Set before the checks, so a null component or a style outside the table leaves -1.
  genType = -1;
  if (component == nullptr) return;
  const LONG style = component->GetVrkType();
  if (style >= 0 && style <= 11) genType = kCodes[style];
}

// A null component clears only the selection; the working style and the current records stay. A
// nonzero keepCurrentSet likewise changes only the selection, so edited values survive it.
void CVrkDataCenter::SetCurWorkingVrkComponent(CQzEttComponent* component, int keepCurrentSet) {
  if (component == nullptr) {
    m_nCurComponent = 0;
    m_pCurComponentModel = nullptr;
    return;
  }
  // Handle and manager are remembered instead of the pointer, so each later use looks the
  // component up afresh.
  m_nCurComponent = component->m_nHandle;
  m_pCurComponentModel = component->m_pManage;
  if (keepCurrentSet != 0) return;
  m_nCurWorkingComponentType = component->GetVrkType();
  CopyVrkCompInfoToVrkCurInfo(m_nCurWorkingComponentType, component);
}

// Returns null with nothing selected, and otherwise what the manager now holds under the handle,
// so callers must check the result each time.
CQzEntityObj* CVrkDataCenter::GetCurWorkingEntity() const {
  if (m_nCurComponent == 0 || m_pCurComponentModel == nullptr) return nullptr;
  return m_pCurComponentModel->GetEtt(m_nCurComponent);
}

CQzEttComponent* CVrkDataCenter::GetCurWorkingVrkComponent() const { return qz::AsComponent(GetCurWorkingEntity()); }

// Copies from the component into the current set. The style chooses the family and the component
// must be of that kind; on a mismatch the current set keeps its values.
void CVrkDataCenter::CopyVrkCompInfoToVrkCurInfo(LONG style, CQzEttComponent* component) {
  switch (FamilyOf(style)) {
    case StyleFamily::kHandrail:
      if (CQzEttCompHandrail* h = AsHandrail(component)) {
        ForHandrailRecords(style, *this, *h, [](auto& current, auto* own) {
          if (own != nullptr) current = *own;  // a record the handrail lacks leaves the current one
        });
      }
      break;
    case StyleFamily::kStair:
      if (CQzEttCompStair* st = AsStair(component)) {
        // Stair and ladder records are copied as a whole group whatever the exact style, unlike
        // the handrail, where the style decides which records take part.
        m_stCurStairType1 = st->m_stStairType1;
        m_stCurStairType2 = st->m_stStairType2;
        m_stCurStairType3 = st->m_stStairType3;
        m_stCurStairConn1 = st->m_stStairConn1;
      }
      break;
    case StyleFamily::kLadder:
      if (CQzEttCompLadder* l = AsLadder(component)) {
        m_stCurCageLadderType1 = l->m_stCageLadderType1;
        m_stCurCageLadderType2 = l->m_stCageLadderType2;
        m_stCurCageLadderType3 = l->m_stCageLadderType3;
        m_stCurCageLadderConn1 = l->m_stCageLadderConn1;
      }
      break;
    case StyleFamily::kNone:
      break;
  }
}

// Writes to two targets: the section names go to the selected component and the records to the one
// passed in. These are the same object when UpdateVrkVarInfo calls it. A style outside the three
// families returns before either is touched.
void CVrkDataCenter::CopyVrkCurInfoToVrkCompInfo(LONG style, CQzEttComponent* component) {
  const StyleFamily family = FamilyOf(style);
  if (family == StyleFamily::kNone) return;

  // The section names go to the current component.
  CQzEttComponent* current = GetCurWorkingVrkComponent();
  const int count = m_arrCurCompSection.GetSize();
  if (family == StyleFamily::kHandrail) {
    if (CQzEttCompHandrail* h = AsHandrail(current)) {
      h->InitSectionNamaArray();
      // The position in the current section list decides the slot; the style and part name stored
      // in the entry are not checked. The list must therefore be in the component's slot order.
      for (int i = 0; i < count; ++i) h->SetSectionName(i, FieldText(m_arrCurCompSection[i].section));
    }
  } else if (family == StyleFamily::kStair) {
    if (CQzEttCompStair* st = AsStair(current)) {
      st->InitSectionNamaArray();
      if (style == 7) {
        // ST-B has no footing: its three parts fill slots 0, 1 and 3.
        static const LONG kSlots[] = {0, 1, 3};
        // The third entry lands in slot 3 and slot 2 gets no name; entries past the third are
        // ignored.
        for (int i = 0; i < count && i < 3; ++i) st->SetSectionName(kSlots[i], FieldText(m_arrCurCompSection[i].section));
      } else {
        for (int i = 0; i < count; ++i) st->SetSectionName(i, FieldText(m_arrCurCompSection[i].section));
      }
    }
  } else if (CQzEttCompLadder* l = AsLadder(current)) {
    l->InitSectionNamaArray();
    for (int i = 0; i < count; ++i) l->SetSectionName(i, FieldText(m_arrCurCompSection[i].section));
  }

  // The records go to the given component.
  switch (family) {
    case StyleFamily::kHandrail:
      if (CQzEttCompHandrail* h = AsHandrail(component)) {
        ForHandrailRecords(style, *this, *h, [](auto& current, auto*& own) {
          using Record = std::remove_reference_t<decltype(current)>;
          // A handrail may not yet hold a record its style needs. It is created here and stored
          // through the reference in the handrail's own pointer, then overwritten with the current
          // values.
          if (own == nullptr) own = new Record{};
          *own = current;
        });
      }
      break;
    case StyleFamily::kStair:
      if (CQzEttCompStair* st = AsStair(component)) {
        st->m_stStairType1 = m_stCurStairType1;
        st->m_stStairType2 = m_stCurStairType2;
        st->m_stStairType3 = m_stCurStairType3;
        st->m_stStairConn1 = m_stCurStairConn1;
      }
      break;
    case StyleFamily::kLadder:
      if (CQzEttCompLadder* l = AsLadder(component)) {
        l->m_stCageLadderType1 = m_stCurCageLadderType1;
        l->m_stCageLadderType2 = m_stCurCageLadderType2;
        l->m_stCageLadderType3 = m_stCurCageLadderType3;
        l->m_stCageLadderConn1 = m_stCurCageLadderConn1;
      }
      break;
    case StyleFamily::kNone:
      break;
  }
}

void CVrkDataCenter::UpdateVrkVarInfo() {
  CQzEttComponent* current = GetCurWorkingVrkComponent();
  if (current == nullptr) {
    AfxMessageBox("Currently nothing selected or created!");
    return;
  }
  // The style is the stored working style and is not asked of the component again, so the style
  // last set decides which records are written.
  CopyVrkCurInfoToVrkCompInfo(m_nCurWorkingComponentType, current);
}

void CVrkDataCenter::CopyVrkDefaultInfoToVrkCurInfo() {
  // With a component selected the current set describes that component, and the defaults must not
  // overwrite it.
  if (GetCurWorkingVrkComponent() != nullptr) return;
  const CVrkDefault& d = m_cVrkDefault;
  m_stCurHandrailType1 = d.m_stHandrailType1;
  m_stCurHandrailType2 = d.m_stHandrailType2;
  m_stCurHandrailType3 = d.m_stHandrailType3;
  m_stCurHandrailType4 = d.m_stHandrailType4;
  m_stCurHandrailType5 = d.m_stHandrailType5;
  m_stCurHandrailType6 = d.m_stHandrailType6;
  m_stCurHandrailType7 = d.m_stHandrailType7;
  m_stCurHandrailType8 = d.m_stHandrailType8;
  m_stCurHandrailType9 = d.m_stHandrailType9;
  m_stCurHandrailType10 = d.m_stHandrailType10;
  m_stCurHandrailConn1 = d.m_stHandrailConn1;
  m_stCurStairType1 = d.m_stStairType1;
  m_stCurStairType2 = d.m_stStairType2;
  m_stCurStairType3 = d.m_stStairType3;
  m_stCurStairConn1 = d.m_stStairConn1;
  m_stCurCageLadderType1 = d.m_stCageLadderType1;
  m_stCurCageLadderType2 = d.m_stCageLadderType2;
  m_stCurCageLadderType3 = d.m_stCageLadderType3;
  m_stCurCageLadderConn1 = d.m_stCageLadderConn1;
}

// Clears the parameter records only; the section list, the selection and the working style are
// kept.
void CVrkDataCenter::SetCurVarsZero() {
  m_stCurHandrailType1 = {};
  m_stCurHandrailType2 = {};
  m_stCurHandrailType3 = {};
  m_stCurHandrailType4 = {};
  m_stCurHandrailType5 = {};
  m_stCurHandrailType6 = {};
  m_stCurHandrailType7 = {};
  m_stCurHandrailType8 = {};
  m_stCurHandrailType9 = {};
  m_stCurHandrailType10 = {};
  m_stCurHandrailConn1 = {};
  m_stCurStairType1 = {};
  m_stCurStairType2 = {};
  m_stCurStairType3 = {};
  m_stCurStairConn1 = {};
  m_stCurCageLadderType1 = {};
  m_stCurCageLadderType2 = {};
  m_stCurCageLadderType3 = {};
  m_stCurCageLadderConn1 = {};
}

void CVrkDataCenter::BuildCurVrk(int justCreated) {
  // The entity is fetched before it is viewed as a component, so that a missing object and an
  // object of the wrong sort get different messages.
  CQzEntityObj* entity = GetCurWorkingEntity();
  if (entity == nullptr) {
    AfxMessageBox(justCreated != 0 ? "An Vrk object has not been created!" : "No Vrk object has been selected!");
    return;
  }
  CQzEttComponent* current = qz::AsComponent(entity);
  if (current == nullptr) {
    AfxMessageBox("Unknown component!!!");
    return;
  }
  // The old children are deleted (each its own undo step) and RefreshAll
  // runs whatever the flag: a just-created component composes from what it
  // derives there.
  qz::ComposeStyleComponent(current, 1, justCreated == 0 ? 1 : 0);
  // The component is looked up again after composing instead of trusting the earlier pointer. Its
  // records are then read back, so the current set follows whatever composing changed in them.
  current = GetCurWorkingVrkComponent();
  if (current != nullptr) CopyVrkCompInfoToVrkCurInfo(m_nCurWorkingComponentType, current);
}

// The source depends on the state. With nothing selected the defaults answer; a selected component
// of the style's family answers itself once its section-name flag is set; before that, or when its
// kind does not fit, the current section list answers. A style outside the families gives an empty
// text while a component is selected.
CString CVrkDataCenter::GetComponentSectionName(LONG style, CString part) {
  CQzEttComponent* current = GetCurWorkingVrkComponent();
  if (current == nullptr) return GetComponentDefaultSection(style, part);
  switch (FamilyOf(style)) {
    case StyleFamily::kHandrail:
      if (CQzEttCompHandrail* h = AsHandrail(current); h != nullptr && h->m_bSectionNameSet != 0)
        return h->GetSectionNameByComponent(part);
      return GetCurComponentSection(style, part);
    case StyleFamily::kStair:
      if (CQzEttCompStair* st = AsStair(current); st != nullptr && st->m_bSectionNameReady != 0)
        return st->GetSectionNameByComponent(part);
      return GetCurComponentSection(style, part);
    case StyleFamily::kLadder:
      if (CQzEttCompLadder* l = AsLadder(current); l != nullptr && l->m_bSectionNameSet != 0)
        return l->GetSectionNameByComponent(part);
      return GetCurComponentSection(style, part);
    case StyleFamily::kNone:
      break;
  }
  return CString("");
}

CString CVrkDataCenter::GetComponentDefaultSection(LONG style, CString part) {
  // If a style and part name occur twice, the first entry wins, here and in the current list; no
  // match gives an empty text.
  const _match_component_to_section* entry = FindEntry(m_cVrkDefault.m_arrCompSection, style, part);
  return entry != nullptr ? FieldText(entry->section) : CString("");
}

CString CVrkDataCenter::GetCurComponentSection(LONG style, CString part) {
  const _match_component_to_section* entry = FindEntry(m_arrCurCompSection, style, part);
  return entry != nullptr ? FieldText(entry->section) : CString("");
}

// Changes the default map in memory, not the current section list. A style and part that the map
// lacks are ignored; no entry is added.
void CVrkDataCenter::ChangeSection(LONG style, CString part, CString section) {
  _match_component_to_section* entry = FindEntry(m_cVrkDefault.m_arrCompSection, style, part);
  if (entry != nullptr) qz::CopyStyleText(entry->section, section);
}

// Part names are appended in the order of the default map and parts is not emptied first. The
// result is 1 even when no entry has the working style; 0 means only that no style is set.
int CVrkDataCenter::GetCurVrkComponentList(CStringArray& parts) {
  if (m_nCurWorkingComponentType < 0) {
    AfxMessageBox("Error in CVrkDataCenter::GetCurComponentList()!, m_nCurWorkingComponentType = -1");
    return 0;
  }
  const CArray<_match_component_to_section>& map = m_cVrkDefault.m_arrCompSection;
  for (int i = 0; i < map.GetSize(); ++i)
    if (map[i].style == m_nCurWorkingComponentType) parts.Add(FieldText(map[i].component));
  return 1;
}

int CVrkDataCenter::CheckCLData() {
  const double low = m_stCurCageLadderType1.ladder_min_height;
  const double high = m_stCurCageLadderType1.ladder_max_height;
  // Zero is tested first, so that unset heights get their own message instead of the comparison's.
  if (low == 0.0 || high == 0.0) {
    AfxMessageBox("Ladder Min=0 or Ladder Max=0");
    return 0;
  }
  // Equal heights fail as well: 3000 and 3000 are refused, 3000 and 6000 pass. The negated form
  // also refuses values that are not numbers.
  if (!(low < high)) {
    AfxMessageBox("Ladder Min >= Ladder Max");
    return 0;
  }
  return 1;
}

void CVrkDataCenter::SetCLAutoData() {
  // Only hoop kind 2 takes derived values; for other kinds the ladder record keeps what it has.
  if (m_stCurCageLadderType3.hoop_kind != 2) return;
  // The height comes from the current handrail record, so that record must be filled before this
  // call; selecting a ladder does not fill it.
  m_stCurCageLadderType1.top_value_1 = m_stCurHandrailType1.top_rail_height;
  m_stCurCageLadderType1.top_option_2 = 1;
  m_stCurCageLadderType1.top_value_2 = m_stCurCageLadderType1.ladder_width;
}

// Zeroes the fields that the chosen connection kinds do not use. The conn1 and conn2 groups follow
// end A alone, while conn3 and conn4 have one half for each end. With end A on at kind 2 and end B
// off, only the conn3 half of end A remains, with plate 0; the other conn groups are cleared,
// apart from the fields noted below.
void CVrkDataCenter::SetZeroForUnusedVars(_stair_connection_1* p) {
  if (p == nullptr) return;
  _stair_connection_1& r = *p;
  if (!(r.end_a_on > 0)) {
    r.end_a_on = 0;
    r.end_a_kind = 0;
  }
  // An end that is switched off counts as kind 0, so for end A the conn1 group is kept in that
  // case.
  const int kindA = r.end_a_on > 0 ? r.end_a_kind : 0;
  if (!(r.end_b_on > 0)) {
    r.end_b_on = 0;
    r.end_b_kind = 0;
  }
  const int kindB = r.end_b_on > 0 ? r.end_b_kind : 0;
  // Any value below 1, negative ones included, becomes a plain 0, and the value belonging to the
  // option goes with it.
  if (r.option_1_on < 1) {
    r.option_1_on = 0;
    r.option_1_value = 0;
  }
  if (r.option_2_on < 1) {
    r.option_2_on = 0;
    r.option_2_value = 0;
  }
  if (kindA != 0) {  // the kind-0 bolts (fields 14 to 17) stay
    r.conn1_plate = {};
    r.conn1_value_1 = r.conn1_value_2 = r.conn1_value_3 = r.conn1_value_4 = 0;
    r.conn1_holes_1 = {};
    r.conn1_holes_2 = {};
  }
  if (kindA != 1) {
    r.conn2_value_1 = r.conn2_value_2 = 0;
    r.conn2_bolts_on = 0;
    r.conn2_bolt_diameter = r.conn2_bolt_length = 0;
    r.conn2_bolt_layout = 0;
    r.conn2_holes_1 = {};
    r.conn2_holes_2 = {};
    r.conn2_bolts_2_on = 0;
    r.conn2_bolt_diameter_2 = r.conn2_bolt_length_2 = 0;
    r.conn2_bolt_layout_2 = 0;
    r.conn2_holes_3 = {};
    r.conn2_holes_4 = {};
    r.conn2_plate = {};
  }
  if (kindA != 2) {
    r.conn3_a_value_1 = r.conn3_a_value_2 = r.conn3_a_value_3 = 0;
    r.conn3_a_bolts_on = 0;
    r.conn3_a_bolt_diameter = r.conn3_a_bolt_length = 0;
    r.conn3_a_bolt_layout = 0;
    r.conn3_a_value_4 = 0;
    r.conn3_a_holes = {};
    // The plate array is split by end: element 0 goes with end A and element 1 with end B, so each
    // may be cleared only by its own end's kind.
    r.conn3_plates[0] = {};
  }
  if (kindB != 2) {
    r.conn3_b_value_1 = r.conn3_b_value_2 = r.conn3_b_value_3 = 0;
    r.conn3_b_bolts_on = 0;
    r.conn3_b_bolt_diameter = r.conn3_b_bolt_length = 0;
    r.conn3_b_bolt_layout = 0;
    r.conn3_b_value_4 = 0;
    r.conn3_b_holes = {};
    r.conn3_plates[1] = {};
  }
  if (kindA != 3) {
    r.conn4_a_value = 0;
    r.conn4_a_holes = {};
  }
  // Tested apart from end A, so one end can keep its kind-3 values while the other's are cleared.
  if (kindB != 3) {
    r.conn4_b_value = 0;
    r.conn4_b_holes = {};
  }
}
