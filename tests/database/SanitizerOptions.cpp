// Sanitizer builds: the ODBC driver is built without frame pointers, so only
// full unwinding on allocation shows its frames to the leak suppressions.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
