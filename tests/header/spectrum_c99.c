/* The analyser's header from C99, every declaration used once. */
#include "kurvix_spectrum.h"

#include <stdlib.h>

/* Takes one stereo analyser at the smallest transform size from creation to clearing. The memory
   stays the caller's, so main allocates the stated size and frees it after the last call. */
int main(void) {
    void *memory = malloc(kurvix_spectrum_size(KURVIX_SPECTRUM_MIN_FFT));
    KurvixSpectrum *s = kurvix_spectrum_create(memory, kurvix_spectrum_size(KURVIX_SPECTRUM_MIN_FFT),
                                               KURVIX_SPECTRUM_MIN_FFT, 2, 48000);
    float samples[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float db[1] = {KURVIX_SPECTRUM_FLOOR_DB};
    kurvix_spectrum_push(s, samples, 2);
    (void)kurvix_spectrum_draw(s, (const KurvixGraph *)0, db, 1);
    (void)kurvix_spectrum_set_average(s, KURVIX_SPECTRUM_MAX_AVERAGE);
    (void)kurvix_spectrum_set_decay(s, 20.0);
    (void)kurvix_spectrum_set_hold(s, 1.0);
    kurvix_spectrum_clear(s);
    free(memory);
    /* Comparing the two limits uses both constants and gives exit code 0. */
    return KURVIX_SPECTRUM_MAX_FFT > KURVIX_SPECTRUM_MAX_CHANNELS ? 0 : 1;
}
