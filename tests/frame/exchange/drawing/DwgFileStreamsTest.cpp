/*
 * Opens real files in a temporary folder through CQzDwgServices::createFile and checks the streams
 * it returns for reading, writing, seeking, truncating and raising errors. The fixture's Open
 * makes the stream, and Read and ErrorOf turn what it does into values that can be compared. The
 * effect on the disk is checked past the stream, with stat, ReadAll and the process's memory map.
 * Written bytes wait in a buffer until it fills or the stream is closed or released, so a test
 * ends its stream before it compares a file's contents. Several tests lean on Linux:
 * /proc/self/maps, /dev/full and named pipes.
 */
#include "frame/exchange/drawing/DwgFileStreams.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>

#include "frame/exchange/drawing/QzDwgServices.h"
#include "platform/dwg/OdError.h"
#include "tests/support/TempFolderFixture.h"

namespace {

using Share = OdDbSystemServices::Share;
using Creation = OdDbSystemServices::Creation;
using SeekFrom = OdStreamBuf::SeekFrom;
constexpr unsigned kRead = OdDbSystemServices::kRead;
constexpr unsigned kWrite = OdDbSystemServices::kWrite;

// Turns the outcome of a call into a code, with Ok when nothing was thrown. An exception of
// another type than OdError passes through and fails the test.
template <class F>
OdResult ErrorOf(F&& call) {
  try {
    call();
  } catch (const OdError& e) {
    return e.code();
  }
  return OdResult::Ok;
}

// Steps through the alphabet by 7: a, h, o, v, c and so on. 7 and 26 share no factor, so the
// pattern repeats after 26 bytes and no sooner. A block of 8192 bytes is 315 rounds and 2 bytes,
// so blocks that are swapped or written twice do not match.
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i * 7 % 26);
  return s;
}

class DwgFileStreams : public qztest::TempFolderFixture {
 protected:
  DwgFileStreams() : TempFolderFixture("qz-dwgstream") {}

  // The services object takes the name in the form Path gives. The checks on the disk go through
  // OsPath.
  OdStreamBufPtr Open(const char* name, unsigned access, Creation creation, Share share = Share::DenyNone) {
    return m_services.createFile(Path(name).GetString(), access, share, creation);
  }
  // Gives exactly n bytes or lets the stream's error through, so a short read cannot pass as a
  // shorter string.
  std::string Read(const OdStreamBufPtr& s, size_t n) {
    std::string out(n, '\0');
    s->getBytes(out.data(), n);
    return out;
  }
  // Whether the file is mapped into this process's memory.
  bool Mapped(const char* name) const {
    // Linux lists the path of each mapped file in this table, so finding the path there means that
    // a mapping exists at this moment.
    return ReadAll("/proc/self/maps").find(OsPath(name)) != std::string::npos;
  }
  // Gives -1 when there is no such file, which keeps it apart from an empty file's 0. It can be
  // asked while a stream is open, to see how much has been written so far.
  off_t SizeOnDisk(const char* name) const {
    struct stat st;
    return ::stat(OsPath(name).c_str(), &st) == 0 ? st.st_size : -1;
  }

  CQzDwgServices m_services;
};

