// Drawings written as release-2000 DXF and read back: by GDAL, by the
// group-code reader (the file's structure), and by the kit's own reading,
// which refuses DWG files and names the line of a damaged one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/dwg/OdDbArc.h"
#include "platform/dwg/OdDbBlockTableRecord.h"
#include "platform/dwg/OdDbCircle.h"
#include "platform/dwg/OdDbHostAppServices.h"
#include "platform/dwg/OdDbLine.h"
#include "platform/dwg/OdDbPolyFaceMesh.h"
#include "tests/platform/dwg/DwgKitFixture.h"
#include "tests/support/DxfStructure.h"
#include "tests/support/OgrInfo.h"

namespace {

// Builds small drawings in memory, saves them as DXF into the fixture's folder and checks what
// comes out. A test appends entities to model space, and Save answers the file's bytes, which are
// searched for exact groups and handed to the structure check. The same file then goes through
// GDAL for geometry and colours, or through the kit's own reader for its error. The kit reports
// failure by throwing OdError, so the tests of refusals turn the exception into a code they can
// compare. Damaged files are made by cutting a good one after its ENTITIES line and adding a bad
// tail.
class DxfDrawingFile : public qztest::DwgKitFixture {
 protected:
  OdDbBlockTableRecord* ModelSpace(OdDbDatabase& db) {
    return static_cast<OdDbBlockTableRecord*>(db.getModelSpaceId().openObject(OdDb::kForWrite));
  }
  // Moves the entity into model space and answers a plain pointer to it, so that a test can go on
  // filling or later erase what the drawing now owns. The pointer must not be deleted by the
  // caller, nor used once the drawing is gone.
  template <class T>
  T* Append(OdDbDatabase& db, std::unique_ptr<T> entity) {
    // Taken before the move, which leaves the unique_ptr empty.
    T* e = entity.get();
    ModelSpace(db)->appendOdDbEntity(std::move(entity));
    return e;
  }
  qztest::OgrResult Gdal(const char* name) {
    qztest::OgrResult r = qztest::ReadOgrFeatures(OsPath(name));
    // A failed expectation does not stop the test here; the caller still gets the result and
    // checks its features itself.
    EXPECT_EQ(r.status, 0) << r.output;
    return r;
  }
  // The kit's error of reading the file, or Ok when it reads.
  OdResult ReadError(const char* name, int* line = nullptr) {
    // Catches OdError alone, so an exception of another type still fails the test. The line is
    // stored just when an error is caught; after a good read the caller's value is unchanged.
    try {
      m_services.readFile(Path(name));
    } catch (const OdError& e) {
      if (line != nullptr) *line = e.line();
      return e.code();
    }
    return OdResult::Ok;
  }
};

// Gives the lower-case, zero-padded form that GDAL's style strings use: 0x0000ff becomes
// "#0000ff". Seven characters and the terminator fit the buffer.
std::string Rgb(std::uint32_t rgb) {
  char text[16];
  std::snprintf(text, sizeof text, "#%06x", rgb);
  return text;
}

TEST_F(DxfDrawingFile, DefaultDrawingIsSoundAndHasNoFeature) {
  auto db = NewDrawing();
  const std::string bytes = Save(*db, "empty.dxf");
  // Searching backwards from position 0 can match at the very start alone, so this tests how the
  // file begins. Group codes are padded to three characters.
  EXPECT_EQ(bytes.rfind("  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1015\r\n", 0), 0u);
  EXPECT_NE(bytes.find("  9\r\n$DWGCODEPAGE\r\n  3\r\nANSI_949\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("  9\r\n$TILEMODE\r\n 70\r\n1\r\n"), std::string::npos);
  for (const char* section : {"TABLES", "BLOCKS", "ENTITIES", "OBJECTS"}) {
    EXPECT_NE(bytes.find(std::string("  2\r\n") + section + "\r\n"), std::string::npos) << section;
  }
  EXPECT_EQ(bytes.substr(bytes.size() - 10), "  0\r\nEOF\r\n");
  const qztest::DxfStructure s = qztest::CheckDxfStructure(bytes);
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(s.faults.empty()) << s.faults.front();
  EXPECT_GT(s.handles.size(), 25u);

  const qztest::OgrResult r = Gdal("empty.dxf");
  EXPECT_TRUE(r.features.empty()) << r.output;
  EXPECT_EQ(ReadError("empty.dxf"), OdResult::Ok);
}

TEST_F(DxfDrawingFile, PaletteAgainstGdal) {
  auto db = NewDrawing();
  // Indices 0 and 256 are left out because they stand for by-block and by-layer, not for a colour
  // of the palette.
  for (int i = 1; i <= 255; ++i) {
    auto line = std::make_unique<OdDbLine>();
    line->setEndPoint(OdGePoint3d(1, i, 0));
    OdCmColor c;
    c.setColorIndex(i);
    line->setColor(c);
    Append(*db, std::move(line));
  }
  Save(*db, "palette.dxf");
  const qztest::OgrResult r = Gdal("palette.dxf");
  ASSERT_EQ(r.features.size(), 255u);
  for (int i = 1; i <= 255; ++i) {
    // Relies on GDAL giving the lines in the order they were appended: index i is feature i - 1.
    const std::string gdal = r.features[i - 1].StyleValue("c");
    if (i == 7) {
      EXPECT_EQ(qz::OdPaletteRgb(7), 0xFFFFFFu) << "white, where GDAL draws black for paper";
      EXPECT_EQ(gdal, "#000000");
    } else {
      EXPECT_EQ(Rgb(qz::OdPaletteRgb(i)), gdal) << "index " << i;
    }
  }
}

TEST_F(DxfDrawingFile, EntitiesWithTrueColoursAndTheirFrames) {
  auto db = NewDrawing();
  OdCmColor grey;
  grey.setRGB(127, 127, 127);
  auto line = std::make_unique<OdDbLine>();
  line->setStartPoint(OdGePoint3d(0, 0, 1));
  line->setEndPoint(OdGePoint3d(3, 4, 5));
  line->setColor(grey);
  Append(*db, std::move(line));

  // Centre (1, 2, 3) about (0, -1, 0): from (3, 2, 3) a quarter turn to (1, 2, 5).
  auto arc = std::make_unique<OdDbArc>();
  arc->setCenter(OdGePoint3d(1, 2, 3));
  arc->setRadius(2);
  arc->setNormal(OdGeVector3d(0, -1, 0));
  // The start angle is left at its default, which the end points expected below take to be 0. With
  // this normal, the arc's own x axis is the world's x and its own y axis the world's z.
  arc->setEndAngle(M_PI / 2);
  Append(*db, std::move(arc));

  OdDbPolyFaceMesh* mesh = Append(*db, std::make_unique<OdDbPolyFaceMesh>());
  OdCmColor orange;
  orange.setRGB(200, 100, 0);
  mesh->setColor(orange, false);
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 1), OdGePoint3d(1, 0, 1), OdGePoint3d(1, 1, 1), OdGePoint3d(0, 1, 2)}) {
    auto v = std::make_unique<OdDbPolyFaceMeshVertex>();
    v->setPosition(p);
    mesh->appendVertex(std::move(v));
  }
  for (int f = 0; f < 2; ++f) {
    auto face = std::make_unique<OdDbFaceRecord>();
    // Corners number the vertices from 1. The two faces are (1, 2, 3) and (1, 3, 4), a fan around
    // the first vertex; the fourth corner is left unset, which makes them triangles.
    face->setVertexAt(0, 1);
    face->setVertexAt(1, 2 + f);
    face->setVertexAt(2, 3 + f);
    mesh->appendFaceRecord(std::move(face));
  }

