package com.quorin.zelvaro2;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.lang.management.ManagementFactory;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.FloatBuffer;
import java.nio.ReadOnlyBufferException;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Random;
import org.junit.jupiter.api.Assumptions;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;

/**
 * The equaliser through its Java class: it filters with exactly the graph's
 * sections (compared to the bit with a straightforward cascade kept here),
 * through arrays and both kinds of float buffer alike, refuses what does not
 * fit and allocates nothing per block.
 */
class KurvixEqualizerTest {
    private static final int RATE = 48000;

    // The settings of the table: every band type, shelves, extreme Q and +-24 dB.
    private static final List<List<GraphCall>> SETTINGS = List.of(
            List.of(GraphCall.on(3, true), GraphCall.gain(3, 6.0), GraphCall.q(3, 1.4)),
            List.of(GraphCall.type(0, ZelvaroKurvix.TYPE_LOW_SHELF), GraphCall.on(0, true),
                    GraphCall.gain(0, 9.0), GraphCall.type(9, ZelvaroKurvix.TYPE_HIGH_SHELF),
                    GraphCall.on(9, true), GraphCall.gain(9, -12.0), GraphCall.on(5, true),
                    GraphCall.gain(5, -24.0), GraphCall.q(5, 12.0)),
            List.of(GraphCall.type(1, ZelvaroKurvix.TYPE_HIGH_PASS), GraphCall.frequency(1, 20.0),
                    GraphCall.on(1, true), GraphCall.type(8, ZelvaroKurvix.TYPE_LOW_PASS),
                    GraphCall.frequency(8, 9000.0), GraphCall.on(8, true), GraphCall.on(4, true),
                    GraphCall.gain(4, 24.0), GraphCall.q(4, 0.1)));

    private static KurvixGraph graph(int rate, List<GraphCall> calls) {
        KurvixGraph g = new KurvixGraph(rate, -30.0f, 30.0f, 20, 20000, 100, 1000.0f);
        calls.forEach(call -> call.on(g));
        return g;
    }

    private static float[] noise(long seed, int samples) {
        Random random = new Random(seed);
        float[] x = new float[samples];
        for (int i = 0; i < samples; i++) {
            x[i] = random.nextFloat() - 0.5f;
        }
        return x;
    }

    // An equaliser running the graph's sections from silence.
    private static KurvixEqualizer running(int channels, KurvixGraph g) {
        KurvixEqualizer eq = new KurvixEqualizer(channels, g.sampleRate());
        assertTrue(eq.update(g));
        eq.reset();
        return eq;
    }

    private static void assertSameBits(float[] expected, float[] actual, String what) {
        assertEquals(expected.length, actual.length, what);
        for (int i = 0; i < expected.length; i++) {
            if (Float.floatToRawIntBits(expected[i]) != Float.floatToRawIntBits(actual[i])) {
                throw new AssertionError(what + ": sample " + i + " is " + actual[i] + ", expected " + expected[i]);
            }
        }
    }

    /**
     * The straightforward cascade: the graph's slots that are not the
     * identity, the shift applied to the numerator, a direct form I section
     * in double per channel, y = (((b0 x + b1 x1) + b2 x2) - a2 y2) - a1 y1,
     * and memory below 1e-30 set to zero after every 128 frames of a block.
     */
    static final class ReferenceCascade {
        private final int channels;
        private final List<double[]> sections = new ArrayList<>();
        private final double[][] state; // per section: x1 x2 y1 y2 of every channel

        ReferenceCascade(KurvixGraph g, int channels) {
            this.channels = channels;
            for (int slot = 0; slot <= KurvixGraph.BANDS; slot++) {
                double[] c = new double[5];
                int[] shift = new int[1];
                assertEquals(0, KurvixNative.section(g.nativeGraph(), slot, c, shift));
                double[] s = {Math.scalb(c[0], shift[0]), Math.scalb(c[1], shift[0]), Math.scalb(c[2], shift[0]),
                              c[3], c[4]};
                if (!(s[0] == 1.0 && s[1] == 0.0 && s[2] == 0.0 && s[3] == 0.0 && s[4] == 0.0)) {
                    sections.add(s);
                }
            }
            state = new double[sections.size()][4 * channels];
        }

        int sectionCount() { return sections.size(); }

