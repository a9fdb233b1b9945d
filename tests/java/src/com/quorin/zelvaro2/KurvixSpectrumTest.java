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
import java.util.Arrays;
import java.util.concurrent.atomic.AtomicBoolean;
import org.junit.jupiter.api.Assumptions;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.ValueSource;

/**
 * The analyser through its Java class: a sine reads its level at its point,
 * silence the floor, arrays and both kinds of float buffer give the same
 * bits, what does not fit is refused, pushes allocate nothing, and an audio
 * thread and a UI thread run at once.
 */
class KurvixSpectrumTest {
    private static final int RATE = 48000;

    private static KurvixGraph axis() { return new KurvixGraph(RATE, -30.0f, 30.0f, 20, 20000, 1000, 1000.0f); }

    private static float[] sine(double hz, double db, int frames, int channels) {
        float[] x = new float[frames * channels];
        double amplitude = Math.pow(10.0, db / 20.0);
        for (int n = 0; n < frames; n++) {
            float v = (float) (amplitude * Math.sin(2.0 * Math.PI * hz * n / RATE));
            Arrays.fill(x, n * channels, (n + 1) * channels, v);
        }
        return x;
    }

    private static int nearest(KurvixGraph g, double hz) {
        int best = 0;
        for (int k = 1; k < g.pointCount(); k++) {
            if (Math.abs(Math.log(g.pointFrequency(k) / hz)) < Math.abs(Math.log(g.pointFrequency(best) / hz))) {
                best = k;
            }
        }
        return best;
    }

    @ParameterizedTest
    @CsvSource({"256, 1234.5", "1024, 440.0", "4096, 97.3", "16384, 9876.5"})
    void aSineReadsItsLevelAtItsPointAndPeaksThere(int fftSize, double hz) {
        KurvixGraph g = axis();
        KurvixSpectrum s = new KurvixSpectrum(fftSize, 2, RATE);
        s.push(sine(hz, -12.0, fftSize + 2048, 2), 0, fftSize + 2048);
        float[] db = new float[g.pointCount()];
        assertEquals(g.pointCount(), s.draw(g, db));
        assertEquals(-12.0, db[nearest(g, hz)], 0.2);
        int peak = 0;
        for (int k = 1; k < db.length; k++) {
            peak = db[k] > db[peak] ? k : peak;
        }
        assertEquals(hz, g.pointFrequency(peak), 0.5 * RATE / fftSize + 0.02 * hz + 1.0);
    }

    @Test
    void silenceReadsTheFloorAndAShortArrayTakesWhatFits() {
        KurvixGraph g = axis();
        KurvixSpectrum s = new KurvixSpectrum(1024, 1, RATE);
        float[] db = new float[10];
        assertEquals(10, s.draw(g, db));
        for (float v : db) {
            assertEquals(KurvixSpectrum.FLOOR_DB, v);
        }
        s.push(new float[4096], 0, 4096);
        assertEquals(10, s.draw(g, db));
        for (float v : db) {
            assertEquals(KurvixSpectrum.FLOOR_DB, v);
        }
    }

    @Test
    void arraysAndBothKindsOfBufferGiveTheSameBits() {
        KurvixGraph g = axis();
        float[] x = sine(3000.0, -6.0, 6000, 2);
        for (int k = 0; k < x.length; k++) {
            x[k] += (float) (0.01 * Math.sin(k * 0.37));
        }
        KurvixSpectrum fromArray = new KurvixSpectrum(2048, 2, RATE);
        KurvixSpectrum fromDirect = new KurvixSpectrum(2048, 2, RATE);
        KurvixSpectrum fromHeap = new KurvixSpectrum(2048, 2, RATE);
        FloatBuffer direct = ByteBuffer.allocateDirect(4 * x.length).order(ByteOrder.nativeOrder()).asFloatBuffer();
        direct.put(x).position(0);
        FloatBuffer heap = FloatBuffer.wrap(x.clone());
        for (int at = 0; at < 6000; at += 1000) {
            fromArray.push(x, 2 * at, 1000);
            direct.position(2 * at);
            fromDirect.push(direct, 1000);
            heap.position(2 * at);
            fromHeap.push(heap, 1000);
            assertEquals(2 * at, heap.position());
        }
        float[] a = new float[g.pointCount()];
        float[] b = new float[g.pointCount()];
        float[] c = new float[g.pointCount()];
        fromArray.draw(g, a);
        fromDirect.draw(g, b);
        fromHeap.draw(g, c);
        assertArrayEquals(a, b);
        assertArrayEquals(a, c);
        assertEquals(-6.0, a[nearest(g, 3000.0)], 0.2);
    }

    @Test
    void theBallisticsHoldAndDecayInAudioTime() {
        KurvixGraph g = axis();
        KurvixSpectrum s = new KurvixSpectrum(1024, 1, RATE);
        s.setDecay(24.0);
        s.setHold(2048.0 / RATE);
        s.push(sine(3000.0, -6.0, 2048, 1), 0, 2048);
        float[] db = new float[g.pointCount()];
        s.draw(g, db);
        int k = nearest(g, 3000.0);
        float start = db[k];
        s.push(new float[2048], 0, 2048);
        s.draw(g, db);
        assertEquals(start, db[k]);
        s.push(new float[2048], 0, 2048);
        s.draw(g, db);
        assertEquals(start - 24.0 * 2048 / RATE, db[k], 1e-4);
        s.clear();
        s.draw(g, db);
        assertEquals(KurvixSpectrum.FLOOR_DB, db[k]);
    }

