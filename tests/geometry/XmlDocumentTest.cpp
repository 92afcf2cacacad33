/*
 * Exercises a small XML reader and writer through the element tree they share: text is parsed into
 * m_RootElement, searched or extended there, then turned back into text or saved. Reading is
 * tolerant, so malformed input still yields a tree and a true result, while file errors return
 * false and leave the tree alone. Element values are unescaped on reading and escaped on writing;
 * attributes stay one raw string. Searches keep their position between calls, so a Next call
 * continues from the First call before it.
 */
#include "geometry/XmlDocument.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/afx/WaitCursor.h"
#include "support/TempFolderFixture.h"

namespace {

namespace fs = std::filesystem;

// Path gives names in the form the document's Load and Save take, with backslashes between
// folders; OsPath gives the same file for the standard library and the shell.
class XmlDocumentTest : public qztest::TempFolderFixture {
 protected:
  XmlDocumentTest() : TempFolderFixture("qzxml") {}
};

// Reads the child list directly, so it doesn't disturb the position that the document's own
// searches keep. An index past the end gives null, which callers rule out by checking the count
// first.
CXmlElement* Child(CXmlElement& parent, int index) {
  POSITION pos = parent.m_listChild.FindIndex(index);
  return pos == nullptr ? nullptr : static_cast<CXmlElement*>(parent.m_listChild.GetAt(pos));
}

// The mapping file of the STEP exchange, as other programs write it.
const char kSections[] =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
    "<Sections>\n"
    "\t<Section name=\"W10X49\" externalname=\"W10x49\"/>\n"
    "\t<SECTION externalname=\"HP200\" name=\"H-200x200\"></SECTION>\n"
    "\t<Other/>\n"
    "</Sections>\n";

TEST(CXmlDocument, SectionsFoundByNameInAnyCase) {
  CXmlDocument doc;
  ASSERT_TRUE(doc.Parse(kSections));
  CXmlElement& root = doc.m_RootElement;
  EXPECT_STREQ(root.m_strName, "Sections");
  ASSERT_EQ(root.m_listChild.GetCount(), 3);

  // "section" matches both Section and SECTION. FindNextChild takes no name and goes on with this
  // one, which is why it steps over Other.
  CXmlElement* first = doc.FindFirstChild(&root, "section");
  ASSERT_EQ(first, Child(root, 0));
  EXPECT_STREQ(first->m_strAttributes, "name=\"W10X49\" externalname=\"W10x49\"");
  EXPECT_STREQ(first->GetAttribute("name"), "W10X49");
  CXmlElement* second = doc.FindNextChild(&root);
  ASSERT_EQ(second, Child(root, 1));
  EXPECT_STREQ(second->GetAttribute("name"), "H-200x200");
  EXPECT_STREQ(second->GetAttribute("externalname"), "HP200");
  EXPECT_EQ(doc.FindNextChild(&root), nullptr);
  // A search that has ended stays ended; another call must not start again at the first child.
  EXPECT_EQ(doc.FindNextChild(&root), nullptr);

  // Plain iteration shares the position but not the name.
  EXPECT_EQ(doc.GetFirstChild(&root), Child(root, 0));
  EXPECT_EQ(doc.GetNextChild(&root), Child(root, 1));
  // Reaching Other shows that the name of the earlier search no longer filters.
  EXPECT_EQ(doc.GetNextChild(&root), Child(root, 2));
  EXPECT_EQ(doc.GetNextChild(&root), nullptr);
  EXPECT_EQ(doc.GetFirstChild(Child(root, 2)), nullptr);
  EXPECT_EQ(doc.FindFirstChild(&root, "Missing"), nullptr);
  EXPECT_EQ(doc.FindFirstChild(nullptr, "Section"), nullptr);
}

TEST(CXmlDocument, ValueAndTagRules) {
  struct Case {
    const char* text;
    const char* root;
    const char* rootValue;
    int children;
    const char* childName;  // of the first child
    const char* childValue;
  } cases[] = {
      // A comment or declaration before a tag does not leak into its name.
      {"<?xml version=\"1.0\"?>   <!-- note -->  <R>v</R>", "R", "v", 0, nullptr, nullptr},
      // The text after the last child wins over the text before it.
      {"<R> before <A>a</A> after </R>", "R", "after", 1, "A", "a"},
      {"<R> before <A>a</A></R>", "R", "", 1, "A", "a"},
      // Empty-element tags, blanks around values, attribute text trimmed.
      {"<R><A   k=\"1\"  /><B/></R>", "R", "", 2, "A", ""},
      // End tags are not compared; unmatched ones stop at the root.
      {"<R><A>a</X></Y></Z><B/></R>", "R", "", 2, "A", "a"},
      // Text after the last tag is dropped.
      {"<R>v</R> trailing", "R", "v", 0, nullptr, nullptr},
      // Unclosed elements keep what was read.
      {"<R><A>a<B>b", "R", "", 1, "A", "a"},
      // A stray '<' joins the tag it runs into.
      {"<R><A<B>x</B></R>", "R", "", 1, "AB", "x"},
      // A '>' in an attribute value ends the tag there.
      {"<R><A k=\"a>b\">x</A></R>", "R", "", 1, "A", ""},
      {"", "", "", 0, nullptr, nullptr},
      {"no tags at all", "", "", 0, nullptr, nullptr},
  };
  // An end tag replaces the value with the text since the last tag, even when that is empty: in
  // "<R> before <A>a</A></R>" the root loses "before". Without an end tag the earlier text stays,
  // as for A in "<R><A>a<B>b". In the row with unmatched end tags, </X> closes A, </Y> and </Z>
  // leave the root current, and B becomes its second child.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CXmlDocument doc;
    // Parse returns true even for empty text or text without tags, so callers must look at the
    // root's name to learn whether anything was read.
    ASSERT_TRUE(doc.Parse(c.text));
    EXPECT_STREQ(doc.m_RootElement.m_strName, c.root);
    EXPECT_STREQ(doc.m_RootElement.m_strValue, c.rootValue);
    ASSERT_EQ(doc.m_RootElement.m_listChild.GetCount(), c.children);
    // Rows without children carry null names, and Child would return null for them.
    if (c.childName != nullptr) {
      EXPECT_STREQ(Child(doc.m_RootElement, 0)->m_strName, c.childName);
      EXPECT_STREQ(Child(doc.m_RootElement, 0)->m_strValue, c.childValue);
    }
  }
  CXmlDocument doc;
  doc.Parse("<R><A   k=\"1\"  /></R>");
  EXPECT_STREQ(Child(doc.m_RootElement, 0)->m_strAttributes, "k=\"1\"");
}