        void process(float[] block, int offset, int frames) {
            for (int done = 0; done < frames; done += 128) {
                int chunk = Math.min(128, frames - done);
                for (int c = 0; c < channels; c++) {
                    for (int n = 0; n < chunk; n++) {
                        int i = offset + (done + n) * channels + c;
                        double v = block[i];
                        for (int k = 0; k < sections.size(); k++) {
                            double[] s = sections.get(k);
                            double[] m = state[k];
                            double y = (((s[0] * v + s[1] * m[4 * c]) + s[2] * m[4 * c + 1]) - s[4] * m[4 * c + 3])
                                    - s[3] * m[4 * c + 2];
                            m[4 * c + 1] = m[4 * c];
                            m[4 * c] = v;
                            m[4 * c + 3] = m[4 * c + 2];
                            m[4 * c + 2] = y;
                            v = y;
                        }
                        block[i] = (float) v;
                    }
                }
                for (double[] m : state) {
                    for (int j = 0; j < m.length; j++) {
                        if (Math.abs(m[j]) < 1e-30) {
                            m[j] = 0.0;
                        }
                    }
                }
            }
        }
    }

    @ParameterizedTest
    @CsvSource({"0, 48000", "9, 48000", "-1, 48000", "1, 7999", "2, 384001", "2, 0"})
    void aChannelCountOrRateOutOfRangeIsRefused(int channels, int rate) {
        assertThrows(IllegalArgumentException.class, () -> new KurvixEqualizer(channels, rate));
    }

    @ParameterizedTest
    @CsvSource({"1, 8000", "8, 384000", "2, 44100"})
    void theLimitsThemselvesAreTaken(int channels, int rate) {
        KurvixEqualizer eq = new KurvixEqualizer(channels, rate);
        assertEquals(channels, eq.channels());
        assertEquals(rate, eq.sampleRate());
    }

    @Test
    void beforeTheFirstUpdateSamplesPassUnchanged() {
        KurvixEqualizer eq = new KurvixEqualizer(2, RATE);
        float[] x = noise(1, 2 * 700);
        float[] y = x.clone();
        eq.process(y, 0, 700);
        assertSameBits(x, y, "pass-through");
    }

    // The first update of a new equaliser, or the first after a reset, is
    // heard from the next block's first sample, with no move from the
    // unfiltered input: update then process equals the cascade from silence.
    @ParameterizedTest
    @CsvSource({"1, false", "2, false", "3, false", "2, true"})
    void theFirstUpdateIsHeardFromTheFirstSample(int channels, boolean afterReset) {
        KurvixGraph g = graph(RATE, SETTINGS.get(0));
        KurvixEqualizer eq = new KurvixEqualizer(channels, RATE);
        if (afterReset) {
            eq.process(noise(20, channels * 300), 0, 300);
            eq.reset();
        }
        assertTrue(eq.update(g));
        ReferenceCascade reference = new ReferenceCascade(g, channels);
        float[] x = new float[channels * 1000];
        for (int c = 0; c < channels; c++) {
            x[c] = 0.5f; // an impulse in every channel
        }
        float[] expected = x.clone();
        reference.process(expected, 0, 1000);
        eq.process(x, 0, 1000);
        assertSameBits(expected, x, channels + " channels" + (afterReset ? " after a reset" : ""));
    }

    // Every setting of the table, at channel counts that fill the native
    // side's channel pairs and leave one alone, in blocks of awkward lengths
    // around its 128-frame chunks.
    @ParameterizedTest
    @CsvSource({"1", "2", "3", "8"})
    void theOutputIsTheGraphsSectionsToTheBit(int channels) {
        int[] blocks = {1, 127, 128, 129, 500, 3};
        for (int s = 0; s < SETTINGS.size(); s++) {
            KurvixGraph g = graph(RATE, SETTINGS.get(s));
            KurvixEqualizer eq = running(channels, g);
            ReferenceCascade reference = new ReferenceCascade(g, channels);
            assertTrue(reference.sectionCount() > 0);
            long seed = 100 + s;
            for (int frames : blocks) {
                float[] x = noise(seed++, frames * channels);
                float[] expected = x.clone();
                reference.process(expected, 0, frames);
                eq.process(x, 0, frames);
                assertSameBits(expected, x, "setting " + s + ", " + channels + " channels, block of " + frames);
            }
        }
    }

