# `cmake --build --preset dev --target format` formats every C++ file of the
# project in place with clang-format (.clang-format); tools/check-style.sh checks
# the same files without changing them.
find_program(CLANG_FORMAT_PROGRAM clang-format)
find_package(Git QUIET)
if(CLANG_FORMAT_PROGRAM AND GIT_FOUND)
  add_custom_target(format
    COMMAND "${GIT_EXECUTABLE}" ls-files -z -- "*.cpp" "*.h"
            | xargs -0 "${CLANG_FORMAT_PROGRAM}" -i
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
    COMMENT "clang-format -i on the project's C++ files"
    VERBATIM)
endif()
