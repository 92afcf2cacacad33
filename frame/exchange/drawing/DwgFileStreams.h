// The file streams that the DWG services object hands the kit.
//
// - Read access on a regular file maps the whole file into memory: reading
//   makes no system call. Other files (pipes, devices) are read through the
//   system's read call, 64 KiB at a time, and what was read is kept, so the
//   stream can seek back; seeking from the end or asking the length reads
//   such a file to its end.
// - Write access (with or without read) gives a buffered stream: writes
//   collect in an 8192-byte buffer, which is written out when it is full,
//   before the stream reads, truncates or writes elsewhere, and on close.
// - The kit's four sharing modes are accepted and change nothing: this
//   system locks no file against other programs. A mapped file that
//   another program shortens while it is read raises SIGBUS when the lost
//   pages are touched, as nothing keeps it whole.
// - Creation modes as Windows defines them: CreateNew fails on an existing
//   file, CreateAlways empties an existing one, OpenExisting and
//   TruncateExisting fail on a missing one (TruncateExisting also without
//   write access), OpenAlways makes a missing file.
// - Failures raise OdError with the file's name: a missing file (or folder
//   on its path) OdResult::FileNotFound, any other refusal (a folder, no
//   permission, an existing file for CreateNew) OdResult::FileAccess. The
//   name reaches the OS through qz::ToOsPath.
#pragma once

#include "platform/dwg/OdDbSystemServices.h"

namespace qz {

// The stream's errors take their texts from services, which must outlive it.
OdStreamBufPtr OpenDwgFileStream(const OdDbSystemServices& services, const char* path, unsigned access,
                                 OdDbSystemServices::Share share, OdDbSystemServices::Creation creation);

}  // namespace qz
