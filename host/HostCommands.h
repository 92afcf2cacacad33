// The sample host's subcommands.
#pragma once

#include <string>
#include <vector>

namespace qzhost {

struct Command {
  const char* name;
  const char* summary;
  int (*run)(const std::vector<std::string>& args);
};

const std::vector<Command>& Commands();

// Prints a text held in code page 949 as UTF-8 on standard output.
void Print(const char* cp949Text);

}  // namespace qzhost
