// CQz3DSFileManage: the reader of 3D Studio mesh files. One reader is made
// for one file: a single pass over the chunk tree fills a chain of mesh
// objects whose root owns the materials, cameras and lights.
#pragma once

#include <cstdint>
#include <cstdio>

class CQzEtt3DSObject;
struct light;
struct mat;
struct perspective_cam;

class CQz3DSFileManage {
 public:
  CQz3DSFileManage();
  CQz3DSFileManage(const CQz3DSFileManage&) = default;
  CQz3DSFileManage& operator=(const CQz3DSFileManage&) = default;
  virtual ~CQz3DSFileManage();

  // Reads the file at path into target, or into a new root object when
  // target is null, and returns the root; null when the file cannot be
  // read. The box (maximum before minimum on each axis) and the background
  // colour are written on success only.
  CQzEtt3DSObject* Load3dsFile(CQzEtt3DSObject* target, char* name, char* path, float* maxX, float* minX,
                               float* maxY, float* minY, float* maxZ, float* minZ, float* red, float* green,
                               float* blue);

 private:
  // Primitives. A read past the end of the file gives 0 and ends the
  // reading (m_bShortRead).
  unsigned char ReadChar();
  unsigned short ReadShort();
  uint32_t ReadLong();
  float ReadFloat();
  // The start of the chunk whose id was just read.
  long GetChunkPointer();
  // The chunk's stored length.
  long ReadChunkPointer();
  void ChangeChunkPointer(long position);
  long ReadUnknownChunk();
  // Object names: up to the zero, at most 11 kept ("Default name" for none).
  void ReadName(long end);
  // Material names: up to the zero, at most 99 kept.
  void ReadLongName(long end);
  // Into the name buffer: the characters up to the zero (or end), at most
  // keep of them kept; gives how many were.
  int ReadNameText(long end, int keep);
  void SetDefaultMaterial(mat* material);

  // Reads the sub-chunks of the chunk at start from the current position to
  // its stored end: each through handle(id) (false: skipped), continuing at
  // the sub-chunk's start plus its length. A length that does not advance or
  // runs past the chunk ends the chunk. Then seeks to the chunk's end.
  template <class Handle>
  void ReadSubChunks(long start, long length, Handle handle);
  // The chunk's start and stored length, for a reader just entered.
  void EnterChunk(long& start, long& length);
  // How many records of size bytes fit from here to end and to the file's end.
  long Fitting(long count, long size, long end);

  long ReadPrimaryChunk();
  long ReadMainChunk();
  long ReadEditChunk();
  long ReadKeyfChunk();
  long ReadMeshVersion();
  long ReadBackgrChunk();
  // The current object's ambient colour; also the material's when read
  // inside a material chunk.
  long ReadAmbientChunk(bool material);
  long ReadObjectChunk();
  long ReadViewChunk();
  long ReadViewPortDataChunk();
  long ReadViewPortSize();
  long ReadMaterialChunk();
  long ReadObjChunk();
  long ReadVerticesChunk();
  long ReadFacesChunk();
  long ReadTriMeshMatGroupChunk();
  long ReadSmoothingChunk();
  long ReadTriMeshLocalAxisChunk();
  long ReadBooleanChunk();
  long ReadLightChunk();
  long ReadSpotChunk();
  long ReadCameraChunk();
  long ReadCamRangeChunk();
  long ReadMatDefChunk();
  long ReadDiffuseChunk();
  long ReadSpecularChunk();
  long ReadShinessChunk();
  long ReadTransparencyChunk();
  long ReadShin2PCTChunk();
  long ReadShin3PCTChunk();
  long ReadXPFallChunk();
  long ReadRefBlurChunk();
  long ReadMatSelfIlpctChunk();
  long ReadMatWireSizeChunk();
  long ReadMatShadingChunk();
  // Colour sub-chunks (into m_fColor, alpha 1) and percentages (into
  // m_fPercent); the line colours are read and dropped.
  long ReadRGBColor();
  long ReadTrueColor();
  long ReadLineRGBColor();
  long ReadLineTrueColor();
  long ReadShortPercentage();
  long ReadFloatPercentage();
  // A chunk holding one colour sub-chunk; true when one was read.
  bool ReadColorChunk(long& length);
  // A chunk holding one percentage sub-chunk; true when one was read.
  bool ReadPercentageChunk(long& length);
  // Drops the faces of the current object that name a vertex it lacks.
  void RemoveFacesOutsideVertices();
  void Widen(float x, float y, float z);

  FILE* m_pFile;
  long m_nFaceNum;
  long m_nVertexNum;
  char m_szName[100];
  float m_fBackRed;
  float m_fBackGreen;
  float m_fBackBlue;
  CQzEtt3DSObject* m_pCurrent;
  mat* m_pMatHead;
  mat* m_pMatTail;
  perspective_cam* m_pCamHead;
  perspective_cam* m_pCamTail;
  light* m_pLightHead;
  light* m_pLightTail;
  float m_fMaxX, m_fMaxY, m_fMaxZ;
  float m_fMinX, m_fMinY, m_fMinZ;
  // What the sub-chunk readers leave for their parents.
  long m_nFileSize;
  bool m_bShortRead;
  float m_fColor[4];
  float m_fPercent;
  unsigned char m_cBoolean;
};
