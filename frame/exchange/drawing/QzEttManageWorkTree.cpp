// The analysis model as a tree control's items.
#include <cstdint>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/exchange/analysis/StaddData.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "geometry/LongArray.h"
#include "platform/afx/Controls.h"
#include "platform/afx/StringFormat.h"

namespace {

// The item categories: the low 16 bits of an item's value.
enum WorkTreeCategory : DWORD {
  // Numbering starts at 1, so a value made by ItemValue is never 0 and TreeFiller::Add can use 0
  // for an item without a value.
  kNode = 1,
  kMember = 2,
  kGroup = 3,
  kSection = 4,
  kSupport = 5,
  kEndOffset = 6,
  kLoading = 7,
  kLoadItem = 8,
  kCombinationFactor = 9,
  kMaterial = 10,
};

// Stands in the index half of a header that represents its whole list: the node header's value is
// 0xFFFF0001.
constexpr LONG kWholeList = 0xFFFF;

// The index goes into the high 16 bits and only its low 16 bits are kept. Node 5 gives 0x00050001,
// and the support of the same joint 0x00050005.
DWORD ItemValue(LONG index, WorkTreeCategory category) {
  return (static_cast<DWORD>(index) & 0xFFFFu) << 16 | category;
}

// Every item with image 0 and selected image 0, last under its parent.
class TreeFiller {
 public:
  explicit TreeFiller(CTreeCtrl& tree) : m_tree(tree) {}

  HTREEITEM Add(const std::string& text, HTREEITEM parent = TVI_ROOT, DWORD value = 0) {
    HTREEITEM item = m_tree.InsertItem(text.c_str(), 0, 0, parent, TVI_LAST);
    if (value != 0) m_tree.SetItemData(item, value);
    return item;
  }

  void Rename(HTREEITEM item, const std::string& text) { m_tree.SetItemText(item, text.c_str()); }

 private:
  CTreeCtrl& m_tree;
};

// The objects the indexes name, in their order; an index naming none is passed by.
template <class Lookup>
auto Resolve(const CLongArray& indexes, Lookup lookup) {
  // The element type is whatever pointer the lookup returns, so the same code serves joints and
  // members.
  std::vector<decltype(lookup(0))> objects;
  objects.reserve(static_cast<size_t>(indexes.GetSize()));
  for (int i = 0; i < indexes.GetSize(); ++i) {
    if (auto* object = lookup(*static_cast<const int32_t*>(indexes.GetAt(i)))) objects.push_back(object);
  }
  return objects;
}

// The record's text by its type; empty for a record that shows no item.
std::string LoadItemText(const _STD_LOADCASE& load) {
  const double first = load.m_dValue1[0];
  const double second = load.m_dValue2[0];
  std::string text;
  switch (load.m_nType) {
    case STAAD_LOAD_SELFWEIGHT: text = qz::Format("SELFWEIGHT %s %g", load.m_sText2, first); break;
    case STAAD_LOAD_JOINT: text = qz::Format("%s %g", load.m_sText2, first); break;
    case STAAD_LOAD_MEMBER:
      if (load.m_sText3 == "CON") text = qz::Format("%s %s %g %g", load.m_sText3, load.m_sText2, first, second);
      else if (load.m_sText3 == "UNI") text = qz::Format("%s %s %g", load.m_sText3, load.m_sText2, first);
      break;
    case STAAD_LOAD_FLOOR: text = qz::Format("%s FLOAD %g %s", load.m_sText1, first, load.m_sText2); break;
    case STAAD_LOAD_ONEWAY: text = qz::Format("%s ONE %g %s", load.m_sText1, first, load.m_sText2); break;
    case STAAD_LOAD_WIND:
      // Only a second value of exactly 1 adds OPEN; otherwise the text keeps the blank after the
      // type.
      text = qz::Format("WIND LOAD %s %g TYPE %s %s", load.m_sText2, first, load.m_sText3, second == 1.0 ? "OPEN" : "");
      break;
    case STAAD_LOAD_TEMPERATURE: text = qz::Format("TEMP LOAD %g", first); break;
    default: break;
  }
  // The analysis file's load lines share these formats and their line end.
  if (!text.empty()) text += "\r\n";
  // The line end is added only to a text that has content, so that empty still means no item.
  return text;
}

}  // namespace

