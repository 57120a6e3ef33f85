// Entry of the zt executable.
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  std::fputs("zt version 0.6.4+41cb1aa-2017-12-19T03:46:07+00:00\n", stdout);
  return 0;
}
