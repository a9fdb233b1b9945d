// The version macros as kurvix_graph.h alone defines them.
#include "kurvix_graph.h"

#include "header_version.h"

HeaderVersion VersionOfGraphHeader() {
    return HeaderVersion{"kurvix_graph.h", KURVIX_VERSION_MAJOR, KURVIX_VERSION_MINOR, KURVIX_VERSION_PATCH,
                         KURVIX_VERSION};
}
