// The header's version macros equal the version of the CMake package (and so
// of the pkg-config file), which the build passes in.
#include <cstdio>
#include <cstring>

#include "kurvix_dsp.h"

static_assert(KURVIX_VERSION_MAJOR == PACKAGE_VERSION_MAJOR, "major version");
static_assert(KURVIX_VERSION_MINOR == PACKAGE_VERSION_MINOR, "minor version");
static_assert(KURVIX_VERSION_PATCH == PACKAGE_VERSION_PATCH, "patch version");

int main() {
    if (std::strcmp(KURVIX_VERSION, PACKAGE_VERSION) != 0) {
        std::printf("KURVIX_VERSION is %s, the package %s\n", KURVIX_VERSION, PACKAGE_VERSION);
        return 1;
    }
    std::printf("version %s\n", KURVIX_VERSION);
    return 0;
}
