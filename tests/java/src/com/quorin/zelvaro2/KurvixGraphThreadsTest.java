package com.quorin.zelvaro2;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Queue;
import java.util.Random;
import java.util.Set;
import java.util.concurrent.ConcurrentLinkedQueue;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.CyclicBarrier;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicLong;
import org.junit.jupiter.api.Test;

/**
 * Instances from several threads: each thread's instance draws what the same
 * calls draw on one thread; calls on one instance hold its monitor and are
 * atomic; calls on another instance, or the static methods, do not wait for
 * it.
 */
class KurvixGraphThreadsTest {
    static final long JOIN_MILLIS = 60_000; // a thread still running then has hung

    final Queue<Throwable> failures = new ConcurrentLinkedQueue<>();

    Thread start(Runnable body) {
        Thread t = new Thread(body);
        t.setDaemon(true); // a thread left running must not keep the JVM up
        t.setUncaughtExceptionHandler((thread, e) -> failures.add(e));
        t.start();
        return t;
    }

    void joinAll(List<Thread> threads) throws InterruptedException {
        for (Thread t : threads) {
            t.join(JOIN_MILLIS);
            assertFalse(t.isAlive(), "a thread is still running");
        }
        assertTrue(failures.isEmpty(), () -> "threads failed: " + failures);
    }

    record Setup(int capacity, int rate, int points) {
        KurvixGraph create() { return new KurvixGraph(capacity, rate, -24.0f, 24.0f, 20, 20000, points, 1000.0f); }
    }

    static final Setup[] SETUPS = {
        new Setup(1000, 44100, 1000), new Setup(1000, 48000, 500), new Setup(100, 96000, 100),
        new Setup(200, 44100, 137), new Setup(1000, 22050, 1000), new Setup(50, 48000, 50),
        new Setup(1000, 192000, 300), new Setup(1, 8000, 1),
    };

    // Eight threads, each with an instance of its own (different rates and
    // capacities), started together, each making its calls and reading its
    // curve between them: each curve equals that of the same calls on a
    // fresh instance on this thread, and at 44100 Hz that of the static methods.
    @Test
    void eachThreadsInstanceDrawsAsIfAlone() throws InterruptedException {
        int threadCount = SETUPS.length;
        List<List<GraphCall>> histories = new ArrayList<>();
        for (int i = 0; i < threadCount; i++) {
            KurvixGraph probe = SETUPS[i].create();
            histories.add(GraphCall.randomHistory(new Random(30 + i), 150, probe.maxFrequencyHz()));
        }
        short[][] drawn = new short[threadCount][];
        CyclicBarrier together = new CyclicBarrier(threadCount);
        List<Thread> threads = new ArrayList<>();
        for (int i = 0; i < threadCount; i++) {
            int index = i;
            threads.add(start(() -> {
                KurvixGraph g = SETUPS[index].create();
                awaitQuietly(together);
                for (GraphCall call : histories.get(index)) {
                    call.on(g);
                    g.ys();
                }
                drawn[index] = g.ys();
            }));
        }
        joinAll(threads);
        for (int i = 0; i < threadCount; i++) {
            KurvixGraph alone = SETUPS[i].create();
            histories.get(i).forEach(call -> call.on(alone));
            assertArrayEquals(alone.ys(), drawn[i], "thread " + i + ", " + SETUPS[i]);
            if (SETUPS[i].rate() == KurvixGraph.SAMPLE_RATE) {
                assertArrayEquals(GraphCall.staticCurve(alone, histories.get(i)), drawn[i], "thread " + i);
            }
        }
    }

    static void awaitQuietly(CyclicBarrier barrier) {
        try {
            barrier.await();
        } catch (Exception e) {
            throw new IllegalStateException(e);
        }
    }

    static void awaitQuietly(CountDownLatch latch) {
        try {
            latch.await();
        } catch (InterruptedException e) {
            throw new IllegalStateException(e);
        }
    }

