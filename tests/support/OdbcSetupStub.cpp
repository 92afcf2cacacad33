// A driver setup library for the ODBC registration tests: its ConfigDSN
// appends what the installer handed it to the file named by
// QZ_ODBC_SETUP_LOG ("request", the installer's configuration mode (1 user,
// 2 system data sources), "driver", one "attr" line per entry of the
// attribute list, "end") and refuses a data source named "Refused".
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" __attribute__((visibility("default"))) int ConfigDSN(void* /*hwndParent*/, unsigned short fRequest,
                                                               const char* lpszDriver, const char* lpszAttributes) {
  const char* logPath = std::getenv("QZ_ODBC_SETUP_LOG");
  if (logPath == nullptr) return 0;
  std::FILE* log = std::fopen(logPath, "a");
  if (log == nullptr) return 0;
  // The installer that called us is loaded already; ask it for its mode.
  unsigned short mode = 0xFFFF;
  if (void* installer = dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NOLOAD)) {
    if (void* symbol = dlsym(installer, "SQLGetConfigMode")) {
      int (*getConfigMode)(unsigned short*) = nullptr;
      std::memcpy(&getConfigMode, &symbol, sizeof getConfigMode);
      getConfigMode(&mode);
    }
    dlclose(installer);
  }
  std::fprintf(log, "request %u mode %u\ndriver %s\n", static_cast<unsigned>(fRequest), static_cast<unsigned>(mode),
               lpszDriver ? lpszDriver : "(null)");
  int accept = 1;
  for (const char* entry = lpszAttributes; entry != nullptr && *entry != '\0'; entry += std::strlen(entry) + 1) {
    std::fprintf(log, "attr %s\n", entry);
    if (std::strcmp(entry, "DSN=Refused") == 0) accept = 0;
  }
  std::fprintf(log, "end\n");
  std::fclose(log);
  return accept;
}
