#include "host/ModelCommands.h"

#include <cstdio>
#include <memory>

#include "frame/auxiliary/QzEttDimension.h"
#include "frame/auxiliary/QzEttGridInfo.h"
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "geometry/VectorArray.h"
#include "host/HostCommands.h"
#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"
#include "platform/afx/File.h"
#include "platform/afx/FileException.h"
#include "platform/afx/SaveReplacing.h"
#include "platform/win/MessageBox.h"
#include "platform/win/OsPath.h"
#include "render/document/QzManage.h"

namespace qzhost {

namespace {

// The document without the section catalogue, fonts or style files: the
// host's models need none of them.
std::unique_ptr<CQzManage> NewDocument() { return std::make_unique<CQzManage>(0, 0, 0); }

// Two 6 m bays, 4 m high: three columns, two beams and a brace on two
// sections (each member on two nodes of its own), a floor plate over the
// first bay, a round bar along the floor's edge, a grid, a dimension of the
// first bay and a title text. The text comes last: its record holds no
// handle, and a text read gets the handle after the stored counter, which
// then files it where it was (the counter's next handle shares its group of
// sixteen).
void BuildTwoBayFrame(CQzManage& model) {
  model.m_sProjectName = "Two-bay frame";
  model.AddSection("H-300X300", 0, 0.3, 0.3, 0.015, 0.01);
  model.AddSection("H-400X200", 0, 0.2, 0.4, 0.013, 0.008);
  const LONG column = 0;
  const LONG beam = 1;
  const CDPoint webAlongY(0.0, 1.0);
  for (int i = 0; i < 3; ++i) {
    model.AddBeam(-1, 0, CVector(6.0 * i, 0.0, 0.0), CVector(6.0 * i, 0.0, 4.0), webAlongY, column, "COLUMNS");
  }
  for (int i = 0; i < 2; ++i) {
    model.AddBeam(-1, 0, CVector(6.0 * i, 0.0, 4.0), CVector(6.0 * (i + 1), 0.0, 4.0), webAlongY, beam, "BEAMS");
  }
  model.AddBeam(-1, 0, CVector(6.0, 0.0, 0.0), CVector(12.0, 0.0, 4.0), webAlongY, beam, "BRACES");

  CVectorArray outline;
  outline.Add(CVector(0.0, -3.0, 4.0));
  outline.Add(CVector(6.0, -3.0, 4.0));
  outline.Add(CVector(6.0, 3.0, 4.0));
  outline.Add(CVector(0.0, 3.0, 4.0));
  model.AddPlate(-1, 0, outline, 1, 0.012, CVector(0.6, 0.6, 0.6), 1.0, "", 0, "", 0, 0);
  model.AddCircleBeamBySolid(-1, 0, CVector(0.0, -3.0, 4.1), CVector(6.0, -3.0, 4.1), 0.05, "RAILS");

  auto* grid = new CQzEttGridInfo(&model);
  grid->m_strSpacingX = "0 6 12";
  grid->m_strSpacingY = "0";
  grid->m_strLevel = "0 4";
  model.AddEtt(grid, 0, 0);
  model.AddDimension(CVector(0.0, 0.0, 0.0), CVector(6.0, 0.0, 0.0), CVector(0.0, 0.0, -1.0), 0.5, "DIMENSIONS",
                     CVector(1.0, 1.0, 1.0), CVector(1.0, 1.0, 0.0));
  model.AddText(CVector(0.0, 0.0, 5.0), 0.3, CVector(1.0, 0.0, 0.0), "", "TWO-BAY FRAME", 0, 0, "");
}

int Save(CQzManage& model, const std::string& path) {
  if (WriteModelDocument(model, path)) return 0;
  std::fprintf(stderr, "qzhost model: cannot write %s\n", path.c_str());
  return 1;
}

// The stored version (the file's first int32), or -1.
int ReadVersion(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return -1;
  int version = -1;
  if (std::fread(&version, 4, 1, f) != 1) version = -1;
  std::fclose(f);
  return version;
}

int Load(CQzManage& model, const std::string& path) {
  try {
    CFile file(qz::FromOsPath(path).c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load, CQzManage::kArchiveBufferSize);
    model.Serialize(ar);
  } catch (CArchiveException* e) {
    e->Delete();
    std::fprintf(stderr, "qzhost model: %s cannot be read: %s\n", path.c_str(),
                 static_cast<LPCTSTR>(model.GetLoadReport()));
    return 1;
  } catch (CException* e) {
    e->Delete();
    std::fprintf(stderr, "qzhost model: cannot open %s\n", path.c_str());
    return 1;
  }
  return 0;
}

int Info(const std::string& path) {
  auto model = NewDocument();
  if (Load(*model, path) != 0) return 1;
  CString text;
  text.Format("%s: version %d, project \"%s\", %d entities\n", path.c_str(), ReadVersion(path),
              static_cast<LPCTSTR>(model->m_sProjectName), static_cast<int>(model->GetCountAllEtt()));
  Print(text);
  for (int kind = 0; kind < QZ_ENTITY_KIND_COUNT; ++kind) {
    const LONG count = model->GetCount(static_cast<TYPE_ENTITY_OBJ>(kind));
    if (count == 0) continue;
    text.Format("  kind %d: %d\n", kind, static_cast<int>(count));
    Print(text);
  }
  for (INT_PTR i = 0; i < model->m_arrSection.GetSize(); ++i) {
    text.Format("  section %d: %s\n", static_cast<int>(i),
                static_cast<LPCTSTR>(static_cast<CQzSection*>(model->m_arrSection[i])->GetName(0)));
    Print(text);
  }
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: qzhost model new OUT | model load IN [OUT] | model info IN | model export IN OUT.qzx | "
               "model import BASE IN.qzx OUT\n");
  return 2;
}

}  // namespace

