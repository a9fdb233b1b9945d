// The running library's version, for callers that check it against the
// headers they were compiled with.
#include "kurvix_version.h"

extern "C" const char *kurvix_version(void) { return KURVIX_VERSION; }
