/*
 * Opens a file for the kit and picks the stream that serves it. OpenDwgFileStream turns the access
 * and creation modes into open flags, then returns a write stream, a mapped one for regular files,
 * or a plain reader for the rest. The two readers share ReadStream, which asks Fetch for bytes
 * before it looks at Data and Held. The write stream keeps a logical position apart from the
 * descriptor's offset and brings the two together only when it reads or flushes. Each stream owns
 * its mapping or descriptor and releases it on close or destruction.
 */
#include "frame/exchange/drawing/DwgFileStreams.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dwg/OdError.h"
#include "platform/win/OsPath.h"

namespace {

using Share = OdDbSystemServices::Share;
using Creation = OdDbSystemServices::Creation;
using SeekFrom = OdStreamBuf::SeekFrom;

constexpr std::size_t kWriteBufferSize = 8192;
constexpr std::size_t kReadChunk = 65536;

// What every stream shares: its errors, the seek rule and the range copy.
class FileStream : public OdStreamBuf {
 public:
  FileStream(const OdDbSystemServices& services, std::string name)
      : m_services(services), m_name(std::move(name)) {}

  // The range is checked before the stream moves, and the position is left at end. 150000 bytes go
  // in pieces of 65536, 65536 and 18928; an empty range copies nothing but still seeks to start.
  void copyDataTo(OdStreamBuf& dest, std::uint64_t start, std::uint64_t end) override {
    if (start > end || end > length()) Fail(OdResult::FileAccess);
    seek(static_cast<std::int64_t>(start), SeekFrom::Begin);
    std::vector<char> chunk(static_cast<std::size_t>(std::min<std::uint64_t>(end - start, kReadChunk)));
    for (std::uint64_t left = end - start; left > 0;) {
      std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, chunk.size()));
      getBytes(chunk.data(), n);
      dest.putBytes(chunk.data(), n);
      left -= n;
    }
  }

 protected:
  [[noreturn]] void Fail(OdResult code) const { throw OdError(m_services, code, m_name); }
  void CheckOpen() const {
    if (m_closed) Fail(OdResult::FileAccess);
  }
  // The position a seek asks for; outside 0 to length it is the file error.
  std::uint64_t Target(std::int64_t offset, SeekFrom from, std::uint64_t pos, std::uint64_t length) const {
    std::uint64_t base = from == SeekFrom::Begin ? 0 : from == SeekFrom::Current ? pos : length;
    if (offset < 0) {
      // Adding 1 before negating avoids overflow, as the lowest int64 has no positive counterpart:
      // -3 becomes -(-2) + 1 = 3.
      std::uint64_t back = static_cast<std::uint64_t>(-(offset + 1)) + 1;
      if (back > base) Fail(OdResult::FileAccess);
      return base - back;
    }
    // Compares with the room left instead of adding first, which could wrap. With length 100 and
    // position 90, an offset of 10 lands on the end and 11 fails.
    if (static_cast<std::uint64_t>(offset) > length - std::min(base, length)) Fail(OdResult::FileAccess);
    return base + static_cast<std::uint64_t>(offset);
  }

  bool m_closed = false;

 private:
  const OdDbSystemServices& m_services;
  std::string m_name;
};

// A stream that reads bytes held in memory: those of a mapping, or those read
// so far from a pipe or device, which Fetch reads on.
class ReadStream : public FileStream {
 public:
  using FileStream::FileStream;