int NewModelDocument(const std::string& path) {
  auto model = NewDocument();
  BuildTwoBayFrame(*model);
  if (Save(*model, path) != 0) return 1;
  CString text;
  text.Format("Model: %s written (%d entities, %d sections).\n", path.c_str(),
              static_cast<int>(model->GetCountAllEtt()), static_cast<int>(model->m_arrSection.GetSize()));
  Print(text);
  return 0;
}

int LoadModelDocument(const std::string& path, const std::string& outPath) {
  auto model = NewDocument();
  if (Load(*model, path) != 0) return 1;
  const CString& report = model->GetLoadReport();
  CString text;
  text.Format("Model: %s read, %d entities; %s\n", path.c_str(), static_cast<int>(model->GetCountAllEtt()),
              report.IsEmpty() ? "no repairs" : static_cast<LPCTSTR>(report));
  Print(text);
  if (!outPath.empty()) {
    if (Save(*model, outPath) != 0) return 1;
    text.Format("Model: %s written again.\n", outPath.c_str());
    Print(text);
  }
  return 0;
}

int ExportModelDocument(const std::string& path, const std::string& qzxPath) {
  auto model = NewDocument();
  if (Load(*model, path) != 0) return 1;
  // The export reports a file it cannot create or write in an error box,
  // and leaves an old file as it was.
  qz::TakeUnansweredMessageBoxes();
  model->ExportQzx(qz::FromOsPath(qzxPath).c_str());
  if (!qz::TakeUnansweredMessageBoxes().empty()) {
    std::fprintf(stderr, "qzhost model: cannot write %s\n", qzxPath.c_str());
    return 1;
  }
  CString text;
  text.Format("Model: %s exported to %s (%d entities).\n", path.c_str(), qzxPath.c_str(),
              static_cast<int>(model->GetCountAllEtt()));
  Print(text);
  return 0;
}

int ImportModelDocument(const std::string& basePath, const std::string& qzxPath, const std::string& outPath) {
  auto model = NewDocument();
  if (Load(*model, basePath) != 0) return 1;
  // A file that does not open (a folder does not) imports nothing without
  // a word: say so here.
  {
    CFile in;
    if (!in.Open(qz::FromOsPath(qzxPath).c_str(), CFile::modeRead)) {
      std::fprintf(stderr, "qzhost model: cannot open %s\n", qzxPath.c_str());
      return 1;
    }
  }
  const LONG before = model->GetCountAllEtt();
  try {
    model->ImportQzx(qz::FromOsPath(qzxPath).c_str(), 1, 0);
  } catch (CArchiveException* e) {
    e->Delete();
    // The import read the file into a document of its own, whose report
    // went with it: read it as model load does, which says why.
    auto probe = NewDocument();
    if (Load(*probe, qzxPath) == 0) std::fprintf(stderr, "qzhost model: %s cannot be read\n", qzxPath.c_str());
    return 1;
  }
  if (Save(*model, outPath) != 0) return 1;
  CString text;
  text.Format("Model: %s imported into %s: %d entities before, %d after; %s written.\n", qzxPath.c_str(),
              basePath.c_str(), static_cast<int>(before), static_cast<int>(model->GetCountAllEtt()),
              outPath.c_str());
  Print(text);
  return 0;
}

std::unique_ptr<CQzManage> ReadModelDocument(const std::string& path) {
  auto model = NewDocument();
  if (Load(*model, path) != 0) return nullptr;
  return model;
}

int RunModel(const std::vector<std::string>& args) {
  if (args.size() == 2 && args[0] == "new") return NewModelDocument(args[1]);
  if ((args.size() == 2 || args.size() == 3) && args[0] == "load") {
    return LoadModelDocument(args[1], args.size() == 3 ? args[2] : std::string());
  }
  if (args.size() == 2 && args[0] == "info") return Info(args[1]);
  if (args.size() == 3 && args[0] == "export") return ExportModelDocument(args[1], args[2]);
  if (args.size() == 4 && args[0] == "import") return ImportModelDocument(args[1], args[2], args[3]);
  return Usage();
}

bool WriteModelDocument(CQzManage& model, const std::string& path) {
  return qz::StoreReplacing(
             qz::FromOsPath(path).c_str(), [&](CArchive& ar) { model.Serialize(ar, 0); },
             CQzManage::kArchiveBufferSize) != FALSE;
}

}  // namespace qzhost