  const std::string bytes = Save(*db, "entities.dxf");
  // The true colour is one number, red * 65536 + green * 256 + blue: for 127 in each, 8323072 +
  // 32512 + 127 = 8355711.
  EXPECT_NE(bytes.find(" 62\r\n8\r\n420\r\n8355711\r\n"), std::string::npos) << "the nearest index and the true colour";
  EXPECT_NE(bytes.find("210\r\n0.0\r\n220\r\n-1.0\r\n230\r\n0.0\r\n"), std::string::npos);
  const qztest::DxfStructure s = qztest::CheckDxfStructure(bytes);
  EXPECT_TRUE(s.faults.empty()) << s.faults.front();
  EXPECT_EQ(s.polylines, 1);
  EXPECT_EQ(s.faceRecords, 2);

  const qztest::OgrResult r = Gdal("entities.dxf");
  ASSERT_EQ(r.features.size(), 3u) << r.output;
  EXPECT_EQ(r.features[0].style, "PEN(c:#7f7f7f)");
  ASSERT_EQ(r.features[0].points.size(), 2u);
  EXPECT_EQ(r.features[0].points[1].z, 5.0);
  const std::vector<qztest::OgrPoint>& stroke = r.features[1].points;
  ASSERT_GE(stroke.size(), 3u);
  // GDAL turns the arc into a polyline, so each point is tested against the circle itself: in its
  // plane, and 2 away from the centre (1, 3) in x and z.
  for (const qztest::OgrPoint& p : stroke) {
    EXPECT_NEAR(p.y, 2.0, 1e-9) << "in the plane y = 2";
    EXPECT_NEAR(std::hypot(p.x - 1, p.z - 3), 2.0, 1e-9);
  }
  // A set, so that the stroke may run either way; rounding to whole numbers absorbs the error of
  // the computed ends.
  const std::set<std::pair<long, long>> ends = {{std::lround(stroke.front().x), std::lround(stroke.front().z)},
                                                {std::lround(stroke.back().x), std::lround(stroke.back().z)}};
  EXPECT_EQ(ends, (std::set<std::pair<long, long>>{{3, 3}, {1, 5}}));
  EXPECT_EQ(r.features[2].geometry, "POLYHEDRALSURFACE");
  EXPECT_EQ(r.features[2].StyleValue("fc"), "#c86400");
  ASSERT_EQ(r.features[2].rings.size(), 2u);
  // The third corner of the second face is vertex 4, at (0, 1, 2), the one vertex with z = 2. It
  // shows that the face's corners were resolved to the right vertices.
  EXPECT_EQ(r.features[2].rings[1][2].z, 2.0);
}

