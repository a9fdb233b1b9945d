// Every public header's version macros, and the running library's
// kurvix_version(), equal the version of the CMake package (and so of the
// pkg-config file), which the build passes in. Each header is included alone
// in a file of its own (version_of_*.cpp), so none passes the test on the
// strength of another's macros.
#include <cstdio>
#include <cstring>

#include "header_version.h"
#include "kurvix_version.h"

int main() {
    const HeaderVersion headers[] = {VersionOfDspHeader(), VersionOfGraphHeader(), VersionOfEqHeader()};
    int failures = 0;
    for (const HeaderVersion &h : headers) {
        if (h.major != PACKAGE_VERSION_MAJOR || h.minor != PACKAGE_VERSION_MINOR || h.patch != PACKAGE_VERSION_PATCH ||
            std::strcmp(h.text, PACKAGE_VERSION) != 0) {
            std::printf("%s says %d.%d.%d (\"%s\"), the package %s\n", h.header, h.major, h.minor, h.patch, h.text,
                        PACKAGE_VERSION);
            ++failures;
        }
    }
    if (std::strcmp(kurvix_version(), PACKAGE_VERSION) != 0) {
        std::printf("kurvix_version() is %s, the package %s\n", kurvix_version(), PACKAGE_VERSION);
        ++failures;
    }
    if (failures == 0) {
        std::printf("version %s in every header and the library\n", kurvix_version());
    }
    return failures == 0 ? 0 : 1;
}
