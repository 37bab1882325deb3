# Project-wide warning flags, applied to every target through quenmarch_warnings.
add_library(quenmarch_warnings INTERFACE)
if(MSVC)
  target_compile_options(quenmarch_warnings INTERFACE /W4 /permissive-)
  if(QUENMARCH_WERROR)
    target_compile_options(quenmarch_warnings INTERFACE /WX)
  endif()
else()
  target_compile_options(quenmarch_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wnull-dereference)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 in an optimised build (the release build, mingw-w64's) reports
    # restrict and null-dereference faults inside libstdc++'s own string and
    # stream code (GCC bug 105329 and its kin). Unoptimised builds keep both,
    # and clang-tidy's analyzer looks for null dereferences everywhere.
    target_compile_options(quenmarch_warnings INTERFACE
      $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict> $<$<NOT:$<CONFIG:Debug>>:-Wno-null-dereference>)
  endif()
  if(QUENMARCH_WERROR)
    target_compile_options(quenmarch_warnings INTERFACE -Werror)
  endif()
endif()