    @Test
    void aGraphAtItsOwnRateIsRunAtEveryRate() {
        for (int rate : new int[] {8000, 44100, 96000, 384000}) {
            KurvixGraph g = graph(rate, SETTINGS.get(1));
            KurvixEqualizer eq = running(2, g);
            ReferenceCascade reference = new ReferenceCascade(g, 2);
            float[] x = noise(rate, 2 * 512);
            float[] expected = x.clone();
            reference.process(expected, 0, 512);
            eq.process(x, 0, 512);
            assertSameBits(expected, x, rate + " Hz");
        }
    }

    @Test
    void aGraphAtAnotherRateIsRefused() {
        KurvixEqualizer eq = new KurvixEqualizer(2, RATE);
        assertThrows(IllegalArgumentException.class, () -> eq.update(graph(44100, SETTINGS.get(0))));
        assertThrows(NullPointerException.class, () -> eq.update(null));
        // and the equaliser still passes samples through
        float[] x = noise(2, 256);
        float[] y = x.clone();
        eq.process(y, 0, 128);
        assertSameBits(x, y, "after the refusals");
    }

    // An array block at an offset: only its samples change.
    @Test
    void aBlockAtAnOffsetChangesOnlyItsSamples() {
        KurvixGraph g = graph(RATE, SETTINGS.get(0));
        float[] x = noise(3, 2 * 300);
        float[] y = x.clone();
        running(2, g).process(y, 2 * 50, 100);
        float[] expected = x.clone();
        new ReferenceCascade(g, 2).process(expected, 2 * 50, 100);
        assertSameBits(expected, y, "block at frame 50");
        assertSameBits(Arrays.copyOfRange(x, 0, 100), Arrays.copyOfRange(y, 0, 100), "before the block");
        assertSameBits(Arrays.copyOfRange(x, 300, 600), Arrays.copyOfRange(y, 300, 600), "after the block");
    }

    @ParameterizedTest
    @CsvSource({"-1, 10", "0, -1", "0, 301", "2, 300", "599, 1", "600, 1", "-2147483648, 1", "0, 2147483647",
                "2147483647, 1"})
    void aBlockThatDoesNotFitIsRefusedAndTheArrayUntouched(int offset, int frames) {
        KurvixEqualizer eq = running(2, graph(RATE, SETTINGS.get(0)));
        float[] x = noise(4, 600);
        float[] y = x.clone();
        assertThrows(IndexOutOfBoundsException.class, () -> eq.process(y, offset, frames));
        assertSameBits(x, y, "refused block");
        FloatBuffer buffer = FloatBuffer.wrap(y);
        if (offset >= 0 && offset <= 600) {
            buffer.position(offset);
            assertThrows(IndexOutOfBoundsException.class, () -> eq.process(buffer, frames));
            assertSameBits(x, y, "refused buffer block");
            assertEquals(offset, buffer.position());
        }
    }

    @Test
    void anEmptyBlockDoesNothing() {
        KurvixEqualizer eq = running(2, graph(RATE, SETTINGS.get(0)));
        float[] x = noise(5, 8);
        float[] y = x.clone();
        eq.process(y, 8, 0);
        eq.process(y, 0, 0);
        eq.process(FloatBuffer.wrap(y), 0);
        assertSameBits(x, y, "empty blocks");
        assertThrows(NullPointerException.class, () -> eq.process((float[]) null, 0, 0));
        assertThrows(NullPointerException.class, () -> eq.process((FloatBuffer) null, 0));
    }

    // A direct buffer in the native order is filtered in its own memory, a
    // heap buffer in its array, each from its position: the same bits as the
    // array, and the position and limit stay where they were.
    @Test
    void floatBuffersFilterAsTheArrayDoes() {
        KurvixGraph g = graph(RATE, SETTINGS.get(1));
        int frames = 333;
        float[] x = noise(6, 2 * (frames + 10));
        float[] expected = x.clone();
        running(2, g).process(expected, 2 * 10, frames);

        FloatBuffer direct =
                ByteBuffer.allocateDirect(4 * x.length).order(ByteOrder.nativeOrder()).asFloatBuffer().put(x);
        direct.position(2 * 10);
        running(2, g).process(direct, frames);
        assertEquals(2 * 10, direct.position());
        assertEquals(x.length, direct.limit());
        float[] fromDirect = new float[x.length];
        direct.position(0);
        direct.get(fromDirect);
        assertSameBits(expected, fromDirect, "direct buffer");

        float[] backing = new float[x.length + 7];
        System.arraycopy(x, 0, backing, 7, x.length);
        FloatBuffer heap = FloatBuffer.wrap(backing, 7, x.length).slice(); // array offset 7
        heap.position(2 * 10);
        running(2, g).process(heap, frames);
        assertEquals(2 * 10, heap.position());
        assertSameBits(expected, Arrays.copyOfRange(backing, 7, backing.length), "heap buffer");
        assertSameBits(new float[7], Arrays.copyOfRange(backing, 0, 7), "the array before the buffer");
    }

