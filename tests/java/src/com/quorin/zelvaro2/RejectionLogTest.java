package com.quorin.zelvaro2;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The log entries of a rejected initialisation. The library logs to its process's stderr
 * on the host, so each call runs in a child JVM whose stderr is read back.
 * The property kurvix.childJava, when set, is the command (words separated
 * by spaces) that starts the child JVM, for a JVM that runs under an
 * emulator; without it the child is this JVM's own java.
 */
class RejectionLogTest {
    static final String SOURCE_LINE = "jni/zelvaro_kurvix_jni.cpp:32, ";

    // One entry as the host's log library prints it:
    // "<tag> <priority letter> <date> <time> <pid> <tid> <message>".
    static final Pattern ENTRY = Pattern.compile("^(\\S+) ([VDIWEF]) \\S+ \\S+\\s+\\d+\\s+\\d+ (.*)$");

    record Case(int points, String span, int result, String loggedSpan) {
        @Override
        public String toString() {
            return points + " points over " + span;
        }
    }

    static Stream<Case> cases() {
        return Stream.of(
                new Case(1001, "1000.0", -1, "1000.000000"),
                new Case(1000, "20000.0", -1, "20000.000000"),
                new Case(1000, "16383.5", 0, null),
                new Case(0, "1000.0", -1, "1000.000000"),
                new Case(100, "0.0", -1, "0.000000"),
                new Case(-5, "1000.0", -1, "1000.000000"),
                new Case(1, "1000.0", 0, null),
                new Case(1000, "1000.0", 0, null),
                new Case(1000, "16383.51", -1, "16383.509766"), // its float lies above the limit
                new Case(1000, "16384.0", -1, "16384.000000"),
                new Case(100, "-1.0", -1, "-1.000000"),
                new Case(100, "NaN", -1, "nan"));
    }

    static List<String> childJava() {
        String command = System.getProperty("kurvix.childJava");
        if (command == null || command.isBlank()) {
            return List.of(Path.of(System.getProperty("java.home"), "bin", "java").toString());
        }
        return Arrays.asList(command.strip().split(" +"));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("cases")
    void rejectedInitLogsTwoInfoEntriesAcceptedLogsNothing(Case c) throws IOException, InterruptedException {
        List<String> expected = new ArrayList<>();
        if (c.loggedSpan() != null) {
            expected.add("libzelvaro I " + SOURCE_LINE);
            expected.add(gridEntry(c.points(), c.loggedSpan()));
        }
        assertEquals(expected, probe(c.result(), "-18.0", "18.0", "20", "20000", Integer.toString(c.points()),
                c.span()));
    }

    record AxisCase(String minDb, String maxDb, int minHz, int maxHz, String axisEntry) {
        @Override
        public String toString() {
            return minDb + " to " + maxDb + " dB, " + minHz + " to " + maxHz + " Hz";
        }
    }

    static Stream<AxisCase> axisCases() {
        return Stream.of(
                new AxisCase("NaN", "18.0", 20, 20000, "minDb = nan, the dB limits must be finite"),
                new AxisCase("-Infinity", "18.0", 20, 20000, "minDb = -inf, the dB limits must be finite"),
                new AxisCase("-18.0", "Infinity", 20, 20000, "maxDb = inf, the dB limits must be finite"),
                new AxisCase("6.0", "6.0", 20, 20000, "minDb = maxDb = 6.000000, the dB limits must differ"),
                new AxisCase("-18.0", "18.0", 0, 20000, "minHz = 0, the Hz limits must be above 0"),
                new AxisCase("-18.0", "18.0", 20, -5, "maxHz = -5, the Hz limits must be above 0"),
                new AxisCase("-18.0", "18.0", 440, 440, "minHz = maxHz = 440, the Hz limits must differ"),
                new AxisCase("18.0", "-18.0", 20000, 20, null)); // inverted, so flipped: accepted
    }

    // Axes that cannot be drawn: both initialisations refuse them with the
    // two entries of a rejection and a third naming the bad value.
    @ParameterizedTest(name = "{0}")
    @MethodSource("axisCases")
    void refusedAxesLogTheBadValue(AxisCase c) throws IOException, InterruptedException {
        String minHz = Integer.toString(c.minHz());
        String maxHz = Integer.toString(c.maxHz());
        List<String> expected = new ArrayList<>();
        if (c.axisEntry() != null) {
            expected.add("libzelvaro I " + SOURCE_LINE);
            expected.add(gridEntry(100, "1000.000000"));
            expected.add("libzelvaro I axis out of range. " + c.axisEntry());
        }
        int result = c.axisEntry() == null ? 0 : -1;
        assertEquals(expected, probe(result, c.minDb(), c.maxDb(), minHz, maxHz), "GraphInit");
        assertEquals(expected, probe(result, c.minDb(), c.maxDb(), minHz, maxHz, "100", "1000.0"), "GraphInitEx");
    }

    @Test
    void badGridAndBadAxesLogAllThree() throws IOException, InterruptedException {
        assertEquals(List.of("libzelvaro I " + SOURCE_LINE, gridEntry(0, "1000.000000"),
                "libzelvaro I axis out of range. minHz = 0, the Hz limits must be above 0"),
                probe(-1, "-18.0", "18.0", "0", "20000", "0", "1000.0"));
    }

    static String gridEntry(int points, String span) {
        return "libzelvaro I parameters out of range. max_graph_x = " + points + " out of 1000, max_graph_y = " + span
                + " out of 32768.0";
    }

    // Runs InitExProbe with the arguments in a child JVM, checks its result
    // and a clean exit, and returns the log entries it wrote.
    List<String> probe(int result, String... args) throws IOException, InterruptedException {
        // Files of their own rather than a temporary folder: a 32-bit JVM
        // under an emulator cannot list a folder to delete it.
        File out = Files.createTempFile("kurvix-probe", ".out").toFile();
        File err = Files.createTempFile("kurvix-probe", ".err").toFile();
        out.deleteOnExit();
        err.deleteOnExit();
        List<String> command = new ArrayList<>(childJava());
        command.addAll(List.of("-Xcheck:jni", "-Djava.library.path=" + System.getProperty("java.library.path"),
                "-cp", System.getProperty("java.class.path"), InitExProbe.class.getName()));
        command.addAll(List.of(args));
        ProcessBuilder pb = new ProcessBuilder(command);
        // The host's log library reads its filter and format from these.
        pb.environment().remove("ANDROID_LOG_TAGS");
        pb.environment().remove("ANDROID_PRINTF_LOG");
        pb.redirectOutput(out).redirectError(err);
        int exit = pb.start().waitFor();

        String stderr = Files.readString(err.toPath(), StandardCharsets.UTF_8);
        assertEquals(0, exit, stderr);
        assertEquals(Integer.toString(result), Files.readString(out.toPath(), StandardCharsets.UTF_8).strip());
        assertFalse(stderr.contains("WARNING") || stderr.contains("FATAL ERROR"), stderr);
        return entries(stderr);
    }

    // Every log entry of the output as "<tag> <priority> <message>"; other
    // lines (the JVM's own) are left out.
    static List<String> entries(String stderr) {
        List<String> found = new ArrayList<>();
        for (String line : stderr.split("\n", -1)) {
            Matcher m = ENTRY.matcher(line);
            if (m.matches()) {
                found.add(m.group(1) + " " + m.group(2) + " " + m.group(3));
            }
        }
        return found;
    }
}