TEST(CXmlDocument, WritesItsOwnTextForm) {
  CXmlDocument doc;
  doc.m_RootElement.m_strName = "ROOT";
  // The blanks around the name are dropped, since they would otherwise end up inside the tags.
  doc.AddElement(&doc.m_RootElement, "  A ", "x", "id=\"1\"");
  // Each level below the root is indented by one space, and lines end in CR LF.
  EXPECT_STREQ(doc.GetXmlText(),
               "<?xml version=\"1.0\"?>\r\n"
               "<ROOT>\r\n"
               " <A id=\"1\">x</A>\r\n"
               "</ROOT>\r\n");

  // An element with a value and children: the children follow the value and
  // the end tag has no indentation.
  CXmlElement* b = doc.AddElement(&doc.m_RootElement, "B", "v");
  // C is two levels down, so its two blanks directly follow the value "v" on the same line.
  doc.AddElement(doc.AddElement(b, "C"), "D", "d");
  EXPECT_STREQ(doc.GetXmlText(),
               "<?xml version=\"1.0\"?>\r\n"
               "<ROOT>\r\n"
               " <A id=\"1\">x</A>\r\n"
               " <B>v  <C>\r\n"
               "   <D>d</D>\r\n"
               "  </C>\r\n"
               "</B>\r\n"
               "</ROOT>\r\n");
  // AddElement puts the child in the parent's list but sets no link back, so code can't climb the
  // tree from an added element.
  EXPECT_EQ(b->m_pParent, nullptr);
  EXPECT_EQ(doc.AddElement(nullptr, "X"), nullptr);
}