  std::uint8_t getByte() override {
    CheckOpen();
    Fetch(m_pos + 1);
    if (m_pos >= Held()) Fail(OdResult::EndOfFile);
    return Data()[m_pos++];
  }
  void getBytes(void* buffer, std::size_t count) override {
    CheckOpen();
    // Either all count bytes are delivered or the call fails with the position unchanged.
    Fetch(m_pos + count);
    if (count > Held() - m_pos) Fail(OdResult::EndOfFile);
    // An empty file has no data pointer, and memcpy must not get a null one even for zero bytes.
    if (count == 0) return;
    std::memcpy(buffer, Data() + m_pos, count);
    m_pos += count;
  }
  void putByte(std::uint8_t) override { Fail(OdResult::FileAccess); }
  void putBytes(const void*, std::size_t) override { Fail(OdResult::FileAccess); }
  std::uint64_t seek(std::int64_t offset, SeekFrom from) override {
    CheckOpen();
    // The end is unknown until everything is read. A forward seek fetches only as far as its
    // target: from position 10 an offset of 70000 asks for 70010 bytes. Backward seeks need no
    // fetch, as they land in bytes already held.
    if (from == SeekFrom::End) {
      Fetch(SIZE_MAX);
    } else if (offset > 0) {
      std::uint64_t base = from == SeekFrom::Begin ? 0 : m_pos;
      Fetch(static_cast<std::size_t>(std::min<std::uint64_t>(base + static_cast<std::uint64_t>(offset), SIZE_MAX)));
    }
    m_pos = static_cast<std::size_t>(Target(offset, from, m_pos, Held()));
    return m_pos;
  }
  std::uint64_t tell() override {
    CheckOpen();
    return m_pos;
  }
  std::uint64_t length() override {
    CheckOpen();
    Fetch(SIZE_MAX);
    return Held();
  }
  bool isEof() override {
    CheckOpen();
    // Tries for one more byte, so on a pipe this can wait for the writer.
    Fetch(m_pos + 1);
    return m_pos >= Held();
  }
  void truncate() override { Fail(OdResult::FileAccess); }
  void close() override {
    CheckOpen();
    Release();
    m_closed = true;
  }

 protected:
  // Reads on until size bytes are held or the file ends.
  virtual void Fetch(std::size_t size) = 0;
  // Take the pointer after Fetch, not before: a fetch may reallocate the bytes.
  virtual const std::uint8_t* Data() const = 0;
  virtual std::size_t Held() const = 0;
  virtual void Release() = 0;

 private:
  // Never beyond Held(), which keeps the subtraction in getBytes from wrapping.
  std::size_t m_pos = 0;
};

// A regular file mapped whole; an empty one maps nothing.
class MappedStream : public ReadStream {
 public:
  MappedStream(const OdDbSystemServices& services, std::string name, void* map, std::size_t size)
      : ReadStream(services, std::move(name)), m_map(map), m_size(size) {}
  // Released here and not in the base, whose destructor could no longer reach this override. After
  // close it runs a second time, so Release clears the pointer.
  ~MappedStream() override { Release(); }

 protected:
  // The whole file is held from the start, so there is nothing to read on.
  void Fetch(std::size_t) override {}
  const std::uint8_t* Data() const override { return static_cast<const std::uint8_t*>(m_map); }
  std::size_t Held() const override { return m_size; }
  void Release() override {
    if (m_map != nullptr) munmap(m_map, m_size);
    m_map = nullptr;
  }

 private:
  void* m_map;
  std::size_t m_size;
};

// A pipe or device read through read(2); the bytes read so far are kept.
class PlainReadStream : public ReadStream {
 public:
  PlainReadStream(const OdDbSystemServices& services, std::string name, int fd)
      : ReadStream(services, std::move(name)), m_fd(fd) {}
  ~PlainReadStream() override { Release(); }

 protected:
  void Fetch(std::size_t size) override {
    while (m_data.size() < size && !m_atEnd) {
      std::size_t held = m_data.size();
      m_data.resize(held + kReadChunk);
      ssize_t n = ::read(m_fd, m_data.data() + held, kReadChunk);
      // Cut back to what arrived before the result is judged, so that a failed or short read
      // leaves no filler bytes in the data. Shrinking allocates nothing, so errno is still that of
      // read.
      m_data.resize(held + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Fail(OdResult::FileAccess);
      if (n == 0) m_atEnd = true;
    }
  }
  const std::uint8_t* Data() const override { return m_data.data(); }
  std::size_t Held() const override { return m_data.size(); }
  void Release() override {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
  }

 private:
  // Owned; -1 once released, so the destructor does not close it again after close.
  int m_fd;
  std::vector<std::uint8_t> m_data;
  bool m_atEnd = false;
};

// Writes collected in an 8192-byte buffer of contiguous bytes from m_bufStart.
class BufferedWriteStream : public FileStream {
 public:
  BufferedWriteStream(const OdDbSystemServices& services, std::string name, int fd, std::uint64_t fileLength)
      : FileStream(services, std::move(name)), m_fd(fd), m_fileLength(fileLength) {
    m_buffer.reserve(kWriteBufferSize);
  }
  ~BufferedWriteStream() override {
    // After close the descriptor's number may already belong to another file, so it must not be
    // closed again.
    if (m_closed) return;
    try {
      Flush();
    } catch (const OdError&) {
      // Reported only by close.
    }
    ::close(m_fd);
  }

