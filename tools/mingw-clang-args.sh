# Sourced by the checks that run clang tools over the Windows build's files:
# sets mingw_clang_args, the options that make clang read a file as the mingw64
# build's cross compiler does (its target and its C++ library's headers, which
# clang does not find by itself).
mingw_clang_args=(--extra-arg-before=--target=x86_64-w64-mingw32 --extra-arg=-Wno-unknown-warning-option)
while read -r dir; do
  mingw_clang_args+=("--extra-arg=-isystem$dir")
done < <(x86_64-w64-mingw32-g++-posix -xc++ -E -v /dev/null 2>&1 |
  sed -n '/#include <...> search starts here:/,/End of search list/p' | grep '/c++')
