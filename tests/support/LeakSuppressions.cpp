// What the sanitizers (in sanitizer builds) do not report: leaks of libraries
// outside the project that the tests cannot avoid. OSMesa keeps the buffers of
// every size a context was bound at until the process ends; the SQLite ODBC
// driver keeps per-connection allocations. Open CASCADE's STEP reader keeps
// the objects of its static controllers, allocated through its own memory
// manager (whose frames are all the sanitizer sees), in the programs that link
// its data-exchange toolkits.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libOSMesa.so\n"
         "leak:libsqlite3odbc.so\n"
#ifdef QZ_LSAN_OCCT_DATA_EXCHANGE
         "leak:libTKXSBase.so\n"
         "leak:Standard_MMgrRaw\n"
#endif
      ;
}
