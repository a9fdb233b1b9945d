import com.quorin.zelvaro2.KurvixGraph;
import com.quorin.zelvaro2.KurvixSpectrum;

/**
 * The spectrum of a 1 kHz sine at -12 dBFS, pushed from an audio thread and
 * drawn at the points of a graph from this one: the point nearest 1 kHz
 * reads -12 dBFS and is the highest.
 */
public final class SpectrumLevels {
    private static final int RATE = 48000;
    private static final int BLOCK = 480; // 10 ms, as an audio callback might deliver

    public static void main(String[] args) throws InterruptedException {
        KurvixGraph graph = new KurvixGraph(RATE, -60.0f, 6.0f, 20, 20000, 1000, 1000.0f);
        KurvixSpectrum spectrum = new KurvixSpectrum(4096, 2, RATE);
        spectrum.setDecay(30.0); // dB per second of audio
        spectrum.setHold(0.5);   // seconds a peak stays

        Thread audio = new Thread(() -> {
            float[] block = new float[2 * BLOCK];
            double amplitude = Math.pow(10.0, -12.0 / 20.0);
            for (int frame = 0; frame < RATE / 2; frame += BLOCK) { // half a second
                for (int n = 0; n < BLOCK; n++) {
                    float v = (float) (amplitude * Math.sin(2.0 * Math.PI * 1000.0 * (frame + n) / RATE));
                    block[2 * n] = v;
                    block[2 * n + 1] = v;
                }
                spectrum.push(block, 0, BLOCK);
            }
        });
        audio.start();
        audio.join();

        float[] db = new float[graph.pointCount()];
        int count = spectrum.draw(graph, db);
        int peak = 0;
        for (int k = 1; k < count; k++) {
            peak = db[k] > db[peak] ? k : peak;
        }
        System.out.printf("peak %.2f dBFS at point %d, %.0f Hz%n", db[peak], peak, graph.pointFrequency(peak));
        if (count != 1000 || Math.abs(db[peak] + 12.0) > 0.2 || Math.abs(graph.pointFrequency(peak) - 1000.0) > 10.0) {
            System.exit(1);
        }
    }
}
