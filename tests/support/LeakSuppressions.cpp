// What the sanitizers (in sanitizer builds) do not report: leaks of libraries
// outside the project that the tests cannot avoid. OSMesa keeps the buffers of
// every size a context was bound at until the process ends; the SQLite ODBC
// driver keeps per-connection allocations.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libOSMesa.so\n"
         "leak:libsqlite3odbc.so\n";
}
