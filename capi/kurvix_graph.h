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
 *    kurvix_graph_alignment, 8: any block from malloc will do), and may free
 *    or reuse it once it no longer calls functions on that graph. There is
 *    nothing to destroy.
 *  * A null graph and an argument out of range change nothing: a setter
 *    returns -1, a getter returns 0 or -1 as it says. Nothing crashes and
 *    nothing is read or written outside the graph and the caller's arrays,
 *    whose stated capacities are respected.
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

#include "kurvix_version.h"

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

/* The alignment the graph's memory needs, in bytes: 8 on every target, no
 * more than malloc gives. */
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
 * band's own point lies at its default x (96 * band), whatever the axis.
 *
 * The defaults: every band off, gain 0 dB, Q 2; band j at 32 * 2^j Hz
 * (32 to 16384 Hz; a frequency above 0.4999 times the rate is stored as
 * that limit) and x 96 * j; bands 0 and 9 high shelves, bands 1 to 8
 * bells. As shelves, bands 0 and 9 hold Q sqrt(2) (1.4142135623730951) at
 * once, the shelves' upper limit. The curve is flat at 0 dB. */
KURVIX_GRAPH_API int32_t kurvix_graph_init(KurvixGraph *g, float min_db, float max_db, int32_t min_hz, int32_t max_hz,
                                           int32_t points, float span);

/* ---- Bands -------------------------------------------------------------- */

/* The values the setters accept. A setter takes one band of 0..9 of a graph
 * that an initialisation has accepted; it stores its value, redesigns the
 * band's section and draws the curve again, and returns 0. It returns -1,
 * and changes nothing, for a null graph, a graph no initialisation has
 * accepted yet, a band outside 0..9 (slot 10, the edge slot, is built from
 * bands 0 and 9 and takes no setting) or a value outside these ranges, which
 * leave out NaN and the infinities. They are those of the Java class
 * KurvixGraph, which throws where these return -1:
 *   gain       -50 to +50 dB (low- and high-passes store it, unused)
 *   frequency  1 Hz to 0.4999 times the graph's sample rate
 *   Q          1e-9 to 1e9 (KURVIX_GRAPH_MIN_Q, KURVIX_GRAPH_MAX_Q); shelves
 *              store it limited to 1/sqrt(2)..sqrt(2) and use at most 1.019
 *              below 101.594 Hz; low- and high-passes are Butterworth and do
 *              not use it
 *   state      0 off, 1 on
 *   type       0 bell, 1 low shelf, 2 high shelf, 3 low-pass, 4 high-pass
 * Every setting so accepted designs sections that kurvix_eq_set takes and
 * plays with the magnitude the curve draws (kurvix_eq.h). The limits of Q
 * and the 1 Hz floor keep it so: a bell's poles approach the unit circle as
 * Q grows or the frequency falls (a2 towards 1), and as Q falls towards 0
 * (a2 towards -1). The design stops being runnable, a2 rounding to +-1, at
 * Q about 9.4e9 (1.5 Hz at 352800 Hz, +50 dB) and 3.5e-11 (1 Hz at
 * 384000 Hz, -48 dB); the limits leave a margin of ten and more.
 *
 * The curve. Each point's y is the total of the bands' levels there (each
 * 10 log10 of the section's squared magnitude, floored at -100 dB) on the y
 * axis, truncated toward zero and not clamped: a curve outside the dB range
 * reads below 0 or above the span, and far outside it wraps in 16 bits
 * (coordinates beyond the 32-bit range saturate first). Each band is drawn
 * at the grid frequency of every point but one, its anchor point, where it
 * is evaluated at its own frequency and floored at -50 dB instead, so that a
 * bell's centre shows its full gain: for a bell the point nearest the
 * band's x coordinate x (that of its frequency when last set, truncated),
 * point floor(x * (points - 1) / span + 0.5); for a shelf in bands 0 to 4
 * point 0, evaluated at 15.625 Hz; for a shelf in bands 5 to 9 the last
 * point, evaluated at 21357.4366798 Hz times rate / 44100 (both whatever
 * the axis); a low- or high-pass keeps the anchor of the band's last bell
 * or shelf that was on, or else point 0 at 15.625 Hz. */
#define KURVIX_GRAPH_MIN_GAIN_DB (-50.0)
#define KURVIX_GRAPH_MAX_GAIN_DB 50.0
#define KURVIX_GRAPH_MIN_FREQ_HZ 1.0
#define KURVIX_GRAPH_MAX_FREQ_RATIO 0.4999 /* of the sample rate */
#define KURVIX_GRAPH_MIN_Q 1e-9
#define KURVIX_GRAPH_MAX_Q 1e9

KURVIX_GRAPH_API int32_t kurvix_graph_set_gain(KurvixGraph *g, int32_t band, double db);
KURVIX_GRAPH_API int32_t kurvix_graph_set_freq(KurvixGraph *g, int32_t band, double hz);
KURVIX_GRAPH_API int32_t kurvix_graph_set_q(KurvixGraph *g, int32_t band, double q);
KURVIX_GRAPH_API int32_t kurvix_graph_set_state(KurvixGraph *g, int32_t band, int64_t state);
KURVIX_GRAPH_API int32_t kurvix_graph_set_type(KurvixGraph *g, int32_t band, int64_t type);

/* The getters read slots 0..10 (10: what the edge slot holds).
 * The band's state as last set (0 for a null graph or another slot). */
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
