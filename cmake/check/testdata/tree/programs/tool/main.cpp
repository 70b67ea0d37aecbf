/* A program that loads a library past the platform. */
#include <dlfcn.h>

int main() { return dlopen("x", RTLD_NOW) ? 0 : 1; }
