// The least that any program printing the greeting can cost: static C and one write.
#include <unistd.h>

int main(void) { return write(STDOUT_FILENO, "Hello, world!\n", 14) != 14; }
