/* The C interface: a routine pointer that the program sets. */
extern int (*program_hook)(int code);
