# The Java classes as a jar for apps and JVM programs: class files for Java 8
# (--release 8, the oldest language level the classes need), installed in
# share/java as Debian lays out jars, beside a Javadoc jar and a sources jar
# for IDEs.
find_package(Java 1.8 REQUIRED COMPONENTS Development) # javac, jar and javadoc
include(UseJava)

set(KURVIX_JAVA_DIR ${PROJECT_SOURCE_DIR}/java)
set(KURVIX_JAVA_SOURCES com/quorin/zelvaro2/ZelvaroKurvix.java com/quorin/zelvaro2/KurvixGraph.java
  com/quorin/zelvaro2/KurvixNative.java)
# The equaliser over a graph's sections.
list(APPEND KURVIX_JAVA_SOURCES com/quorin/zelvaro2/KurvixEqualizer.java com/quorin/zelvaro2/KurvixEqualizerNative.java)
# The spectrum analyser drawn at a graph's points.
list(APPEND KURVIX_JAVA_SOURCES com/quorin/zelvaro2/KurvixSpectrum.java com/quorin/zelvaro2/KurvixSpectrumNative.java)
list(TRANSFORM KURVIX_JAVA_SOURCES PREPEND ${KURVIX_JAVA_DIR}/ OUTPUT_VARIABLE kurvix_java_paths)

# -options: newer JDKs warn that release 8 is old, which is the point here.
set(CMAKE_JAVA_COMPILE_FLAGS --release 8 -encoding UTF-8 -Xlint:all,-options -Werror)
add_jar(kurvix_jar SOURCES ${kurvix_java_paths} OUTPUT_NAME kurvix)
install_jar(kurvix_jar DESTINATION ${CMAKE_INSTALL_DATADIR}/java)
set(KURVIX_JAR_INSTALL_FILE ${CMAKE_INSTALL_DATADIR}/java/kurvix.jar)

# The documentation, checked: a broken reference or a missing comment fails
# the build.
set(javadoc_dir ${CMAKE_CURRENT_BINARY_DIR}/javadoc)
set(KURVIX_JAVADOC_JAR ${CMAKE_CURRENT_BINARY_DIR}/kurvix-javadoc.jar)
set(KURVIX_SOURCES_JAR ${CMAKE_CURRENT_BINARY_DIR}/kurvix-sources.jar)
add_custom_command(OUTPUT ${KURVIX_JAVADOC_JAR}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${javadoc_dir}
  COMMAND ${Java_JAVADOC_EXECUTABLE} -quiet --release 8 -encoding UTF-8 -Xdoclint:all -Werror
    -d ${javadoc_dir} ${kurvix_java_paths}
  COMMAND ${Java_JAR_EXECUTABLE} cf ${KURVIX_JAVADOC_JAR} -C ${javadoc_dir} .
  DEPENDS ${kurvix_java_paths}
  COMMENT "Javadoc jar of the Java classes"
  VERBATIM)
set(sources_jar_entries)
foreach(source IN LISTS KURVIX_JAVA_SOURCES)
  list(APPEND sources_jar_entries -C ${KURVIX_JAVA_DIR} ${source})
endforeach()
add_custom_command(OUTPUT ${KURVIX_SOURCES_JAR}
  COMMAND ${Java_JAR_EXECUTABLE} cf ${KURVIX_SOURCES_JAR} ${sources_jar_entries}
  DEPENDS ${kurvix_java_paths}
  COMMENT "Sources jar of the Java classes"
  VERBATIM)
add_custom_target(kurvix_java_doc_jars ALL DEPENDS ${KURVIX_JAVADOC_JAR} ${KURVIX_SOURCES_JAR})
install(FILES ${KURVIX_JAVADOC_JAR} ${KURVIX_SOURCES_JAR} DESTINATION ${CMAKE_INSTALL_DATADIR}/java)
set(KURVIX_JAVADOC_INSTALL_FILE ${CMAKE_INSTALL_DATADIR}/java/kurvix-javadoc.jar)
set(KURVIX_SOURCES_INSTALL_FILE ${CMAKE_INSTALL_DATADIR}/java/kurvix-sources.jar)
