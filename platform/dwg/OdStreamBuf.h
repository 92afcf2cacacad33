// The DWG kit's byte stream, through which it reads and writes every file.
//
// Every failure raises OdError: a read past the end (OdResult::EndOfFile,
// nothing read), a failed write and a seek outside the file
// (OdResult::FileAccess), an operation the stream's access does not allow
// (OdResult::FileAccess).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class OdStreamBuf {
 public:
  enum class SeekFrom { Begin, Current, End };

  OdStreamBuf() = default;
  OdStreamBuf(const OdStreamBuf&) = delete;
  OdStreamBuf& operator=(const OdStreamBuf&) = delete;
  // Closes a stream not closed yet; a failure then goes unreported.
  virtual ~OdStreamBuf();

  virtual std::uint8_t getByte() = 0;
  virtual void getBytes(void* buffer, std::size_t count) = 0;
  virtual void putByte(std::uint8_t value) = 0;
  virtual void putBytes(const void* buffer, std::size_t count) = 0;
  // The new position; it may be anything from 0 to the length.
  virtual std::uint64_t seek(std::int64_t offset, SeekFrom from) = 0;
  virtual std::uint64_t tell() = 0;
  virtual std::uint64_t length() = 0;
  virtual bool isEof() = 0;
  // Cuts the file at the position.
  virtual void truncate() = 0;
  // Copies the bytes from start up to end to dest at its position; this
  // stream is left at end.
  virtual void copyDataTo(OdStreamBuf& dest, std::uint64_t start, std::uint64_t end) = 0;
  // Writes what is still buffered and releases the file; a failed write
  // raises the error here. Any later operation raises OdResult::FileAccess.
  virtual void close() = 0;
};

using OdStreamBufPtr = std::unique_ptr<OdStreamBuf>;
