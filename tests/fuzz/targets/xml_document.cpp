// XML documents loaded from a file, then written back as text.
#include "geometry/XmlDocument.h"
#include "tests/fuzz/FuzzTarget.h"

QZ_FUZZ_ENTRY(data, size) {
  const std::string& path = qzfuzz::WriteScratchFile(data, size, ".xml");
  CXmlDocument doc;
  // Only a document that loaded is turned back into text; the text itself is dropped.
  if (doc.Load(path.c_str())) doc.GetXmlText();
  qzfuzz::ForgetMessageBoxes();
  return 0;
}

QZ_FUZZ_SEEDS(out) {
  const std::string path = qzfuzz::WriteScratchFile(nullptr, 0, ".xml");
  CXmlDocument doc;
  CXmlElement* model = doc.AddElement(&doc.m_RootElement, "MODEL", nullptr, "VERSION=\"2\"");
  // The text holds &, < and >, characters that XML can't carry as they are in content.
  CXmlElement* member = doc.AddElement(model, "MEMBER", "B-1 & <beam>", "ID=\"7\"");
  doc.AddElement(member, "SECTION", "H-300x300x10x15");
  doc.AddElement(model, "EMPTY");
  // The length is passed as 3 because these bytes are data, not printable text.
  doc.AddElementData(model, "DATA", "\x01\x02\x03", 3);
  doc.Save(path.c_str());
  out.Add("model", qzfuzz::ReadWholeFile(path));
  // Here &lt and &gt lack the closing semicolon that standard XML asks for.
  const char older[] = "<?xml version=\"1.0\"?><!-- older escapes --><A><B>1 &lt 2 &gt 0</B><C/></A>";
  out.Add("older-escapes", qzfuzz::TextBytes(older));
}
