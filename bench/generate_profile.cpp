// Writes a generated prefs.js for the comparisons of bench/compare.sh:
//   generate_profile ACCOUNTS FILE

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "profile_generator.h"

int main(int argc, char* argv[]) {
  if (argc != 3 || std::atoi(argv[1]) <= 0) {
    std::cerr << "usage: generate_profile ACCOUNTS FILE\n";
    return 2;
  }
  const std::string bytes = quenmarch::GenerateProfile(std::atoi(argv[1]));
  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
