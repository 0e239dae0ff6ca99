// The program: everything happens in host_main.
#include "host/entry.h"

int main(int argc, char** argv) { host_main(argc, argv); }