TEST_F(DxfDrawingFile, RefusesWhatItCannotWrite) {
  auto db = NewDrawing();
  // All five refused writes share this stream, and the file must still be empty at the end: a
  // refusal has to come before the first byte goes out, not halfway through the drawing.
  OdStreamBufPtr stream = m_services.createFile(Path("refused.dxf"), OdDbSystemServices::kWrite,
                                                OdDbSystemServices::Share::DenyNone,
                                                OdDbSystemServices::Creation::CreateAlways);
  auto code = [&](auto write) {
    try {
      write();
    } catch (const OdError& e) {
      return e.code();
    }
    return OdResult::Ok;
  };
  EXPECT_EQ(code([&] { db->writeFile(*stream, OdDb::kDwg, OdDb::vAC15); }), OdResult::UnsupportedFormat);
  EXPECT_EQ(code([&] { db->writeFile(*stream, OdDb::kDxf, OdDb::vAC12); }), OdResult::UnsupportedFormat);

  OdDbPolyFaceMesh* mesh = Append(*db, std::make_unique<OdDbPolyFaceMesh>());
  mesh->appendVertex(std::make_unique<OdDbPolyFaceMeshVertex>());
  auto face = std::make_unique<OdDbFaceRecord>();
  // In DXF a negative corner hides the edge that starts there, and its magnitude names the vertex.
  // So this asks for vertex 2 of a mesh that has one.
  face->setVertexAt(2, -2);
  OdDbFaceRecord* record = face.get();
  mesh->appendFaceRecord(std::move(face));
  EXPECT_EQ(code([&] { db->writeFile(*stream, OdDb::kDxf, OdDb::vAC15); }), OdResult::InvalidInput)
      << "a corner naming a vertex the mesh lacks";
  // Each offender is erased before the next is added. They all give InvalidInput, so one left
  // behind would let the later expectations pass for the wrong reason.
  record->erase();
  auto line = std::make_unique<OdDbLine>();
  line->setEndPoint(OdGePoint3d(0, std::nan(""), 0));
  OdDbLine* bad = Append(*db, std::move(line));
  EXPECT_EQ(code([&] { db->writeFile(*stream, OdDb::kDxf, OdDb::vAC15); }), OdResult::InvalidInput);
  bad->erase();
  Append(*db, std::make_unique<OdDbCircle>());
  EXPECT_EQ(code([&] { db->writeFile(*stream, OdDb::kDxf, OdDb::vAC15); }), OdResult::InvalidInput)
      << "a kind the writer does not write";
  stream->close();
  EXPECT_EQ(ReadAll(OsPath("refused.dxf")), "") << "nothing was written";
}

