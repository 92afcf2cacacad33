/*
 * Runs an end-to-end check of base plates: a frame text becomes a model, plates are placed by
 * simulated clicks in an off-screen view, edited, checked, saved, read back, checked again and
 * rendered. Placed records carry each plate through the steps; their pointers hold only while the
 * model they point into lives, so the reloaded document gets records of its own. The first failure
 * prints its reason and ends the run with 1. The report is printed at the end, from the reloaded
 * model.
 */
#include "host/BaseplateCommands.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "components/base/QzEttCompBasePlate.h"
#include "components/base/QzEttCompSimpleBase.h"
#include "components/base/QzEttCompTubularBasePlate.h"
#include "database/QDB.h"
#include "database/QDBException.h"
#include "frame/auxiliary/QzEttWeld.h"
#include "frame/component/ConnectScheduleTable.h"
#include "frame/component/QzEttBolts.h"
#include "frame/component/QzOptimizing.h"
#include "frame/entity/BaseWeldCtl.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/plate/QzEttPlate.h"
#include "frame/plate/QzHole.h"
#include "host/BaseplateFrame.h"
#include "host/HostCommands.h"
#include "host/ModelCommands.h"
#include "host/RenderCommands.h"
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/MemFile.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/gl/DeviceContext.h"
#include "platform/win/MessageBox.h"
#include "platform/win/OsPath.h"
#include "render/actions/QzActionBase.h"
#include "render/document/QzManage.h"
#include "render/view/QzRenderWnd.h"

