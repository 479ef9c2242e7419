# Turns a text resource into a C++ source holding its exact bytes, so no tool on the way (git, an editor,
# a compiler's newline handling) can change what the program reads.
#   cmake -DIN=file -DOUT=file.cpp -DNAME=function -P embed_text.cmake
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUT}.tmp"
"// Generated from ${IN}; do not edit.\n#include <cstddef>\n#include <string_view>\n\nnamespace qor {\n\nnamespace {\nconstexpr char kBytes[${size} + 1] = {\n    ${bytes}0};\n}  // namespace\n\nstd::string_view ${NAME}() { return std::string_view(kBytes, ${size}); }\n\n}  // namespace qor\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
