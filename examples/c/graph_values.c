/* Two graphs as values, in memory this program owns: a full curve at
 * 48 kHz and a small preview at 44.1 kHz. Shows what a graph gives back: y
 * values to plot, each point's frequency, the total curve in dB, and each
 * band's section, the coefficients an audio path runs. */
#include "kurvix_graph.h"
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define POINTS 500
#define PREVIEW 64

static int failures = 0;

static void check(int ok, const char *what) {
    if (!ok) {
        printf("FAILED: %s\n", what);
        ++failures;
    }
}

int main(void) {
    static const double band_hz[KURVIX_GRAPH_BANDS] = {31, 62, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
    size_t size = kurvix_graph_size(POINTS);
    void *memory = malloc(size); /* or a static array, or a pool */
    void *preview_memory = malloc(kurvix_graph_size(PREVIEW));
    KurvixGraph *g = memory ? kurvix_graph_create(memory, size, POINTS, 48000) : NULL;
    KurvixGraph *preview =
        preview_memory ? kurvix_graph_create(preview_memory, kurvix_graph_size(PREVIEW), PREVIEW, 44100) : NULL;
    int16_t ys[POINTS];
    double hz[POINTS], c[5];
    float total[POINTS];
    int32_t shift, n, band, k, top = 0;
    if (g == NULL || preview == NULL) {
        printf("no memory, or a graph refused it\n");
        return 1;
    }
    check(strcmp(kurvix_version(), KURVIX_VERSION) == 0, "the library is the version of the header");
    check(kurvix_graph_section(g, 3, c, &shift) == -1, "nothing is designed before the first init");
    check(kurvix_graph_set_gain(g, 3, 6.0) == -1, "a setter before the first init changes nothing");

    /* -18 dB at y 0, +18 dB at y 1000; 20 Hz at x 0, 20 kHz at x 1000. */
    check(kurvix_graph_init(g, -18.0f, 18.0f, 20, 20000, POINTS, 1000.0f) == 0, "the grid is accepted");
    check(kurvix_graph_init(g, -18.0f, 18.0f, 20, 20000, POINTS + 1, 1000.0f) == -1, "more points than capacity");
    for (band = 0; band < KURVIX_GRAPH_BANDS; ++band) /* each band's own point at its own x, before drawing */
        check(kurvix_graph_set_freq(g, band, band_hz[band]) == 0, "a frequency is stored");
    check(kurvix_graph_set_type(g, 0, 4) == 0 && kurvix_graph_set_state(g, 0, 1) == 0, "band 0: a high-pass at 31 Hz");
    check(kurvix_graph_set_gain(g, 3, 6.0) == 0 && kurvix_graph_set_q(g, 3, 1.4) == 0 &&
              kurvix_graph_set_state(g, 3, 1) == 0,
          "band 3: a bell, +6 dB at 250 Hz, Q 1.4");

    /* A value outside the stated ranges is refused and leaves no mark. */
    check(kurvix_graph_set_gain(g, 3, NAN) == -1 && kurvix_graph_band_gain(g, 3) == 6.0, "a NaN gain");
    check(kurvix_graph_set_gain(g, 3, 80.0) == -1, "a gain above +50 dB");
    check(kurvix_graph_set_q(g, 3, -1.0) == -1 && kurvix_graph_band_q(g, 3) == 1.4, "a negative Q");
    check(kurvix_graph_set_freq(g, 3, 30000.0) == -1, "a frequency above 0.4999 times the rate");
    check(kurvix_graph_set_type(g, 3, 7) == -1 && kurvix_graph_set_state(g, 3, 2) == -1, "a type, a state");
    check(kurvix_graph_set_gain(g, 10, 1.0) == -1, "the edge slot takes no setting");

    n = kurvix_graph_ys(g, ys, POINTS);
    check(n == POINTS, "one y per point");
    check(kurvix_graph_frequencies(g, hz, POINTS) == n, "one frequency per point");
    check(kurvix_graph_total_curve(g, total, POINTS) == n, "one total per point");
    for (k = 0; k < n; ++k)
        top = ys[k] > ys[top] ? k : top;
    printf("peak: y %d, %.2f dB at %.0f Hz\n", ys[top], total[top], hz[top]);
    check(hz[top] > 240 && hz[top] < 260 && total[top] > 5.9f && total[top] <= 6.0f, "the bell peaks at 250 Hz");
    check(ys[0] < ys[top] / 2, "the high-pass cuts 20 Hz");

    check(kurvix_graph_section(g, 3, c, &shift) == 0, "band 3's section");
    printf("band 3 at 48 kHz: 2^%d * (%.9f %.9f %.9f) / (1 %.9f %.9f)\n", (int)shift, c[0], c[1], c[2], c[3], c[4]);
    check(kurvix_graph_section(g, 5, c, &shift) == 0 && c[0] == 1 && c[1] == 0 && c[3] == 0,
          "a band that is off is the identity");
    check(kurvix_graph_band_freq(g, 3) == 250.0 && kurvix_graph_state(g, 3) == 1, "the values read back");

    /* The preview is a graph of its own: nothing set on g reaches it. */
    check(kurvix_graph_init(preview, -18.0f, 18.0f, 20, 20000, PREVIEW, 100.0f) == 0, "the preview's grid");
    check(kurvix_graph_state(preview, 3) == 0 && kurvix_graph_sample_rate(preview) == 44100, "graphs share nothing");

    free(preview_memory);
    free(memory); /* nothing to destroy: the memory is the graph */
    return failures == 0 ? 0 : 1;
}
