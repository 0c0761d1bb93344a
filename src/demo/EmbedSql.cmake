# Writes the demo SQL files into a C++ source as string literals.
# Called with -DOUT=<file.cpp> -DSCHEMA=<schema.sql> -DSEED=<seed.sql>.
function(embed var file out)
  file(READ ${file} text)
  # Raw string literals have a length limit per piece on some compilers; cut in chunks.
  string(LENGTH "${text}" len)
  set(pieces "")
  set(pos 0)
  while(pos LESS len)
    string(SUBSTRING "${text}" ${pos} 8000 chunk)
    string(APPEND pieces "R\"__SQL__(${chunk})__SQL__\"\n")
    math(EXPR pos "${pos} + 8000")
  endwhile()
  if(pieces STREQUAL "")
    set(pieces "\"\"")
  endif()
  file(APPEND ${out} "const char* const ${var} =\n${pieces};\n")
endfunction()

file(WRITE ${OUT} "// Generated from demo/*.sql at build time.\nnamespace demo::generated {\n")
embed(schema ${SCHEMA} ${OUT})
embed(seed ${SEED} ${OUT})
file(APPEND ${OUT} "} // namespace demo::generated\n")
