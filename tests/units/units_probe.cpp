// Starts and finishes the program's units as the program does, and nothing
// else: the tests read its debug output.

#include "app/unit_lifetime.h"

int main() {
  const quenmarch::UnitLifetime units;
  return 0;
}
