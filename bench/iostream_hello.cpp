// What the greeting usually costs in C++: iostream, dynamically linked.
#include <iostream>

int main() { std::cout << "Hello, world!\n"; }
