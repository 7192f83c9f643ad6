// Process entry of the game. The command line is not used.
#include "engine/platform/shell.h"

int main() { return zel::WinMain(); }
