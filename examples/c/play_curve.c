/* Draws a +6 dB bell at 1 kHz and plays a 1 kHz tone through it. */
#include "kurvix_eq.h"
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

enum { RATE = 48000, POINTS = 200, FRAMES = 4800 /* 0.1 s */ };

int main(void) {
    static float tone[FRAMES], peak; /* static: zero to start with */
    int16_t ys[POINTS], top = 0;
    void *graph_memory = malloc(kurvix_graph_size(POINTS)), *eq_memory = malloc(kurvix_eq_size(1));
    KurvixGraph *g = graph_memory ? kurvix_graph_create(graph_memory, kurvix_graph_size(POINTS), POINTS, RATE) : NULL;
    KurvixEq *eq = eq_memory ? kurvix_eq_create(eq_memory, kurvix_eq_size(1), 1, RATE) : NULL;
    if (!g || !eq || kurvix_graph_init(g, -12.0f, 12.0f, 20, 20000, POINTS, 1000.0f) != 0)
        return 1;
    /* Band 5 is a bell; a setter returns -1, changing nothing, for a value out of range. */
    if (kurvix_graph_set_freq(g, 5, 1000.0) || kurvix_graph_set_gain(g, 5, 6.0) || kurvix_graph_set_state(g, 5, 1) ||
        kurvix_eq_set(eq, g) != 0) /* the equaliser takes the sections the graph drew */
        return 1;
    kurvix_graph_ys(g, ys, POINTS); /* the curve to draw: y 0 is -12 dB, y 1000 is +12 dB */
    for (int i = 0; i < FRAMES; ++i)
        tone[i] = 0.25f * (float)sin(6.283185307179586 * 1000.0 * i / RATE);
    kurvix_eq_process(eq, tone, FRAMES); /* in place, as an audio callback does */
    for (int k = 0; k < POINTS; ++k)
        top = ys[k] > top ? ys[k] : top;
    for (int i = FRAMES / 2; i < FRAMES; ++i)
        peak = fmaxf(peak, fabsf(tone[i]));
    printf("curve: top y %d of 1000; tone 0.25 in, %.3f out\n", top, peak);
    free(eq_memory), free(graph_memory);
    return abs(top - 750) < 5 && fabsf(peak - 0.5f) < 0.01f ? 0 : 1; /* +6 dB: y 750, twice the tone */
}
