/* kurvix_spectrum.h - the spectrum analyser of libKurvixLib.so: the level of
 * the audio an application plays, measured by the library's own FFT and
 * drawn at a graph's own grid points (kurvix_graph.h), so that its peaks line
 * up with the equaliser's curve. C99 and C++.
 *
 * Rules that hold for every function declared here:
 *  * The library allocates nothing, takes no lock, starts no thread and
 *    makes no system call: the caller owns the analyser's memory
 *    (kurvix_spectrum_size bytes, any address: the record is aligned inside
 *    the block, and the size counts the slack this takes), and may free or
 *    reuse it once no call on that analyser runs. There is nothing to
 *    destroy. The analyser points into its own memory: it stays where it
 *    was created (a copy of its bytes is not an analyser).
 *  * A null analyser, graph or array and an argument out of range do
 *    nothing (a setting returns -1, kurvix_spectrum_draw 0).
 *  * Two threads: kurvix_spectrum_push is called from one audio thread; the
 *    draw, the settings and kurvix_spectrum_clear from one UI thread. The two
 *    may run at the same time; calls within each thread must not overlap.
 *    The audio thread hands the UI thread whole blocks of samples through a
 *    lock-free triple buffer: neither waits, and a draw never sees a block
 *    half written.
 *  * Every figure is computed in the same order and precision on every
 *    target, with the library's own FFT, sine, cosine and logarithm (never
 *    the platform's maths library): the same calls give the same bits.
 *
 * Conventions.
 *  * Input: interleaved float frames, averaged to mono (the sum of a frame's
 *    channels divided by their count), so a full-scale sine in every channel
 *    reads 0 dBFS and one in one channel of two reads -6.02 dBFS. A frame
 *    holding a NaN or infinite sample enters as silence (0.0).
 *  * Blocks: the analyser keeps the last fft_size frames. Every hop of
 *    min(fft_size / 2, 1024) frames pushed, the audio thread copies them to
 *    the UI thread, which transforms the newest block when it draws (the FFT
 *    runs on the UI thread: a push only copies samples).
 *  * Window: periodic Hann, w(n) = 0.5 - 0.5 cos(2 pi n / fft_size).
 *  * A bin's level is the power of a band three bins wide around it (the
 *    bin and its two neighbours, summed), calibrated so that a sine of
 *    amplitude A reads 20 log10(A) dBFS: a full-scale sine reads 0 dBFS
 *    whether it falls on a bin or between two (within 0.1 dB).
 *  * Noise reads its power in those three bins, 3 * sample_rate / fft_size
 *    Hz, on the same scale: white noise of RMS value r (samples from -1 to
 *    1) reads 20 log10(r) + 10 log10(12 / fft_size) dBFS at every frequency,
 *    a flat line (-25.3 dBFS for r = 0.5 at 1024 points); pink noise (equal
 *    power per octave) falls by 3.01 dB per octave.
 *  * A point's value: the graph's points stand for the frequency bands
 *    between the geometric means of neighbouring point frequencies (the
 *    first and last extended by as much on their outer side). The bin levels
 *    (bin k at k * sample_rate / fft_size Hz) joined by straight lines in dB
 *    make a continuous spectrum; a point reads its highest level over the
 *    point's band: the highest bin in the band where points are wider than
 *    bins, the level interpolated at the point where they are closer. A
 *    point above sample_rate / 2 or at 0 Hz and below reads the floor.
 *  * Resolution: a sine reads its level within 0.2 dB from about four bins
 *    above 0 Hz (below, its image at negative frequencies adds to its
 *    lobe); the slope of pink noise holds from about five bins up (below,
 *    three bins' width averages over too steep a slope): from 50 Hz at 4096
 *    points and more at 48 kHz.
 *  * Floor: levels below KURVIX_SPECTRUM_FLOOR_DB (-160 dBFS) read
 *    KURVIX_SPECTRUM_FLOOR_DB; silence, and an analyser with nothing pushed
 *    yet, read it at every point.
 *  * Time: the ballistics count time in the frames pushed, not by a clock:
 *    the time between two blocks is the frames pushed between them divided
 *    by the sample rate. A draw that finds no new block draws the levels of
 *    the last one again.
 */
#ifndef KURVIX_SPECTRUM_H
#define KURVIX_SPECTRUM_H

#include <stddef.h>
#include <stdint.h>

#include "kurvix_graph.h"

