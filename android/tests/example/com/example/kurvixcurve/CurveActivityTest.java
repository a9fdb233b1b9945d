package com.example.kurvixcurve;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import android.media.AudioFormat;
import android.media.AudioManager;
import android.media.AudioTrack;
import android.os.Build;
import com.quorin.zelvaro2.KurvixEqualizer;
import java.util.Arrays;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;

/**
 * The activity's life on this JVM: it draws at the device's output rate and
 * plays, through an AudioTrack of API 3, what an equaliser given its curve
 * makes of the player's noise, to the bit.
 */
class CurveActivityTest {
    private static final int BLOCK = EqualizerPlayer.FRAMES * EqualizerPlayer.CHANNELS;

    @AfterEach
    void deviceAsItWas() {
        Build.VERSION.SDK_INT = 16;
        AudioManager.checksOutputRate = "48000";
        AudioTrack.checksNativeRate = 44100;
    }

    // {API level, AudioManager's property, AudioTrack's rate, the rate taken}
    private static final Object[][] RATES = {
        {17, "48000", 44100, 48000},
        {23, "96000", 44100, 96000},
        {16, "48000", 44100, 44100},  // no property before API 17
        {17, null, 44100, 44100},
        {17, "48 kHz", 22050, 22050}, // not a number
        {17, "8000", 44100, 8000},    // the graph's lowest rate
        {17, "7999", 44100, 44100},   // and one below it
        {17, "384000", 44100, 384000},
        {17, "384001", 48000, 48000},
    };

    @Test
    void takesTheDevicesOutputRate() {
        for (Object[] c : RATES) {
            Build.VERSION.SDK_INT = (Integer) c[0];
            AudioManager.checksOutputRate = (String) c[1];
            AudioTrack.checksNativeRate = (Integer) c[2];
            assertEquals(c[3], CurveActivity.outputSampleRate(new AudioManager()), Arrays.toString(c));
        }
    }

    @Test
    void playsWhatTheEqualiserMakesOfTheNoise() throws InterruptedException {
        Build.VERSION.SDK_INT = 17;
        AudioManager.checksOutputRate = "48000";
        CurveActivity activity = new CurveActivity();
        activity.onCreate(null);
        assertTrue(activity.checksContentView() instanceof CurveView);

        activity.onResume();
        AudioTrack track = AudioTrack.checksLastCreated;
        long deadline = System.nanoTime() + 60_000_000_000L;
        while (track.checksWritten() < AudioTrack.CHECKS_RECORDED && System.nanoTime() < deadline) {
            Thread.sleep(1);
        }
        activity.onPause();
        assertFalse(track.checksPlaying(), "stopped");
        assertTrue(track.checksReleased(), "released");

        int[] arguments = track.checksArguments;
        assertEquals(AudioManager.STREAM_MUSIC, arguments[0]);
        assertEquals(48000, arguments[1], "the track runs at the graph's rate");
        assertEquals(AudioFormat.CHANNEL_OUT_STEREO, arguments[2]);
        assertEquals(AudioFormat.ENCODING_PCM_16BIT, arguments[3]);
        assertTrue(arguments[4] >= AudioTrack.getMinBufferSize(48000, arguments[2], arguments[3]), "buffer size");
        assertEquals(0, arguments[4] % (2 * EqualizerPlayer.CHANNELS), "whole frames");
        assertEquals(AudioTrack.MODE_STREAM, arguments[5]);

        short[] heard = track.checksRecorded();
        assertEquals(AudioTrack.CHECKS_RECORDED, heard.length, "2^20 samples, whole blocks");
        KurvixEqualizer reference = new KurvixEqualizer(EqualizerPlayer.CHANNELS, 48000);
        reference.update(CurveActivity.startingCurve(48000));
        reference.reset();
        NoiseSource noise = new NoiseSource(1);
        float[] block = new float[BLOCK];
        short[] pcm = new short[BLOCK];
        short[] expected = new short[heard.length];
        short[] unfiltered = new short[heard.length];
        for (int at = 0; at < heard.length; at += BLOCK) {
            noise.fill(block);
            EqualizerPlayer.toPcm16(block, pcm);
            System.arraycopy(pcm, 0, unfiltered, at, BLOCK);
            reference.process(block, 0, EqualizerPlayer.FRAMES);
            EqualizerPlayer.toPcm16(block, pcm);
            System.arraycopy(pcm, 0, expected, at, BLOCK);
        }
        assertArrayEquals(expected, heard, "every sample is the equaliser's");
        assertFalse(Arrays.equals(unfiltered, heard), "and not the noise as it was");
    }

    @Test
    void aFloatBecomesSixteenBitsRoundedAndClipped() {
        // {sample, PCM}
        float[][] cases = {
            {0f, 0}, {1f, 32767}, {-1f, -32767}, {0.5f, 16384}, {-0.5f, -16383}, // halves round up
            {1f / 32767, 1}, {0.49f / 32767, 0}, {1.0001f, 32767}, {-7f, -32767},
            {Float.POSITIVE_INFINITY, 32767}, {Float.NEGATIVE_INFINITY, -32767}, {Float.NaN, 0},
        };
        float[] samples = new float[cases.length];
        short[] expected = new short[cases.length];
        for (int i = 0; i < cases.length; i++) {
            samples[i] = cases[i][0];
            expected[i] = (short) cases[i][1];
        }
        short[] pcm = new short[cases.length];
        EqualizerPlayer.toPcm16(samples, pcm);
        assertArrayEquals(expected, pcm);
    }
}