TEST(CXmlDocument, ValuesRoundTripRaw) {
  // The entity-like values are the hard ones: "&lt" has to be written as "&amp;lt", or reading it
  // back would give "<".
  const char* values[] = {"a<b&c", "x > y", "&amp;", "&lt", "&lt;&gt;", "<<&&>>", "&;", "& lt", "강재 <H> & 단면"};
  for (const char* value : values) {
    SCOPED_TRACE(value);
    CXmlDocument doc;
    doc.m_RootElement.m_strName = "R";
    CXmlElement* a = doc.AddElement(&doc.m_RootElement, "A", value, "k=\"a&lt;b\"");
    EXPECT_STREQ(a->m_strValue, value);  // held as given, escaped only in the text
    const CString text = doc.GetXmlText();
    // Starting one character after the opening of A, the next '<' must be that of its end tag; an
    // unescaped one in the value or attributes would be found earlier.
    EXPECT_EQ(text.Find('<', text.Find("<A ") + 1), text.Find("</A>"));
    CXmlDocument back;
    back.Parse(text);
    // More than one child, or none, would mean that a value had been read as markup. The check
    // also guards the Child calls below.
    ASSERT_EQ(back.m_RootElement.m_listChild.GetCount(), 1);
    EXPECT_STREQ(Child(back.m_RootElement, 0)->m_strValue, value);
    EXPECT_STREQ(Child(back.m_RootElement, 0)->m_strAttributes, "k=\"a&lt;b\"");  // attributes stay raw
  }
  CXmlDocument doc;
  doc.m_RootElement.m_strName = "R";
  doc.AddElement(&doc.m_RootElement, "A", "a<b&c");
  EXPECT_NE(doc.GetXmlText().Find(">a&lt;b&amp;c</A>"), -1);
}

TEST(CXmlDocument, ReadsTheOldEscapes) {
  struct Case {
    // The semicolon after "&lt" and "&gt" is optional but consumed if present: "a&ltb" gives
    // "a<b", and "&lt;" leaves no semicolon behind.
    const char* written;
    const char* value;
  } cases[] = {
      {"a&ltb&amp;c", "a<b&c"},  // "&lt" and "&gt" were written without a semicolon
      {"x&gty", "x>y"},
      {"&amp;lt", "&lt"},  // one pass: a decoded '&' does not start another entity
      {"&amp;amp;", "&amp;"},
      {"&lt;&gt;&amp;", "<>&"},
      {"&quot; &#60; &l &", "&quot; &#60; &l &"},  // anything else stays as written
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    CXmlDocument doc;
    doc.Parse((std::string("<R><A>") + c.written + "</A></R>").c_str());
    EXPECT_STREQ(Child(doc.m_RootElement, 0)->m_strValue, c.value);
  }
}