TEST_F(DwgFileStreams, ReadStreamOfAFileNeverLeavesIt) {
  WriteAll(OsPath("ten.bin"), "0123456789");
  OdStreamBufPtr s = Open("ten.bin", kRead, Creation::OpenExisting);
  EXPECT_TRUE(Mapped("ten.bin"));  // read with no system call
  EXPECT_EQ(s->length(), 10u);
  EXPECT_EQ(s->getByte(), '0');
  EXPECT_EQ(Read(s, 3), "123");
  EXPECT_EQ(s->tell(), 4u);
  // Ten bytes long, so two before the end is 10 - 2 = 8, and reading two more reaches the end.
  EXPECT_EQ(s->seek(-2, SeekFrom::End), 8u);
  EXPECT_EQ(Read(s, 2), "89");
  EXPECT_TRUE(s->isEof());
  EXPECT_EQ(ErrorOf([&] { s->getByte(); }), OdResult::EndOfFile);
  EXPECT_EQ(s->seek(3, SeekFrom::Begin), 3u);
  EXPECT_EQ(s->seek(-1, SeekFrom::Current), 2u);
  // A block that runs past the end is not read at all.
  char block[16];
  // From position 2, nine bytes would end at 11 in a file of 10. The position checked next shows
  // that none were consumed.
  EXPECT_EQ(ErrorOf([&] { s->getBytes(block, 9); }), OdResult::EndOfFile);
  EXPECT_EQ(s->tell(), 2u);

  // Seeks outside the file, before the start among them.
  struct Case {
    std::int64_t offset;
    SeekFrom from;
  };
  // The position is 2 and the length 10, so the small offsets land on -1 or 11, one step outside.
  // The last case would overflow if 2 + INT64_MAX were added before the check.
  for (Case c : {Case{-1, SeekFrom::Begin}, Case{11, SeekFrom::Begin}, Case{-3, SeekFrom::Current},
                 Case{1, SeekFrom::End}, Case{-11, SeekFrom::End}, Case{INT64_MIN, SeekFrom::End},
                 Case{INT64_MAX, SeekFrom::Current}}) {
    EXPECT_EQ(ErrorOf([&] { s->seek(c.offset, c.from); }), OdResult::FileAccess) << c.offset;
    EXPECT_EQ(s->tell(), 2u);
  }
  // The end itself is a valid position, although 11 was refused above.
  EXPECT_EQ(s->seek(10, SeekFrom::Begin), 10u);

  // Written to, it refuses; a range copies into another stream.
  EXPECT_EQ(ErrorOf([&] { s->putByte('x'); }), OdResult::FileAccess);
  EXPECT_EQ(ErrorOf([&] { s->truncate(); }), OdResult::FileAccess);
  {
    OdStreamBufPtr copy = Open("copy.bin", kWrite, Creation::CreateAlways);
    // The range runs from 2 up to but not including 7, which is the five bytes 23456, and leaves
    // the source at 7. The next copy ends at 11, past the end, and the file's contents below show
    // that it wrote nothing.
    s->copyDataTo(*copy, 2, 7);
    EXPECT_EQ(s->tell(), 7u);
    EXPECT_EQ(ErrorOf([&] { s->copyDataTo(*copy, 5, 11); }), OdResult::FileAccess);
    copy->close();
  }
  EXPECT_EQ(ReadAll(OsPath("copy.bin")), "23456");
  s->close();
  EXPECT_FALSE(Mapped("ten.bin"));
  // A closed stream answers with the access error, not with the end of the file.
  EXPECT_EQ(ErrorOf([&] { s->getByte(); }), OdResult::FileAccess);

  // mmap refuses a length of 0, so an empty file cannot be mapped like the others. It must still
  // open and stand at its end.
  WriteAll(OsPath("empty.bin"), "");
  OdStreamBufPtr empty = Open("empty.bin", kRead, Creation::OpenExisting);
  EXPECT_EQ(empty->length(), 0u);
  EXPECT_TRUE(empty->isEof());
  EXPECT_EQ(ErrorOf([&] { empty->getByte(); }), OdResult::EndOfFile);
}

TEST_F(DwgFileStreams, WritesCollectInAnEightKilobyteBuffer) {
  const std::string bytes = Pattern(20000);
  OdStreamBufPtr s = Open("big.bin", kWrite, Creation::CreateAlways);
  s->putBytes(bytes.data(), 8191);
  EXPECT_EQ(SizeOnDisk("big.bin"), 0);
  // Byte 8192 fills the buffer, and it is written at once rather than at the next call.
  s->putByte(static_cast<std::uint8_t>(bytes[8191]));
  EXPECT_EQ(SizeOnDisk("big.bin"), 8192);  // written when full
  // 11808 bytes follow. One more full buffer goes out, which makes 16384 on disk, and 3616 bytes
  // wait for close. length and tell count the waiting bytes too.
  s->putBytes(bytes.data() + 8192, bytes.size() - 8192);
  EXPECT_EQ(SizeOnDisk("big.bin"), 16384);
  EXPECT_EQ(s->length(), 20000u);
  EXPECT_EQ(s->tell(), 20000u);
  s->close();
  EXPECT_EQ(ReadAll(OsPath("big.bin")), bytes);
  EXPECT_EQ(ErrorOf([&] { s->putByte(0); }), OdResult::FileAccess);

  // Released without close, the stream still writes what it holds.
  {
    OdStreamBufPtr small = Open("small.bin", kWrite, Creation::CreateAlways);
    small->putBytes("abc", 3);
  }
  EXPECT_EQ(ReadAll(OsPath("small.bin")), "abc");
}

