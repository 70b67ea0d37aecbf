/* Tests may drive processes themselves. */
#include <sys/wait.h>
#include <unistd.h>
