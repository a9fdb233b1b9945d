package com.quorin.zelvaro2;

/**
 * Child process of the log tests: makes one GraphInitEx call from its six
 * arguments, or one GraphInit call from four, and prints the result, so that
 * the parent can read what the library logged to this process's stderr.
 */
public final class InitExProbe {
    private InitExProbe() {}

    public static void main(String[] args) {
        if (args.length != 6 && args.length != 4) {
            System.err.println("usage: InitExProbe minDb maxDb minHz maxHz [points span]");
            System.exit(2);
        }
        float minDb = Float.parseFloat(args[0]);
        float maxDb = Float.parseFloat(args[1]);
        int minHz = Integer.parseInt(args[2]);
        int maxHz = Integer.parseInt(args[3]);
        int result = args.length == 4 ? ZelvaroKurvix.GraphInit(minDb, maxDb, minHz, maxHz)
                : ZelvaroKurvix.GraphInitEx(minDb, maxDb, minHz, maxHz, Integer.parseInt(args[4]),
                        Float.parseFloat(args[5]));
        System.out.println(result);
    }
}
