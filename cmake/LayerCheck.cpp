// The program of every library's layer check (see u3_library in U3.cmake). It is only linked,
// never run: the link fails when the library needs a symbol from a library it may not use.
int main() { return 0; }
