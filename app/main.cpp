#include <cstdio>

int main(int argc, char** argv) {
  std::puts("paddy: the window comes later");
  return 0;
}