TEST_F(DwgFileStreams, ReadWriteStreamSeeksReadsAndTruncates) {
  OdStreamBufPtr s = Open("rw.bin", kRead | kWrite, Creation::CreateNew);
  s->putBytes("abcdef", 6);
  EXPECT_EQ(s->seek(2, SeekFrom::Begin), 2u);
  // These bytes may still be in the write buffer, and a read has to see them all the same.
  EXPECT_EQ(Read(s, 2), "cd");
  EXPECT_EQ(s->seek(-5, SeekFrom::End), 1u);
  // The position is 1 after the seek, so bytes 1 and 2 are replaced and the contents become
  // aXYdef, still 6 long. That is why the seek to 7 is refused: seeking does not make the file
  // longer.
  s->putBytes("XY", 2);  // elsewhere than the buffered bytes end
  EXPECT_EQ(ErrorOf([&] { s->seek(7, SeekFrom::Begin); }), OdResult::FileAccess);
  EXPECT_EQ(s->seek(4, SeekFrom::Begin), 4u);
  // Cuts at the current position, 4, which then is also the end.
  s->truncate();
  EXPECT_EQ(s->length(), 4u);
  EXPECT_TRUE(s->isEof());
  EXPECT_EQ(ErrorOf([&] { s->getByte(); }), OdResult::EndOfFile);
  s->seek(0, SeekFrom::Begin);
  EXPECT_EQ(s->getByte(), 'a');
  s->close();
  EXPECT_EQ(ReadAll(OsPath("rw.bin")), "aXYd");

  OdStreamBufPtr writeOnly = Open("rw.bin", kWrite, Creation::OpenExisting);
  EXPECT_EQ(ErrorOf([&] { writeOnly->getByte(); }), OdResult::FileAccess);
}

TEST_F(DwgFileStreams, AFailedWriteRaisesTheFileError) {
  // Linux lets /dev/full be opened but fails every write to it with a full disk. Three bytes
  // merely fill part of the buffer, so the error shows up at close.
  OdStreamBufPtr s = m_services.createFile("/dev/full", kWrite, Share::DenyReadWrite, Creation::OpenExisting);
  s->putBytes("abc", 3);
  EXPECT_EQ(ErrorOf([&] { s->close(); }), OdResult::FileAccess);

  OdStreamBufPtr full = m_services.createFile("/dev/full", kWrite, Share::DenyReadWrite, Creation::OpenExisting);
  const std::string bytes = Pattern(8192);
  // 8192 bytes fill the buffer, so here the failing write happens inside putBytes. The stream is
  // released afterwards with its data unwritten, and that must raise nothing, since an exception
  // leaving a destructor ends the program.
  EXPECT_EQ(ErrorOf([&] { full->putBytes(bytes.data(), bytes.size()); }), OdResult::FileAccess);
}

TEST_F(DwgFileStreams, AFifoIsReadThroughThePlainCalls) {
  ASSERT_EQ(::mkfifo(OsPath("pipe").c_str(), 0600), 0);
  const std::string bytes = Pattern(100000);
  // Opening a named pipe waits for the other end, so the writer needs a thread of its own. 100000
  // bytes are more than a Linux pipe holds by default, so the writer also waits until the stream
  // has read enough.
  std::thread writer([&] { std::ofstream(OsPath("pipe"), std::ios::binary) << bytes; });
  OdStreamBufPtr s = Open("pipe", kRead, Creation::OpenExisting);
  EXPECT_FALSE(Mapped("pipe"));
  EXPECT_EQ(Read(s, 70000), bytes.substr(0, 70000));
  // A pipe cannot go back, so the stream has to keep the bytes it has read.
  EXPECT_EQ(s->seek(10, SeekFrom::Begin), 10u);  // back over what was read
  EXPECT_EQ(Read(s, 5), bytes.substr(10, 5));
  // 10 + 5 + 80000 = 80015, beyond the 70000 read so far, so this seek must read on.
  EXPECT_EQ(s->seek(80000, SeekFrom::Current), 80015u);
  // The length is known once the writer has closed its end. The join comes after this, for the
  // writer could not finish while its bytes were still unread.
  EXPECT_EQ(s->length(), 100000u);  // read to the end
  writer.join();
  EXPECT_EQ(s->seek(-4, SeekFrom::End), 99996u);
  EXPECT_EQ(Read(s, 4), bytes.substr(99996));
  EXPECT_TRUE(s->isEof());
  EXPECT_EQ(ErrorOf([&] { s->getByte(); }), OdResult::EndOfFile);
  EXPECT_EQ(ErrorOf([&] { s->seek(1, SeekFrom::End); }), OdResult::FileAccess);
  EXPECT_EQ(ErrorOf([&] { s->putByte(1); }), OdResult::FileAccess);
}

