package com.example.kurvixcurve;

import android.media.AudioFormat;
import android.media.AudioManager;
import android.media.AudioTrack;
import android.os.Process;
import com.quorin.zelvaro2.KurvixEqualizer;

/**
 * Plays a source through the equaliser on a thread of its own: each block is
 * filtered in place as floats, then written to an AudioTrack as 16-bit PCM,
 * which every Android version plays (float tracks need API 21).
 */
final class EqualizerPlayer implements Runnable {
    /** Interleaved stereo, as the track's channel mask says. */
    static final int CHANNELS = 2;
    /** Frames of a block: 5.3 ms at 48 kHz. */
    static final int FRAMES = 256;

    private final KurvixEqualizer equalizer;
    private final NoiseSource source;
    private final float[] block = new float[FRAMES * CHANNELS];
    private final short[] pcm = new short[FRAMES * CHANNELS];
    private final AudioTrack track;
    private volatile boolean playing;
    private Thread thread;

    @SuppressWarnings("deprecation") // the track's constructor of API 3; AudioTrack.Builder needs API 23
    EqualizerPlayer(KurvixEqualizer equalizer, NoiseSource source) {
        this.equalizer = equalizer;
        this.source = source;
        int rate = equalizer.sampleRate();
        int channelMask = AudioFormat.CHANNEL_OUT_STEREO;
        int format = AudioFormat.ENCODING_PCM_16BIT;
        // At least two blocks, so that one is written while the other plays.
        int bytes = Math.max(AudioTrack.getMinBufferSize(rate, channelMask, format), 2 * 2 * pcm.length);
        track = new AudioTrack(AudioManager.STREAM_MUSIC, rate, channelMask, format, bytes, AudioTrack.MODE_STREAM);
    }

    /** Starts playing; silent (and false) when the device gave no track. */
    boolean start() {
        if (track.getState() != AudioTrack.STATE_INITIALIZED) {
            return false;
        }
        playing = true;
        track.play();
        thread = new Thread(this, "equalizer player");
        thread.start();
        return true;
    }

    /** Stops playing, waits for the last block and lets the track go. */
    void stop() {
        playing = false;
        if (thread != null) {
            boolean interrupted = false;
            while (thread.isAlive()) {
                try {
                    thread.join();
                } catch (InterruptedException e) {
                    interrupted = true; // the track must not go while a block is written
                }
            }
            if (interrupted) {
                Thread.currentThread().interrupt();
            }
            track.stop();
        }
        track.release();
    }

    @Override
    public void run() {
        Process.setThreadPriority(Process.THREAD_PRIORITY_AUDIO);
        equalizer.reset(); // start on the newest curve, with no memory of the last time played
        // No allocation, lock or wait in here but the track's own write,
        // which blocks until the track has room.
        while (playing) {
            renderBlock();
            if (track.write(pcm, 0, pcm.length) < 0) {
                break; // the track is gone
            }
        }
    }

    /** One block: the source's samples, filtered, as 16-bit PCM. */
    void renderBlock() {
        source.fill(block);
        equalizer.process(block, 0, FRAMES);
        toPcm16(block, pcm);
    }

    /** Full scale 1.0 to 32767, rounded; beyond full scale clipped, NaN to 0. */
    static void toPcm16(float[] samples, short[] pcm) {
        for (int i = 0; i < samples.length; i++) {
            float clipped = Math.max(-1f, Math.min(1f, samples[i]));
            pcm[i] = (short) Math.round(clipped * 32767f);
        }
    }
}
