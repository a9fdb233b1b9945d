/* kurvix_graph.h - equaliser graphs as values, the C interface of
 * libKurvixLib.so. C99 and C++.
 *
 * A graph draws the curve of ten bands and an edge slot, each a second-order
 * section designed at the graph's own sample rate, on a grid of up to
 * `capacity` points, and gives it back as 16-bit y coordinates (y 0 at the
 * bottom of the dB axis, y = span at its top), band and total curves in dB
 * and the sections it designed.
 *
 * Rules that hold for every function declared here:
 *  * The library allocates nothing and starts no thread: the caller owns the
 *    memory of every graph (kurvix_graph_size bytes, aligned to
 *    kurvix_graph_alignment), and may free or reuse it once it no longer
 *    calls functions on that graph. There is nothing to destroy.
 *  * A null graph and an argument out of range do nothing: a setter returns
 *    without a change, a getter returns 0 or -1 as it says. Nothing crashes
 *    and nothing is read or written outside the graph and the caller's
 *    arrays, whose stated capacities are respected.
 *  * Calls on one graph must not overlap: the caller serialises them. Graphs
 *    share nothing, so calls on different graphs may run on different
 *    threads at once.
 *  * Every figure is computed in the same order and precision on every
 *    target: the same calls give the same bits. The sines, cosines,
 *    tangents, logarithms and powers are the library's own, correctly
 *    rounded over the designs' arguments, never the platform's maths
 *    library: no phone, browser or CPU generation changes a coefficient.
 *
 * Memory (kurvix_graph_size): a record (1544 bytes on 64-bit targets, 1432
 * on 32-bit ones) and 92 bytes a point (two phasors, a squared magnitude,
 * eleven band curves, a total and the point), rounded up to a multiple of
 * the alignment: 10744 bytes for 100 points and 93544 for 1000 on 64-bit
 * targets, 10632 and 93432 on 32-bit ones.
 */
#ifndef KURVIX_GRAPH_H
#define KURVIX_GRAPH_H

#include <stddef.h>
#include <stdint.h>

#ifdef __GNUC__
#define KURVIX_GRAPH_API __attribute__((visibility("default")))
#else
#define KURVIX_GRAPH_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The graph, opaque: its layout may change between versions. */
typedef struct KurvixGraph KurvixGraph;

#define KURVIX_GRAPH_MAX_POINTS 1000 /* the largest capacity and point count */
#define KURVIX_GRAPH_MIN_RATE 8000   /* sample rates accepted, Hz */
#define KURVIX_GRAPH_MAX_RATE 384000
#define KURVIX_GRAPH_BANDS 10 /* bands 0..9 the caller sets */
#define KURVIX_GRAPH_SLOTS 11 /* section slots: the bands, then the edge slot 10 */

/* ---- Creating ---------------------------------------------------------- */

/* Bytes for a graph of up to `capacity` points (1..1000); 0 outside. */
KURVIX_GRAPH_API size_t kurvix_graph_size(int32_t capacity);

/* The alignment the graph's memory needs, in bytes (a power of two). */
KURVIX_GRAPH_API size_t kurvix_graph_alignment(void);

/* Formats `memory` as a graph and returns it, in the state the library's
 * default graph has when the library is loaded (not yet initialised: the
 * setters do nothing until kurvix_graph_init accepts a grid; every y is 0).
 * NULL, and the memory untouched, for null, too small or misaligned memory, a
 * capacity outside 1..1000 or a rate outside 8000..384000. */
KURVIX_GRAPH_API KurvixGraph *kurvix_graph_create(void *memory, size_t size, int32_t capacity, int32_t sample_rate);

/* The graph the Java class's static methods draw: 1000 points at 44100 Hz,
 * in static memory. Its calls must not overlap those of the Java class. */
KURVIX_GRAPH_API KurvixGraph *kurvix_graph_default(void);

/* ---- Initialising ------------------------------------------------------ */

/* Rebuilds the whole graph: axes from min_db at y 0 to max_db at y = span and
 * from min_hz at x 0 to max_hz at x = span (log), `points` grid points, every
 * band off at its default. 0 when accepted; -1, and nothing any function
 * reads changed, for points outside 1..capacity, a span not above 0 or
 * above 16383.5, a dB limit that is not finite, equal dB limits, a Hz limit
 * not above 0 or equal Hz limits. Inverted ranges flip their axis. Every
 * band's frequency should then be set before it is drawn: until it is, a
 * band's own point lies at its default x (96 * band), whatever the axis. */
