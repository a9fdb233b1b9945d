import com.quorin.zelvaro2.KurvixEqualizer;
import com.quorin.zelvaro2.KurvixGraph;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.FloatBuffer;

/** The equaliser over the kinds of block an audio thread holds: an array at an offset and a direct buffer. */
public final class EqualizerBuffers {
    public static void main(String[] args) {
        int rate = 44100, channels = 2, frames = 256;
        KurvixGraph graph = new KurvixGraph(rate, -18f, 18f, 20, 20000, 200, 1000f);
        graph.setGain(4, -6.0); // band 4: a bell at 512 Hz
        graph.setOn(4, true);
        KurvixEqualizer eq = new KurvixEqualizer(channels, rate); // about 13 KB, freed with the instance
        if (!eq.update(graph)) throw new IllegalStateException("the equaliser refused the graph");

        float[] array = new float[8 + channels * frames]; // a block at offset 8, as a ring buffer holds it
        FloatBuffer direct = ByteBuffer.allocateDirect(4 * channels * frames).order(ByteOrder.nativeOrder())
                .asFloatBuffer();
        for (int i = 0; i < channels * frames; i++) {
            float x = (float) Math.sin(i * 0.1) * 0.5f;
            array[8 + i] = x;
            direct.put(i, x);
        }
        eq.reset(); // each block from silence, so that the two can be compared
        eq.process(array, 8, frames); // where it lies: no copy, nothing allocated
        eq.reset();
        eq.process(direct, frames); // in its own memory; position and limit do not move

        boolean same = true;
        for (int i = 0; i < channels * frames; i++) same &= array[8 + i] == direct.get(i);
        boolean refused = false;
        try {
            eq.process(array, 8, frames + 1); // a block that does not fit: refused, the array untouched
        } catch (IndexOutOfBoundsException expected) {
            refused = true;
        }
        System.out.println(same ? "the array and the direct buffer give the same bits" : "they differ");
        if (!same || !refused || array[0] != 0f) System.exit(1);
    }
}
