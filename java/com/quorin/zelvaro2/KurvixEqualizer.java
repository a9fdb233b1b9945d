package com.quorin.zelvaro2;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.FloatBuffer;
import java.nio.ReadOnlyBufferException;

/**
 * A real-time equaliser that runs the very sections a {@link KurvixGraph}
 * draws, over interleaved float audio, so what is heard is the curve on
 * screen.
 *
 * <p>{@link #update} takes a graph's current sections (the ten bands and the
 * edge slot, those that are off cost nothing) and hands them to the audio
 * thread without waiting for it; {@link #process} filters a block in place.
 * A change does not click: the bands that differ run old and new side by
 * side for 10 ms while the signal at their place in the cascade moves from
 * one to the other (the bands that stay run once). The filters' state and
 * arithmetic are double precision; a NaN or infinite sample passes through
 * but does not silence the equaliser: from the next finite block on it
 * filters as if freshly reset. Until the first update it passes samples
 * through unchanged; the first update after creation or {@link #reset} has
 * nothing to move from and is heard at once, from the first sample of the
 * next block (so update then process gives the cascade's own output from
 * sample 0).
 *
 * <p>Threads: {@link #update} may be called from any thread (calls are
 * serialised on the equaliser, and each holds the graph's monitor while it
 * reads the graph, so it does not overlap the graph's own calls).
 * {@link #process} and {@link #reset} belong to one audio thread and must not
 * overlap each other; they take no lock, allocate nothing, make no system
 * call and run in time bounded by the frames times the sections, so they
 * never wait for {@code update} nor it for them.
 *
 * <p>Memory: the equaliser lives in a direct {@link ByteBuffer} of the
 * instance (about 13 KB whatever the channel count), which the garbage
 * collector frees with the instance. There is nothing to close.
 *
 * <p>Arrays are filtered where they lie: the native side holds the array's
 * elements for the call's bounded time ({@code GetPrimitiveArrayCritical}) and
 * makes no other call meanwhile, so no copy is made and nothing is
 * allocated, whatever the block's length.
 */
public final class KurvixEqualizer {
    /** The most interleaved channels. */
    public static final int MAX_CHANNELS = 8;

    private final ByteBuffer equalizer; // the native equaliser, at an aligned address inside
    private final int channels;
    private final int sampleRate;
    private final Object updates = new Object(); // serialises the control side only

    /**
     * An equaliser that passes samples through until its first {@link #update}.
     *
     * @param channels interleaved channels, 1 to {@link #MAX_CHANNELS}
     * @param sampleRate {@link KurvixGraph#MIN_SAMPLE_RATE} to
     *     {@link KurvixGraph#MAX_SAMPLE_RATE}, Hz: the graphs it takes must
     *     design at this rate
     * @throws IllegalArgumentException for a channel count or rate out of range
     */
    public KurvixEqualizer(int channels, int sampleRate) {
        if (channels < 1 || channels > MAX_CHANNELS) {
            throw new IllegalArgumentException("channels must be 1 to " + MAX_CHANNELS + ": " + channels);
        }
        if (sampleRate < KurvixGraph.MIN_SAMPLE_RATE || sampleRate > KurvixGraph.MAX_SAMPLE_RATE) {
            throw new IllegalArgumentException("sampleRate must be " + KurvixGraph.MIN_SAMPLE_RATE + " to "
                    + KurvixGraph.MAX_SAMPLE_RATE + " Hz: " + sampleRate);
        }
        this.channels = channels;
        this.sampleRate = sampleRate;
        equalizer = ByteBuffer.allocateDirect(KurvixEqualizerNative.bufferBytes(channels));
        // Checked above, so a refusal here means the JVM gave no access to
        // the buffer's memory.
        if (!KurvixEqualizerNative.create(equalizer, channels, sampleRate)) {
            throw new UnsupportedOperationException("the library could not start an equaliser in a direct buffer");
        }
    }

    /** @return the interleaved channels of every block */
    public int channels() { return channels; }

    /** @return the sample rate, Hz */
    public int sampleRate() { return sampleRate; }

