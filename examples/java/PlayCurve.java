import com.quorin.zelvaro2.KurvixEqualizer;
import com.quorin.zelvaro2.KurvixGraph;

/** Draws a +6 dB bell at 1 kHz and plays a 1 kHz tone through it. */
public final class PlayCurve {
    public static void main(String[] args) {
        int rate = 48000, frames = 4800; // 0.1 s
        KurvixGraph graph = new KurvixGraph(rate, -12f, 12f, 20, 20000, 200, 1000f); // axes, points, span
        graph.setFrequency(5, 1000.0); // band 5 is a bell
        graph.setGain(5, 6.0);
        graph.setOn(5, true);
        short[] ys = graph.ys(); // the curve to draw: y 0 is -12 dB, y 1000 is +12 dB

        KurvixEqualizer eq = new KurvixEqualizer(1, rate);
        float[] tone = new float[frames];
        for (int i = 0; i < frames; i++) tone[i] = (float) (0.25 * Math.sin(2 * Math.PI * 1000.0 * i / rate));
        if (!eq.update(graph)) throw new IllegalStateException("the equaliser refused the graph");
        eq.process(tone, 0, frames); // in place, as an audio thread does

        int top = 0;
        float peak = 0f;
        for (int k = 0; k < ys.length; k++) top = ys[k] > ys[top] ? k : top;
        for (int i = frames / 2; i < frames; i++) peak = Math.max(peak, Math.abs(tone[i]));
        System.out.printf("curve: top y %d at %.0f Hz; tone 0.25 in, %.3f out%n", ys[top], graph.pointFrequency(top), peak);
        if (Math.abs(ys[top] - 750) >= 5 || Math.abs(peak - 0.5f) >= 0.01f) System.exit(1); // +6 dB: y 750, twice the tone
    }
}
