package com.quorin.zelvaro2;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.lang.management.BufferPoolMXBean;
import java.lang.management.ManagementFactory;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.junit.jupiter.api.Test;

/**
 * Dropped instances give their memory back: the JVM runs with a small
 * {@code -XX:MaxDirectMemorySize}, far below what the instances made here
 * take together, so one that kept its buffer would end the run with an
 * {@link OutOfMemoryError}.
 */
class KurvixGraphMemoryTest {
    static final int INSTANCES = 100_000;
    // A tenth of the full capacity keeps the run to a second or two: each
    // time the limit is reached the JVM collects in full, about once per
    // limit's worth of buffers.
    static final int CAPACITY = 100;
    static final long MAX_DIRECT_BYTES_EXPECTED = 64L << 20; // the build's limit must be at most this

    @Test
    void droppedInstancesAreFreed() {
        long limit = directMemoryLimit();
        assertTrue(limit > 0 && limit <= MAX_DIRECT_BYTES_EXPECTED,
                "the JVM must run with -XX:MaxDirectMemorySize of at most 64m, so that a leak fails: " + limit);
        BufferPoolMXBean direct = ManagementFactory.getPlatformMXBeans(BufferPoolMXBean.class).stream()
                .filter(pool -> pool.getName().equals("direct")).findFirst().orElseThrow();
        long bytesEach = KurvixNative.bufferBytes(CAPACITY);
        long peak = 0;
        long checksum = 0;
        long start = System.nanoTime();
        for (int i = 0; i < INSTANCES; i++) {
            // A small grid: the memory is the point, not the drawing.
            KurvixGraph g = new KurvixGraph(CAPACITY, 44100, -18.0f, 18.0f, 20, 20000, 10, 1000.0f);
            g.setOn(i % KurvixGraph.BANDS, true);
            g.setGain(i % KurvixGraph.BANDS, 6.0);
            checksum += g.y(5);
            if (i % 256 == 0) {
                peak = Math.max(peak, direct.getMemoryUsed());
            }
        }
        long millis = (System.nanoTime() - start) / 1_000_000;
        long total = bytesEach * INSTANCES;
        System.out.printf("%d instances of %d bytes (%d MiB in all) in %d ms; direct memory at most %.1f MiB"
                + " of the %d MiB allowed, %.1f MiB now%n", INSTANCES, bytesEach, total >> 20, millis,
                peak / 1048576.0, limit >> 20, direct.getMemoryUsed() / 1048576.0);
        assertTrue(peak <= limit, "direct memory in use stays under the limit");
        assertTrue(total > 20 * limit, "the instances together take many times the limit");
        assertTrue(checksum != 0, "every instance drew");
    }

    // Two instances built one after the other give the same curve: a buffer
    // the collector freed and the JVM handed out again is formatted afresh.
    @Test
    void aReusedBufferStartsAfresh() {
        for (int i = 0; i < 2000; i++) {
            KurvixGraph g = new KurvixGraph(50, 44100, -18.0f, 18.0f, 20, 20000, 50, 1000.0f);
            assertEquals(499, g.y(i % 50));
            g.setOn(3, true);
            g.setGain(3, 12.0);
        }
    }

    // The -XX:MaxDirectMemorySize the JVM was started with, in bytes; 0 without one.
    static long directMemoryLimit() {
        Pattern option = Pattern.compile("-XX:MaxDirectMemorySize=(\\d+)([kKmMgG]?)");
        long limit = 0;
        for (String argument : ManagementFactory.getRuntimeMXBean().getInputArguments()) {
            Matcher m = option.matcher(argument);
            if (m.matches()) {
                int shift = switch (m.group(2).toLowerCase()) {
                    case "k" -> 10;
                    case "m" -> 20;
                    case "g" -> 30;
                    default -> 0;
                };
                limit = Long.parseLong(m.group(1)) << shift;
            }
        }
        return limit;
    }
}
