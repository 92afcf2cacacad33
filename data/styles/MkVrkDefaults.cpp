// mkvrkdefaults: writes the style library's default files with the library's
// own writers, so that the shipped files are its factory bytes.
//
//   mkvrkdefaults OUT.vrkdef OUT.vrksec
#include <cstdio>

#include "components/style/VrkDefault.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkvrkdefaults OUT.vrkdef OUT.vrksec\n");
    return 2;
  }
  CVrkDefault defaults;
  defaults.SetMyDefault();
  if (!defaults.WriteFile(argv[1])) {
    std::fprintf(stderr, "mkvrkdefaults: %s: cannot be written\n", argv[1]);
    return 1;
  }
  defaults.SetMyDefaultCompSection();
  if (!defaults.WriteCompSectionFile(argv[2])) {
    std::fprintf(stderr, "mkvrkdefaults: %s: cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
