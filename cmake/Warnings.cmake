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
  if(CMAKE_CROSSCOMPILING AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # mingw-w64's GCC 12 at -O3 reports restrict and null-dereference faults
    # inside libstdc++'s own string code (GCC bug 105329 and its kin); the
    # native builds keep both checks.
    target_compile_options(quenmarch_warnings INTERFACE -Wno-restrict -Wno-null-dereference)
  endif()
  if(QUENMARCH_WERROR)
    target_compile_options(quenmarch_warnings INTERFACE -Werror)
  endif()
endif()