    @Test
    void buffersThatCannotBeFilteredInPlaceAreRefused() {
        KurvixEqualizer eq = running(2, graph(RATE, SETTINGS.get(0)));
        assertThrows(ReadOnlyBufferException.class, () -> eq.process(FloatBuffer.allocate(64).asReadOnlyBuffer(), 8));
        assertThrows(ReadOnlyBufferException.class,
                     () -> eq.process(ByteBuffer.allocateDirect(256).asFloatBuffer().asReadOnlyBuffer(), 8));
        // a view of a byte array
        assertThrows(IllegalArgumentException.class,
                     () -> eq.process(ByteBuffer.allocate(256).order(ByteOrder.nativeOrder()).asFloatBuffer(), 8));
        // floats in the other byte order
        ByteOrder other = ByteOrder.nativeOrder() == ByteOrder.LITTLE_ENDIAN ? ByteOrder.BIG_ENDIAN
                                                                             : ByteOrder.LITTLE_ENDIAN;
        FloatBuffer swapped = ByteBuffer.allocateDirect(256).order(other).asFloatBuffer();
        assertThrows(IllegalArgumentException.class, () -> eq.process(swapped, 8));
        // an address that is not a float's
        ByteBuffer bytes = ByteBuffer.allocateDirect(260);
        bytes.position(1);
        FloatBuffer odd = bytes.slice().order(ByteOrder.nativeOrder()).asFloatBuffer();
        odd.put(0, 0.25f);
        assertThrows(IllegalArgumentException.class, () -> eq.process(odd, 8));
        assertEquals(0.25f, odd.get(0));
    }

    // One NaN and one infinity leave no mark: from the first finite block on,
    // the output is that of a freshly reset equaliser fed the same input.
    @Test
    void aNanOrInfinityDoesNotSilenceTheEqualiser() {
        KurvixGraph g = graph(RATE, SETTINGS.get(2));
        for (float bad : new float[] {Float.NaN, Float.POSITIVE_INFINITY}) {
            KurvixEqualizer eq = running(2, g);
            float[] first = noise(7, 2 * 256);
            first[101] = bad;
            eq.process(first, 0, 256);
            assertTrue(Float.isNaN(first[2 * 255 + 1]) || Float.isInfinite(first[2 * 255 + 1]));
            KurvixEqualizer fresh = running(2, g);
            for (int block = 0; block < 4; block++) {
                float[] x = noise(8 + block, 2 * 200);
                float[] expected = x.clone();
                fresh.process(expected, 0, 200);
                eq.process(x, 0, 200);
                assertSameBits(expected, x, bad + ", block " + block + " after it");
            }
        }
    }

    @Test
    void resetForgetsWhatWasHeard() {
        KurvixGraph g = graph(RATE, SETTINGS.get(1));
        KurvixEqualizer eq = running(1, g);
        eq.process(noise(9, 1000), 0, 1000);
        eq.reset();
        float[] x = noise(10, 400);
        float[] expected = x.clone();
        running(1, g).process(expected, 0, 400);
        eq.process(x, 0, 400);
        assertSameBits(expected, x, "after reset");
    }

    // An update is heard from the next block on, moving over 10 ms; two
    // equalisers given the same updates at the same blocks agree to the bit.
    @Test
    void anUpdateMovesToTheNewSettingBetweenBlocks() {
        KurvixGraph g = graph(RATE, SETTINGS.get(0));
        KurvixEqualizer changed = running(2, g);
        KurvixEqualizer kept = running(2, g);
        KurvixEqualizer twin = running(2, g);
        float[] x = noise(11, 2 * 128);
        changed.process(x.clone(), 0, 128);
        kept.process(x.clone(), 0, 128);
        twin.process(x.clone(), 0, 128);
        g.setGain(3, -12.0);
        assertTrue(changed.update(g));
        assertTrue(twin.update(g));
        float[] a = noise(12, 2 * 128);
        float[] b = a.clone();
        float[] c = a.clone();
        changed.process(a, 0, 128);
        kept.process(b, 0, 128);
        twin.process(c, 0, 128);
        assertSameBits(c, a, "the same update");
        boolean differs = false;
        for (int i = 0; i < a.length; i++) {
            differs |= a[i] != b[i];
        }
        assertTrue(differs, "the new setting is heard");
        // An update to the setting already running changes nothing.
        KurvixEqualizer again = running(2, g);
        KurvixEqualizer once = running(2, g);
        assertTrue(again.update(g));
        float[] d = noise(13, 2 * 64);
        float[] e = d.clone();
        again.process(d, 0, 64);
        once.process(e, 0, 64);
        assertSameBits(e, d, "the same setting again");
    }

