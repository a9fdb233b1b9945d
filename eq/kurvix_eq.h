/* kurvix_eq.h - the real-time equaliser of libKurvixLib.so: it runs the very
 * sections a graph drew (kurvix_graph.h) over interleaved float audio.
 * C99 and C++.
 *
 * Rules that hold for every function declared here:
 *  * The library allocates nothing, takes no lock, starts no thread and
 *    makes no system call: the caller owns the equaliser's memory
 *    (kurvix_eq_size bytes at any address: a block from malloc will do) and
 *    may free or reuse it once no call on that equaliser runs. There is
 *    nothing to destroy.
 *  * A null equaliser, a null graph or sample pointer and an argument out of
 *    range do nothing (kurvix_eq_set returns -1).
 *  * The equaliser keeps no reference to a graph: kurvix_eq_set copies the
 *    graph's sections, and the graph may then change, move or be freed
 *    without any effect on the sound until the next kurvix_eq_set.
 *  * Two threads: kurvix_eq_set is called from one control (UI) thread,
 *    kurvix_eq_process and kurvix_eq_reset from one audio thread. The two may
 *    run at the same time; calls within each thread must not overlap.
 *  * Samples are float; the filters' state and arithmetic are double
 *    precision, every product and sum rounded on its own, in the same order
 *    on every target: the same calls give the same bits (for every value
 *    that is not a NaN: which NaN a NaN input gives may vary).
 *
 * What is run. kurvix_eq_set reads the graph's eleven slots (the ten bands
 * and the edge slot) with kurvix_graph_section and keeps those that are not
 * the identity, in slot order, each as
 *     H(z) = 2^shift * (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2)
 * (the shift applied to the numerator), so the sound is the graph's total
 * curve. Off bands cost nothing. Each section is a direct form I: its
 * memory is its own last two inputs and outputs. On x86-64, in the browser
 * and (for a channel alone) on arm64 the sections of a block run overlapped
 * (section k on one frame while section k + 1 works on an earlier one; a
 * lone channel's sections two to a vector), but each sees its own frames in
 * order with the same arithmetic, so the output is, to the bit, that of one
 * section after the other, as on the other targets.
 *
 * Every setting a graph's setters accept is played with the magnitude the
 * graph draws. Where a design's rounding put a pole outside the unit circle
 * (a Butterworth low- or high-pass far below the sample rate, whose a2 is
 * rounded to single precision and a1 not, can have a real pole just
 * outside), the section run is its reflection: each pole p outside at 1/p
 * (a complex pair at conj(1/p)) and the numerator divided by |p|, which on
 * the unit circle has the same magnitude, |1 - p z^-1| = |p| |1 - z^-1/p|.
 * Its phase differs; kurvix_graph_section still gives the section as
 * designed.
 *
 * Changes. A set is handed to the audio thread whole: every block is
 * processed with one complete set. Where a new set differs from the running
 * one (a band changed, switched on or off), the running set's sections at
 * those slots keep running beside the new ones for 10 ms (rounded to whole
 * frames) while the signal at that point of the cascade moves linearly from
 * the old sections' output to the new ones', so a change does not click;
 * sections the two sets share run once, before and after that point. The
 * new sections start from the old chain's signal history. A
 * set that arrives during such a move waits for its end (the latest set
 * wins). A set equal to the running one changes nothing.
 * The first set taken after kurvix_eq_create or kurvix_eq_reset has nothing
 * to move from: it runs at once, from the first sample of the block that
 * takes it (its sections start from the input's history, silence after a
 * create or a reset), so an impulse through a freshly created and set
 * equaliser is the cascade's impulse response from sample 0. Every later
 * change moves as above.
 *
 * Bad samples. A NaN or infinite input sample goes through as the
 * arithmetic makes it, but the filters' memory does not keep it: a block
 * whose input held one, or whose memory ends up not finite, ends with the
 * memory cleared and a change in progress ended on its new set, so the
 * output from the next block on is that of a freshly reset equaliser fed
 * the same input.
 *
 * Silence. Memory values below 1e-30 in magnitude are set to zero every 128
 * frames, so after the input stops the filters decay to exact zero without
 * subnormal arithmetic; the caller's floating-point environment is never
 * changed.
 */
#ifndef KURVIX_EQ_H
#define KURVIX_EQ_H

#include <stddef.h>
#include <stdint.h>

#include "kurvix_graph.h"
#include "kurvix_version.h"

#ifdef __GNUC__
#define KURVIX_EQ_API __attribute__((visibility("default")))
#else
#define KURVIX_EQ_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The equaliser, opaque: its layout may change between versions. */
typedef struct KurvixEq KurvixEq;

#define KURVIX_EQ_MAX_CHANNELS 8 /* channels 1..8 */
/* The equaliser lies in its memory at the first address that is a multiple
 * of this many bytes (whole cache lines apart for its two threads). */
#define KURVIX_EQ_BOUNDARY 64

/* Bytes for an equaliser of `channels` interleaved channels (1..8), at any
 * address: the record and the KURVIX_EQ_BOUNDARY - 1 bytes that may lie
 * before its boundary. 0 outside 1..8. */
KURVIX_EQ_API size_t kurvix_eq_size(int32_t channels);

/* The alignment the equaliser's memory needs, in bytes: 1, any address
 * (kurvix_eq_create aligns inside the block). */
KURVIX_EQ_API size_t kurvix_eq_alignment(void);

/* Formats `memory` as an equaliser of `channels` channels at `sample_rate` Hz
 * (8000..384000, as graphs) with no section: it passes samples through
 * unchanged until the first kurvix_eq_set. Returns the equaliser, which lies
 * at the first KURVIX_EQ_BOUNDARY-byte boundary of `memory` (`memory`
 * itself when it is so aligned); calls take that pointer, and the memory is
 * what is freed. NULL, and the memory untouched, for null memory, a size
 * below kurvix_eq_size(channels) (whatever the address), or a channel count
 * or rate out of range. */
KURVIX_EQ_API KurvixEq *kurvix_eq_create(void *memory, size_t size, int32_t channels, int32_t sample_rate);

/* Control thread: takes the graph's current sections (a copy: the equaliser
 * keeps no reference to the graph) and hands them to the audio thread
 * without waiting for it. 0 when taken; -1, and the running set kept, for a
 * null equaliser or graph, a graph whose sample rate is not the
 * equaliser's, a graph no initialisation has accepted yet (it has designed
 * nothing), or a section that is not finite (after its shift) or has a pole
 * on the unit circle, which no setting the graph's setters accept gives. */
KURVIX_EQ_API int32_t kurvix_eq_set(KurvixEq *eq, const KurvixGraph *g);

/* Audio thread: filters `frames` interleaved frames of `samples` in place
 * (frames * channels floats). Any count from 1 to INT32_MAX is processed in
 * one call; nothing for a null equaliser or pointer or frames <= 0. Time is
 * bounded by frames times the sections run (the sections that differ
 * twice during a change). */
KURVIX_EQ_API void kurvix_eq_process(KurvixEq *eq, float *samples, int32_t frames);

/* Audio thread (or while no kurvix_eq_process runs): ends a change in
 * progress on its new set, takes a set handed over and not yet taken, and
 * clears the filters' memory. */
KURVIX_EQ_API void kurvix_eq_reset(KurvixEq *eq);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* KURVIX_EQ_H */
