// Linked into every program of a sanitised build. The sanitiser looks these up in the program itself, so they cannot
// live in a layer that is a shared library.

#ifdef __SANITIZE_ADDRESS__
// The graphics driver stays loaded: without its statics, the blocks that it keeps for good would look leaked.
extern "C" [[gnu::visibility("default")]] int dlclose(void*) noexcept { return 0; }
// A window on a desktop makes SDL talk to the session bus, whose library frees its connection only at a shutdown
// that SDL never asks for.
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_suppressions() { return "leak:libdbus-1.so"; }
// This sanitiser misreads the C library's dynamic thread-local blocks, and its leak check then reads a wild range and
// dies. So it does not follow them; the static thread-local blocks are still scanned.
extern "C" [[gnu::visibility("default")]] const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