  std::uint8_t getByte() override {
    std::uint8_t b = 0;
    getBytes(&b, 1);
    return b;
  }
  void getBytes(void* buffer, std::size_t count) override {
    CheckOpen();
    // Bytes still in the buffer must reach the file first, both to be read back and to count in
    // m_fileLength.
    Flush();
    if (count > m_fileLength - std::min(m_pos, m_fileLength)) Fail(OdResult::EndOfFile);
    MoveTo(m_pos);
    for (std::size_t done = 0; done < count;) {
      ssize_t n = ::read(m_fd, static_cast<char*>(buffer) + done, count - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) Fail(n == 0 ? OdResult::EndOfFile : OdResult::FileAccess);
      done += static_cast<std::size_t>(n);
      m_fdPos += static_cast<std::uint64_t>(n);
    }
    m_pos += count;
  }
  void putByte(std::uint8_t value) override { putBytes(&value, 1); }
  void putBytes(const void* buffer, std::size_t count) override {
    CheckOpen();
    // The buffer holds a single contiguous run. With 50 bytes from 100, a write at 150 is
    // appended, while one at 20 first flushes the run and starts a new one at 20.
    if (!m_buffer.empty() && m_pos != m_bufStart + m_buffer.size()) Flush();
    if (m_buffer.empty()) m_bufStart = m_pos;
    const char* bytes = static_cast<const char*>(buffer);
    while (count > 0) {
      std::size_t take = std::min(count, kWriteBufferSize - m_buffer.size());
      m_buffer.insert(m_buffer.end(), bytes, bytes + take);
      bytes += take;
      count -= take;
      m_pos += take;
      // 10000 bytes written at 0 fill the buffer once: 8192 go out and 1808 stay, starting at
      // 8192. Flush leaves m_bufStart alone, so it is moved here.
      if (m_buffer.size() == kWriteBufferSize) {
        Flush();
        m_bufStart = m_pos;
      }
    }
  }
  std::uint64_t seek(std::int64_t offset, SeekFrom from) override {
    CheckOpen();
    // Moves only the logical position; the buffer and the descriptor stay as they are until the
    // next read or write, so seeking away and back costs no flush.
    m_pos = Target(offset, from, m_pos, Length());
    return m_pos;
  }
  std::uint64_t tell() override {
    CheckOpen();
    return m_pos;
  }
  std::uint64_t length() override {
    CheckOpen();
    return Length();
  }
  bool isEof() override {
    CheckOpen();
    return m_pos >= Length();
  }
  void truncate() override {
    CheckOpen();
    // Otherwise buffered bytes past the cut would be written later and lengthen the file again.
    Flush();
    if (::ftruncate(m_fd, static_cast<off_t>(m_pos)) != 0) Fail(OdResult::FileAccess);
    m_fileLength = m_pos;
  }
  void close() override {
    CheckOpen();
    // Set before anything can fail, so that the destructor neither flushes nor closes a second
    // time when this throws.
    m_closed = true;
    try {
      Flush();
    } catch (const OdError&) {
      ::close(m_fd);
      throw;
    }
    if (::close(m_fd) != 0) Fail(OdResult::FileAccess);
  }

 private:
  std::uint64_t Length() const { return std::max<std::uint64_t>(m_fileLength, m_bufStart + m_buffer.size()); }

  void MoveTo(std::uint64_t pos) {
    // Sequential reads and writes find the descriptor in place and skip the system call.
    if (m_fdPos == pos) return;
    if (::lseek(m_fd, static_cast<off_t>(pos), SEEK_SET) < 0) Fail(OdResult::FileAccess);
    m_fdPos = pos;
  }