    // update while another thread changes the same graph takes one whole
    // state of it: the other thread moves two bands together under the
    // graph's monitor, between two settings, and every update's impulse
    // response is that of one setting or the other, never bands of both.
    @Test
    void anUpdateTakesOneWholeStateOfAGraphThatAnotherThreadChanges() throws InterruptedException {
        KurvixGraph g = graph(RATE, SETTINGS.get(0));
        g.setOn(6, true);
        double[][] settings = {{-9.0, 12.0}, {9.0, -12.0}}; // band 3's and band 6's gain
        float[][] responses = new float[2][];
        for (int k = 0; k < 2; k++) {
            g.setGain(3, settings[k][0]);
            g.setGain(6, settings[k][1]);
            responses[k] = impulseResponse(running(1, g));
        }
        Thread changer = new Thread(() -> {
            for (int i = 0; !Thread.currentThread().isInterrupted(); i++) {
                synchronized (g) {
                    g.setGain(3, settings[i % 2][0]);
                    g.setGain(6, settings[i % 2][1]);
                }
            }
        });
        changer.start();
        int[] seen = new int[2];
        try {
            KurvixEqualizer eq = new KurvixEqualizer(1, RATE);
            for (int n = 0; n < 2000; n++) {
                assertTrue(eq.update(g));
                eq.reset(); // takes the set just handed over, from silence
                float[] y = impulseResponse(eq);
                int which = Arrays.equals(y, responses[0]) ? 0 : Arrays.equals(y, responses[1]) ? 1 : -1;
                assertTrue(which >= 0, "update " + n + " took bands of both settings");
                seen[which]++;
            }
        } finally {
            changer.interrupt();
            changer.join();
        }
        assertTrue(seen[0] > 0 && seen[1] > 0, "both settings were taken: " + seen[0] + ", " + seen[1]);
    }

    // 256 frames of an impulse through `eq` (mono).
    private static float[] impulseResponse(KurvixEqualizer eq) {
        float[] x = new float[256];
        x[0] = 0.5f;
        eq.process(x, 0, 256);
        return x;
    }

    // Blocks allocate nothing on the Java heap, through arrays and buffers.
    @Test
    void blocksAllocateNothing() {
        java.lang.management.ThreadMXBean threads = ManagementFactory.getThreadMXBean();
        Assumptions.assumeTrue(threads instanceof com.sun.management.ThreadMXBean,
                               "this JVM counts no allocated bytes");
        com.sun.management.ThreadMXBean counting = (com.sun.management.ThreadMXBean) threads;
        Assumptions.assumeTrue(counting.isThreadAllocatedMemorySupported() && counting.isThreadAllocatedMemoryEnabled(),
                               "this JVM counts no allocated bytes");
        KurvixEqualizer eq = running(2, graph(RATE, SETTINGS.get(1)));
        float[] block = noise(14, 2 * 256);
        FloatBuffer direct =
                ByteBuffer.allocateDirect(4 * block.length).order(ByteOrder.nativeOrder()).asFloatBuffer().put(block);
        direct.position(0);
        FloatBuffer heap = FloatBuffer.wrap(block.clone());
        long id = Thread.currentThread().getId();
        for (int round = 0; round < 3; round++) { // the first rounds may load and link classes
            long before = counting.getThreadAllocatedBytes(id);
            for (int i = 0; i < 2000; i++) {
                eq.process(block, 0, 256);
                eq.process(direct, 256);
                eq.process(heap, 256);
                java.util.Arrays.fill(block, 0, 2, 0.5f);
            }
            long allocated = counting.getThreadAllocatedBytes(id) - before;
            if (allocated == 0) {
                return;
            }
            assertFalse(round == 2, allocated + " bytes allocated by 6000 blocks");
        }
    }
}
