// The structural grid: an even first byte reads the grid's record into the
// model as the document reads an entity, then asks it what the views ask
// after loading: its extent in each kind of view, its label names and plan,
// first on the stored line ends, then on the line ends generated again from
// its spacing texts. An odd first byte hands the rest, as text, to the
// spacing-text parser (absolute positions when bit 1 is set).
#include <algorithm>
#include <iterator>
#include <string>

#include "frame/auxiliary/GridViewState.h"
#include "frame/auxiliary/QzEttGridInfo.h"
#include "frame/entity/CubeRange.h"
#include "geometry/DoubleArray.h"
#include "tests/fuzz/FuzzModel.h"

namespace {

// One view record of the model set to a grid view, and put back afterwards,
// so that every input meets the same model.
class GridView {
 public:
  GridView(LONG kind, LONG side, LONG index, double section) : m_model(qzfuzz::Model()) {
    m_savedView = m_model.m_nCurView;
    m_model.m_nCurView = 0;
    QZ_3DVIEW_OPTION& r = m_model.m_View[0];
    m_saved = {r.m_nDepthState, r.m_nDepthMode, r.m_nDepthParam1, r.m_dDepth1};
    r.m_nDepthState = kind;
    r.m_nDepthMode = side;
    r.m_nDepthParam1 = index;
    r.m_dDepth1 = section;
  }
  GridView(const GridView&) = delete;
  GridView& operator=(const GridView&) = delete;
  ~GridView() {
    QZ_3DVIEW_OPTION& r = m_model.m_View[0];
    r.m_nDepthState = m_saved.kind;
    r.m_nDepthMode = m_saved.side;
    r.m_nDepthParam1 = m_saved.index;
    r.m_dDepth1 = m_saved.section;
    m_model.m_nCurView = m_savedView;
  }

 private:
  struct Saved {
    int kind;
    int side;
    int index;
    double section;
  };
  CQzEttManage& m_model;
  LONG m_savedView;
  Saved m_saved;
};

// What the views ask of a grid: the range in the 3D view, in plan at the
// section height and at levels, in both elevations at the section and at
// lines (the first, the last and one past it), and every label.
void AskAsTheViews(CQzEttGridInfo& grid) {
  using qz::GridViewState;
  const LONG counts[] = {static_cast<LONG>(grid.m_arrLevel.GetSize()),
                         static_cast<LONG>(grid.m_arrYLineStart.GetSize()),
                         static_cast<LONG>(grid.m_arrXLineStart.GetSize())};
  struct Asked {
    LONG kind;
    LONG side;
    LONG count;
  };
  const Asked asked[] = {{GridViewState::kind3D, 0, 0},
                         {GridViewState::kindPlan, 0, counts[0]},
                         {GridViewState::kindElevation, 0, counts[1]},
                         {GridViewState::kindElevation, 1, counts[2]},
                         {GridViewState::kindElevation, 2, 0}};
  for (const Asked& a : asked) {
    for (LONG index : {-1, 0, a.count - 1, a.count}) {
      GridView view(a.kind, a.side, index, 2.5);
      CCubeRange range;
      grid.GetRange(range);
    }
  }
  for (int family = -1; family <= 3; ++family) {
    const INT_PTR n = family >= 0 && family < 3 ? grid.m_arrLabel[family].GetSize() : 0;
    for (INT_PTR i = -1; i <= n; ++i) grid.GetName(family, static_cast<int>(i));
  }
  CVector origin;
  CVector normal;
  grid.GetPlan(origin, normal);
  grid.GetOriginAtBasePlan();
  grid.GetXDirPosAtBasePlan();
  grid.GetDirectionZ();
}

void LoadGrid(CArchive& ar) {
  CQzEttGridInfo grid(&qzfuzz::Model());
  grid.Serialize(ar);
  grid.InitAfterSerialize();
  AskAsTheViews(grid);
  grid.GenerateGridPoint();
  AskAsTheViews(grid);
  qzfuzz::StoreWith([&](CArchive& out) { grid.Serialize(out); });
}

const qzfuzz::RecordKind kKinds[] = {{"grid", LoadGrid}};

void ParseSpacing(const uint8_t* data, size_t size, int absolute) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CQzEttGridInfo grid;
  CDoubleArray positions;
  grid.GetPointArrFrString(positions, CString(text.c_str()), absolute);
}

