// CQzVrmlReader: reads VRML 2.0 files into new meshes of a mesh scene.
#pragma once

class CQzMeshScene;

class CQzVrmlReader {
 public:
  // Non-zero on success; 0 when the file cannot be read or is not
  // "#VRML V2.0".
  // No reader of the format is built yet: every file counts as unreadable.
  int LoadFile(const char* path, CQzMeshScene* scene);
};
