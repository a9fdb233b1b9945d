// The version macros as kurvix_dsp.h alone defines them.
#include "kurvix_dsp.h"

#include "header_version.h"

HeaderVersion VersionOfDspHeader() {
    return HeaderVersion{"kurvix_dsp.h", KURVIX_VERSION_MAJOR, KURVIX_VERSION_MINOR, KURVIX_VERSION_PATCH,
                         KURVIX_VERSION};
}
