// Process entry of the game.
#include <cstdio>

int main() {
  std::printf("Molvane 1.0\n");
  return 0;
}