// The record of an older schema, laid out as those files held it, from the
// grid's own fields: the entity base part, then the fields schema held.
void StoreOlderSchema(CQzEttGridInfo& grid, int schema, CArchive& ar) {
  grid.CQzEntityObj::Serialize(ar);
  ar << schema << grid.m_strSpacingX << grid.m_strSpacingY;
  if (schema >= 1) ar << grid.m_strLevel;
  grid.m_arrSpare1.Serialize(ar);
  grid.m_arrSpare2.Serialize(ar);
  if (schema >= 1) grid.m_arrSpare3.Serialize(ar);
  ar << grid.m_strLabelX << grid.m_strLabelY;
  if (schema >= 1) ar << grid.m_strLabelZ;
  ar << grid.m_strSpare;
  // Before schema 4 six values stood where the reference points are now.
  for (double v : {grid.m_ptOrigin.x, grid.m_ptOrigin.y, grid.m_ptXDirPos.x, grid.m_ptXDirPos.y, 0.0, 0.0}) {
    ar << v;
  }
  ar << grid.m_dExtension;
  grid.m_arrXLineStart.Serialize(ar);
  grid.m_arrYLineStart.Serialize(ar);
  grid.m_arrXLineEnd.Serialize(ar);
  grid.m_arrYLineEnd.Serialize(ar);
  if (schema >= 1) {
    grid.m_arrLevel.Serialize(ar);
  } else {
    grid.m_arrCrossPoint.Serialize(ar);
  }
  if (schema >= 2) ar << grid.m_dCircleRadius;
  if (schema >= 3) {
    ar << grid.m_nSpare << grid.m_dCrossTextHeight << grid.m_vecLabelColor1 << grid.m_vecLabelColor2;
  }
  grid.m_arrLabel[0].Serialize(ar);
  grid.m_arrLabel[1].Serialize(ar);
  if (schema >= 1) grid.m_arrLabel[2].Serialize(ar);
}

qzfuzz::Bytes SpacingSeed(uint8_t picker, const std::string& text) {
  qzfuzz::Bytes out(text.size() + 1);
  out[0] = picker;
  std::copy(text.begin(), text.end(), out.begin() + 1);
  return out;
}

}  // namespace

QZ_FUZZ_ENTRY(data, size) {
  if (size == 0) return 0;
  if (data[0] % 2 == 0) return qzfuzz::LoadRecord(kKinds, std::size(kKinds), data, size);
  ParseSpacing(data + 1, size - 1, (data[0] & 2) != 0 ? 1 : 0);
  return 0;
}

QZ_FUZZ_SEEDS(out) {
  CQzEttGridInfo grid(&qzfuzz::Model());
  grid.m_strSpacingX = "0 3@6000 7500";
  grid.m_strSpacingY = "-1500 2@8000";
  grid.m_strLevel = "0 4500 //9000 12000";
  grid.m_strLabelX = "A,B,C,D,E";
  grid.m_strLabelY = "1,2,\xB0\xA1";  // code page 949 label
  grid.m_strLabelZ = "GL,1FL,2FL,RF";
  grid.m_ptOrigin = CDPoint(10.0, 5.0);
  grid.m_ptXDirPos = CDPoint(20.0, 15.0);
  grid.m_arrSpare1.Add(CDPoint(1, 2));
  grid.GenerateGridPoint();
  grid.m_arrCrossPoint.Add(CVector(10, 5, 0));
  out.Add("grid", qzfuzz::RecordSeed(0, [&](CArchive& ar) { grid.Serialize(ar); }));
  for (int schema = 0; schema < 4; ++schema) {
    out.Add("grid-schema" + std::to_string(schema),
            qzfuzz::RecordSeed(0, [&](CArchive& ar) { StoreOlderSchema(grid, schema, ar); }));
  }
  CQzEttGridInfo plain(&qzfuzz::Model());
  out.Add("grid-new", qzfuzz::RecordSeed(0, [&](CArchive& ar) { plain.Serialize(ar); }));
  CQzEttGridInfo empty(&qzfuzz::Model());
  empty.m_strSpacingX.Empty();
  empty.m_strLevel = "  ";
  empty.GenerateGridPoint();
  out.Add("grid-empty", qzfuzz::RecordSeed(0, [&](CArchive& ar) { empty.Serialize(ar); }));

  out.Add("spacing", SpacingSeed(1, "0 10@1000 2@-500 750"));
  out.Add("spacing-absolute", SpacingSeed(3, "100 1000 @2500 3@ 1e3"));
}