// "externalname" ends in "name", so a plain substring search would return X for the first row
// instead of Y.
TEST(CXmlElement, GetAttributeMatchesWholeNames) {
  struct Case {
    const char* attributes;
    const char* name;
    const char* value;
  } cases[] = {
      {"externalname=\"X\" name=\"Y\"", "name", "Y"},
      {"externalname=\"X\" name=\"Y\"", "externalname", "X"},
      {"name=\"Y\" externalname=\"X\"", "name", "Y"},
      {"title=\"name=Z\" name=\"Y\"", "name", "Y"},  // not inside another value
      {"name=\"Y\"", "Name", ""},                    // case-sensitive
      {"name=\"Y\"", "nam", ""},
      {"name = \"Y\"", "name", ""},  // the name is followed by '=' directly
      {"name='Y' k=\"2\"", "name", "Y' k="},  // one quote of any kind skipped, read to the next '"'
      {"name=\"unclosed", "name", "unclosed"},
      {"name=\"", "name", ""},
      {"name=", "name", ""},
      {"", "name", ""},
      {"name=\"Y\"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.attributes) + " / " + c.name);
    CXmlElement element;
    element.m_strAttributes = c.attributes;
    // A missing attribute, an empty one and an empty name all give an empty string, so callers
    // can't tell these apart.
    EXPECT_STREQ(element.GetAttribute(c.name), c.value);
  }
}

// A file in the writer's own form reads and writes back byte for byte, and
// xmllint accepts it.
TEST_F(XmlDocumentTest, OwnFormRoundTripsAndIsWellFormed) {
  // Byte identity depends on this layout: an element without value or children has its end tag on
  // a line of its own, never the short "/>" form, and both '<' and '>' are escaped. Input laid out
  // differently would be read but written back in this form.
  const std::string own =
      "<?xml version=\"1.0\"?>\r\n"
      "<DataSets version=\"2\">\r\n"
      " <DataSet>\r\n"
      "  <Title>Rise &amp; run</Title>\r\n"
      "  <Text>a &lt; b &gt; c</Text>\r\n"
      "  <Key>K1</Key>\r\n"
      "  <Empty>\r\n"
      "  </Empty>\r\n"
      " </DataSet>\r\n"
      " <Section name=\"W10X49\" externalname=\"W10x49\">\r\n"
      " </Section>\r\n"
      "</DataSets>\r\n";
  WriteAll(OsPath("own.xml"), own);
  CXmlDocument doc;
  ASSERT_TRUE(doc.Load(Path("own.xml")));
  CXmlElement* set = doc.FindFirstChild(&doc.m_RootElement, "DataSet");
  ASSERT_NE(set, nullptr);
  // The text is decoded in the tree, so the identical file below also proves that saving escapes
  // it again.
  EXPECT_STREQ(doc.FindFirstChild(set, "Text")->m_strValue, "a < b > c");
  ASSERT_TRUE(doc.Save(Path("again.xml")));
  EXPECT_EQ(ReadAll(OsPath("again.xml")), own);

  // The single quotes keep a path with blanks one shell argument, and the redirection brings the
  // error messages of xmllint into the test output.
  const std::string command = "xmllint --noout '" + OsPath("again.xml") + "' 2>&1";
  const int status = std::system(command.c_str());
  // The exit status has a meaning only if the shell ended normally. A shell that can't find
  // xmllint exits with a nonzero code, so the tool is required for this test to pass.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "xmllint rejected " << ReadAll(OsPath("again.xml"));
}

TEST_F(XmlDocumentTest, LoadDropsLineBreaksAndTabsAndStopsAtZero) {
  // The explicit length is needed because a C string would end at the zero byte. The file thus
  // really contains <C/> after it, and a count of 2 shows that reading stopped before.
  WriteAll(OsPath("in.xml"), std::string("<R>\r\n\t<A>one\r\ntwo\tthree</A><B/>\0<C/></R>", 37));
  CXmlDocument doc;
  ASSERT_TRUE(doc.Load(Path("in.xml")));
  ASSERT_EQ(doc.m_RootElement.m_listChild.GetCount(), 2);
  // Breaks and tabs vanish without a blank in their place, so words on neighbouring lines join.
  EXPECT_STREQ(Child(doc.m_RootElement, 0)->m_strValue, "onetwothree");
}

TEST_F(XmlDocumentTest, FileErrorsGiveFalseAndKeepTheDocument) {
  std::string cursor;
  // The observer turns each opening of the wait cursor into '+' and each closing into '-', so one
  // balanced file call adds "+-".
  auto previous = qz::SetWaitCursorObserver([&](int code, int) { cursor += code > 0 ? '+' : code < 0 ? '-' : '0'; });
  CXmlDocument doc;
  doc.Parse("<R><A>a</A></R>");
  EXPECT_FALSE(doc.Load(Path("missing.xml")));
  // Saving right after the failed load writes the tree parsed before it; reading that file back
  // and finding R with one child proves that the failure changed nothing.
  EXPECT_TRUE(doc.Save(Path("out.xml")));
  EXPECT_TRUE(doc.Load(Path("out.xml")));
  EXPECT_EQ(cursor, "+-+-+-");  // the wait cursor closes on failures too
  EXPECT_STREQ(doc.m_RootElement.m_strName, "R");
  EXPECT_EQ(doc.m_RootElement.m_listChild.GetCount(), 1);
  EXPECT_FALSE(doc.Save(Path("no-folder\\out.xml")));
  // Save doesn't create missing folders; it just fails.
  EXPECT_FALSE(fs::exists(OsPath("no-folder")));
  EXPECT_EQ(cursor, "+-+-+-+-");
  // The observer refers to the local string, so it must be replaced before the function ends. The
  // checks above use EXPECT, which doesn't return early and skip this step.
  qz::SetWaitCursorObserver(previous);
}

TEST_F(XmlDocumentTest, MalformedFilesReadAsFarAsTheyGo) {
  struct Case {
    const char* text;
    const char* lastName;  // of the deepest first-child chain's end
    int depth;
  } cases[] = {
      {"<R><A><B>never closed", "B", 2},
      {"<R><A>x < y</A></R>", "A", 1},  // stray '<': "< y</A>" reads as one end tag
      {"<R><<<>>></R>", "", 3},
      {"</R></R><R/>", "R", 0},
      {"<R attr=\"open", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteAll(OsPath("bad.xml"), c.text);
    CXmlDocument doc;
    EXPECT_TRUE(doc.Load(Path("bad.xml")));
    // Follows first children from the root and counts the steps: R to A to B is depth 2. In
    // "</R></R><R/>" the leading end tags open nothing, so R is the root and the depth is 0.
    CXmlElement* e = &doc.m_RootElement;
    int depth = 0;
    while (!e->m_listChild.IsEmpty()) {
      e = Child(*e, 0);
      ++depth;
    }
    EXPECT_EQ(depth, c.depth);
    if (depth > 0) {
      EXPECT_STREQ(e->m_strName, c.lastName);
    }
    // The text itself doesn't matter; the call makes sure that the writer gets through trees built
    // from broken input.
    doc.GetXmlText();
  }
}

TEST(CXmlDocument, DeepUnclosedNestingIsFreedWithoutRecursion) {
  std::string text;
  // The first tag becomes the root, which leaves 299999 levels below it. Parsing, walking or
  // freeing with one call per level could exhaust the stack, so the walk here is a loop too.
  for (int i = 0; i < 300000; ++i) text += "<a>";
  CXmlDocument doc;
  doc.Parse(text.c_str());
  CXmlElement* e = &doc.m_RootElement;
  int depth = 0;
  while (!e->m_listChild.IsEmpty()) {
    e = Child(*e, 0);
    ++depth;
  }
  EXPECT_EQ(depth, 299999);
  doc.Clear();
  EXPECT_TRUE(doc.m_RootElement.m_listChild.IsEmpty());
}

TEST(CXmlDocument, ElementDataIsCopiedAndNeverWritten) {
  CXmlDocument doc;
  doc.m_RootElement.m_strName = "R";
  // The zero, the '<' and the 0xFF would be cut short or misread if the data were handled as text.
  const unsigned char bytes[] = {0, 1, '<', 0xFF};
  CXmlElement* d = doc.AddElementData(&doc.m_RootElement, "D", bytes, 4, "n=\"4\"");
  ASSERT_NE(d->m_pData, nullptr);
  // Compares addresses, not contents: the element holds its own copy, so the caller's buffer may
  // go away.
  EXPECT_NE(static_cast<const void*>(d->m_pData), static_cast<const void*>(bytes));
  EXPECT_EQ(std::memcmp(d->m_pData, bytes, 4), 0);
  // A null source still creates the element, just without data, whatever length is given.
  EXPECT_EQ(doc.AddElementData(&doc.m_RootElement, "E", nullptr, 4)->m_pData, nullptr);
  // Elements with data are written like empty ones, with no trace of the bytes.
  EXPECT_STREQ(doc.GetXmlText(),
               "<?xml version=\"1.0\"?>\r\n<R>\r\n <D n=\"4\">\r\n </D>\r\n <E>\r\n </E>\r\n</R>\r\n");

  doc.Clear();
  EXPECT_STREQ(doc.m_RootElement.m_strName, "");
  EXPECT_TRUE(doc.m_RootElement.m_listChild.IsEmpty());
  doc.Parse("<S><T/></S>");
  EXPECT_STREQ(doc.m_RootElement.m_strName, "S");

  // A text held in the tree itself can be parsed into it.
  doc.AddElement(&doc.m_RootElement, "Inner", "x")->m_strAttributes = "<N><M/></N>";
  // The argument points into an element that this very call discards, so Parse must not free the
  // old tree while it still needs the text. Inner is child 1 because T came first.
  doc.Parse(Child(doc.m_RootElement, 1)->m_strAttributes);
  EXPECT_STREQ(doc.m_RootElement.m_strName, "N");
  EXPECT_EQ(doc.m_RootElement.m_listChild.GetCount(), 1);
}

}  // namespace
