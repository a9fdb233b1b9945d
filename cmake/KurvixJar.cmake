# The Java class as a jar for apps and JVM programs: class files for Java 8
# (--release 8, the oldest language level the class needs), installed in
# share/java as Debian lays out jars.
find_package(Java 1.8 REQUIRED COMPONENTS Development)
include(UseJava)

# -options: newer JDKs warn that release 8 is old, which is the point here.
set(CMAKE_JAVA_COMPILE_FLAGS --release 8 -encoding UTF-8 -Xlint:all,-options -Werror)
add_jar(kurvix_jar
  SOURCES ${PROJECT_SOURCE_DIR}/java/com/quorin/zelvaro2/ZelvaroKurvix.java
  OUTPUT_NAME kurvix)
install_jar(kurvix_jar DESTINATION ${CMAKE_INSTALL_DATADIR}/java)
set(KURVIX_JAR_INSTALL_FILE ${CMAKE_INSTALL_DATADIR}/java/kurvix.jar)
