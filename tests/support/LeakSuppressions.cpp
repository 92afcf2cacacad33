// What LeakSanitizer (in sanitizer builds) does not report: leaks of
// libraries outside the project that the tests cannot avoid. OSMesa keeps
// the buffers of every size a context was bound at until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libOSMesa.so\n"; }
