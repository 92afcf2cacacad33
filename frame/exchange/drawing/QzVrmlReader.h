// CQzVrmlReader: reads VRML 2.0 files into new meshes of a mesh scene.
#pragma once

class CQzMeshScene;

// Deferred: the reader of the format (until then every file counts as unreadable), completed by issue 124 (texture images and VRML reader).
class CQzVrmlReader {
 public:
  // Non-zero on success; 0 when the file cannot be read or is not
  // "#VRML V2.0".
  int LoadFile(const char* path, CQzMeshScene* scene);
};
