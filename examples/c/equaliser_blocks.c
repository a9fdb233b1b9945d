/* The equaliser as an audio callback drives it: stereo blocks of 256
 * frames filtered in place, a change of the curve handed over while the
 * audio runs, a bad sample that is forgotten from the next block on, and a
 * reset when playback starts again. One thread plays both roles here; in an
 * app kurvix_eq_set runs on the control (UI) thread and the other calls on
 * the audio thread, at the same time, without a lock. */
#include "kurvix_eq.h"
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#define RATE 44100
#define CHANNELS 2
#define FRAMES 256
#define POINTS 100

static int failures = 0;

static void check(int ok, const char *what) {
    if (!ok) {
        printf("FAILED: %s\n", what);
        ++failures;
    }
}

/* Fills a block with quiet noise (the same in both channels). */
static void noise(float *block, uint32_t *seed) {
    int i;
    for (i = 0; i < FRAMES; ++i) {
        *seed = *seed * 1664525u + 1013904223u;
        block[CHANNELS * i] = block[CHANNELS * i + 1] = (float)(*seed >> 8) / 16777216.0f * 0.2f - 0.1f;
    }
}

static int all_finite(const float *block) {
    int i;
    for (i = 0; i < CHANNELS * FRAMES; ++i)
        if (!isfinite(block[i]))
            return 0;
    return 1;
}

int main(void) {
    static float block[CHANNELS * FRAMES];
    void *graph_memory = malloc(kurvix_graph_size(POINTS));
    void *eq_memory = malloc(kurvix_eq_size(CHANNELS));
    KurvixGraph *g = graph_memory ? kurvix_graph_create(graph_memory, kurvix_graph_size(POINTS), POINTS, RATE) : NULL;
    KurvixEq *eq = eq_memory ? kurvix_eq_create(eq_memory, kurvix_eq_size(CHANNELS), CHANNELS, RATE) : NULL;
    uint32_t seed = 1;
    int b;
    if (g == NULL || eq == NULL || kurvix_graph_init(g, -24.0f, 24.0f, 20, 20000, POINTS, 1000.0f) != 0) {
        printf("no memory, or the library refused it\n");
        return 1;
    }
    check(kurvix_graph_set_freq(g, 4, 500.0) == 0 && kurvix_graph_set_gain(g, 4, -9.0) == 0 &&
              kurvix_graph_set_state(g, 4, 1) == 0,
          "band 4: a bell, -9 dB at 500 Hz");
    check(kurvix_eq_set(eq, g) == 0, "the graph's sections are taken");

    for (b = 0; b < 100; ++b) {
        noise(block, &seed);
        if (b == 40) { /* control thread: the user drags the band; the audio moves over 10 ms */
            check(kurvix_graph_set_gain(g, 4, 3.0) == 0 && kurvix_eq_set(eq, g) == 0, "a change is taken");
        }
        if (b == 60)
            block[17] = NAN; /* a bad sample from the source */
        kurvix_eq_process(eq, block, FRAMES);
        if (b == 61)
            check(all_finite(block), "the block after a NaN is finite again");
    }
    kurvix_eq_reset(eq); /* playback stops and starts again: no tail of the old signal */
    noise(block, &seed);
    kurvix_eq_process(eq, block, FRAMES);
    check(all_finite(block), "after a reset");

    {
        KurvixGraph *other = NULL;
        void *other_memory = malloc(kurvix_graph_size(POINTS));
        if (other_memory)
            other = kurvix_graph_create(other_memory, kurvix_graph_size(POINTS), POINTS, 48000);
        check(other != NULL && kurvix_graph_init(other, -24.0f, 24.0f, 20, 20000, POINTS, 1000.0f) == 0,
              "a graph at 48 kHz");
        check(kurvix_eq_set(eq, other) == -1, "a graph at another rate is refused, the running set kept");
        free(other_memory);
    }
    printf("%s\n", failures == 0 ? "all blocks filtered as promised" : "some checks failed");
    free(eq_memory);
    free(graph_memory);
    return failures == 0 ? 0 : 1;
}
