#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace quenmarch::fuzz {

// A folder of the process's own under the temporary folder, made on first use
// and removed at exit: the model and the Save read and write real files.
const std::filesystem::path& ScratchFolder();

// Writes the bytes to the named file in the scratch folder and returns its path.
std::string WriteScratchFile(const std::string& name, std::string_view bytes);

// The whole file as bytes.
std::string ReadWholeFile(const std::string& path);

// Stops the run with a message on standard error; libFuzzer records the input.
[[noreturn]] void Fail(const std::string& what);

}  // namespace quenmarch::fuzz
