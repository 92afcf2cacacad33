/*
 * Checks run-time class information, exception objects and the dump context. Three small classes,
 * each declared with a different macro, show what a class gains at each level: a name and a base,
 * creation by name, and a schema for serialising. The exception tests throw pointers, catch them
 * through a base type, and follow the message text into a caller's buffer or a message box. The
 * last test reads back what a dump wrote to a memory file.
 */
#include "platform/afx/Object.h"

#include <gtest/gtest.h>

#include "platform/win/MessageBox.h"

#include <string>

#include "platform/afx/ArchiveException.h"
#include "platform/afx/DumpContext.h"
#include "platform/afx/FileException.h"
#include "platform/afx/MemFile.h"
#include "support/CatchException.h"

namespace {

// Has class information but no way to be created through it; CreateObject on its class gives null.
class CShape : public CObject {
  DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircleShape : public CShape {
  // The serial macro includes what the other two give, so this class can be created by name as
  // well.
  DECLARE_SERIAL(CCircleShape)
 public:
  CCircleShape() = default;
};
// The 3 is the schema number that m_wSchema reports.
IMPLEMENT_SERIAL(CCircleShape, CShape, 3)

class CSquareShape : public CShape {
  // Can be created by name but carries no schema, so IsSerializable is false.
  DECLARE_DYNCREATE(CSquareShape)
 public:
  CSquareShape() = default;
};
IMPLEMENT_DYNCREATE(CSquareShape, CShape)

TEST(CRuntimeClass, NamesBasesAndKinds) {
  CCircleShape circle;
  // Asked through the base type, so the answers must come from the actual class of the object.
  const CObject& ob = circle;
  EXPECT_STREQ(ob.GetRuntimeClass()->m_lpszClassName, "CCircleShape");
  EXPECT_EQ(ob.GetRuntimeClass(), RUNTIME_CLASS(CCircleShape));
  EXPECT_EQ(RUNTIME_CLASS(CCircleShape)->m_pBaseClass, RUNTIME_CLASS(CShape));
  EXPECT_EQ(RUNTIME_CLASS(CCircleShape)->m_wSchema, 3u);
  EXPECT_EQ(RUNTIME_CLASS(CCircleShape)->m_nObjectSize, static_cast<int>(sizeof(CCircleShape)));
  EXPECT_TRUE(ob.IsKindOf(RUNTIME_CLASS(CCircleShape)));
  EXPECT_TRUE(ob.IsKindOf(RUNTIME_CLASS(CShape)));
  EXPECT_TRUE(ob.IsKindOf(RUNTIME_CLASS(CObject)));
  // A sibling with the same base is not a kind of this class.
  EXPECT_FALSE(ob.IsKindOf(RUNTIME_CLASS(CSquareShape)));
  EXPECT_TRUE(ob.IsSerializable());
  EXPECT_FALSE(CSquareShape().IsSerializable());
  // The root of the hierarchy: a climb along m_pBaseClass ends at this null.
  EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);
}

TEST(CRuntimeClass, CreationByName) {
  EXPECT_EQ(CRuntimeClass::FromName("CSquareShape"), RUNTIME_CLASS(CSquareShape));
  EXPECT_EQ(CRuntimeClass::FromName("CShape"), RUNTIME_CLASS(CShape));
  // Names are compared with regard to case.
  EXPECT_EQ(CRuntimeClass::FromName("cshape"), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);

  CObject* made = CRuntimeClass::CreateObject("CCircleShape");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CCircleShape));
  // CreateObject hands over a new object that the caller has to delete.
  delete made;
  EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);  // not creatable
  EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
}