    /**
     * Takes the graph's current sections; the audio thread moves to them over
     * 10 ms from its next block on. A later change of the graph is heard only
     * after the next update.
     *
     * @param graph a graph at this equaliser's sample rate
     * @return true when taken; false, the running sections kept, when the
     *     library refuses a section (not finite, or with a pole on the unit
     *     circle, which no setting {@link KurvixGraph} accepts gives; a pole
     *     just outside is run reflected, with the same magnitude)
     * @throws NullPointerException for a null graph
     * @throws IllegalArgumentException for a graph at another sample rate
     */
    public boolean update(KurvixGraph graph) {
        if (graph.sampleRate() != sampleRate) {
            throw new IllegalArgumentException("the graph designs at " + graph.sampleRate()
                    + " Hz, the equaliser runs at " + sampleRate + " Hz");
        }
        synchronized (updates) {
            synchronized (graph) {
                return KurvixEqualizerNative.set(equalizer, graph.nativeGraph()) == 0;
            }
        }
    }

    /**
     * Filters {@code frames} interleaved frames in place: the
     * {@code frames * channels()} samples from {@code offset} on.
     *
     * @param samples interleaved samples, full scale 1.0
     * @param offset the first sample of the block
     * @param frames 0 (nothing done) or more; any count whose samples fit the
     *     array (at most {@code Integer.MAX_VALUE / channels()}) is filtered
     *     in one call
     * @throws NullPointerException for a null array
     * @throws IndexOutOfBoundsException for a negative offset or frame count,
     *     or a block that does not fit the array (the array untouched)
     */
    public void process(float[] samples, int offset, int frames) {
        checkBlock(samples.length, offset, frames);
        if (frames > 0) {
            KurvixEqualizerNative.processArray(equalizer, samples, offset, frames);
        }
    }

    /**
     * Filters {@code frames} interleaved frames in place: the
     * {@code frames * channels()} samples from the buffer's position on. The
     * position and limit do not move, so the same buffer can be handed on as
     * it is (for example its {@link ByteBuffer} to
     * {@code AudioTrack.write}).
     *
     * <p>A direct buffer in the platform's byte order ({@code
     * ByteBuffer.allocateDirect(n).order(ByteOrder.nativeOrder()).asFloatBuffer()})
     * is filtered in its own memory; a heap buffer over a float array
     * ({@code FloatBuffer.allocate}, {@code FloatBuffer.wrap}) in that array,
     * as {@link #process(float[], int, int)} does. Neither is copied. Other
     * buffers are refused: a view of a heap {@code ByteBuffer}, whose floats
     * are bytes of a byte array, and a direct buffer in the other byte order
     * or at an address that is not a float's.
     *
     * @param samples interleaved samples, full scale 1.0
     * @param frames 0 (nothing done) or more
     * @throws NullPointerException for a null buffer
     * @throws ReadOnlyBufferException for a read-only buffer
     * @throws IndexOutOfBoundsException for a negative frame count, or a
     *     block that does not fit between the position and the limit
     * @throws IllegalArgumentException for a buffer that is neither direct in
     *     the native byte order nor backed by an array
     */
    public void process(FloatBuffer samples, int frames) {
        if (samples.isReadOnly()) {
            throw new ReadOnlyBufferException();
        }
        int position = samples.position();
        checkBlock(samples.limit(), position, frames);
        if (samples.hasArray()) {
            if (frames > 0) {
                KurvixEqualizerNative.processArray(equalizer, samples.array(), samples.arrayOffset() + position,
                                                   frames);
            }
            return;
        }
        if (!samples.isDirect() || samples.order() != ByteOrder.nativeOrder()) {
            throw new IllegalArgumentException("the buffer must be direct in the native byte order, or have an array");
        }
        if (frames > 0 && KurvixEqualizerNative.processDirect(equalizer, samples, position, frames) != 0) {
            throw new IllegalArgumentException("the buffer's memory is not aligned for floats");
        }
    }

    /**
     * Clears the filters' memory, as if the equaliser had only ever seen
     * silence, and ends a change in progress on the newest sections.
     * Audio thread, between blocks.
     */
    public void reset() { KurvixEqualizerNative.reset(equalizer); }

    // The block of frames * channels samples from `first` on must lie in 0..end.
    private void checkBlock(int end, int first, int frames) {
        long last = first + (long) frames * channels;
        if (first < 0 || frames < 0 || last > end) {
            throw new IndexOutOfBoundsException("a block of " + frames + " frames of " + channels
                    + " channels from " + first + " does not fit " + end + " samples");
        }
    }
}
