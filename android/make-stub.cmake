# Writes the source of a stub library from an import list: one empty
# function for each name the list gives, or one variable for a name marked
# "var" after it. Linked against the stub, the library records the stub's
# soname as NEEDED and each name as an import without a version, as it does
# against the NDK's stubs.
#
#   cmake -DIMPORTS=<list> -DOUTPUT=<source.cpp> [-DOMIT=<name>] -P make-stub.cmake
#
# OMIT leaves one name out, for the control of the link (a stub that lacks
# an import the library needs must fail it).
file(STRINGS ${IMPORTS} lines)
set(text "// Generated from ${IMPORTS}: the names only, for the linker.\nextern \"C\" {\n")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "#.*" "" name "${line}")
  string(STRIP "${name}" name)
  if(DEFINED OMIT AND name MATCHES "^${OMIT}([ \t]|$)")
    continue()
  endif()
  if(name MATCHES "^([A-Za-z_][A-Za-z0-9_]*)[ \t]+var$")
    string(APPEND text "void *${CMAKE_MATCH_1};\n")
  elseif(name)
    string(APPEND text "void ${name}() {}\n")
  endif()
endforeach()
string(APPEND text "}\n")
file(WRITE ${OUTPUT} "${text}")
