// EntityPath: the class-wide path functions of the entity base, through
// which every library finds its files: the program folder and paths next to
// it, the user's special folders, the default catalogue database names and
// the folders that hold the user's own catalogue databases.
//
// The entity base class derives from it, so these are reached as
// CQzEntityObj::GetExePath() and so on. Paths are in the system form ('\'
// separators, code page 949) and are built in MAX_PATH buffers: a path that
// does not fit, like every other failure, gives the empty text.
#pragma once

#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

namespace qz {

class EntityPath {
 public:
  // The product word of the user database folders, "Orvane" at start.
  static void SetProductName(CString name);
  static CString GetProductName();

  // The folder of the running program; empty when it cannot be told or is
  // shorter than 2 characters.
  static CString GetExePath();
  // The program folder joined with name.
  static CString MakeExeFullPath(const CString& name);

  // A shell special folder (CSIDL_ number), made when create is non-zero.
  static CString GetSpecialFolderPath(int csidl, int create);
  // The special folder joined with relative; with create, the missing
  // folders of the result below the special folder are made.
  static CString MakeSpecialFolderFullPath(const CString& relative, int csidl, int create);

  // Kinds 0 to 3: section catalogue, connection schedules, pipe and manhole
  // sizes, component data; other kinds give the empty text.
  static CString GetDefaultQDBName(UINT kind);
  // Kinds 0 and 1: the program folder; 4 to 6: the user's section,
  // connection schedule and connection folders below the documents folder
  // (made when create is non-zero); other kinds: the empty text.
  static CString GetQDBPath(UINT kind, int create);
  // GetQDBPath (kind, create) joined with file; empty when that folder is.
  static CString MakeQDBFullPath(UINT kind, const CString& file, int create);

  // Makes path and its missing parents, from the outermost one that is not
  // above stop (or above the root when stop is empty) inwards. Folders that
  // exist or cannot be made are passed over.
  static void ForceCreateDirectory(CString path, const CString& stop);

 protected:
  static CString m_sProductName;
};

}  // namespace qz
