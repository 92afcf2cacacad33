// CVrkDefault: the defaults object of the style library. It holds the
// factory or user default of every style parameter record, the default
// component-to-section map and the section list of the model's section
// database, and reads and writes the style files: "default.vrkdef" (the
// nineteen default records), "default.vrksec" (the map, exactly 76 entries)
// and the per-style files that carry the data centre's current set.
//
// Style files are outside input. The two default files never fail outward:
// missing or empty files get the factory values written, a damaged file is
// kept beside as "<name>.damaged" before it is rewritten, and a file error
// while reading gives the factory values and leaves the file alone. A
// per-style file is read whole into scratch copies before anything is
// applied. Every writer writes a temporary file beside the target and
// renames it over the target only when complete.
#pragma once

#include <memory>

#include "components/style/VrkRecords.h"
#include "platform/afx/Array.h"
#include "platform/afx/String.h"
#include "platform/afx/StringArray.h"

class CArchive;
class CFile;
class CVrkDataCenter;

// One row of the model's section list: the catalogue TYPE and NAME.
struct _section_type_name {
  CString type;
  CString name;
};

class CVrkDefault {
 public:
  CVrkDefault();
  virtual ~CVrkDefault();
  CVrkDefault(const CVrkDefault&) = delete;
  CVrkDefault& operator=(const CVrkDefault&) = delete;

  // The archive form of one record, storing or loading as the archive says.
  void SerializeHR_Type1(CArchive& ar, _handrail_type1* p);
  void SerializeHR_Type2(CArchive& ar, _handrail_type2* p);
  void SerializeHR_Type3(CArchive& ar, _handrail_type3* p);
  void SerializeHR_Type4(CArchive& ar, _handrail_type4* p);
  void SerializeHR_Type5(CArchive& ar, _handrail_type5* p);
  void SerializeHR_Type6(CArchive& ar, _handrail_type6* p);
  void SerializeHR_Type7(CArchive& ar, _handrail_type7* p);
  void SerializeHR_Type8(CArchive& ar, _handrail_type8* p);
  void SerializeHR_Type9(CArchive& ar, _handrail_type9* p);
  void SerializeHR_Type10(CArchive& ar, _handrail_type10* p);
  void SerializeHR_Conn1(CArchive& ar, _handrail_connection_1* p);
  void SerializeST_Type1(CArchive& ar, _stair_type1* p);
  void SerializeST_Type2(CArchive& ar, _stair_type2* p);
  void SerializeST_Type3(CArchive& ar, _stair_type3* p);
  void SerializeST_Conn1(CArchive& ar, _stair_connection_1* p);
  void SerializeCL_Type1(CArchive& ar, _cage_ladder_type1* p);
  void SerializeCL_Type2(CArchive& ar, _cage_ladder_type2* p);
  void SerializeCL_Type3(CArchive& ar, _cage_ladder_type3* p);
  void SerializeCL_Conn1(CArchive& ar, _cage_ladder_connection_1* p);
  // int32 0, the style, the part name, the section name. Loading cuts a text
  // of more than 19 bytes as CopyStyleText does.
  void Serialize_Vrk_MatchComp2Sec(CArchive& ar, _match_component_to_section* p);

  // The factory value of every field of the nineteen records; SetZero sets
  // every field to 0.
  void SetMyDefault();
  void SetZero();

  // The default map (76 entries).
  void SetMyDefaultCompSection();
  void SetCompSectionZero();
  void AddMatchComp2SectData(unsigned int style, CString component, CString section);

  // The section list and types of the model's section database; always 1.
  int InitSectionVars();
  CString MakeOneString(CStringArray& arr, CString separator);
  CString GetTypeBySection(CString section);
  CString GetSectionListByType(CString type, CString& first);

  // The style files; paths are full paths. The writers return FALSE (0)
  // when the file could not be written whole, with the old file kept.
  void ReadFile(CString path);
  BOOL WriteFile(CString path);
  void ReadCompSectionFile(CString path);
  BOOL WriteCompSectionFile(CString path);
  // 1 when the file had content (also of another style), 0 when it was
  // empty, could not be opened or failed while being read; a damaged file
  // throws CArchiveException* with the data centre unchanged.
  int ReadVrkData(CString path, LONG style);
  int WriteVrkData(CString path, LONG style);

  void Serialize_Vrk_Defaults(CArchive& ar);
  void Serialize_Vrk_Sections(CArchive& ar);
  void Serialize_Vrk_Style(CArchive& ar, LONG style);

  LONG GetVrkDataSetMask(LONG style);
  void MakeVrkDataSetHeaderFromVrkDC(_vrk_component_data_header* pHeader);

  // The default records, in file order.
  _handrail_type1 m_stHandrailType1;
  _handrail_type2 m_stHandrailType2;
  _handrail_type3 m_stHandrailType3;
  _handrail_type4 m_stHandrailType4;
  _handrail_type5 m_stHandrailType5;
  _handrail_type6 m_stHandrailType6;
  _handrail_type7 m_stHandrailType7;
  _handrail_type8 m_stHandrailType8;
  _handrail_type9 m_stHandrailType9;
  _handrail_type10 m_stHandrailType10;
  _handrail_connection_1 m_stHandrailConn1;
  _stair_type1 m_stStairType1;
  _stair_type2 m_stStairType2;
  _stair_type3 m_stStairType3;
  _stair_connection_1 m_stStairConn1;
  _cage_ladder_type1 m_stCageLadderType1;
  _cage_ladder_type2 m_stCageLadderType2;
  _cage_ladder_type3 m_stCageLadderType3;
  _cage_ladder_connection_1 m_stCageLadderConn1;

  CArray<_section_type_name> m_arrSectionList;
  CStringArray m_arrSectionTypes;
  CString m_sSectionTypes;  // the types joined by "!"

  CArray<_match_component_to_section> m_arrCompSection;

  CVrkDataCenter* m_pVrkDataCenter;  // not owned; set by the data centre's Init

 protected:
  // The files the readers read and the writers write their temporary file
  // through (stand-ins in tests); the caller opens them.
  virtual std::unique_ptr<CFile> NewReadFile();
  virtual std::unique_ptr<CFile> NewWriteFile();

 private:
  // A damaged default file: moved aside as "<path>.damaged" (false when it
  // cannot be moved and so must not be overwritten), one message box.
  bool KeepDamagedFile(const CString& path);
};

namespace qz {

// Copies a text into a 20-byte record field: at most 19 bytes, never half a
// code-page-949 double-byte character, zero-terminated.
void CopyStyleText(char (&field)[20], const CString& text);

// The style numbers' mask bits of the nineteen records, in file order.
constexpr LONG kVrkMaskSections = 0x2;

}  // namespace qz