    // While one thread holds an instance's monitor, a call on that instance
    // from another thread waits for it, and calls on another instance and
    // the static methods go through.
    @Test
    void aCallWaitsOnlyForItsOwnInstance() throws InterruptedException {
        KurvixGraph held = new KurvixGraph(-18.0f, 18.0f, 20, 20000);
        KurvixGraph other = new KurvixGraph(48000, -18.0f, 18.0f, 20, 20000, 100, 1000.0f);
        Thread waiting;
        synchronized (held) {
            waiting = start(() -> held.setGain(3, 5.0));
            long deadline = System.currentTimeMillis() + JOIN_MILLIS;
            while (waiting.getState() != Thread.State.BLOCKED && System.currentTimeMillis() < deadline) {
                Thread.yield();
            }
            assertEquals(Thread.State.BLOCKED, waiting.getState(), "a call on the held instance waits");
            List<Thread> others = new ArrayList<>();
            others.add(start(() -> {
                other.setOn(3, true);
                other.setGain(3, 5.0);
                other.ys();
            }));
            others.add(start(() -> {
                ZelvaroKurvix.GraphInit(-18.0f, 18.0f, 20, 20000);
                ZelvaroKurvix.GraphSetEQGain(3, 5.0);
            }));
            joinAll(others);
            assertEquals(0.0, held.gain(3)); // this thread holds the monitor, so it may call
            assertTrue(waiting.isAlive());
        }
        joinAll(List.of(waiting));
        assertEquals(5.0, held.gain(3));
    }

    // Two writers switch two bands of one instance on and off while two
    // readers read it: every curve and point read is one of the four the
    // bands' states draw (a render forms the curve afresh from the band
    // curves, so the order of the calls does not matter).
    @Test
    void callsOnOneInstanceAreAtomic() throws InterruptedException {
        KurvixGraph shared = new KurvixGraph(-60.0f, 30.0f, 20, 20000, 400, 1000.0f);
        int[] bands = {2, 7};
        for (int band : bands) {
            shared.setGain(band, KurvixGraph.MIN_GAIN_DB);
            shared.setQ(band, 0.4);
        }
        Set<List<Short>> curves = new HashSet<>();
        List<Set<Short>> points = new ArrayList<>();
        for (int k = 0; k < shared.pointCount(); k++) {
            points.add(new HashSet<>());
        }
        for (int states = 0; states < 4; states++) {
            shared.setOn(bands[0], (states & 1) != 0);
            shared.setOn(bands[1], (states & 2) != 0);
            short[] ys = shared.ys();
            List<Short> curve = new ArrayList<>();
            for (int k = 0; k < ys.length; k++) {
                curve.add(ys[k]);
                points.get(k).add(ys[k]);
            }
            curves.add(curve);
        }
        assertEquals(4, curves.size(), "the four states draw four curves");

        AtomicBoolean writing = new AtomicBoolean(true);
        AtomicLong reads = new AtomicLong();
        AtomicLong outside = new AtomicLong();
        CountDownLatch readersIn = new CountDownLatch(2); // the writers start once both readers have read
        List<Thread> writers = new ArrayList<>();
        for (int band : bands) {
            writers.add(start(() -> {
                awaitQuietly(readersIn);
                for (int i = 0; i < 2000; i++) {
                    shared.setOn(band, i % 2 == 0);
                }
            }));
        }
        List<Thread> readers = new ArrayList<>();
        readers.add(start(() -> {
            for (boolean first = true; writing.get(); first = false) {
                short[] ys = shared.ys();
                List<Short> curve = new ArrayList<>();
                for (short y : ys) {
                    curve.add(y);
                }
                if (!curves.contains(curve)) {
                    outside.incrementAndGet();
                }
                reads.incrementAndGet();
                if (first) {
                    readersIn.countDown();
                }
            }
        }));
        readers.add(start(() -> {
            for (int i = 0, k = 0; writing.get(); i++, k = (k + 13) % shared.pointCount()) {
                if (!points.get(k).contains(shared.y(k))) {
                    outside.incrementAndGet();
                }
                reads.incrementAndGet();
                if (i == 0) {
                    readersIn.countDown();
                }
            }
        }));
        joinAll(writers);
        writing.set(false);
        joinAll(readers);
        assertEquals(0, outside.get(), "reads of a curve no state draws");
        assertTrue(reads.get() >= 2);
    }
}
