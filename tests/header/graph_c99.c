/* The graph header from C99, strictly: every declaration used as a C caller
 * uses it, with no C++ and no extension. */
#include "kurvix_graph.h"

/* Drives one graph through the interface as a C caller would: created in caller memory,
   initialised, changed by the setters, then read back as values and curves. The results are added
   into the return value, so no call's result is dropped. There is no main here; compiling the
   function is the check. Declaring it before its definition gives the external function a
   prototype. */
size_t kurvix_header_graph_use(void *memory, size_t size);

size_t kurvix_header_graph_use(void *memory, size_t size) {
    KurvixGraph *g = kurvix_graph_create(memory, size, 100, 48000);
    /* Getters go through this pointer to const, so a getter whose parameter lost its const would
       draw a compiler diagnostic. */
    const KurvixGraph *c = g;
    int16_t ys[KURVIX_GRAPH_MAX_POINTS];
    float curve[KURVIX_GRAPH_MAX_POINTS];
    double hz[KURVIX_GRAPH_MAX_POINTS];
    double coefficients[5];
    int32_t shift = 0;
    int32_t sum = 0;
    size_t bytes = kurvix_graph_size(100) + kurvix_graph_alignment();
    sum += kurvix_graph_init(g, -18.0f, 18.0f, 20, 20000, 100, 1000.0f);
    sum +=
        kurvix_graph_set_gain(g, 3, KURVIX_GRAPH_MAX_GAIN_DB) + kurvix_graph_set_gain(g, 3, KURVIX_GRAPH_MIN_GAIN_DB);
    sum += kurvix_graph_set_freq(g, 3, KURVIX_GRAPH_MIN_FREQ_HZ) +
           kurvix_graph_set_freq(g, 3, 48000 * KURVIX_GRAPH_MAX_FREQ_RATIO);
    sum += kurvix_graph_set_q(g, 3, KURVIX_GRAPH_MIN_Q) + kurvix_graph_set_q(g, 3, KURVIX_GRAPH_MAX_Q);
    sum += kurvix_graph_set_state(g, 3, (int64_t)1);
    sum += kurvix_graph_set_type(g, 3, (int64_t)0);
    sum += (int32_t)kurvix_version()[0] + KURVIX_VERSION_MAJOR + KURVIX_VERSION_MINOR + KURVIX_VERSION_PATCH;
    sum += kurvix_graph_state(c, 3) + kurvix_graph_band_type(c, 3);
    sum += (int32_t)(kurvix_graph_band_freq(c, 3) + kurvix_graph_band_gain(c, 3) + kurvix_graph_band_q(c, 3));
    sum += kurvix_graph_section(c, KURVIX_GRAPH_SLOTS - 1, coefficients, &shift) + shift;
    sum += kurvix_graph_points(c) + kurvix_graph_sample_rate(c) + kurvix_graph_y(c, 0);
    sum += kurvix_graph_ys(c, ys, KURVIX_GRAPH_MAX_POINTS);
    sum += kurvix_graph_band_curve(c, KURVIX_GRAPH_BANDS - 1, curve, KURVIX_GRAPH_MAX_POINTS);
    sum += kurvix_graph_total_curve(c, curve, KURVIX_GRAPH_MAX_POINTS);
    sum += kurvix_graph_frequencies(c, hz, KURVIX_GRAPH_MAX_POINTS);
    sum += kurvix_graph_sample_rate(kurvix_graph_default()) + KURVIX_GRAPH_MIN_RATE + KURVIX_GRAPH_MAX_RATE;
    return bytes + (size_t)sum;
}
