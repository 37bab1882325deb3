#pragma once

#include <string>
#include <string_view>

namespace quenmarch::win32 {

// The caption of the error boxes: the program file's name without its folder
// and without everything from its first "." on, its first character as it
// stands and the others in lower case (UTF-8).
std::string ApplicationTitleOf(std::wstring_view programFilePath);

// ApplicationTitleOf the running program's file.
std::string ApplicationTitle();

}  // namespace quenmarch::win32
