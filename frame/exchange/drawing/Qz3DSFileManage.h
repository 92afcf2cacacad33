// CQz3DSFileManage: the reader of 3D Studio mesh files. One reader is made
// for one file.
#pragma once

class CQzEtt3DSObject;

// Deferred: the reader of the format (until then every file counts as unreadable), completed by issue 125 (3D Studio reader).
class CQz3DSFileManage {
 public:
  // Reads the file at path into target, or into a new root object when
  // target is null, and returns the root; null when the file cannot be
  // read. The box (maximum before minimum on each axis) and the background
  // colour are written on success only.
  CQzEtt3DSObject* Load3dsFile(CQzEtt3DSObject* target, char* name, char* path, float* maxX, float* minX,
                               float* maxY, float* minY, float* maxZ, float* minZ, float* red, float* green,
                               float* blue);
};
