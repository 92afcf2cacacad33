// qzhost: the sample host that loads the libraries and drives them as the
// desktop application does.
#include <cstdio>
#include <string>
#include <vector>

#include "host/HostCommands.h"
#include "platform/win/CodePage.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("qzhost: no subcommand given; run 'qzhost help' for the list\n", stderr);
    return 2;
  }
  std::string name = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  for (const qzhost::Command& c : qzhost::Commands()) {
    if (name == c.name) return c.run(args);
  }
  std::fprintf(stderr, "qzhost: unknown subcommand '%s'; run 'qzhost help' for the list\n", name.c_str());
  return 2;
}