  // Writes the buffer out; what could not be written is dropped with the error.
  void Flush() {
    if (m_buffer.empty()) return;
    std::vector<char> pending;
    // Emptied before the first write, so a failure cannot lead to the same bytes being written
    // again later. The swap gives the reserved storage away, hence the new reserve.
    pending.swap(m_buffer);
    m_buffer.reserve(kWriteBufferSize);
    MoveTo(m_bufStart);
    for (std::size_t done = 0; done < pending.size();) {
      ssize_t n = ::write(m_fd, pending.data() + done, pending.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // No real position equals this value, so the next MoveTo has to seek.
        m_fdPos = UINT64_MAX;  // unknown after a failed write
        Fail(OdResult::FileAccess);
      }
      done += static_cast<std::size_t>(n);
      m_fdPos += static_cast<std::uint64_t>(n);
    }
    // Overwriting inside the file keeps its length: 50 bytes at 100 in a file of 1000 leave 1000.
    m_fileLength = std::max<std::uint64_t>(m_fileLength, m_bufStart + pending.size());
  }

  int m_fd;
  std::uint64_t m_fileLength;
  std::uint64_t m_fdPos = 0;  // where the descriptor's own offset is
  std::uint64_t m_pos = 0;
  std::uint64_t m_bufStart = 0;
  std::vector<char> m_buffer;
};

int CreationFlags(Creation creation) {
  switch (creation) {
    case Creation::CreateNew: return O_CREAT | O_EXCL;
    case Creation::CreateAlways: return O_CREAT | O_TRUNC;
    case Creation::OpenExisting: return 0;
    case Creation::OpenAlways: return O_CREAT;
    case Creation::TruncateExisting: return O_TRUNC;
  }
  return 0;
}

}  // namespace

namespace qz {

OdStreamBufPtr OpenDwgFileStream(const OdDbSystemServices& services, const char* path, unsigned access,
                                 Share /*share: no sharing modes here*/, Creation creation) {
  const std::string name = path != nullptr ? path : "";
  if (name.empty()) throw OdError(services, OdResult::FileNotFound);
  const std::string osPath = ToOsPath(name.c_str());
  if (osPath.empty()) throw OdError(services, OdResult::FileNotFound, name);  // a drive with no root set
  const bool write = (access & OdDbSystemServices::kWrite) != 0;
  // With neither access bit set the file is opened for reading.
  const bool read = (access & OdDbSystemServices::kRead) != 0 || !write;
  // Refused before open, so the file keeps its contents.
  if (creation == Creation::TruncateExisting && !write) throw OdError(services, OdResult::FileAccess, name);

  int flags = O_CLOEXEC | CreationFlags(creation) | (write ? (read ? O_RDWR : O_WRONLY) : O_RDONLY);
  int fd = ::open(osPath.c_str(), flags, 0666);
  if (fd < 0) {
    throw OdError(services, errno == ENOENT || errno == ENOTDIR ? OdResult::FileNotFound : OdResult::FileAccess,
                  name);
  }
  struct stat st;
  // A folder can be opened for reading without an error, so it has to be caught here.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw OdError(services, OdResult::FileAccess, name);
  }
  // The size was taken after open, so a file emptied by its creation mode starts at length 0.
  if (write) return std::make_unique<BufferedWriteStream>(services, name, fd, static_cast<std::uint64_t>(st.st_size));
  if (S_ISREG(st.st_mode)) {
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    void* map = nullptr;
    // Mapping zero bytes is an error, so an empty file keeps a null map and still becomes a
    // MappedStream.
    if (size > 0) map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    // A mapping outlives its descriptor, which can be closed at once. If mapping is refused, the
    // descriptor stays open and the file is read by PlainReadStream instead.
    if (map != MAP_FAILED) {
      ::close(fd);
      return std::make_unique<MappedStream>(services, name, size > 0 ? map : nullptr, size);
    }
  }
  return std::make_unique<PlainReadStream>(services, name, fd);
}

}  // namespace qz
