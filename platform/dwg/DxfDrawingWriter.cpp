/*
 * Saves a drawing database as DXF text in two passes over the same structures. The first pass
 * walks the symbol tables, the blocks' contents and the dictionaries, counts what it meets and
 * raises InvalidInput on a kind the second pass has no form for. The second pass sends group codes
 * through a group writer into the caller's stream, section by section. It casts by elimination
 * without testing, so it relies on the first pass having accepted the same, unchanged database.
 * The first pass's count becomes the limit of the progress meter that the second pass advances.
 */
#include "platform/dwg/DxfDrawingWriter.h"

#include <cmath>
#include <cstdint>

#include "platform/afx/Exception.h"
#include "platform/dwg/DwgKit.h"
#include "platform/dwg/ObjectCoordinates.h"
#include "platform/dwg/OdCodePage.h"
#include "platform/dwg/OdDbArc.h"
#include "platform/dwg/OdDbBlockTableRecord.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/dwg/OdDbDictionary.h"
#include "platform/dwg/OdDbHostAppProgressMeter.h"
#include "platform/dwg/OdDbHostAppServices.h"
#include "platform/dwg/OdDbLayerTableRecord.h"
#include "platform/dwg/OdDbLayout.h"
#include "platform/dwg/OdDbLine.h"
#include "platform/dwg/OdDbObjectIterator.h"
#include "platform/dwg/OdDbPolyFaceMesh.h"
#include "platform/dwg/OdDbSystemServices.h"
#include "platform/dwg/OdStreamBuf.h"
#include "platform/dxf/GroupWriter.h"

namespace qz {

namespace {

// 180/π. The database keeps arc angles in radians and DXF takes degrees, so an angle of π/2 is
// written as 90.
constexpr double kDegreesPerRadian = 57.29577951308232;

// Lets the group writer put its bytes into the kit's stream buffer. It keeps only a reference, so
// the buffer must outlive it.
class StreamSink : public dxf::Sink {
 public:
  explicit StreamSink(OdStreamBuf& stream) : m_stream(stream) {}
  void Write(const char* data, std::size_t size) override { m_stream.putBytes(data, size); }

