// Entry of the zt executable; start-up lives with the shell.
#include "cli/startup.h"

int main(int argc, char** argv) { return zt::cli::Main(argc, argv); }
