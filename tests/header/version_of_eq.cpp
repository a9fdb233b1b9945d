// The version macros as kurvix_eq.h alone defines them.
#include "kurvix_eq.h"

#include "header_version.h"

HeaderVersion VersionOfEqHeader() {
    return HeaderVersion{"kurvix_eq.h", KURVIX_VERSION_MAJOR, KURVIX_VERSION_MINOR, KURVIX_VERSION_PATCH,
                         KURVIX_VERSION};
}
