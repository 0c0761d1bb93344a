# Writes the bank logos into a C++ source as byte arrays.
# Called with -DOUT=<file.cpp> -DCREDISIS=<097.bmp> -DBB=<001.bmp>.
function(embed funcao file out)
  file(READ ${file} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  file(APPEND ${out} "std::string_view ${funcao}() {\n    static constexpr char bytes[] = {${bytes}};\n"
                     "    return {bytes, sizeof bytes};\n}\n")
endfunction()

file(WRITE ${OUT} "// Generated from src/login/recursos at build time.\n#include \"login/LogosBancos.h\"\n\nnamespace login {\n")
embed(logoCredisis ${CREDISIS} ${OUT})
embed(logoBB ${BB} ${OUT})
file(APPEND ${OUT} "} // namespace login\n")
