// CSwapFile: the output file of the text exchange writers. Write keeps each
// piece in memory; ExcuteWritting sends the kept pieces to the file and
// RemoveRec drops them, so that a writer can make the lines of one entity
// reach the file all together or not at all. Pieces are texts: each ends at
// its first zero byte. Pieces still kept at close or destruction are lost.
#pragma once

#include "platform/afx/File.h"
#include "platform/afx/StringArray.h"

class CSwapFile : public CFile {
 public:
  CSwapFile() = default;
  explicit CSwapFile(int hFile);  // an open descriptor, not closed by the destructor
  CSwapFile(const char* lpszFileName, UINT nOpenFlags);  // throws CFileException
  ~CSwapFile() override = default;

  // Keeps the nCount bytes (up to a zero byte) as one piece; nothing reaches the file.
  void Write(const void* lpBuf, UINT nCount) override;

  // Writes the kept pieces in order, then drops them. A failing write
  // throws with every piece still kept.
  void ExcuteWritting();
  // Drops the kept pieces without writing them.
  void RemoveRec();

 protected:
  CStringArray m_arrRec;
};