KURVIX_GRAPH_API int32_t kurvix_graph_init(KurvixGraph *g, float min_db, float max_db, int32_t min_hz, int32_t max_hz,
                                           int32_t points, float span);

/* ---- Bands (0..10; 10 is the edge slot, whose parameters draw nothing) -- */

/* Each setter stores one value of the band, redesigns its section and draws
 * the curve again. Values are stored as given; the design limits a frequency
 * to 0.4999 times the sample rate and a shelf's Q to 1/sqrt(2)..sqrt(2), and
 * stores the limited value back. */
KURVIX_GRAPH_API void kurvix_graph_set_gain(KurvixGraph *g, int32_t band, double db);
KURVIX_GRAPH_API void kurvix_graph_set_freq(KurvixGraph *g, int32_t band, double hz);
KURVIX_GRAPH_API void kurvix_graph_set_q(KurvixGraph *g, int32_t band, double q);
/* 0 off, any other value on; the low 32 bits are kept. */
KURVIX_GRAPH_API void kurvix_graph_set_state(KurvixGraph *g, int32_t band, int64_t state);
/* 0 bell, 1 low shelf, 2 high shelf, 3 low-pass, 4 high-pass (Butterworth:
 * gain and Q unused); the low 32 bits are kept, another type keeps the
 * section as it was. */
KURVIX_GRAPH_API void kurvix_graph_set_type(KurvixGraph *g, int32_t band, int64_t type);

/* The band's state as last set (0 for a null graph or another band). */
KURVIX_GRAPH_API int32_t kurvix_graph_state(const KurvixGraph *g, int32_t band);

/* The band's stored values, after the design's limits (0 for a null graph or
 * another band). */
KURVIX_GRAPH_API int32_t kurvix_graph_band_type(const KurvixGraph *g, int32_t band);
KURVIX_GRAPH_API double kurvix_graph_band_freq(const KurvixGraph *g, int32_t band);
KURVIX_GRAPH_API double kurvix_graph_band_gain(const KurvixGraph *g, int32_t band);
KURVIX_GRAPH_API double kurvix_graph_band_q(const KurvixGraph *g, int32_t band);

/* Slot 0..10's section as the graph designed it: b0 b1 b2 a1 a2 into
 * coefficients[0..4] and the numerator shift into *shift, so that
 *     H(z) = 2^shift * (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
 * 0 when written; -1, nothing written, for a null graph or pointer, another
 * slot, or a graph that no initialisation has accepted yet (it has designed
 * nothing). A band of types 0..4 that is off is the identity (1 0 0 0 0,
 * shift 0); a band of another type keeps the section it had, on or off. */
KURVIX_GRAPH_API int32_t kurvix_graph_section(const KurvixGraph *g, int32_t slot, double coefficients[5],
                                              int32_t *shift);

/* ---- The curve --------------------------------------------------------- */

/* Points of the current grid (0 for a null graph). */
KURVIX_GRAPH_API int32_t kurvix_graph_points(const KurvixGraph *g);

/* The graph's sample rate, Hz (0 for a null graph). */
KURVIX_GRAPH_API int32_t kurvix_graph_sample_rate(const KurvixGraph *g);

/* The y of point 0..capacity-1 (a 16-bit value; 0 for a null graph or
 * another index). Points at and beyond the grid keep what a larger grid left. */
KURVIX_GRAPH_API int32_t kurvix_graph_y(const KurvixGraph *g, int32_t point);

/* Each copies min(points, capacity) values into out and returns the count
 * (0 for a null graph or array or a capacity below 1): the y values; a
 * band's curve in dB (slot 0..10); the total in dB; each point's frequency
 * in Hz (that of its x coordinate, truncated, on the log axis). */
KURVIX_GRAPH_API int32_t kurvix_graph_ys(const KurvixGraph *g, int16_t *out, int32_t capacity);
KURVIX_GRAPH_API int32_t kurvix_graph_band_curve(const KurvixGraph *g, int32_t slot, float *out, int32_t capacity);
KURVIX_GRAPH_API int32_t kurvix_graph_total_curve(const KurvixGraph *g, float *out, int32_t capacity);
KURVIX_GRAPH_API int32_t kurvix_graph_frequencies(const KurvixGraph *g, double *out, int32_t capacity);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* KURVIX_GRAPH_H */
