/* kurvix_version.h - the version of libKurvixLib.so, shared by its public
 * headers (kurvix_graph.h, kurvix_eq.h, kurvix_dsp.h). C99 and C++.
 *
 * The macros are the version of the headers a program was compiled with,
 * the same as the CMake package's and the pkg-config file's; kurvix_version()
 * is that of the library the program runs with. The major version changes
 * when the interface does: a program runs with a library of its own major
 * version and a minor version at least its own.
 */
#ifndef KURVIX_VERSION_H
#define KURVIX_VERSION_H

#define KURVIX_VERSION_MAJOR 1
#define KURVIX_VERSION_MINOR 0
#define KURVIX_VERSION_PATCH 0
#define KURVIX_VERSION "1.0.0"

#ifdef __GNUC__
#define KURVIX_VERSION_API __attribute__((visibility("default")))
#else
#define KURVIX_VERSION_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The running library's version, "MAJOR.MINOR.PATCH" (KURVIX_VERSION when it
 * was built): a string in static memory, never null, callable from any
 * thread at any time. */
KURVIX_VERSION_API const char *kurvix_version(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* KURVIX_VERSION_H */
