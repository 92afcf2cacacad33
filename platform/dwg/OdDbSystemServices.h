// The DWG kit's system services: the kit does no file or system access of
// its own and calls these back instead. Paths are system paths ('\' or '/',
// code page 949), as the DWG operations hand them to the kit.
#pragma once

#include <cstdint>

#include "platform/dwg/OdStreamBuf.h"
#include "platform/dwg/OdString.h"

class OdDbSystemServices {
 public:
  enum Access : unsigned { kRead = 0x1, kWrite = 0x2 };
  enum class Share { DenyReadWrite, DenyWrite, DenyRead, DenyNone };
  // As Windows defines them: CreateNew fails on an existing file,
  // TruncateExisting on a missing one.
  enum class Creation { CreateNew, CreateAlways, OpenExisting, OpenAlways, TruncateExisting };

  OdDbSystemServices() = default;
  OdDbSystemServices(const OdDbSystemServices&) = delete;
  OdDbSystemServices& operator=(const OdDbSystemServices&) = delete;
  virtual ~OdDbSystemServices();

  // A stream on the file; an empty path or a file that cannot be opened as
  // asked raises the kit's file error.
  virtual OdStreamBufPtr createFile(const char* path, unsigned access, Share share, Creation creation) = 0;
  // Whether the file exists, is no folder and allows the access asked for.
  virtual bool accessFile(const char* path, unsigned access) = 0;
  // Seconds since 1970 (UTC) and bytes; -1 when the file is not found.
  virtual std::int64_t getFileCTime(const char* path) = 0;
  virtual std::int64_t getFileMTime(const char* path) = 0;
  virtual std::int64_t getFileSize(const char* path) = 0;
  // The text of a result code (OdResult, or any other number).
  virtual OdString formatMessage(int code) const = 0;
  // The kit's identifier of the system's ANSI code page (0 for one it lacks).
  virtual int systemCodePage() const = 0;
};