TEST_F(DwgFileStreams, CreationModesAsWindowsDefinesThem) {
  struct Case {
    const char* what;
    Creation creation;
    unsigned access;
    bool exists;
    OdResult result;
    const char* after;  // the file's bytes afterwards; null: no file
  };
  // A failed open must leave the file as it was: truncating without write access raises the error
  // and keeps the old bytes.
  const Case cases[] = {
      {"create new, existing", Creation::CreateNew, kWrite, true, OdResult::FileAccess, "old"},
      {"create new, missing", Creation::CreateNew, kWrite, false, OdResult::Ok, ""},
      {"create always, existing", Creation::CreateAlways, kWrite, true, OdResult::Ok, ""},
      {"open existing, missing", Creation::OpenExisting, kRead, false, OdResult::FileNotFound, nullptr},
      {"open existing, existing", Creation::OpenExisting, kWrite, true, OdResult::Ok, "old"},
      {"open always, missing", Creation::OpenAlways, kWrite, false, OdResult::Ok, ""},
      {"open always, existing", Creation::OpenAlways, kRead, true, OdResult::Ok, "old"},
      {"truncate existing, missing", Creation::TruncateExisting, kWrite, false, OdResult::FileNotFound, nullptr},
      {"truncate existing, existing", Creation::TruncateExisting, kWrite, true, OdResult::Ok, ""},
      {"truncate existing, read only", Creation::TruncateExisting, kRead, true, OdResult::FileAccess, "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(OsPath("f.bin").c_str());
    if (c.exists) WriteAll(OsPath("f.bin"), "old");
    // The returned stream is a temporary and is released inside the call, so the file is closed
    // before its bytes are compared.
    EXPECT_EQ(ErrorOf([&] { Open("f.bin", c.access, c.creation); }), c.result);
    if (c.after == nullptr) {
      EXPECT_EQ(SizeOnDisk("f.bin"), -1);
    } else {
      EXPECT_EQ(ReadAll(OsPath("f.bin")), c.after);
    }
  }
  // Sharing modes change nothing: a file opened denying everything opens again.
  WriteAll(OsPath("shared.bin"), "x");
  // The first stream stays open during the second open, which Windows would refuse with a sharing
  // error.
  for (Share share : {Share::DenyReadWrite, Share::DenyWrite, Share::DenyRead, Share::DenyNone}) {
    OdStreamBufPtr first = Open("shared.bin", kRead | kWrite, Creation::OpenExisting, Share::DenyReadWrite);
    OdStreamBufPtr second = Open("shared.bin", kRead, Creation::OpenExisting, share);
    EXPECT_EQ(second->getByte(), 'x');
  }
}

TEST_F(DwgFileStreams, NamesThatOpenNoFileRaiseTheFileError) {
  EXPECT_EQ(ErrorOf([&] { m_services.createFile("", kRead, Share::DenyNone, Creation::OpenExisting); }),
            OdResult::FileNotFound);
  EXPECT_EQ(ErrorOf([&] { m_services.createFile(nullptr, kWrite, Share::DenyNone, Creation::CreateAlways); }),
            OdResult::FileNotFound);
  EXPECT_EQ(ErrorOf([&] { Open("no-folder\\x.dxf", kWrite, Creation::CreateAlways); }), OdResult::FileNotFound);
  ::mkdir(OsPath("folder").c_str(), 0700);
  // POSIX open succeeds on a folder when asked to read, so the folder has to be recognised
  // separately. It exists, hence the access error and not FileNotFound.
  EXPECT_EQ(ErrorOf([&] { Open("folder", kRead, Creation::OpenExisting); }), OdResult::FileAccess);
  EXPECT_EQ(ErrorOf([&] { Open("folder", kWrite, Creation::OpenExisting); }), OdResult::FileAccess);

  // The error names the file, with the services object's text.
  const std::string name = Path("missing.dxf").GetString();
  // Caught here rather than through ErrorOf, because the name and the text are checked as well.
  // Without the ADD_FAILURE, a call that raises nothing would pass unnoticed.
  try {
    m_services.createFile(name.c_str(), kRead, Share::DenyNone, Creation::OpenExisting);
    ADD_FAILURE() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(e.fileName(), name);
    EXPECT_EQ(std::string(e.what()), "File not found: " + name);
  }
}

}  // namespace
