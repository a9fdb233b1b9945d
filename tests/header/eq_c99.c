/* The equaliser's header from C99, every declaration used once. */
#include "kurvix_eq.h"

/* Compiles and links a C program that creates a stereo 48 kHz equaliser in static memory, sets a
   null graph, processes two silent frames and resets it. */
int main(void) {
    static unsigned char memory[65536];
    KurvixEq *eq = kurvix_eq_create(memory, sizeof memory, 2, 48000);
    float samples[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    (void)kurvix_eq_size(2);
    (void)kurvix_eq_alignment();
    (void)kurvix_version();
    (void)(KURVIX_VERSION_MAJOR + KURVIX_VERSION_MINOR + KURVIX_VERSION_PATCH + KURVIX_EQ_BOUNDARY);
    (void)kurvix_eq_set(eq, (const KurvixGraph *)0);
    kurvix_eq_process(eq, samples, 2);
    kurvix_eq_reset(eq);
    return 0;
}