// The meter (of the database's host services) has the number of objects
// written as its limit, and is stepped once for each.
TEST_F(DxfDrawingFile, ProgressMeterStepsOncePerObject) {
  // Records the calls instead of showing a meter. The limit starts at -1, so one that was not set
  // differs from a limit of 0.
  struct CountingServices : CQzDwgServices {
    void setLimit(int limit) override { this->limit = limit; }
    void meterProgress() override { ++steps; }
    int limit = -1;
    int steps = 0;
  };
  CountingServices services;
  // The fixture's constructor quiets m_services alone; this second services object needs its own
  // call. Save still opens the file through m_services, while the meter calls go to the services
  // that created the drawing.
  services.DisableMeterOutput(true);
  auto db = services.createDatabase();
  OdDbPolyFaceMesh* mesh = Append(*db, std::make_unique<OdDbPolyFaceMesh>());
  mesh->appendVertex(std::make_unique<OdDbPolyFaceMeshVertex>());
  const std::string bytes = Save(*db, "counted.dxf");
  // Every handle in the file but the blocks' begin and end markers and the
  // end of the mesh's vertices.
  const qztest::DxfStructure s = qztest::CheckDxfStructure(bytes);
  // Takes off a begin and an end marker for each of two blocks, and the one end marker of the
  // mesh's vertex list.
  EXPECT_EQ(services.limit, static_cast<int>(s.handles.size()) - 2 * 2 - 1);
  EXPECT_EQ(services.steps, services.limit);
}

TEST_F(DxfDrawingFile, ReadingRefusesDwgAndNamesTheDamagedLine) {
  // The length is given because the text holds zero bytes, at which a string made from the bare
  // literal would end.
  WriteAll(OsPath("drawing.dwg"), std::string("AC1015\0\0\x01\x7f\xfe binary", 16));
  WriteAll(OsPath("named.dxf"), std::string("AC1032", 6));
  WriteAll(OsPath("binary.dxf"), std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0", 24));
  EXPECT_EQ(ReadError("drawing.dwg"), OdResult::UnsupportedFormat);
  EXPECT_EQ(ReadError("named.dxf"), OdResult::UnsupportedFormat) << "the content decides, not the name";
  EXPECT_EQ(ReadError("binary.dxf"), OdResult::UnsupportedFormat);
  EXPECT_EQ(ReadError("missing.dxf"), OdResult::FileNotFound);

  auto db = NewDrawing();
  Append(*db, std::make_unique<OdDbLine>());
  const std::string good = Save(*db, "good.dxf");
  EXPECT_EQ(ReadError("good.dxf"), OdResult::Ok);
  const std::size_t entities = good.find("ENTITIES\r\n");
  // The line of the first group after ENTITIES, counted from 1.
  const int entitiesLine = static_cast<int>(std::count(good.begin(), good.begin() + entities, '\n')) + 1;
  struct Case {
    const char* name;
    std::string text;
    int line;
  };
  // The 10 takes in the name ENTITIES and its CR LF, so the tails begin on a fresh line.
  const std::string head = good.substr(0, entities + 10);
  const Case cases[] = {
      {"a code that is no number", head + "  0\r\nLINE\r\n  x\r\n1\r\n", entitiesLine + 3},
      {"a real that does not parse", head + "  0\r\nLINE\r\n 10\r\n1,5\r\n", entitiesLine + 4},
      {"cut inside ENTITIES", head + "  0\r\nLINE\r\n", entitiesLine + 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(OsPath("damaged.dxf"), c.text);
    int line = 0;
    EXPECT_EQ(ReadError("damaged.dxf", &line), OdResult::DamagedDxf);
    EXPECT_EQ(line, c.line);
  }
}

}  // namespace