namespace qzhost {

namespace {

using Bytes = std::vector<BYTE>;

constexpr double kTolerance = 1e-9;
constexpr LONG kShapeColumn = 1;
constexpr LONG kShapePost = 2;
constexpr LONG kShapeBeam = 5;
constexpr const char* kWeldComponent = "ENT_COMPCONNECT_BASEPLATE";
constexpr LONG kPlacementAction = 14;
constexpr UINT kMsgComponentMade = WM_USER + 101;
// Matched as the beginning of a box's text, so whatever follows the bracket may vary.
constexpr const char* kScheduleQuestion = "Not Exist Schedule [";

std::string SampleFrame() {
  std::string folder = qz::ToOsPath(qz::ModulePath().c_str());
  // Keeps the path up to and including the last slash. Without a slash find_last_of gives npos,
  // npos + 1 wraps to 0, and the sample is looked for in the current folder.
  folder = folder.substr(0, folder.find_last_of('/') + 1);
  return folder + "baseplate-frame.txt";
}

CVector ToVector(const double p[3]) { return CVector(p[0], p[1], p[2]); }

// One placed base plate and what the frame said about it.
struct Placed {
  // The kind decides which class the connection is cast to: 23 is CQzEttCompBasePlate and 43
  // CQzEttCompSimpleBase.
  int kind = 0;
  std::string on;  // the member names as the report shows them
  CQzEttCompConnect* connection = nullptr;
  // The handle finds the same plate again in the reloaded model, where the pointer is of no use.
  DWORD handle = 0;
};

// The plate's solid checked and measured; a negative volume when it is no
// valid solid.
double SolidVolume(CQzEntityObj& e) {
  const TopoDS_Shape shape = e.GetSolidSection();
  // Null is tested first because the analyzer needs a shape to look at.
  if (shape.IsNull() || !BRepCheck_Analyzer(shape).IsValid()) return -1;
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  // VolumeProperties works with density 1, so the mass is the volume.
  return props.Mass();
}

// The area of a planar polygon in space.
double PolygonArea(const CVectorArray& p) {
  // Adds up the cross products of neighbouring corners, the last with the first; half the length
  // of the sum is the area wherever the origin lies. For the unit square (0,0), (1,0), (1,1),
  // (0,1) the products are 0, 1, 1 and 0, so the area is 1. An empty polygon gives 0.
  CVector n;
  for (INT_PTR i = 0; i < p.GetSize(); ++i) n += p.GetAt(i).Cross(p.GetAt((i + 1) % p.GetSize()));
  return n.GetLength() / 2.0;
}

template <class F>
void ForEachChildOf(CQzManage& model, const CQzEttComponent& c, F&& f) {
  // A component lists its children by handle, so each is looked up in the model; a handle without
  // an entity is passed over. CheckReloaded is what reports such a gap.
  for (POSITION pos = c.GetEntityList().GetHeadPosition(); pos != nullptr;) {
    CQzEntityObj* e = model.GetEtt(qz::KeyHandle(c.GetEntityList().GetNext(pos)));
    if (e != nullptr) f(e);
  }
}

const char* PlateMark(int kind) {
  return kind == 23 ? "BASEPLATE" : (kind == 74 ? "Tubular BasePlate" : "SIMPLE_BASEPLATE");
}

CQzEttPlate* MainPlate(CQzManage& model, const Placed& p) {
  CQzEttPlate* found = nullptr;
  ForEachChildOf(model, *p.connection, [&](CQzEntityObj* e) {
    // The first child that has the kind's mark and is a plate wins; a marked child of another
    // class leaves the search open.
    if (found == nullptr && e->GetEntityMark() == PlateMark(p.kind)) found = dynamic_cast<CQzEttPlate*>(e);
  });
  return found;
}

CQzEttBolts* BoltGroup(CQzManage& model, const Placed& p) {
  CQzEttBolts* found = nullptr;
  ForEachChildOf(model, *p.connection, [&](CQzEntityObj* e) {
    if (found == nullptr) found = dynamic_cast<CQzEttBolts*>(e);
  });
  return found;
}

int CountWelds(CQzManage& model, const Placed& p) {
  int n = 0;
  ForEachChildOf(model, *p.connection, [&](CQzEntityObj* e) {
    if (dynamic_cast<CQzEttWeld*>(e) != nullptr) ++n;
  });
  return n;
}

// The plate's expected volume: C·D·t, L·W·t, or the 32-gon's area × t.
double ExpectedVolume(CQzEttPlate& plate, const Placed& p) {
  // The connection's class picks the formula. A base plate 0.4 by 0.3 and 0.02 thick should have a
  // volume of 0.0024.
  if (auto* b = dynamic_cast<CQzEttCompBasePlate*>(p.connection))
    return b->m_dLengthBasePlate * b->m_dWidthBasePlate * b->m_dThickBasePlate;
  if (auto* s = dynamic_cast<CQzEttCompSimpleBase*>(p.connection))
    return s->m_dLengthBasePlate * s->m_dWidthBasePlate * s->m_dThickBasePlate;
  // Whatever is neither of the two is cast to the tubular plate without a test, so a further kind
  // needs its branch ahead of this line.
  auto* t = static_cast<CQzEttCompTubularBasePlate*>(p.connection);
  return PolygonArea(plate.GetTopArray()) * t->m_dThickBasePlate;
}

// The checks of the composed model; the first failure, or "".
std::string CheckModel(CQzManage& model, const std::vector<Placed>& placed,
                       const std::map<std::string, DWORD>& members) {
  char text[256];
  for (const Placed& p : placed) {
    std::string failure;
    ForEachChildOf(model, *p.connection, [&](CQzEntityObj* e) {
      auto* plate = dynamic_cast<CQzEttPlate*>(e);
      // Tests the plates among the children, stiffeners of that class included, and not just the
      // main one. Once a failure is noted the costly solids of the rest are not built.
      if (failure.empty() && plate != nullptr && SolidVolume(*plate) < 0)
        failure = "the solid of " + std::string(plate->GetEntityMark()) + " on " + p.on + " is not valid";
    });
    if (!failure.empty()) return failure;
    CQzEttPlate* plate = MainPlate(model, p);
    CQzEttBolts* bolts = BoltGroup(model, p);
    // The checks below dereference both, so a plate that lacks one ends here.
    if (plate == nullptr || bolts == nullptr) return "the base plate on " + p.on + " lacks its plate or its bolts";
    const double volume = SolidVolume(*plate);
    const double expected = ExpectedVolume(*plate, p);
    // The tolerance is relative, so small and large plates are held to the same precision: a
    // volume of 0.0024 may be off by 2.4e-12.
    if (std::fabs(volume - expected) > 1e-9 * expected) {
      std::snprintf(text, sizeof text, "plate volume on %s is %.12g, not %.12g", p.on.c_str(), volume, expected);
      return text;
    }
    // One round hole of the bolt radius per bolt position, on its axis,
    // while the bolt-hole option is on.
    const CVectorArray& positions = bolts->m_arrPosBolt;
    // With the option off the plate must have no holes at all, and the loop over them does not
    // run.
    const INT_PTR holes = model.IsMakeBoltHole() != FALSE ? positions.GetSize() : 0;
    if (plate->m_arrPlateHole.GetSize() != holes)
      return "the plate on " + p.on + " holds " + std::to_string(plate->m_arrPlateHole.GetSize()) + " holes, not " +
             std::to_string(holes);
    const CVector axis = bolts->m_vecNormal.Unit();
    for (INT_PTR i = 0; i < holes; ++i) {
      const CQzHole& hole = plate->m_arrPlateHole.GetAt(i);
      const CVector off = hole.m_vCenter - positions.GetAt(i);
      // Takes the part along the axis out of the offset and measures the rest. With the axis along
      // z, an offset of (0, 0, 0.02) gives 0, so the hole's centre may lie at any depth; (0.01, 0,
      // 0.02) gives 0.01 and fails.
      const double fromAxis = (off - axis * off.Dot(axis)).GetLength();
      if (hole.m_nType != CQzHole::HOLE_CIRCLE || std::fabs(hole.m_dRadius - p.connection->m_dDiaBolt / 2.0) > 1e-12 ||
          fromAxis > kTolerance)
        return "hole " + std::to_string(i) + " of the plate on " + p.on + " is not round on its bolt's axis";
    }
    // The cut end on the plate's top face.
    if (p.kind == 43) {
      auto* s = static_cast<CQzEttCompSimpleBase*>(p.connection);
      CQzEttElement* post = s->GetPost();
      // The plate's normal comes from the member and plate directions; the top face lies one
      // thickness along it from the working point.
      const CVector n = s->m_vDirMember.Cross(s->m_vDirPlate).Unit();
      const CVector top = s->GetWorkingPoint() + n * s->m_dThickBasePlate;
      // The post may meet the plate with either end, so the flag picks the end to measure.
      const CVector foot = s->m_bConnectedAtStt ? post->GetPosStt(TRUE, TRUE) : post->GetPosEnd(TRUE, TRUE);
      // Projected on the normal, so a shift within the plane of the plate does not count.
      if (std::fabs((foot - top).Dot(n)) > kTolerance) return "the post's foot on " + p.on + " is off the plate";
    } else {
      CQzEttElement* column = qz::AsMember(p.connection->GetEntityOfReference(0));
      const CVector a = column->GetPosStt(TRUE, TRUE);
      const CVector b = column->GetPosEnd(TRUE, TRUE);
      // Starts below any real elevation, so the first corner replaces it. Both outlines are
      // searched because neither is assumed to be the upper one.
      double topFace = -1e300;
      for (const CVectorArray* face : {&plate->GetTopArray(), &plate->GetBottomArray()})
        for (INT_PTR i = 0; i < face->GetSize(); ++i) topFace = std::fmax(topFace, face->GetAt(i).z);
      // The lower end of the column is the one at the plate, whichever way the member was drawn.
      if (std::fabs(std::fmin(a.z, b.z) - topFace) > kTolerance)
        return "the cut end of " + p.on + " is off its plate's top face";
    }
  }
  // The welds the sample's catalogue gives.
  for (const Placed& p : placed) {
    if (p.kind != 23) continue;
    // These counts go with the sample's member names and weld records: 8 welds on C1, 2 on another
    // column. Changing the sample's welds means changing them too.
    const int expected = p.on == "C1" ? 8 : 2;
    if (members.count(p.on) != 0 && CountWelds(model, p) != expected)
      return "the base plate on " + p.on + " has " + std::to_string(CountWelds(model, p)) + " welds, not " +
             std::to_string(expected);
  }
  return "";
}

Bytes SaveToMemory(CQzManage& model) {
  CMemFile file;
  {
    // The archive buffers what it writes and flushes when it is destroyed, so the inner scope must
    // close before the length is taken.
    CArchive ar(&file, CArchive::store);
    model.Serialize(ar, 0);
  }
  Bytes out(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  if (!out.empty()) file.Read(out.data(), static_cast<UINT>(out.size()));
  return out;
}

Bytes ReadBytes(const std::string& path) {
  // A file that cannot be opened gives no bytes, which then differ from those of a saved model.
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes one entity writes of itself. Comparing two such records compares the stored fields
// without naming them, so a newly stored field is covered too.
Bytes RecordOf(CQzEntityObj& e) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    e.Serialize(ar);
  }
  Bytes out(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  if (!out.empty()) file.Read(out.data(), static_cast<UINT>(out.size()));
  return out;
}

// A stiffener field the frame reader has checked, into the base plate.
bool SetStiffenerField(CQzEttCompBasePlate& b, const StiffenerField& field) {
  // The tables point into this very plate, so they are built anew on each call. A name listed in
  // neither table nor handled as runs returns false, which stops the run with the frame's line
  // number.
  const std::map<std::string, double*> lengths = {
      {"m_dGapStiffFlangeSide", &b.m_dGapStiffFlangeSide},
      {"m_dWidthStiffFlangeTop", &b.m_dWidthStiffFlangeTop},
      {"m_dHeightStiffFlangeEdge", &b.m_dHeightStiffFlangeEdge},
      {"m_dHeightStiffFlange", &b.m_dHeightStiffFlange},
      {"m_dThickStiffFlange", &b.m_dThickStiffFlange},
      {"m_dWidthStiffFlangeSideTop", &b.m_dWidthStiffFlangeSideTop},
      {"m_dHeightStiffFlangeSideEdge", &b.m_dHeightStiffFlangeSideEdge},
      {"m_dHeightStiffFlangeSide", &b.m_dHeightStiffFlangeSide},
      {"m_dThickStiffFlangeSide", &b.m_dThickStiffFlangeSide},
      {"m_dThickHStiff", &b.m_dThickHStiff},
      {"m_dLevelHStiff", &b.m_dLevelHStiff},
  };
  const std::map<std::string, BOOL*> flags = {{"m_bStiffFlange", &b.m_bStiffFlange},
                                              {"m_bStiffFlangeSide", &b.m_bStiffFlangeSide},
                                              {"m_bHStiff", &b.m_bHStiff}};
  switch (field.kind) {
    case StiffenerField::kLength:
      if (auto d = lengths.find(field.name); d != lengths.end()) {
        *d->second = field.value;
        return true;
      }
      return false;
    case StiffenerField::kFlag:
      if (auto f = flags.find(field.name); f != flags.end()) {
        *f->second = field.value != 0 ? TRUE : FALSE;
        return true;
      }
      return false;
    case StiffenerField::kRuns:
      if (field.name != "m_arrOffsetStiffFlange") return false;
      // The runs replace those the plate had; without this they would be added behind them. A run
      // of 3 at 0.2 is stored as the pair (3, 0.2).
      b.m_arrOffsetStiffFlange.RemoveAll();
      for (const auto& [count, spacing] : field.runs) b.m_arrOffsetStiffFlange.Add(CDPoint(count, spacing));
      return true;
  }
  return false;
}

// The report line of one base plate.
std::string ReportLine(CQzManage& model, const Placed& p) {
  // A list rather than a map, so the marks are reported in the order the children first show them.
  std::vector<std::pair<std::string, int>> marks;
  std::string bolts;
  int welds = 0;
  ForEachChildOf(model, *p.connection, [&](CQzEntityObj* e) {
    // Welds are counted apart and kept out of the marks.
    if (dynamic_cast<CQzEttWeld*>(e) != nullptr) {
      ++welds;
      return;
    }
    std::string mark = static_cast<LPCTSTR>(e->GetEntityMark());
    auto* group = dynamic_cast<CQzEttBolts*>(e);
    if (mark.empty()) mark = group != nullptr ? "unmarked bolt group" : "unmarked";
    auto it = marks.begin();
    while (it != marks.end() && it->first != mark) ++it;
    if (it == marks.end()) {
      marks.emplace_back(mark, 1);
      it = marks.end() - 1;
    } else {
      ++it->second;
    }
    if (group != nullptr) {
      const int n = static_cast<int>(group->m_arrPosBolt.GetSize());
      // Joins the mark and the bolt count with a bar, to be split again below: "M|4 anchors" makes
      // the entry for M read "M 1 (4 anchors)". With several groups the last one stands.
      bolts = mark + "|" + std::to_string(n) + (group->m_bAnchor != 0 ? " anchors" : " bolts");
    }
  });
  std::string line = "kind " + std::to_string(p.kind) + " " + static_cast<LPCTSTR>(p.connection->m_stMTOInfo.m_sMark) +
                     " on " + p.on + ":";
  const size_t bar = bolts.find('|');
  for (size_t i = 0; i < marks.size(); ++i) {
    line += (i == 0 ? " " : ", ") + marks[i].first + " " + std::to_string(marks[i].second);
    if (bar != std::string::npos && bolts.substr(0, bar) == marks[i].first) line += " (" + bolts.substr(bar + 1) + ")";
  }
  if (p.kind == 23) line += ", welds " + std::to_string(welds);
  CQzEttPlate* plate = MainPlate(model, p);
  char volume[64];
  // A missing plate is reported as 0 rather than stopping the report.
  std::snprintf(volume, sizeof volume, "; plate %g m3", plate != nullptr ? SolidVolume(*plate) : 0.0);
  return line + volume;
}

// The entities of one kind, by handle.
std::map<DWORD, CQzEntityObj*> EntitiesOf(CQzManage& model) {
  // The whole entity map is walked, whatever the kinds. Sorting by handle makes the first
  // difference found the same one from run to run.
  std::map<DWORD, CQzEntityObj*> all;
  for (auto [key, value] : qz::Entries(model.m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (e != nullptr) all[e->m_nHandle] = e;
  }
  return all;
}

// The reloaded document against the one saved; the first difference, or "".
std::string CheckReloaded(CQzManage& source, CQzManage& loaded, const std::vector<Placed>& placed,
                          std::vector<Placed>& reloaded) {
  // The counts are compared kind by kind first, as the cheapest sign of a lost entity.
  for (int kind = 0; kind < QZ_ENTITY_KIND_COUNT; ++kind) {
    const LONG a = source.GetCount(static_cast<TYPE_ENTITY_OBJ>(kind));
    const LONG b = loaded.GetCount(static_cast<TYPE_ENTITY_OBJ>(kind));
    if (a != b)
      return "kind " + std::to_string(kind) + ": " + std::to_string(b) + " entities read back, " + std::to_string(a) +
             " saved";
  }
  const std::map<DWORD, CQzEntityObj*> all = EntitiesOf(loaded);
  for (const auto& [handle, e] : all) {
    if (CQzEttComponent* component = qz::AsComponent(e)) {
      for (POSITION pos = component->GetEntityList().GetHeadPosition(); pos != nullptr;) {
        const DWORD child = qz::KeyHandle(component->GetEntityList().GetNext(pos));
        // Child handles are resolved here because the other walks over children skip a missing one
        // silently.
        if (loaded.GetEtt(child) == nullptr) return "a child of entity " + std::to_string(handle) + " is missing";
      }
    }
    if (auto* weld = dynamic_cast<CQzEttWeld*>(e)) {
      // A weld refers to its two parts by handle, and both must have come back with the document.
      if (loaded.GetEtt(weld->m_hPart1) == nullptr || loaded.GetEtt(weld->m_hPart2) == nullptr)
        return "a part of weld " + std::to_string(handle) + " is missing";
    }
  }
  for (const Placed& p : placed) {
    // The handle of the saved plate must lead to a connection in the loaded model too; the cast
    // turns another class into null.
    auto* back = dynamic_cast<CQzEttCompConnect*>(loaded.GetEtt(p.handle));
    if (back == nullptr) return "the base plate on " + p.on + " was not read back";
    if (auto* b = dynamic_cast<CQzEttCompBasePlate*>(back)) {
      // These fields are not in the document, so a loaded plate must have them at 0; another value
      // would mean the record was read out of step.
      if (b->m_dPitchBolt4 != 0 || b->m_dPitchBolt6 != 0 || b->m_dGaugeBoltRow != 0 || b->m_dEdgeDistBolt != 0)
        return "the unstored pitches of the base plate on " + p.on + " were read back";
    }
    if (RecordOf(*back) != RecordOf(*p.connection)) return "the base plate on " + p.on + " reads back other fields";
    // The copy keeps kind, member names and handle and changes just the pointer, so CheckModel and
    // ReportLine can run on the loaded model.
    Placed r = p;
    r.connection = back;
    reloaded.push_back(r);
  }
  return "";
}

// Pixels in which two frames of one size differ.
double DifferingShare(const qz::gl::Frame& a, const qz::gl::Frame& b) {
  // Frames that cannot be compared, or hold nothing, count as differing entirely.
  if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 1;
  size_t differ = 0;
  for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    // Four bytes make a pixel; alpha is left out of the comparison. 400 differing pixels of 40000
    // give 0.01.
    if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) ++differ;
  }
  return static_cast<double>(differ) / static_cast<double>(a.rgba.size() / 4);
}

// The host's main window while the placement action runs: it keeps the
// components the action announces as made.
class PlacementMainWnd : public CWnd {
 public:
  std::vector<std::pair<CQzEntityObj*, LPARAM>> made;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kMsgComponentMade) {
      // The message carries the component's address in wParam; lParam is kept beside it for the
      // test in RunBaseplate, which accepts 1. The window does not own the component.
      made.emplace_back(reinterpret_cast<CQzEntityObj*>(wParam), lParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The application and its main window for the run, and the host's answers
// to the action's boxes: No to a missing schedule row, the default button
// to anything else; both kept for the report. Everything is put back when
// the run ends.
class PlacementHost {
 public:
  PlacementHost() {
    // An application is made only where none exists yet; it must be there before its main window
    // can be set below.
    if (AfxGetApp() == nullptr) m_app = std::make_unique<CWinApp>("qzhost");
    m_main.Create("QzHostMain", "", WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300}, nullptr, 0);
    m_previousMain = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = &m_main;
    m_previousBoxes = qz::SetMessageBoxHandler([this](const qz::MessageBoxRequest& box) {
      // The box must be a Yes/No question and its text must begin with the schedule wording.
      // Answering No lets the action go on without the row, and the kept text tells the run why
      // nothing was placed.
      if ((box.type & MB_TYPEMASK) == MB_YESNO && box.text.rfind(kScheduleQuestion, 0) == 0) {
        questions.push_back(box.text);
        return IDNO;
      }
      others.push_back(box.text);
      return qz::DefaultMessageBoxAnswer(box.type);
    });
  }
  ~PlacementHost() {
    // The handler refers to this object, so it is taken out first; then the application gets its
    // former window back before the one made here is destroyed.
    qz::SetMessageBoxHandler(m_previousBoxes);
    AfxGetApp()->m_pMainWnd = m_previousMain;
    m_main.DestroyWindow();
  }
  // A copy would restore the handler and the main window a second time, and the installed handler
  // knows just the first object.
  PlacementHost(const PlacementHost&) = delete;
  PlacementHost& operator=(const PlacementHost&) = delete;

  std::vector<std::pair<CQzEntityObj*, LPARAM>>& Made() { return m_main.made; }
  void Clear() {
    m_main.made.clear();
    questions.clear();
    others.clear();
  }
  // Both lists cover the boxes since the last Clear, so the run can tie them to one plate.
  std::vector<std::string> questions;
  std::vector<std::string> others;

 private:
  std::unique_ptr<CWinApp> m_app;
  PlacementMainWnd m_main;
  CWnd* m_previousMain = nullptr;
  qz::MessageBoxHandler m_previousBoxes;
};

// The points of a member the run may click, first the one it aims at: a
// third of its length from its lower end, a beam's a quarter of its length
// from its start. Where another member hides that point the run clicks the
// member where it shows, at the first of the twelfths along it that does.
std::vector<CVector> PickPointsOf(const CQzEttElement& e) {
  CVector low = e.GetPosStt(0, 0);
  CVector high = e.GetPosEnd(0, 0);
  const bool beam = e.m_nShapeType == kShapeBeam;
  // Columns and posts are turned so that the first point is the lower one; a beam keeps its drawn
  // direction.
  if (!beam && low.z > high.z) std::swap(low, high);
  // For a column 6 high the aim is 2 above its lower end, for a beam 6 long it is 1.5 from its
  // start.
  std::vector<CVector> points{low + (high - low) * (beam ? 0.25 : 1.0 / 3.0)};
  for (int i = 1; i < 12; ++i) {
    // Three twelfths are the beam's quarter and four twelfths the column's third, both already
    // first in the list, so that step is left out.
    if (i != (beam ? 3 : 4)) points.push_back(low + (high - low) * (i / 12.0));
  }
  return points;
}

// A text without its closing line break.
std::string WithoutLineEnd(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// The connection schedules beside the host hold at least one table. The
// placement reads them through a look-up that takes a file it cannot read
// for one without the row, so the run would place nothing and pass.
bool SchedulesReadable(const CString& path) {
  try {
    CQDB db;
    // A file that opens without a table counts as unreadable too.
    return db.OpenDBReadOnly(path) && db.GetTableCount() > 0;
  } catch (CQDBException* e) {
    // The exception arrives as a pointer and has to be deleted by whoever catches it.
    e->Delete();
    return false;
  }
}

int Fail(const std::string& what) {
  std::printf("%s\n", what.c_str());
  std::fflush(stdout);
  return 1;
}

}  // namespace

// Returns 0 when the checks pass, 1 after a failure and 2 for too many arguments. The steps build
// on one another: the picks need the drawn members, the edits need the placed plates, and the
// saved document must hold the finished welds.
int RunBaseplate(const std::vector<std::string>& args) {
  if (args.size() > 2) {
    std::fputs("usage: qzhost baseplate [FRAME] [OUTDIR]\n", stderr);
    return 2;
  }
  const std::string framePath = !args.empty() ? args[0] : SampleFrame();
  const std::string outDir = args.size() > 1 ? args[1] : std::string(".");

  // 1. The model.
  Frame frame;
  std::string error;
  if (!ReadFrame(framePath, frame, error)) return Fail(error);
  auto owned = std::make_unique<CQzManage>(1, 0, 0);
  // The plain pointer stays in use after the view has taken the model over; it holds as long as
  // the view does.
  CQzManage* model = owned.get();
  if (model->m_pSectionDB == nullptr || !model->m_pSectionDB->IsOpen())
    return Fail("the section catalogue DEFAULT.SECQDB is not beside the host");
  const CString schedules = CQzEntityObj::MakeExeFullPath(qz::kScheduleDbFileName);
  if (!SchedulesReadable(schedules))
    return Fail("the connection schedules " + qz::ToOsPath(schedules) + " cannot be read");
  model->m_nPlateSetting = frame.holes ? 1 : 0;
  std::map<std::string, DWORD> members;
  for (const FrameMember& m : frame.members) {
    auto* e = new CQzEttElement(-1, ToVector(m.a), ToVector(m.b));
    e->m_pManage = model;
    e->SetAttrProfile(m.section.c_str());
    model->AddEtt(e, 0, 0);
    CQzEttElement::ImportSdnfElementSectionDB(e, 0);
    // The section is tested right after the import, while the frame's line number is at hand for
    // the message.
    if (e->GetSection() == nullptr)
      return Fail(framePath + ":" + std::to_string(m.line) + ": section " + m.section + " is not in the catalogue");
    // Whatever is neither COLUMN nor POST is taken as a beam. The type also decides where
    // PickPointsOf aims.
    e->m_nShapeType = m.kind == "COLUMN" ? kShapeColumn : (m.kind == "POST" ? kShapePost : kShapeBeam);
    e->SetBetaAngle(m.beta);
    e->CreateSection3D();
    // Members are remembered by handle and looked up in the model when needed.
    members[m.name] = e->m_nHandle;
  }
  for (const FrameWeld& w : frame.welds) {
    // An index outside a list gives an empty name, so the three are tested before a record is made
    // of them.
    if (CBaseWeldCtl::GetWeldTypeByIndex(w.weld).IsEmpty() || CBaseWeldCtl::GetImproveTypeByIndex(w.groove).IsEmpty() ||
        CBaseWeldCtl::GetInstallTypeByIndex(w.install).IsEmpty())
      return Fail(framePath + ":" + std::to_string(w.line) + ": a weld type index is outside the catalogue's lists");
    auto* record = new CBaseWeld;
    record->m_sComponent = kWeldComponent;
    record->m_sEntityMark1 = w.part1.c_str();
    record->m_sEntityMark2 = w.part2.c_str();
    record->m_nWeldType = w.weld;
    record->m_nImproveType = w.groove;
    record->m_nInstallType = w.install;
    model->m_pWeldCtl->m_arrBaseWeld.Add(record);
  }
  auto member = [&](const std::string& name) { return qz::AsMember(model->GetEtt(members.at(name))); };

  // 2. Picking, in the off-screen view the render makes, which now owns the model.
  PlacementHost host;
  HostView placing;
  // From here on the model belongs to the view, even if opening fails.
  if (placing.Open(owned.release(), "qzhost baseplate") != 0) return 1;
  CQzRenderWnd* view = placing.View();
  // The first entry of the pick at a point, as the action takes it.
  auto pickAt = [&](const CPoint& at) {
    view->OpenGLRenderStart();
    CQzEntityObj* hit = qz::PickFirstHit(view, at.x, at.y);
    view->OpenGLRenderEnd();
    return hit;
  };
  // The click points are settled before the first plate is placed, so a new plate cannot hide a
  // member from these picks. A member used by several bases is looked for once.
  std::map<std::string, CPoint> points;
  for (const FrameBase& b : frame.bases) {
    for (const std::string& name : b.members) {
      if (points.count(name) != 0) continue;
      CQzEttElement* e = member(name);
      std::vector<CPoint> candidates;
      view->OpenGLRenderStart();
      // The model's centre is subtracted before a point is projected to the window.
      for (const CVector& point : PickPointsOf(*e))
        candidates.push_back(view->ExtToClient(point - model->GetcbCenterVector(-1)));
      view->OpenGLRenderEnd();
      CPoint at = candidates[0];
      // The first hit is kept for the message: if no other point works either, it names what stood
      // in front at the aimed point.
      CQzEntityObj* firstHit = pickAt(at);
      bool found = firstHit == e;
      for (size_t i = 1; !found && i < candidates.size(); ++i) {
        at = candidates[i];
        found = pickAt(at) == e;
      }
      if (!found) {
        std::string what = "nothing";
        if (firstHit != nullptr) {
          what = "entity " + std::to_string(firstHit->m_nHandle) + " of kind " + std::to_string(firstHit->m_nEttType);
          // A hit on a member is reported by its name in the frame instead of by its handle.
          for (const auto& [other, handle] : members) {
            if (handle == firstHit->m_nHandle) what = other;
          }
        }
        const CPoint& aimed = candidates[0];
        return Fail("pick of " + name + " at (" + std::to_string(aimed.x) + ", " + std::to_string(aimed.y) +
                    ") returned " + what);
      }
      points[name] = at;
    }
  }

  // 3. Placing: the kind into the view, the placement action current, a
  // click on each member; the action announces what it made.
  std::vector<Placed> placed;
  std::vector<std::string> notPlaced;
  for (const FrameBase& b : frame.bases) {
    Placed p;
    p.kind = b.kind;
    p.on = b.members.size() == 2 ? b.members[0] + "/" + b.members[1] : b.members[0];
    // Clears what the previous plate left, so the announcements and boxes read below belong to
    // this one.
    host.Clear();
    // The kind is set before the action becomes current, and the clicks follow in the frame's
    // order of members.
    view->m_nConnectionKind = b.kind;
    view->SetAction(kPlacementAction, -1, 1);
    for (const std::string& name : b.members) placing.Click(points.at(name));
    const auto& made = host.Made();
    // Accepts exactly one announcement, with the value 1 and the kind asked for. Anything else
    // leaves the connection null for the tests below to explain.
    if (made.size() == 1 && made[0].second == 1 && made[0].first != nullptr && made[0].first->m_nEttType == b.kind) {
      p.connection = dynamic_cast<CQzEttCompConnect*>(made[0].first);
    }
    // A missing schedule row is no failure: the plate is noted as not placed and the run goes on.
    // It is tested before the other boxes, which do end the run.
    if (p.connection == nullptr && !host.questions.empty()) {
      std::printf("%s\n", WithoutLineEnd(host.questions[0]).c_str());
      notPlaced.push_back(p.on);
      continue;
    }
    if (p.connection == nullptr && !host.others.empty())
      return Fail("the placement on " + p.on + " stopped at \"" + host.others[0] + "\"");
    if (p.connection == nullptr) return Fail("the base plate on " + p.on + " is not valid");
    p.handle = p.connection->m_nHandle;
    placed.push_back(p);
  }

  // 4. Editing the stiffeners, then the welds.
  for (const FrameStiffeners& s : frame.stiffeners) {
    CQzEttCompBasePlate* target = nullptr;
    for (const Placed& p : placed) {
      // The kind is tested before the cast, as just kind 23 has the stiffener fields.
      if (p.kind == 23 && p.on == s.member) target = static_cast<CQzEttCompBasePlate*>(p.connection);
    }
    if (target == nullptr) {
      // Stiffeners for a column whose plate found no schedule row are passed over; a name without
      // such an excuse is an error in the frame.
      if (std::find(notPlaced.begin(), notPlaced.end(), s.member) != notPlaced.end()) continue;
      return Fail(framePath + ":" + std::to_string(s.line) + ": no column base plate on " + s.member);
    }
    for (const StiffenerField& field : s.fields) {
      if (!SetStiffenerField(*target, field))
        return Fail(framePath + ":" + std::to_string(s.line) + ": cannot set " + field.name);
    }
    // The old children go before the component is composed again from the changed fields;
    // otherwise they would remain beside the new ones.
    target->DeleteChildEtts(1);
    target->ComposeComponent();
  }
  for (const Placed& p : placed) {
    // Welds come after the stiffener edits because they refer to parts by handle, and composing
    // again replaces those parts.
    if (p.kind == 23) static_cast<CQzEttCompBasePlate*>(p.connection)->CreateWeld();
  }

  // 5. The model's checks.
  std::string failure = CheckModel(*model, placed, members);
  if (!failure.empty()) return Fail(failure);

  // 6. Saved and read back.
  const std::string documentPath = outDir + "/baseplate.qzm";
  const std::string imagePath = outDir + "/baseplate.bmp";
  if (!WriteModelDocument(*model, documentPath)) return Fail("cannot write " + documentPath);
  auto loaded = std::make_unique<CQzManage>(1, 0, 0);
  try {
    // The path is in the system's form here, and CFile takes the other, so it is converted back.
    CFile file(qz::FromOsPath(documentPath).c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load, CQzManage::kArchiveBufferSize);
    loaded->Serialize(ar);
  } catch (CException* e) {
    e->Delete();
    return Fail("cannot read " + documentPath + " back");
  }
  std::vector<Placed> reloaded;
  failure = CheckReloaded(*model, *loaded, placed, reloaded);
  // The geometry checks run again on the loaded model, so they cover what reading rebuilt as well
  // as what was stored.
  if (failure.empty()) failure = CheckModel(*loaded, reloaded, members);
  // Saving the loaded model must give the file's very bytes, which also catches changes in order
  // or in entities the other checks do not look at.
  if (failure.empty() && SaveToMemory(*loaded) != ReadBytes(documentPath))
    failure = "the document read back is saved as other bytes";
  if (!failure.empty()) return Fail(failure);
  std::vector<std::string> lines;
  // The lines are made now because the next step gives the loaded model away, and the pointers in
  // these records must not be used after that.
  for (const Placed& p : reloaded) lines.push_back(ReportLine(*loaded, p));

  // 7. Rendered.
  qz::gl::Frame image;
  qz::gl::Frame empty;
  if (RenderModelToFrame(loaded.release(), image) != 0) return Fail("the document could not be rendered");
  if (RenderModelToFrame(new CQzManage(0, 0, 0), empty) != 0) return Fail("the empty model could not be rendered");
  // An image that shows the model must differ visibly from an empty scene; for 40000 pixels that
  // means at least 400.
  if (DifferingShare(image, empty) < 0.01)
    return Fail("the image differs from an empty model's in under 1 % of its pixels");
  if (!WriteFrameBmp(image, imagePath)) return Fail("cannot write " + imagePath);

  // 8. The report.
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  // Plates left out for want of a schedule row are listed, but the run still counts as passed.
  for (const std::string& name : notPlaced) std::printf("not placed on %s\n", name.c_str());
  std::printf("document %s, image %s\nall checks passed\n", documentPath.c_str(), imagePath.c_str());
  return 0;
}

}  // namespace qzhost
