#pragma once

#include <QString>

namespace quenmarch {

// The caption of the error boxes: the program file's name without its folder
// and without everything from its first "." on, its first character as it
// stands and the others in lower case.
QString ApplicationTitleOf(const QString& programFilePath);

// ApplicationTitleOf the running program's file.
QString ApplicationTitle();

}  // namespace quenmarch
