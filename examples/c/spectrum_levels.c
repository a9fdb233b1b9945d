/* The spectrum of a 1 kHz sine at -12 dBFS, drawn at the points of a graph:
 * the point nearest 1 kHz reads -12 dBFS and is the highest. Then the sine
 * stops, and with a decay of 30 dB a second the level falls by about 3 dB in
 * the next 0.1 s of silence. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include "kurvix_graph.h"
#include "kurvix_spectrum.h"

#define RATE 48000
#define BLOCK 480 /* 10 ms, as an audio callback might deliver */
#define POINTS 1000

/* Pushes `blocks` blocks of the sine (or of silence), stereo. */
static void push(KurvixSpectrum *s, int blocks, double amplitude, long *frame) {
    float block[2 * BLOCK];
    for (int b = 0; b < blocks; ++b) {
        for (int n = 0; n < BLOCK; ++n, ++*frame) {
            const float v = (float)(amplitude * sin(2.0 * 3.141592653589793 * 1000.0 * (double)*frame / RATE));
            block[2 * n] = v;
            block[2 * n + 1] = v;
        }
        kurvix_spectrum_push(s, block, BLOCK); /* the audio thread's call */
    }
}

int main(void) {
    /* The graph whose x axis the levels are drawn on: 20 Hz to 20 kHz. */
    void *graph_memory = malloc(kurvix_graph_size(POINTS));
    KurvixGraph *g = kurvix_graph_create(graph_memory, kurvix_graph_size(POINTS), POINTS, RATE);
    kurvix_graph_init(g, -60.0f, 6.0f, 20, 20000, POINTS, 1000.0f);

    /* The analyser: 4096 points, two channels averaged to mono. */
    size_t size = kurvix_spectrum_size(4096);
    void *memory = malloc(size);
    KurvixSpectrum *s = kurvix_spectrum_create(memory, size, 4096, 2, RATE);
    if (g == NULL || s == NULL) {
        fprintf(stderr, "no graph or analyser\n");
        return 1;
    }
    kurvix_spectrum_set_decay(s, 30.0); /* dB per second of audio */

    long frame = 0;
    push(s, 20, pow(10.0, -12.0 / 20.0), &frame); /* 0.2 s of the sine */

    /* The UI thread's call: one level a point, dBFS. */
    float db[POINTS];
    double hz[POINTS];
    int count = kurvix_spectrum_draw(s, g, db, POINTS);
    kurvix_graph_frequencies(g, hz, POINTS);
    int peak = 0;
    for (int i = 1; i < count; ++i) {
        if (db[i] > db[peak]) {
            peak = i;
        }
    }
    const float level = db[peak];
    printf("peak %.2f dBFS at point %d, %.0f Hz\n", level, peak, hz[peak]);

    push(s, 10, 0.0, &frame); /* 0.1 s of silence */
    kurvix_spectrum_draw(s, g, db, POINTS);
    printf("0.1 s later %.2f dBFS\n", db[peak]);

    /* Blocks are copied every 1024 frames: the two drawn lie 5120 frames,
     * 0.107 s, apart, so the level fell by 3.2 dB. */
    const int ok = count == POINTS && fabs(hz[peak] - 1000.0) < 10.0 && fabs(level + 12.0) < 0.2 &&
                   fabs(level - db[peak] - 30.0 * 5120 / RATE) < 0.01;
    free(memory);
    free(graph_memory);
    return ok ? 0 : 1;
}
