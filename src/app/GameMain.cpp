#include <cstdio>
int main() { std::puts("whiskerfall"); return 0; }