TEST(CException, PointersCaughtThroughTheBaseAndDeleted) {
  auto e = qztest::CatchException<CException>(
      [] { AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, "d.bin"); });
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
  // The cast relies on the IsKindOf check just above.
  EXPECT_EQ(static_cast<CFileException*>(e.get())->m_cause, CFileException::diskFull);

  // The static exceptions survive Delete and can be thrown again.
  for (int i = 0; i < 2; ++i) {
    try {
      AfxThrowMemoryException();
    } catch (CException* m) {
      EXPECT_TRUE(m->IsKindOf(RUNTIME_CLASS(CMemoryException)));
      // With this flag off, Delete leaves the object alone, so the second pass can throw it again.
      EXPECT_FALSE(m->m_bAutoDelete);
      m->Delete();
    }
  }
  EXPECT_TRUE(qztest::CatchException<CNotSupportedException>([] { AfxThrowNotSupportedException(); }));
}

TEST(CException, ErrorMessageEndsInsideTheBuffer) {
  CFileException e(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "가.txt");
  char full[128];
  ASSERT_TRUE(e.GetErrorMessage(full, sizeof full));
  EXPECT_STREQ(full, "가.txt was not found.");
  struct Case {
    UINT size;
    const char* text;
  };
  // The size includes the closing zero. Size 2 leaves one byte, too few for 가, so the text is
  // empty; size 3 fits it exactly, and 4 adds the dot.
  const Case cases[] = {{1, ""}, {2, ""}, {3, "가"}, {4, "가."}, {5, "가.t"}};  // 가 is two bytes, never cut
  for (const Case& c : cases) {
    char buf[8];
    // Marks the buffer so that a write past the given size shows up; the largest size, 5, keeps
    // buf[c.size] inside the 8 bytes.
    std::fill(buf, buf + sizeof buf, '#');
    ASSERT_TRUE(e.GetErrorMessage(buf, c.size));
    EXPECT_STREQ(buf, c.text) << c.size;
    EXPECT_EQ(buf[c.size], '#') << c.size;  // nothing written past the size
  }
  UINT help = 7;
  // A size of 0 leaves no room even for the closing zero, yet the call succeeds and still resets
  // the help number.
  EXPECT_TRUE(e.GetErrorMessage(full, 0, &help));
  EXPECT_EQ(help, 0u);

  // The base class has no text of its own: the call reports FALSE, but it empties the buffer so
  // that old contents are not taken for a message.
  CException plain;
  char buf[4] = "xyz";
  EXPECT_FALSE(plain.GetErrorMessage(buf, sizeof buf));
  EXPECT_STREQ(buf, "");
  CArchiveException a(CArchiveException::endOfFile, "m.qzm");
  ASSERT_TRUE(a.GetErrorMessage(full, sizeof full));
  EXPECT_NE(std::string(full).find("m.qzm"), std::string::npos);
}

TEST(CException, ReportErrorGoesToTheHandler) {
  CFileException e(CFileException::accessDenied, ERROR_ACCESS_DENIED, "x");
  EXPECT_EQ(e.ReportError(MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);  // no handler: the default button
  EXPECT_EQ(e.ReportError(MB_YESNO), IDYES);
  qz::TakeUnansweredMessageBoxes();
  // Answers the next box with Cancel. The two reports made before it exists do not appear in its
  // texts.
  qz::MessageBoxScript boxes({IDCANCEL});
  EXPECT_EQ(e.ReportError(), IDCANCEL);
  CException plain;
  plain.ReportError();
  AfxRegisterString(0x7001, "custom text");
  // An exception without text falls back on the string registered under the given number; without
  // a number, the general message appears.
  plain.ReportError(MB_OK, 0x7001);
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{"Access to x was denied.", "No error message is available.", "custom text"}));
}

TEST(CDumpContext, WritesToItsFile) {
  CMemFile file;
  CDumpContext dc(&file);
  CSquareShape square;
  dc << 5 << " " << 1.5 << " " << static_cast<const CObject*>(nullptr) << " " << square;
  std::string out(static_cast<size_t>(file.GetLength()), '\0');
  // Writing left the position at the end of the file, so a read from there would return nothing.
  file.SeekToBegin();
  file.Read(&out[0], static_cast<UINT>(out.size()));
  // Compares just the start, because the address after the $ differs between runs.
  EXPECT_EQ(out.rfind("5 1.500000 NULL a CSquareShape at $", 0), 0u) << out;
}

}  // namespace
