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
  if(QUENMARCH_WERROR)
    target_compile_options(quenmarch_warnings INTERFACE -Werror)
  endif()
endif()
