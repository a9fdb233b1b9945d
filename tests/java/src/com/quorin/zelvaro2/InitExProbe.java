package com.quorin.zelvaro2;

/**
 * Child process of the log tests: makes one GraphInitEx call from its
 * arguments and prints the result, so that the parent can read what the
 * library logged to this process's stderr.
 */
public final class InitExProbe {
    private InitExProbe() {}

    public static void main(String[] args) {
        if (args.length != 6) {
            System.err.println("usage: InitExProbe minDb maxDb minHz maxHz points span");
            System.exit(2);
        }
        int result = ZelvaroKurvix.GraphInitEx(Float.parseFloat(args[0]), Float.parseFloat(args[1]),
                Integer.parseInt(args[2]), Integer.parseInt(args[3]), Integer.parseInt(args[4]),
                Float.parseFloat(args[5]));
        System.out.println(result);
    }
}