// Adds seven top-level branches, from Structures to Envelope, to whatever the tree already holds.
// m_pStaddData must be set, as it is used without a test. Joints and members come from the manager
// by index, sections from its section array, and groups, materials, loads, combinations and
// envelopes from the analysis data.
void CQzEttManage::CreateWorkTree(CTreeCtrl& tree) {
  TreeFiller add(tree);
  const CStaddData& data = *m_pStaddData;

  // One walk over the joints and one over the members, kept for the
  // boundaries.
  CLongArray jointIndexes;
  GetJointIndexArray(jointIndexes);
  const std::vector<CQzEttJoint*> joints = Resolve(jointIndexes, [this](LONG i) { return GetJoint(i); });
  CLongArray memberIndexes;
  GetElementIndexArray(memberIndexes);
  const std::vector<CQzEttElement*> members = Resolve(memberIndexes, [this](LONG i) { return GetElement(i); });

  // Structures.
  HTREEITEM structures = add.Add("Structures");
  const LONG jointCount = GetCount(ENT_JOINT);
  HTREEITEM nodes = add.Add(qz::Format("Nodes : %d", jointCount), structures, ItemValue(kWholeList, kNode));
  for (const CQzEttJoint* joint : joints) {
    const CVector p = joint->GetPoint();
    add.Add(qz::Format("%d : (%g, %g, %g)", joint->m_nIndex, p.x, p.y, p.z), nodes, ItemValue(joint->m_nIndex, kNode));
  }
  const LONG memberCount = GetCount(ENT_ELEMENT);
  // The total covers shells and members, but only members are listed below: 4 shells and 10
  // members show "Elements : 14" above "Beam : 10".
  HTREEITEM elements = add.Add(qz::Format("Elements : %d", GetCount(ENT_SHELL) + memberCount), structures);
  HTREEITEM beams = add.Add(qz::Format("Beam : %d", memberCount), elements, ItemValue(kWholeList, kMember));
  for (const CQzEttElement* member : members) {
    add.Add(qz::Format("%d : (%d - %d)", member->m_nIndex, member->GetIndexJointStt(), member->GetIndexJointEnd()),
            beams, ItemValue(member->m_nIndex, kMember));
  }

  // Groups, each kind under its header; positions count the whole list.
  HTREEITEM groups = add.Add("Group");
  // The place of a header in this array is the group kind it shows, so the order must follow
  // m_nKind.
  const char* const groupHeaders[] = {"Node Group : %d", "Element Group : %d", "Floor Group : %d"};
  for (int kind = 0; kind < 3; ++kind) {
    HTREEITEM header = add.Add(qz::Format(groupHeaders[kind], data.GetSizeGroup(kind)), groups,
                               kind == 0 ? ItemValue(kWholeList, kGroup) : 0);
    for (size_t i = 0; i < data.m_vecGroup.size(); ++i) {
      const _STD_GROUP& group = data.m_vecGroup[i];
      // The value is the position in m_vecGroup, not under the header. With kinds 0, 1, 0 the
      // second node group carries 2, so a handler can index the vector directly.
      if (group.m_nKind == kind) add.Add(group.m_sName.GetString(), header, ItemValue(static_cast<LONG>(i), kGroup));
    }
  }

  // Properties.
  HTREEITEM properties = add.Add("Properties");
  HTREEITEM define = add.Add("Material Define", properties);
  add.Add(qz::Format("ISOTROPIC : %s", data.m_sMaterialName), define);
  add.Add(qz::Format("E %g", data.m_dE), define);
  add.Add(qz::Format("POISSON : %g", data.m_dPoisson), define);
  add.Add(qz::Format("DENSITY : %g", data.m_dDensity), define);
  add.Add(qz::Format("ALPHA : %g", data.m_dAlpha), define);
  add.Add(qz::Format("DAMP : %g", data.m_dDamp), define);
  HTREEITEM materials =
      add.Add(qz::Format("Material : %d", static_cast<int>(data.m_vecMaterial.size())), properties);
  for (size_t i = 0; i < data.m_vecMaterial.size(); ++i) {
    add.Add(data.m_vecMaterial[i].m_sName.GetString(), materials, ItemValue(static_cast<LONG>(i), kMaterial));
  }
  const int sectionCount = static_cast<int>(m_arrSection.GetSize());
  HTREEITEM sections = add.Add(qz::Format("Section : %d", sectionCount), properties);
  for (int i = 0; i < sectionCount; ++i) {
    const auto* section = static_cast<const CQzSection*>(m_arrSection.GetAt(i));
    const char* name = section != nullptr ? section->GetName(0) : nullptr;
    // A slot without a name is skipped but keeps its number. With slots 0 and 2 named, the items
    // read 1 and 3, their values hold 0 and 2, and the header still says 3.
    if (name == nullptr || *name == '\0') continue;
    add.Add(qz::Format("%d : %s", i + 1, name), sections, ItemValue(i, kSection));
  }

  // Boundaries: the counted headers are renamed once their items are made.
  HTREEITEM boundaries = add.Add("Boundaries");
  // The count is known only after the walk below, so the label is completed by Rename.
  HTREEITEM supports = add.Add("Support : ", boundaries);
  int restrained = 0;
  for (const CQzEttJoint* joint : joints) {
    if (!joint->IsRestraintJoint()) continue;
    ++restrained;
    // Each of the six conditions is reduced to one digit, whatever its stored value. Joint 7 with
    // only the first three set reads "7 [111000]".
    add.Add(qz::Format("%d [%d%d%d%d%d%d]", joint->m_nIndex, joint->GetBC(0) != 0 ? 1 : 0, joint->GetBC(1) != 0 ? 1 : 0,
                       joint->GetBC(2) != 0 ? 1 : 0, joint->GetBC(3) != 0 ? 1 : 0, joint->GetBC(4) != 0 ? 1 : 0,
                       joint->GetBC(5) != 0 ? 1 : 0),
            supports, ItemValue(joint->m_nIndex, kSupport));
  }
  add.Rename(supports, qz::Format("Support : %d", restrained));
  // This line and the next are fixed texts; no data is counted for them.
  add.Add("Point Spring Supports : 0", boundaries);
  add.Add("Elastic Link : 0", boundaries);
  HTREEITEM offsets = add.Add("Beam End Offsets : 0", boundaries);
  int offsetCount = 0;
  for (const CQzEttElement* member : members) {
    const double start = member->GetRidgedOffsetStt();
    const double end = member->GetRidgedOffsetEnd();
    // Members with no offset at either end are left out; an offset at one end is enough for an
    // item.
    if (start == 0.0 && end == 0.0) continue;
    ++offsetCount;
    add.Add(qz::Format("%d : Element RGIi=%g RGDj=%g", member->m_nIndex, start, end), offsets,
            ItemValue(member->m_nIndex, kEndOffset));
  }
  add.Rename(offsets, qz::Format("Beam End Offsets : %d", offsetCount));

  // Static loads: a record's position counts the records that show nothing.
  HTREEITEM loads = add.Add("Static Loads");
  for (size_t i = 0; i < data.m_vecLoading.size(); ++i) {
    const _STD_LOADING& loading = data.m_vecLoading[i];
    HTREEITEM item = add.Add(qz::Format("LOAD %s", loading.m_sTitle), loads, ItemValue(static_cast<LONG>(i), kLoading));
    for (size_t k = 0; k < loading.m_vecLoadCase.size(); ++k) {
      const std::string text = LoadItemText(loading.m_vecLoadCase[k]);
      // The position k starts again at 0 in each loading, so it identifies a record only together
      // with the parent item. A skipped record still uses up its k, which keeps the value usable
      // as an index into m_vecLoadCase.
      if (!text.empty()) add.Add(text, item, ItemValue(static_cast<LONG>(k), kLoadItem));
    }
  }

  HTREEITEM combinations = add.Add("Combination");
  for (size_t i = 0; i < data.m_vecLoadComb.size(); ++i) {
    const _STD_LOADCOMB& combination = data.m_vecLoadComb[i];
    HTREEITEM item =
        add.Add(qz::Format("Combination Load Case %d : %s", static_cast<int>(i) + 1, combination.m_sTitle), combinations);
    for (const _STD_COMBFACTOR& factor : combination.m_vecFactor) {
      add.Add(qz::Format("Load : %d [Factor : %g]", factor.m_nLoad, factor.m_dFactor), item,
              ItemValue(static_cast<LONG>(i), kCombinationFactor));
    }
  }

  HTREEITEM envelopes = add.Add("Envelope");
  for (size_t i = 0; i < data.m_vecEnvelope.size(); ++i) {
    add.Add(qz::Format("Index %d : %s", static_cast<int>(i) + 1, data.m_vecEnvelope[i].m_sText), envelopes);
  }

  // Brings the first top-level item back into view after the filling.
  tree.EnsureVisible(tree.GetRootItem());
}