 private:
  OdStreamBuf& m_stream;
};

// The cast is not checked: the caller must know what kind of object the id names. A null pointer
// stays null, and the callers test for it.
template <class T>
const T* Open(const OdDbObjectId& id) {
  return static_cast<const T*>(id.openObject());
}

// The objects of an iterator, erased ones passed over.
template <class F>
void Each(std::unique_ptr<OdDbObjectIterator> it, F f) {
  // The walk owns the iterator and uses it up, so walking the same container twice takes two
  // iterators.
  for (; !it->done(); it->step()) f(*it->object());
}

bool Finite(const OdGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
bool Finite(const OdGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Checks what the writer cannot write before anything is written, and counts
// the objects for the progress meter.
class Check {
 public:
  // The whole check runs in the constructor, so a Check exists only for a database that passed. A
  // table with one block record holding one line adds 1 + 1 + 1 = 3, and the writer later makes
  // three steps for them.
  explicit Check(const OdDbDatabase& db) {
    for (const OdDbSymbolTable* table : db.symbolTables()) {
      ++count;
      Each(table->newIterator(), [&](const OdDbObject& record) {
        ++count;
        if (const auto* block = dynamic_cast<const OdDbBlockTableRecord*>(&record)) {
          Each(block->newIterator(), [&](const OdDbObject& e) { Entity(e); });
        }
      });
    }
    if (!db.getNamedObjectsDictionaryId().isNull()) Object(*db.getNamedObjectsDictionaryId().openObject());
  }

  // Must grow in the same places where DrawingWriter calls Step(), or the meter ends short of its
  // limit or beyond it. Block markers and SEQEND are in neither.
  int count = 0;

 private:
  static void Fail() { ThrowOdError(OdResult::InvalidInput); }

  void Entity(const OdDbObject& e) {
    ++count;
    if (const auto* line = dynamic_cast<const OdDbLine*>(&e)) {
      if (!Finite(line->startPoint()) || !Finite(line->endPoint())) Fail();
    } else if (const auto* arc = dynamic_cast<const OdDbArc*>(&e)) {
      if (!Finite(arc->center()) || !Finite(arc->normal()) || !std::isfinite(arc->radius()) ||
          !std::isfinite(arc->startAngle()) || !std::isfinite(arc->endAngle())) {
        Fail();
      }
    } else if (const auto* mesh = dynamic_cast<const OdDbPolyFaceMesh*>(&e)) {
      // The vertices met so far, not the mesh's total: a face record passes only if the vertices
      // it names come before it.
      int vertices = 0;
      Each(mesh->vertexIterator(), [&](const OdDbObject& v) {
        ++count;
        if (const auto* vertex = dynamic_cast<const OdDbPolyFaceMeshVertex*>(&v)) {
          if (!Finite(vertex->position())) Fail();
          ++vertices;
        } else {
          const auto& face = static_cast<const OdDbFaceRecord&>(v);
          // The sign is ignored, as DXF uses a negative corner for a hidden edge. After 4
          // vertices, 4 and -4 pass and 5 fails; 0, an unused corner, passes.
          for (int i = 0; i < 4; ++i) {
            if (std::abs(face.getVertexAt(i)) > vertices) Fail();
          }
        }
      });
    } else {
      // BlockEntities() takes whatever is neither a line nor an arc for a polyface mesh, so other
      // kinds have to be stopped here.
      Fail();
    }
  }

  // Follows live dictionary entries recursively, the same path DrawingWriter::Object() takes. An
  // object that is neither a dictionary nor a layout is refused, because the writer casts the
  // remainder to a layout.
  void Object(const OdDbObject& o) {
    ++count;
    if (const auto* dictionary = dynamic_cast<const OdDbDictionary*>(&o)) {
      for (const auto& entry : dictionary->entries()) {
        if (!entry.second->isErased()) Object(*entry.second);
      }
    } else if (dynamic_cast<const OdDbLayout*>(&o) == nullptr) {
      Fail();
    }
  }
};

class DrawingWriter {
 public:
  DrawingWriter(const OdDbDatabase& db, OdStreamBuf& stream, OdDbHostAppProgressMeter* meter)
      : m_db(db), m_sink(stream), m_out(m_sink), m_meter(meter) {}

  // The order of the calls is the order of the sections in the file. The group writer is flushed
  // last, once the EOF marker has been handed to it.
  void Write() {
    Header();
    Tables();
    Blocks();
    Section("ENTITIES");
    // A space whose id opens to nothing is passed over; the section is still opened and closed.
    for (const OdDbObjectId& space : {m_db.getModelSpaceId(), m_db.getPaperSpaceId()}) {
      if (const auto* block = Open<OdDbBlockTableRecord>(space)) BlockEntities(*block);
    }
    m_out.Text(0, "ENDSEC");
    Section("OBJECTS");
    if (!m_db.getNamedObjectsDictionaryId().isNull()) Object(*m_db.getNamedObjectsDictionaryId().openObject());
    m_out.Text(0, "ENDSEC");
    m_out.Text(0, "EOF");
    m_out.Flush();
  }

 private:
  void Section(const char* name) {
    m_out.Text(0, "SECTION");
    m_out.Text(2, name);
  }
  void Step() {
    if (m_meter != nullptr) m_meter->meterProgress();
  }
  // Strings from the database need converting to ANSI bytes; the literals in this class are plain
  // ASCII and go to the group writer directly.
  void Text(int code, const OdString& text) { m_out.Text(code, OdStringToAnsi(text)); }
  void Point(int code, const OdGePoint3d& p) { m_out.Point(code, p.x, p.y, p.z); }
  void Owner(const OdDbObject& o) { m_out.Handle(330, o.ownerId().getHandle().value()); }
  // The type, handle and owner every object starts with.
  void Start(const char* type, const OdDbObject& o, int handleCode = 5) {
    m_out.Text(0, type);
    m_out.Handle(handleCode, o.handle().value());
    Owner(o);
    // Stepping here gives one step to each object begun through Start(). Tables write their own
    // start and so call Step() themselves.
    Step();
  }
  bool InPaperSpace(const OdDbObject& o) const {
    return !m_db.getPaperSpaceId().isNull() && o.ownerId() == m_db.getPaperSpaceId();
  }
  // The common part of an entity: the paper-space flag, layer and colour.
  void EntityPart(const OdDbEntity& e, bool paperSpace) {
    m_out.Text(100, "AcDbEntity");
    // Left out for model space, which is what a reader assumes without the group. The caller
    // passes the flag in, so the vertex records of a mesh carry the same one as the mesh.
    if (paperSpace) m_out.Int(67, 1);
    Text(8, e.layer());
    Colour(e.color());
  }
  void Colour(const OdCmColor& c) {
    // In DXF an entity without a colour group is by layer, so writing nothing is the right form.
    if (c.isByLayer()) return;
    if (!c.isByColor()) {
      m_out.Int(62, c.colorIndex());
      return;
    }
    // Packs the parts as 0xRRGGBB: red 255, green 128, blue 0 give 0xFF8000, written in group 420
    // as 16744448.
    const std::uint32_t rgb = (std::uint32_t{c.red()} << 16) | (std::uint32_t{c.green()} << 8) | c.blue();
    // Meshes of one colour follow each other: the last nearest index is kept.
    if (rgb != m_lastRgb) {
      m_lastRgb = rgb;
      m_lastIndex = c.colorIndex();
    }
    m_out.Int(62, m_lastIndex);
    m_out.Int(420, rgb);
  }

  void Header() {
    Section("HEADER");
    m_out.Text(9, "$ACADVER");
    m_out.Text(1, "AC1015");
    m_out.Text(9, "$DWGCODEPAGE");
    // Readers decode the file's texts by this name, so it has to agree with the code page
    // OdStringToAnsi() converts to.
    m_out.Text(3, OdCodePageName(DwgKitServices().systemCodePage()));
    m_out.Text(9, "$HANDSEED");
    // The next free handle. Programs that add objects to the drawing number them from here, so it
    // must lie above the handles in use.
    m_out.Handle(5, m_db.handseed().value());
    m_out.Text(9, "$MEASUREMENT");
    m_out.Int(70, m_db.getMEASUREMENT());
    m_out.Text(9, "$TILEMODE");
    m_out.Int(70, m_db.getTILEMODE() ? 1 : 0);
    m_out.Text(0, "ENDSEC");
  }

  void Tables() {
    Section("TABLES");
    for (const OdDbSymbolTable* table : m_db.symbolTables()) {
      m_out.Text(0, "TABLE");
      m_out.Text(2, table->kind());
      m_out.Handle(5, table->handle().value());
      Owner(*table);
      Step();
      m_out.Text(100, "AcDbSymbolTable");
      // The count stands before the records in the file, so the table is walked once to count and
      // again to write.
      int records = 0;
      Each(table->newIterator(), [&](const OdDbObject&) { ++records; });
      m_out.Int(70, records);
      const bool dimStyles = table->kind() == "DIMSTYLE";
      if (dimStyles) {
        m_out.Text(100, "AcDbDimStyleTable");
        m_out.Int(71, 0);
      }
      Each(table->newIterator(), [&](const OdDbObject& r) {
        Record(*table, static_cast<const OdDbSymbolTableRecord&>(r), dimStyles);
      });
      m_out.Text(0, "ENDTAB");
    }
    m_out.Text(0, "ENDSEC");
  }

  void Record(const OdDbSymbolTable& table, const OdDbSymbolTableRecord& r, bool dimStyle) {
    const std::string& kind = table.kind();
    // Group 5 has another meaning inside a dimension style, so the handle of such a record goes
    // under 105.
    Start(kind.c_str(), r, dimStyle ? 105 : 5);
    m_out.Text(100, "AcDbSymbolTableRecord");
    m_out.Text(100, RecordSubclass(kind));
    Text(2, r.getName());
    if (kind == "BLOCK_RECORD") {
      const auto& block = static_cast<const OdDbBlockTableRecord&>(r);
      // A block record ends here, without the group 70 the other kinds get; the block's flags are
      // written by Block(). A block that has no layout gets no group 340.
      if (!block.getLayoutId().isNull()) m_out.Handle(340, block.getLayoutId().getHandle().value());
      return;
    }
    m_out.Int(70, 0);
    if (const auto* layer = dynamic_cast<const OdDbLayerTableRecord*>(&r)) {
      // A layer has a colour of its own: never "by layer".
      if (layer->color().isByColor()) {
        Colour(layer->color());
      } else {
        // Written directly because Colour() leaves the group out for a by-layer colour, and a
        // layer record needs one.
        m_out.Int(62, layer->color().colorIndex());
      }
      Text(6, layer->linetypeName());
    } else if (kind == "VPORT") {
      ViewportDefaults();
    } else if (kind == "LTYPE") {
      m_out.Text(3, r.getName() == u"Continuous" ? "Solid line" : "");
      m_out.Int(72, 65);
      // No dash elements (73) and a pattern length of 0 (40) describe an unbroken line.
      m_out.Int(73, 0);
      m_out.Real(40, 0.0);
    } else if (kind == "STYLE") {
      // A height of 0 leaves the height to each text that uses the style; 41 is the width factor
      // and 50 the slant.
      m_out.Real(40, 0.0);
      m_out.Real(41, 1.0);
      m_out.Real(50, 0.0);
      m_out.Int(71, 0);
      m_out.Real(42, 2.5);
      m_out.Text(3, "txt");
      m_out.Text(4, "");
    }
  }

  // Finds the second subclass marker of a record from its table's kind. A kind not in the list
  // gets the general marker instead of an error.
  static const char* RecordSubclass(const std::string& kind) {
    struct Subclass {
      const char* kind;
      const char* marker;
    };
    static constexpr Subclass kSubclasses[] = {
        {"VPORT", "AcDbViewportTableRecord"}, {"LTYPE", "AcDbLinetypeTableRecord"},
        {"LAYER", "AcDbLayerTableRecord"},    {"STYLE", "AcDbTextStyleTableRecord"},
        {"VIEW", "AcDbViewTableRecord"},      {"UCS", "AcDbUCSTableRecord"},
        {"APPID", "AcDbRegAppTableRecord"},   {"DIMSTYLE", "AcDbDimStyleTableRecord"},
        {"BLOCK_RECORD", "AcDbBlockTableRecord"},
    };
    for (const Subclass& s : kSubclasses) {
      if (kind == s.kind) return s.marker;
    }
    return "AcDbSymbolTableRecord";
  }

  // The view of the active viewport: the unit square seen from above.
  void ViewportDefaults() {
    m_out.Point(10, 0.0, 0.0, 0.0);
    m_out.Point(11, 1.0, 1.0, 0.0);
    m_out.Point(12, 0.0, 0.0, 0.0);
    m_out.Point(13, 0.0, 0.0, 0.0);
    m_out.Point(14, 10.0, 10.0, 0.0);
    m_out.Point(15, 10.0, 10.0, 0.0);
    // The direction from the target (17) towards the viewer: (0, 0, 1) looks straight down on the
    // XY plane.
    m_out.Point(16, 0.0, 0.0, 1.0);
    m_out.Point(17, 0.0, 0.0, 0.0);
    // The view is 1 unit high and, with an aspect ratio of 1 (41), as wide, around the centre in
    // group 12.
    m_out.Real(40, 1.0);
    m_out.Real(41, 1.0);
    m_out.Real(42, 50.0);
    m_out.Real(43, 0.0);
    m_out.Real(44, 0.0);
    m_out.Real(50, 0.0);
    m_out.Real(51, 0.0);
    m_out.Int(71, 0);
    m_out.Int(72, 100);
    m_out.Int(73, 1);
    m_out.Int(74, 3);
    m_out.Int(75, 0);
    m_out.Int(76, 0);
    m_out.Int(77, 0);
    m_out.Int(78, 0);
  }

  void Blocks() {
    Section("BLOCKS");
    const auto* blocks = Open<OdDbSymbolTable>(m_db.getBlockTableId());
    if (blocks != nullptr) {
      Each(blocks->newIterator(), [&](const OdDbObject& r) { Block(static_cast<const OdDbBlockTableRecord&>(r)); });
    }
    m_out.Text(0, "ENDSEC");
  }

  // The begin and end markers have handles of their own, but both name the block record as owner
  // (330), which ties them to the BLOCK_RECORD entry in TABLES. They do not advance the meter, as
  // Check does not count them.
  void Block(const OdDbBlockTableRecord& block) {
    const bool paperSpace = block.objectId() == m_db.getPaperSpaceId();
    const std::string name = OdStringToAnsi(block.getName());
    m_out.Text(0, "BLOCK");
    m_out.Handle(5, block.blockBeginHandle().value());
    m_out.Handle(330, block.handle().value());
    m_out.Text(100, "AcDbEntity");
    if (paperSpace) m_out.Int(67, 1);
    m_out.Text(8, "0");
    m_out.Text(100, "AcDbBlockBegin");
    // DXF wants the block's name twice, here and in group 3 below, so it is converted once and
    // kept.
    m_out.Text(2, name);
    m_out.Int(70, 0);
    m_out.Point(10, 0.0, 0.0, 0.0);
    m_out.Text(3, name);
    m_out.Text(1, "");
    // The entities of the two spaces go to the ENTITIES section.
    if (block.objectId() != m_db.getModelSpaceId() && !paperSpace) BlockEntities(block);
    m_out.Text(0, "ENDBLK");
    m_out.Handle(5, block.blockEndHandle().value());
    m_out.Handle(330, block.handle().value());
    m_out.Text(100, "AcDbEntity");
    if (paperSpace) m_out.Int(67, 1);
    m_out.Text(8, "0");
    m_out.Text(100, "AcDbBlockEnd");
  }

  // Block() calls this for ordinary blocks and Write() for the two spaces, so the paper-space flag
  // can be true only when called from Write().
  void BlockEntities(const OdDbBlockTableRecord& block) {
    const bool paperSpace = block.objectId() == m_db.getPaperSpaceId();
    Each(block.newIterator(), [&](const OdDbObject& e) {
      if (const auto* line = dynamic_cast<const OdDbLine*>(&e)) {
        Line(*line, paperSpace);
      } else if (const auto* arc = dynamic_cast<const OdDbArc*>(&e)) {
        Arc(*arc, paperSpace);
      } else {
        // No test is needed before this cast: Check has refused entities other than lines, arcs
        // and polyface meshes.
        Mesh(static_cast<const OdDbPolyFaceMesh&>(e), paperSpace);
      }
    });
  }

  void Line(const OdDbLine& line, bool paperSpace) {
    Start("LINE", line);
    EntityPart(line, paperSpace);
    m_out.Text(100, "AcDbLine");
    // DXF takes a line's ends in world coordinates, so unlike an arc's centre they are written as
    // they are.
    Point(10, line.startPoint());
    Point(11, line.endPoint());
  }

  void Arc(const OdDbArc& arc, bool paperSpace) {
    Start("ARC", arc);
    EntityPart(arc, paperSpace);
    m_out.Text(100, "AcDbCircle");
    const ObjectCoordinates ocs(arc.normal());
    // Only the centre is converted; the angles are already measured in this system. With the
    // normal (0, 0, -1) the x axis becomes (-1, 0, 0), so the centre (5, 2, 3) is written as (-5,
    // 2, -3).
    Point(10, ocs.ToObject(arc.center()));
    m_out.Real(40, arc.radius());
    // A reader assumes (0, 0, 1) when the group is absent. The test uses the unit axis, so a
    // normal of (0, 0, 2) writes no group either.
    if (ocs.zAxis() != OdGeVector3d::kZAxis) m_out.Point(210, ocs.zAxis().x, ocs.zAxis().y, ocs.zAxis().z);
    m_out.Text(100, "AcDbArc");
    m_out.Real(50, arc.startAngle() * kDegreesPerRadian);
    m_out.Real(51, arc.endAngle() * kDegreesPerRadian);
  }

  void Mesh(const OdDbPolyFaceMesh& mesh, bool paperSpace) {
    int vertices = 0, faces = 0;
    Each(mesh.vertexIterator(), [&](const OdDbObject& v) {
      // The conditional yields one of the two counters itself, not a copy, so a single increment
      // serves both. The POLYLINE needs both totals before its first VERTEX, hence this walk ahead
      // of the writing one.
      ++(dynamic_cast<const OdDbPolyFaceMeshVertex*>(&v) != nullptr ? vertices : faces);
    });
    Start("POLYLINE", mesh);
    EntityPart(mesh, paperSpace);
    m_out.Text(100, "AcDbPolyFaceMesh");
    // Tells the reader that VERTEX records follow, up to SEQEND.
    m_out.Int(66, 1);
    m_out.Point(10, 0.0, 0.0, 0.0);
    m_out.Int(70, 64);
    m_out.Int(71, vertices);
    m_out.Int(72, faces);
    Each(mesh.vertexIterator(), [&](const OdDbObject& v) {
      Start("VERTEX", v);
      EntityPart(static_cast<const OdDbEntity&>(v), paperSpace);
      if (const auto* vertex = dynamic_cast<const OdDbPolyFaceMeshVertex*>(&v)) {
        m_out.Text(100, "AcDbVertex");
        m_out.Text(100, "AcDbPolyFaceMeshVertex");
        Point(10, vertex->position());
        // 192 is 64 + 128. A face record carries 128 without the 64, which is how a reader tells
        // the two apart.
        m_out.Int(70, 192);
      } else {
        const auto& face = static_cast<const OdDbFaceRecord&>(v);
        m_out.Text(100, "AcDbFaceRecord");
        m_out.Point(10, 0.0, 0.0, 0.0);
        m_out.Int(70, 128);
        // The corners are written with their signs and zeros unchanged; i from 0 to 3 gives groups
        // 71 to 74.
        for (int i = 0; i < 4; ++i) m_out.Int(71 + i, face.getVertexAt(i));
      }
    });
    // Closes the vertex list. It has its own handle, names the mesh as owner and repeats the
    // mesh's layer, but takes no meter step.
    m_out.Text(0, "SEQEND");
    m_out.Handle(5, mesh.sequenceEndHandle().value());
    m_out.Handle(330, mesh.handle().value());
    m_out.Text(100, "AcDbEntity");
    if (paperSpace) m_out.Int(67, 1);
    Text(8, mesh.layer());
  }

  void Object(const OdDbObject& o) {
    if (const auto* dictionary = dynamic_cast<const OdDbDictionary*>(&o)) {
      Start("DICTIONARY", o);
      m_out.Text(100, "AcDbDictionary");
      m_out.Int(281, 1);
      for (const auto& [name, entry] : dictionary->entries()) {
        // Erased entries are skipped here and in the loop below alike, so no handle is listed for
        // an object that is then not written.
        if (entry->isErased()) continue;
        Text(3, name);
        m_out.Handle(350, entry->handle().value());
      }
      // DXF objects do not nest: the dictionary's list of names and handles must be complete
      // before the first entry's own record begins.
      for (const auto& entry : dictionary->entries()) {
        if (!entry.second->isErased()) Object(*entry.second);
      }
    } else {
      Layout(static_cast<const OdDbLayout&>(o));
    }
  }

  // The record has two parts, and groups such as 1 and 70 occur in both with different meanings.
  // The subclass marker before them decides, so a group must stay under its own marker.
  void Layout(const OdDbLayout& layout) {
    Start("LAYOUT", layout);
    m_out.Text(100, "AcDbPlotSettings");
    m_out.Text(1, "");
    m_out.Text(2, "none_device");
    m_out.Text(4, "");
    m_out.Text(6, "");
    for (int code = 40; code <= 49; ++code) m_out.Real(code, 0.0);
    m_out.Real(140, 0.0);
    m_out.Real(141, 0.0);
    m_out.Real(142, 1.0);
    m_out.Real(143, 1.0);
    m_out.Int(70, 688);
    m_out.Int(72, 0);
    m_out.Int(73, 0);
    m_out.Int(74, 5);
    m_out.Text(7, "");
    m_out.Int(75, 16);
    m_out.Real(147, 1.0);
    m_out.Real(148, 0.0);
    m_out.Real(149, 0.0);
    m_out.Text(100, "AcDbLayout");
    Text(1, layout.getLayoutName());
    const bool model = layout.getBlockTableRecordId() == m_db.getModelSpaceId();
    m_out.Int(70, model ? 1 : 0);
    m_out.Int(71, layout.getTabOrder());
    // The limits are two-dimensional, so their coordinates are written one by one; Point() would
    // add a Z group.
    m_out.Real(10, 0.0);
    m_out.Real(20, 0.0);
    m_out.Real(11, 420.0);
    m_out.Real(21, 297.0);
    m_out.Point(12, 0.0, 0.0, 0.0);
    m_out.Point(14, 0.0, 0.0, 0.0);
    m_out.Point(15, 0.0, 0.0, 0.0);
    m_out.Real(146, 0.0);
    m_out.Point(13, 0.0, 0.0, 0.0);
    m_out.Point(16, 1.0, 0.0, 0.0);
    m_out.Point(17, 0.0, 1.0, 0.0);
    m_out.Int(76, 0);
    // A second 330 beside the owner written by Start(): this one names the block that holds the
    // layout's entities.
    if (!layout.getBlockTableRecordId().isNull()) m_out.Handle(330, layout.getBlockTableRecordId().getHandle().value());
  }

  const OdDbDatabase& m_db;
  // Must be declared before m_out, which is constructed on it: members are built in the order of
  // declaration.
  StreamSink m_sink;
  dxf::GroupWriter m_out;
  OdDbHostAppProgressMeter* m_meter;
  // No packed colour has more than 24 bits, so this start value matches none and the first true
  // colour always looks up its index.
  std::uint32_t m_lastRgb = 0xFFFFFFFFu;
  int m_lastIndex = 0;
};

}  // namespace

void WriteDxfDrawing(const OdDbDatabase& database, OdStreamBuf& stream) {
  // Runs before the meter is started and the writer is made, so a refused database leaves the
  // stream untouched and no meter running.
  const Check check(database);
  OdDbHostAppProgressMeter* meter = database.appServices().progressMeter();
  if (meter != nullptr) {
    meter->start(u"Saving DXF file");
    meter->setLimit(check.count);
  }
  try {
    DrawingWriter(database, stream, meter).Write();
  } catch (CException* e) {
    // A real the check did not reach (none should be left).
    e->Delete();
    // This exception arrives as a pointer, so it is released with Delete() before the kit's error
    // replaces it. The meter is stopped on each way out of the writing.
    if (meter != nullptr) meter->stop();
    ThrowOdError(OdResult::InvalidInput);
  } catch (...) {
    // Other failures, such as the stream's own errors, reach the caller unchanged.
    if (meter != nullptr) meter->stop();
    throw;
  }
  if (meter != nullptr) meter->stop();
}

}  // namespace qz
