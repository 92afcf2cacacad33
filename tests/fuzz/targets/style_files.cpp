// The style library's three file bodies: the default records, the
// component-to-section map and a per-style file, loaded as the readers load
// them. A per-style input carries the style it is read for in its first
// byte.
#include <iterator>

#include "components/style/VrkDataCenter.h"
#include "components/style/VrkDefault.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void LoadDefaults(CArchive& ar) {
  CVrkDefault d;
  d.Serialize_Vrk_Defaults(ar);
  qzfuzz::StoreWith([&](CArchive& out) { d.Serialize_Vrk_Defaults(out); });
}

void LoadSections(CArchive& ar) {
  CVrkDefault d;
  d.Serialize_Vrk_Sections(ar);
  qzfuzz::StoreWith([&](CArchive& out) { d.Serialize_Vrk_Sections(out); });
}

void LoadStyle(CArchive& ar) {
  BYTE style = 0;
  ar >> style;
  CVrkDataCenter dc(0);
  dc.m_cVrkDefault.Serialize_Vrk_Style(ar, static_cast<LONG>(static_cast<signed char>(style)));
  qzfuzz::StoreWith([&](CArchive& out) { dc.m_cVrkDefault.Serialize_Vrk_Style(out, 0); });
}

const qzfuzz::RecordKind kKinds[] = {
    {"defaults", LoadDefaults},
    {"sections", LoadSections},
    {"style", LoadStyle},
};

}  // namespace

QZ_FUZZ_ENTRY(data, size) { return qzfuzz::LoadRecord(kKinds, std::size(kKinds), data, size); }

QZ_FUZZ_SEEDS(out) {
  CVrkDataCenter dc(0);
  CVrkDefault& d = dc.m_cVrkDefault;
  d.SetMyDefault();
  d.SetMyDefaultCompSection();
  out.Add("defaults", qzfuzz::RecordSeed(0, [&](CArchive& ar) { d.Serialize_Vrk_Defaults(ar); }));
  out.Add("sections", qzfuzz::RecordSeed(1, [&](CArchive& ar) { d.Serialize_Vrk_Sections(ar); }));
  // One per-style file of each style, with that style's factory entries.
  for (LONG style = 0; style <= 12; ++style) {
    dc.MakeStatusVrkDCCurrentlyWorking(style);
    dc.RemoveAllCurCompSectionData();
    for (int i = 0; i < d.m_arrCompSection.GetSize(); ++i)
      if (d.m_arrCompSection[i].style == style) dc.AddCurCompSectionData(&d.m_arrCompSection[i]);
    out.Add("style-" + std::to_string(style), qzfuzz::RecordSeed(2, [&](CArchive& ar) {
              ar << static_cast<BYTE>(style);
              d.Serialize_Vrk_Style(ar, style);
            }));
  }
}
