// The version one public header states, read in a file that includes only
// that header.
#ifndef KURVIX_TEST_HEADER_VERSION_H
#define KURVIX_TEST_HEADER_VERSION_H

struct HeaderVersion {
    const char *header;
    int major;
    int minor;
    int patch;
    const char *text;
};

HeaderVersion VersionOfDspHeader();
HeaderVersion VersionOfGraphHeader();
HeaderVersion VersionOfEqHeader();

#endif // KURVIX_TEST_HEADER_VERSION_H
