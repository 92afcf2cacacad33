// The DWG kit's enumerations of the drawing database.
#pragma once

namespace OdDb {

// What the caller means to do with an object it opens. Objects are plain
// objects of their database: opening changes nothing.
enum OpenMode { kForRead, kForWrite, kForNotify };

// How a drawing is saved: only DXF is written.
enum SaveType { kDwg, kDxf };

// Drawing releases by the kit's version code: release 12 (asked of the
// modeler entities for their replacement) and release 2000 (written).
enum DwgVersion { vAC12 = 16, vAC15 = 23 };

// The drawing's measurement system: 0 imperial, 1 metric.
enum MeasurementValue { kEnglish = 0, kMetric = 1 };

}  // namespace OdDb