#ifdef __GNUC__
#define KURVIX_SPECTRUM_API __attribute__((visibility("default")))
#else
#define KURVIX_SPECTRUM_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The analyser, opaque: its layout may change between versions. */
typedef struct KurvixSpectrum KurvixSpectrum;

#define KURVIX_SPECTRUM_MIN_FFT 256   /* FFT sizes: powers of two from 256 */
#define KURVIX_SPECTRUM_MAX_FFT 16384 /* to 16384 */
#define KURVIX_SPECTRUM_MAX_CHANNELS 8 /* channels 1..8 */
#define KURVIX_SPECTRUM_FLOOR_DB (-160.0f) /* the lowest level drawn, dBFS */
#define KURVIX_SPECTRUM_MAX_AVERAGE 1000   /* the longest average, in blocks */
/* The analyser starts at the first address of its memory that is a multiple
 * of this: the handle kurvix_spectrum_create returns. */
#define KURVIX_SPECTRUM_ALIGNMENT 64

/* Bytes for an analyser of `fft_size` (256..16384, a power of two), slack
 * for the alignment included; 0 for another size. 70 bytes per FFT point
 * and about 8.6 KB: 26616 for 256, 295416 for 4096, 1155576 for 16384, on
 * 32-bit and 64-bit targets alike. */
KURVIX_SPECTRUM_API size_t kurvix_spectrum_size(int32_t fft_size);

/* Formats `memory` as an analyser of `channels` (1..8) interleaved channels
 * at `sample_rate` Hz (8000..384000) with an FFT of `fft_size` points, no
 * averaging, no decay and no hold, and nothing pushed. NULL, and the memory
 * untouched, for null or too small memory or an argument out of range. */
KURVIX_SPECTRUM_API KurvixSpectrum *kurvix_spectrum_create(void *memory, size_t size, int32_t fft_size,
                                                           int32_t channels, int32_t sample_rate);

/* Audio thread: takes `frames` interleaved frames of `samples` (read only).
 * Nothing for a null analyser or pointer or frames <= 0. Real-time safe: no
 * lock, allocation or system call, and time bounded by the frames taken:
 * of a push longer than fft_size + 1024 frames only its last frames are
 * read (those a block can still hold). */
KURVIX_SPECTRUM_API void kurvix_spectrum_push(KurvixSpectrum *s, const float *samples, int32_t frames);

/* UI thread: transforms the newest block, if one came since the last draw,
 * and writes the level of each of the graph's points (kurvix_graph_points,
 * at the frequencies kurvix_graph_frequencies gives) into db, in dBFS, after
 * the averaging and ballistics below. Returns the count written,
 * min(points, capacity); 0, nothing written, for a null analyser, graph or
 * array or a capacity below 1. The graph's rate need not be the analyser's;
 * one analyser may be drawn on several graphs. */
KURVIX_SPECTRUM_API int32_t kurvix_spectrum_draw(KurvixSpectrum *s, const KurvixGraph *graph, float *db,
                                                 int32_t capacity);

/* ---- Settings (UI thread); each returns 0, or -1 and keeps the setting -- */

/* Averaging: each new block's bin powers enter a running average with weight
 * 1 / min(n, blocks), n counting the blocks since the creation or the last
 * clear (blocks 1..1000; 1, the default, shows each block as measured): the
 * plain mean of the first `blocks` blocks, then an exponential average. */
KURVIX_SPECTRUM_API int32_t kurvix_spectrum_set_average(KurvixSpectrum *s, int32_t blocks);

/* Decay: after its hold, a bin's level falls by at most db_per_second (finite,
 * >= 0) for every second of audio; rises are immediate. 0, the default,
 * lets it fall to each new block's level at once. */
KURVIX_SPECTRUM_API int32_t kurvix_spectrum_set_decay(KurvixSpectrum *s, double db_per_second);

/* Peak hold: a bin's level stays at its latest peak for `seconds` of audio
 * (>= 0; INFINITY holds every peak until kurvix_spectrum_clear) before it
 * decays. 0, the default, holds nothing. */
KURVIX_SPECTRUM_API int32_t kurvix_spectrum_set_hold(KurvixSpectrum *s, double seconds);

/* UI thread: forgets the average, the held peaks and the levels (the next
 * draw shows the newest block alone, or the floor until one comes). The
 * samples already pushed stay. */
KURVIX_SPECTRUM_API void kurvix_spectrum_clear(KurvixSpectrum *s);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* KURVIX_SPECTRUM_H */
