/*
 * Holds the table of subcommands and the handlers that belong to no other command group. The table
 * drives both dispatch and help: the caller matches a name in it and runs the entry's function,
 * and the help handler prints the same entries, so a new subcommand needs one row to appear in
 * both. The demonstration chains functions of the other groups and stops at the first that fails.
 */
#include "host/HostCommands.h"

#include <Standard_Version.hxx>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/BaseplateCommands.h"
#include "host/CatalogueDemo.h"
#include "host/ExchangeCommands.h"
#include "host/GroundCommands.h"
#include "host/ModelCommands.h"
#include "host/RenderCommands.h"
#include "platform/afx/String.h"
#include "platform/gl/MesaVersion.h"
#include "platform/win/CodePage.h"
#include "platform/win/OsPath.h"

namespace qzhost {

void Print(const char* cp949Text) {
  // A null text prints as nothing. The bytes go out through fwrite, so a percent sign in the text
  // is not taken as a format.
  std::string utf8 = qz::Cp949ToUtf8(cp949Text ? cp949Text : "");
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

namespace {

// The Open CASCADE text is a macro fixed when this is compiled, while sqlite3_libversion() asks
// the linked library.
int RunVersion(const std::vector<std::string>&) {
  CString text;
  text.Format("Open CASCADE %s\nSQLite %s\n%s\n", OCC_VERSION_COMPLETE, sqlite3_libversion(),
              qz::GetMesaVersion());
  Print(text);
  return 0;
}

// The survey sample copied beside the executable, as an OS path.
std::string SamplePath(const char* name) {
  std::string folder = qz::ToOsPath(qz::ModulePath().c_str());
  // Keeps the path up to and including the last slash: "/opt/qz/qzhost" gives "/opt/qz/". Without
  // a slash npos + 1 wraps to 0, so the folder is empty and the name stays relative.
  folder = folder.substr(0, folder.find_last_of('/') + 1);
  return folder + name;
}

// The model document written, read and written again: the two files must
// be the same byte for byte.
int DemoModelRoundTrip(const std::string& out) {
  const std::string first = out + "/two-bay.model";
  const std::string second = out + "/two-bay-resaved.model";
  if (NewModelDocument(first) != 0 || LoadModelDocument(first, second) != 0) return 1;
  std::ifstream a(first, std::ios::binary);
  std::ifstream b(second, std::ios::binary);
  const std::string bytesA((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
  const std::string bytesB((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
  // Two unreadable files would both give empty strings and compare equal, so emptiness counts as a
  // failure too.
  if (bytesA.empty() || bytesA != bytesB) {
    std::fprintf(stderr, "qzhost demo: %s and %s differ\n", first.c_str(), second.c_str());
    return 1;
  }
  Print("Model: the document read back and written again is the same file.\n");
  // The sample exported, and imported into itself once: its entities twice,
  // the second time under new handles.
  const std::string qzx = out + "/two-bay.qzx";
  if (ExportModelDocument(first, qzx) != 0) return 1;
  return ImportModelDocument(first, qzx, out + "/two-bay-imported.model");
}

int RunDemo(const std::vector<std::string>& args) {
  Print("qzhost demo: 모델 엔진 시험 실행\n");
  std::string out = args.empty() ? "." : args[0];
  if (DemoCatalogueMember() != 0) return 1;
  Print("Ground: triangulating the hillside survey sample.\n");
  if (TriangulatePointList(SamplePath("hillside.xyz"), out + "/hillside.tin") != 0) return 1;
  return DemoModelRoundTrip(out);
}

// Declared ahead because the table names it while its body walks the table.
int RunHelp(const std::vector<std::string>&);

const std::vector<Command> kCommands = {
    {"help", "list the subcommands", RunHelp},
    {"version", "print the versions of Open CASCADE, SQLite and Mesa the host was built with", RunVersion},
    {"demo", "run the demonstration on the embedded sample data [OUTDIR]", RunDemo},
    {"tin", "triangulate a point list (x y z a line) into a TIN file: tin POINTS.xyz OUT.tin", RunTin},
    {"render", "render a TIN file's ground surface or a model document to a 1024 x 768 BMP image: render INPUT OUT.bmp", RunRender},
    {"model",
     "model documents: model new OUT | model load IN [OUT] | model info IN | model export IN OUT.qzx | "
     "model import BASE IN.qzx OUT",
     RunModel},
    {"exchange", "analysis files through a new model: exchange staad|sap IN OUT (read IN, select every member, write OUT)",
     RunExchange},
    {"baseplate", "place the three base-plate kinds on the sample frame, check, save and render them: baseplate [FRAME] [OUTDIR]", RunBaseplate},
};

int RunHelp(const std::vector<std::string>&) {
  Print("usage: qzhost <subcommand> [arguments]\n\nsubcommands:\n");
  for (const Command& c : kCommands) {
    CString line;
    // Names are padded to ten columns: "tin" gets seven spaces, and a name longer than ten would
    // push its summary out of line.
    line.Format("  %-10s %s\n", c.name, c.summary);
    Print(line);
  }
  return 0;
}

}  // namespace

const std::vector<Command>& Commands() { return kCommands; }

}  // namespace qzhost
