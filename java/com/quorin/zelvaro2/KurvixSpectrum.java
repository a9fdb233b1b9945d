package com.quorin.zelvaro2;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.FloatBuffer;

/**
 * A spectrum analyser that draws the level of the audio being played at a
 * {@link KurvixGraph}'s own points, so that its peaks line up with the
 * equaliser's curve. The library's own FFT measures it, with the same bits on
 * every platform.
 *
 * <p>{@link #push} takes the audio thread's blocks (interleaved floats,
 * averaged to mono) and copies every hop of min(fftSize / 2, 1024) frames to
 * the UI thread without waiting for it; {@link #draw} transforms the newest
 * block and writes each point's level in dBFS. The conventions, as the C
 * header kurvix_spectrum.h states them: a periodic Hann window; a bin reads
 * the power of three bins around it, so that a sine of amplitude A reads
 * 20 log10(A) dBFS (a full-scale sine 0 dBFS) on a bin or between two; a point
 * reads the highest level over its band (the frequencies closer to it than
 * to its neighbours); white noise reads flat, pink noise falls by 3.01 dB an
 * octave; levels below {@link #FLOOR_DB} and points above half the sample
 * rate read {@link #FLOOR_DB}.
 *
 * <p>Threads: {@link #push} belongs to one audio thread; it takes no lock,
 * allocates nothing, makes no system call and reads at most a block and a
 * hop of any push. {@link #draw}, the settings and {@link #clear} may be
 * called from any other thread (they are serialised on the analyser; a draw
 * holds the graph's monitor while it reads the graph's points).
 *
 * <p>Memory: the analyser lives in a direct {@link ByteBuffer} of the instance
 * (70 bytes per FFT point and about 9 KB: 1.2 MB at 16384), which the garbage
 * collector frees with the instance. There is nothing to close.
 */
public final class KurvixSpectrum {
    /** The smallest FFT size. */
    public static final int MIN_FFT_SIZE = 256;
    /** The largest FFT size. */
    public static final int MAX_FFT_SIZE = 16384;
    /** The most interleaved channels. */
    public static final int MAX_CHANNELS = 8;
    /** The lowest level drawn, dBFS. */
    public static final float FLOOR_DB = -160.0f;
    /** The longest average, in blocks. */
    public static final int MAX_AVERAGE = 1000;

    private final ByteBuffer spectrum; // the native analyser, at an aligned address inside
    private final int fftSize;
    private final int channels;
    private final int sampleRate;
    private final Object ui = new Object(); // serialises the drawing side only

    /**
     * An analyser with nothing pushed yet (it draws {@link #FLOOR_DB}), no
     * averaging, no decay and no hold.
     *
     * @param fftSize a power of two from {@link #MIN_FFT_SIZE} to {@link #MAX_FFT_SIZE}
     * @param channels interleaved channels, 1 to {@link #MAX_CHANNELS}
     * @param sampleRate {@link KurvixGraph#MIN_SAMPLE_RATE} to
     *     {@link KurvixGraph#MAX_SAMPLE_RATE}, Hz
     * @throws IllegalArgumentException for an argument out of range
     */
    public KurvixSpectrum(int fftSize, int channels, int sampleRate) {
        if (fftSize < MIN_FFT_SIZE || fftSize > MAX_FFT_SIZE || Integer.bitCount(fftSize) != 1) {
            throw new IllegalArgumentException("fftSize must be a power of two from " + MIN_FFT_SIZE + " to "
                    + MAX_FFT_SIZE + ": " + fftSize);
        }
        if (channels < 1 || channels > MAX_CHANNELS) {
            throw new IllegalArgumentException("channels must be 1 to " + MAX_CHANNELS + ": " + channels);
        }
        if (sampleRate < KurvixGraph.MIN_SAMPLE_RATE || sampleRate > KurvixGraph.MAX_SAMPLE_RATE) {
            throw new IllegalArgumentException("sampleRate must be " + KurvixGraph.MIN_SAMPLE_RATE + " to "
                    + KurvixGraph.MAX_SAMPLE_RATE + " Hz: " + sampleRate);
        }
        this.fftSize = fftSize;
        this.channels = channels;
        this.sampleRate = sampleRate;
        spectrum = ByteBuffer.allocateDirect(KurvixSpectrumNative.bufferBytes(fftSize));
        // Checked above, so a refusal here means the JVM gave no access to
        // the buffer's memory.
        if (!KurvixSpectrumNative.create(spectrum, fftSize, channels, sampleRate)) {
            throw new UnsupportedOperationException("the library could not start an analyser in a direct buffer");
        }
    }

    /** @return the FFT's size, points */
    public int fftSize() { return fftSize; }

    /** @return the interleaved channels of every block */
    public int channels() { return channels; }

    /** @return the sample rate, Hz */
    public int sampleRate() { return sampleRate; }