    @ParameterizedTest
    @CsvSource({"128, 1, 48000", "255, 1, 48000", "32768, 1, 48000", "1024, 0, 48000", "1024, 9, 48000",
                "1024, 1, 7999", "1024, 1, 384001"})
    void refusesArgumentsOutOfRange(int fftSize, int channels, int rate) {
        assertThrows(IllegalArgumentException.class, () -> new KurvixSpectrum(fftSize, channels, rate));
    }

    @Test
    void refusesBlocksThatDoNotFitAndSettingsOutOfRange() {
        KurvixGraph g = axis();
        KurvixSpectrum s = new KurvixSpectrum(256, 2, RATE);
        float[] x = new float[20];
        assertThrows(IndexOutOfBoundsException.class, () -> s.push(x, 0, 11));
        assertThrows(IndexOutOfBoundsException.class, () -> s.push(x, 1, 10));
        assertThrows(IndexOutOfBoundsException.class, () -> s.push(x, -1, 1));
        assertThrows(IndexOutOfBoundsException.class, () -> s.push(x, 0, -1));
        assertThrows(IndexOutOfBoundsException.class, () -> s.push(FloatBuffer.wrap(x), 11));
        assertThrows(IllegalArgumentException.class,
                     () -> s.push(ByteBuffer.allocate(80).asFloatBuffer(), 1));
        assertThrows(NullPointerException.class, () -> s.push((float[]) null, 0, 1));
        s.push(x, 0, 10);
        s.push(x, 20, 0);
        assertThrows(IllegalArgumentException.class, () -> s.draw(g, new float[0]));
        assertThrows(NullPointerException.class, () -> s.draw(null, new float[1]));
        assertThrows(IllegalArgumentException.class, () -> s.setAverage(0));
        assertThrows(IllegalArgumentException.class, () -> s.setAverage(KurvixSpectrum.MAX_AVERAGE + 1));
        s.setAverage(KurvixSpectrum.MAX_AVERAGE);
        assertThrows(IllegalArgumentException.class, () -> s.setDecay(-1e-9));
        assertThrows(IllegalArgumentException.class, () -> s.setDecay(Double.POSITIVE_INFINITY));
        assertThrows(IllegalArgumentException.class, () -> s.setDecay(Double.NaN));
        s.setDecay(0.0);
        assertThrows(IllegalArgumentException.class, () -> s.setHold(-1e-9));
        assertThrows(IllegalArgumentException.class, () -> s.setHold(Double.NaN));
        s.setHold(Double.POSITIVE_INFINITY);
    }

    @ParameterizedTest
    @ValueSource(ints = {256, 16384})
    void pushesAllocateNothing(int fftSize) {
        java.lang.management.ThreadMXBean threads = ManagementFactory.getThreadMXBean();
        Assumptions.assumeTrue(threads instanceof com.sun.management.ThreadMXBean,
                               "this JVM counts no allocated bytes");
        com.sun.management.ThreadMXBean counting = (com.sun.management.ThreadMXBean) threads;
        Assumptions.assumeTrue(counting.isThreadAllocatedMemorySupported() && counting.isThreadAllocatedMemoryEnabled(),
                               "this JVM counts no allocated bytes");
        KurvixSpectrum s = new KurvixSpectrum(fftSize, 2, RATE);
        float[] block = sine(1000.0, -6.0, 512, 2);
        FloatBuffer direct =
                ByteBuffer.allocateDirect(4 * block.length).order(ByteOrder.nativeOrder()).asFloatBuffer().put(block);
        direct.position(0);
        long id = Thread.currentThread().getId();
        for (int round = 0; round < 3; round++) { // the first rounds may load and link classes
            long before = counting.getThreadAllocatedBytes(id);
            for (int i = 0; i < 2000; i++) {
                s.push(block, 0, 512);
                s.push(direct, 512);
            }
            long allocated = counting.getThreadAllocatedBytes(id) - before;
            if (allocated == 0) {
                return;
            }
            assertFalse(round == 2, allocated + " bytes allocated by 4000 pushes");
        }
    }

    @Test
    void anAudioThreadAndAUiThreadRunAtOnce() throws InterruptedException {
        KurvixGraph g = axis();
        KurvixSpectrum s = new KurvixSpectrum(4096, 2, RATE);
        s.setDecay(30.0);
        float[] block = sine(2000.0, -12.0, 480, 2);
        AtomicBoolean done = new AtomicBoolean();
        Thread audio = new Thread(() -> {
            while (!done.get()) {
                s.push(block, 0, 480);
            }
        });
        audio.start();
        float[] db = new float[g.pointCount()];
        try {
            for (int i = 0; i < 300; i++) {
                s.draw(g, db);
                for (float v : db) {
                    assertTrue(Float.isFinite(v) && v >= KurvixSpectrum.FLOOR_DB && v < 1.0f);
                }
            }
        } finally {
            done.set(true);
            audio.join();
        }
    }
}
