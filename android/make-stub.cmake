# Writes the source of a stub library from an import list: one empty
# function for each name the list gives. Linked against the stub, the
# library records the stub's soname as NEEDED and each name as an import
# without a version, as it does against the NDK's stubs.
#
#   cmake -DIMPORTS=<list> -DOUTPUT=<source.cpp> -P make-stub.cmake
file(STRINGS ${IMPORTS} lines)
set(text "// Generated from ${IMPORTS}: the names only, for the linker.\nextern \"C\" {\n")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "#.*" "" name "${line}")
  string(STRIP "${name}" name)
  if(name)
    string(APPEND text "void ${name}() {}\n")
  endif()
endforeach()
string(APPEND text "}\n")
file(WRITE ${OUTPUT} "${text}")