    /**
     * Audio thread: takes {@code frames} interleaved frames, the
     * {@code frames * channels()} samples from {@code offset} on (read only).
     * A frame holding a NaN or an infinity counts as silence.
     *
     * @param samples interleaved samples, full scale 1.0
     * @param offset the first sample of the block
     * @param frames 0 (nothing done) or more
     * @throws NullPointerException for a null array
     * @throws IndexOutOfBoundsException for a negative offset or frame count,
     *     or a block that does not fit the array
     */
    public void push(float[] samples, int offset, int frames) {
        checkBlock(samples.length, offset, frames);
        if (frames > 0) {
            KurvixSpectrumNative.pushArray(spectrum, samples, offset, frames);
        }
    }

    /**
     * Audio thread: takes {@code frames} interleaved frames from the buffer's
     * position on; the position and limit do not move. A direct buffer in the
     * platform's byte order is read in its own memory, a heap buffer over a
     * float array in that array; neither is copied.
     *
     * @param samples interleaved samples, full scale 1.0
     * @param frames 0 (nothing done) or more
     * @throws NullPointerException for a null buffer
     * @throws IndexOutOfBoundsException for a negative frame count, or a
     *     block that does not fit between the position and the limit
     * @throws IllegalArgumentException for a buffer that is neither direct in
     *     the native byte order nor backed by an array
     */
    public void push(FloatBuffer samples, int frames) {
        int position = samples.position();
        checkBlock(samples.limit(), position, frames);
        if (samples.hasArray()) {
            if (frames > 0) {
                KurvixSpectrumNative.pushArray(spectrum, samples.array(), samples.arrayOffset() + position, frames);
            }
            return;
        }
        if (!samples.isDirect() || samples.order() != ByteOrder.nativeOrder()) {
            throw new IllegalArgumentException("the buffer must be direct in the native byte order, or have an array");
        }
        if (frames > 0 && KurvixSpectrumNative.pushDirect(spectrum, samples, position, frames) != 0) {
            throw new IllegalArgumentException("the buffer's memory is not aligned for floats");
        }
    }

    /**
     * Transforms the newest block, if one came since the last draw, and writes
     * the level of each of the graph's points in dBFS into {@code db}: point k
     * at {@link KurvixGraph#pointFrequency}(k). The graph's rate need not be
     * the analyser's.
     *
     * @param graph the graph whose points the levels are drawn at
     * @param db at least one element; points past its length are left out
     * @return the levels written, min(graph.pointCount(), db.length)
     * @throws NullPointerException for a null graph or array
     * @throws IllegalArgumentException for an empty array
     */
    public int draw(KurvixGraph graph, float[] db) {
        if (db.length < 1) {
            throw new IllegalArgumentException("the array has no element");
        }
        ByteBuffer g = graph.nativeGraph();
        synchronized (ui) {
            synchronized (graph) {
                return KurvixSpectrumNative.draw(spectrum, g, db, db.length);
            }
        }
    }

    /**
     * Averaging: each new block's bin powers enter a running average with
     * weight 1 / min(n, blocks), n counting the blocks since the start or the
     * last {@link #clear}; 1, the default, shows each block as measured.
     *
     * @param blocks 1 to {@link #MAX_AVERAGE}
     * @throws IllegalArgumentException outside
     */
    public void setAverage(int blocks) {
        synchronized (ui) {
            require(KurvixSpectrumNative.setAverage(spectrum, blocks) == 0,
                    "blocks must be 1 to " + MAX_AVERAGE + ": " + blocks);
        }
    }

    /**
     * Decay: after its hold, a level falls by at most this many dB for every
     * second of audio pushed; rises are immediate. 0, the default, lets it
     * fall to each new block's level at once.
     *
     * @param dbPerSecond finite, 0 or more
     * @throws IllegalArgumentException otherwise
     */
    public void setDecay(double dbPerSecond) {
        synchronized (ui) {
            require(KurvixSpectrumNative.setDecay(spectrum, dbPerSecond) == 0,
                    "the decay must be finite and 0 or more dB a second: " + dbPerSecond);
        }
    }

    /**
     * Peak hold: a level stays at its latest peak for this many seconds of
     * audio before it decays; {@link Double#POSITIVE_INFINITY} holds every peak
     * until {@link #clear}. 0, the default, holds nothing.
     *
     * @param seconds 0 or more
     * @throws IllegalArgumentException for a negative or NaN time
     */
    public void setHold(double seconds) {
        synchronized (ui) {
            require(KurvixSpectrumNative.setHold(spectrum, seconds) == 0,
                    "the hold must be 0 or more seconds: " + seconds);
        }
    }

    /** Forgets the average, the held peaks and the levels; the samples pushed stay. */
    public void clear() {
        synchronized (ui) {
            KurvixSpectrumNative.clear(spectrum);
        }
    }

    private static void require(boolean condition, String message) {
        if (!condition) {
            throw new IllegalArgumentException(message);
        }
    }

    // The block of frames * channels samples from `first` on must lie in 0..end.
    private void checkBlock(int end, int first, int frames) {
        long last = first + (long) frames * channels;
        if (first < 0 || frames < 0 || last > end) {
            throw new IndexOutOfBoundsException("a block of " + frames + " frames of " + channels
                    + " channels from " + first + " does not fit " + end + " samples");
        }
    }
}
