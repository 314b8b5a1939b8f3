// Linked into every executable of a sanitized build: leaks of system libraries that the program
// does not own, and that LeakSanitizer is to pass over.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
