// The TrueType font look-up of the DWG services object, through the
// registry's font tables, the keys "FontSubstitutes" and "Fonts" under
// HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion.
//
// 1. The face is replaced through "FontSubstitutes\": a value named
//    "<face>,<character set>" gives the face to use (its text up to a comma).
// 2. The face is looked up among the "Fonts\" values whose names end in
//    " (TrueType)". Such a name is its faces joined by " & " (a collection)
//    and its style words: " Bold ", " Extra Bold " and " XBd " make it bold,
//    " Italic " italic; faces are compared ignoring ASCII case once the
//    style words are taken out. An entry of the style asked for wins, then
//    the face's regular entry, then any entry of the face, the first one
//    listed on a tie.
// 3. The entry's text is the font file; a file name without a folder is
//    placed in the fonts folder the host set (qz::SetFontsFolder). With none
//    set such a name names no file and the look-up finds nothing.
#pragma once

#include <string>

namespace qz {

// The system path of the font file (code page 949 in and out), or empty.
std::string FindTrueTypeFontFile(const std::string& faceName, bool bold, bool italic, int charset);

}  // namespace qz
