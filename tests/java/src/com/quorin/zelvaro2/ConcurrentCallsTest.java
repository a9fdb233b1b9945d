package com.quorin.zelvaro2;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.quorin.zelvaro2.GraphWorkload.Grid;
import com.quorin.zelvaro2.GraphWorkload.Step;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Queue;
import java.util.concurrent.ConcurrentLinkedQueue;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicLong;
import java.util.concurrent.locks.LockSupport;
import org.junit.jupiter.api.Test;

/**
 * The native methods called from seven Java threads at once: four writers,
 * an initialiser that switches grids and makes rejected calls, and two
 * readers. Every curve, point and state a reader gets must be one that the
 * calls, run one at a time in some order, can leave ({@link ReachableCurves}).
 */
class ConcurrentCallsTest {
    static final int ROUNDS = 150; // each writer's cycles
    static final int REJECTED_EVERY = 8; // initialiser cycles per rejected call, to keep the log short
    static final long JOIN_MILLIS = 60_000;

    final Queue<String> failures = new ConcurrentLinkedQueue<>();
    final AtomicLong failureCount = new AtomicLong();
    final AtomicInteger writersLeft = new AtomicInteger(GraphWorkload.CYCLES.length);
    final AtomicLong reads = new AtomicLong();

    void fail(String what) {
        if (failureCount.incrementAndGet() <= 5) {
            failures.add(what);
        }
    }

    void writer(Step[] cycle) {
        try {
            for (int r = 0; r < ROUNDS; r++) {
                for (Step step : cycle) {
                    step.apply();
                    LockSupport.parkNanos(1_000); // lets the readers in between
                }
            }
        } finally {
            writersLeft.decrementAndGet();
        }
    }

    void initialiser() {
        for (int cycle = 0; writersLeft.get() > 0; cycle++) {
            for (Grid grid : GraphWorkload.GRIDS) {
                if (grid.init() != 0) {
                    fail("an accepted grid was rejected");
                }
                if (cycle % REJECTED_EVERY == 0 && grid.initRejected() != -1) {
                    fail("a rejected grid was accepted");
                }
                LockSupport.parkNanos(500_000);
            }
        }
    }

    void reader(ReachableCurves reachable, boolean mixed) {
        for (int i = 0; writersLeft.get() > 0; i = (i + 7) % ReachableCurves.CHECKED_POINTS) {
            short[] ys = ReachableCurves.read();
            if (!reachable.hasCurve(ys)) {
                fail("GraphGetEQYArray gave a curve no order of the calls leaves: " + Arrays.toString(ys));
            }
            reads.incrementAndGet();
            if (!mixed) {
                continue;
            }
            int y = ZelvaroKurvix.GraphGetEQY(i);
            if (y != (short) y || !reachable.pointValues.get(i).contains((short) y)) {
                fail("GraphGetEQY(" + i + ") gave " + y + ", which no curve has there");
            }
            for (int band = 0; band < ReachableCurves.BANDS; band++) {
                int state = ZelvaroKurvix.GraphGetEQState(band);
                if (!reachable.states.get(band).contains(state)) {
                    fail("GraphGetEQState(" + band + ") gave " + state);
                }
            }
        }
    }

    @Test
    void everyReadIsACurveTheCallsCanLeave() throws InterruptedException {
        ReachableCurves reachable = new ReachableCurves();
        assertEquals(0, GraphWorkload.GRIDS[0].init());

        List<Thread> threads = new ArrayList<>();
        for (Step[] cycle : GraphWorkload.CYCLES) {
            threads.add(new Thread(() -> writer(cycle)));
        }
        threads.add(new Thread(this::initialiser));
        threads.add(new Thread(() -> reader(reachable, false)));
        threads.add(new Thread(() -> reader(reachable, true)));
        for (Thread t : threads) {
            t.setDaemon(true); // a thread left running must not keep the JVM up
            t.setUncaughtExceptionHandler((thread, e) -> fail(thread.getName() + " threw " + e));
            t.start();
        }
        for (Thread t : threads) {
            t.join(JOIN_MILLIS);
            assertFalse(t.isAlive(), "a thread is still running");
        }

        assertEquals(0, failureCount.get(), () -> failureCount.get() + " reads outside the reachable set: " + failures);
        assertTrue(reads.get() > 0, "the readers read while the writers ran");
    }
}
