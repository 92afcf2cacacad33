// The selection-filter records: the model's list of filter packs, one pack
// and one filter. The list is read into a small model of its own (nodes and
// members of two sections, two materials and two classifications at three
// elevations), as the document reads it into the model; then every pack is
// made current in turn, its flat list built and read, and the model filtered
// by it, as the filter dialog does; then the model is cleared of it again.
#include <iterator>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzSelectFilter.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

CQzEttManage& FilterModel() {
  static CQzEttManage* model = [] {
    auto* m = new CQzEttManage(0, 0);
    CQzSection* h = m->AddSection("H-300X300");
    CQzSection* l = m->AddSection("L-50X50");
    for (LONG i = 0; i < 6; ++i) m->AddEtt(new CQzEttJoint(i, CVector(i % 2 * 6.0, 0, i / 2 * 3.0)), 0, 0);
    for (LONG i = 0; i < 4; ++i) {
      auto* e = new CQzEttElement(i, m->GetJoint(i), m->GetJoint(i + 2));
      e->m_pManage = m;
      e->SetSection(i % 2 == 0 ? h : l, 0);
      e->SetAttrMaterial(i < 2 ? "SS400" : "SM490");
      e->m_nShapeType = i % 2;
      m->AddEtt(e, 0, 0);
    }
    return m;
  }();
  return *model;
}

// What the filter dialog does with a list of packs in the model.
void UseSelectFilter(CQzEttManage& model) {
  CQzSelectFilter& filters = model.m_SelectFilter;
  const int count = static_cast<int>(filters.GetCountOfFilterPack());
  for (int i = -1; i <= count + 1; ++i) {
    filters.SetIndexOfCurSelectedFilterPack(i);
    if (filters.ListUpFiltersUsingCurFilterIndex()) {
      for (LONG k = -1; k <= filters.GetSizeOfFilterList(); ++k) filters.GetStringFromFilterList(k);
    }
    if (CQzFilterPack* pack = filters.FindAFilterPack(static_cast<LONG>(i))) filters.FindAFilterPack(pack->GetNameOfFilter());
    model.IsFilterUsed();
    model.DoFilteringForAllElements();
  }
  model.ApplyNoFilterToAllEntities();
}

void LoadSelectFilter(CArchive& ar) {
  CQzEttManage& model = FilterModel();
  CQzSelectFilter& filters = model.m_SelectFilter;
  try {
    filters.Serialize(ar);
    UseSelectFilter(model);
    qzfuzz::StoreWith([&](CArchive& out) { filters.Serialize(out); });
  } catch (...) {
    filters.RemoveAllFilterPacks();
    throw;
  }
  filters.RemoveAllFilterPacks();
  filters.SetIndexOfCurSelectedFilterPack(0);
}

void LoadFilterPack(CArchive& ar) {
  CQzFilterPack pack;
  pack.Serialize(ar);
  pack.ExistFilterFlag(pack.GetFilterFlags());
  for (LONG kind = -1; kind <= qz::FILTER_KIND_COUNT; ++kind) {
    const CQzFilter* filter = pack.GetAFilter(kind);
    const LONG n = filter != nullptr ? filter->GetSizeOfFilterArray() : 0;
    for (LONG i = -1; i <= n; ++i) pack.GetFilterString(kind, i);
  }
  qzfuzz::StoreWith([&](CArchive& out) { pack.Serialize(out); });
}

void LoadFilter(CArchive& ar) {
  CQzFilter filter;
  filter.Serialize(ar);
  for (LONG i = -1; i <= filter.GetSizeOfFilterArray(); ++i) filter.GetFilterString(i);
  qzfuzz::StoreWith([&](CArchive& out) { filter.Serialize(out); });
}

const qzfuzz::RecordKind kKinds[] = {
    {"select-filter", LoadSelectFilter},
    {"filter-pack", LoadFilterPack},
    {"filter", LoadFilter},
};

}  // namespace

QZ_FUZZ_ENTRY(data, size) { return qzfuzz::LoadRecord(kKinds, std::size(kKinds), data, size); }

QZ_FUZZ_SEEDS(out) {
  // Every kind in the first pack: handles with a comment, a classification,
  // a section, a material and an elevation with its tolerance; the second
  // pack unnamed with the elevation alone.
  CQzSelectFilter filters;
  CQzFilterPack* all = filters.CreateAFilterPack(0x1F);
  all->SetNameOfFilter("ALL KINDS");
  all->AddFilter(0, "1, 2 // two nodes");
  all->AddFilter(0, "7");
  all->AddFilter(1, "1");
  all->AddFilter(2, "H-300X300");
  all->AddFilter(3, "SS400");
  all->AddFilter(4, "3.0, 0.1");
  CQzFilterPack* level = filters.CreateAFilterPack(0x10);
  level->SetNameOfFilter("");
  level->AddFilter(4, "0");
  out.Add("select-filter", qzfuzz::RecordSeed(0, [&](CArchive& ar) { filters.Serialize(ar); }));
  CQzSelectFilter none;
  out.Add("select-filter-empty", qzfuzz::RecordSeed(0, [&](CArchive& ar) { none.Serialize(ar); }));
  out.Add("filter-pack", qzfuzz::RecordSeed(1, [&](CArchive& ar) { all->Serialize(ar); }));
  out.Add("filter", qzfuzz::RecordSeed(2, [&](CArchive& ar) { all->GetAFilter(0)->Serialize(ar); }));
  CQzFilter blank;
  out.Add("filter-blank", qzfuzz::RecordSeed(2, [&](CArchive& ar) { blank.Serialize(ar); }));
}
