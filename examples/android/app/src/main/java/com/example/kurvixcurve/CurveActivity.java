package com.example.kurvixcurve;

import android.app.Activity;
import android.content.Context;
import android.media.AudioManager;
import android.media.AudioTrack;
import android.os.Build;
import android.os.Bundle;
import com.quorin.zelvaro2.KurvixEqualizer;
import com.quorin.zelvaro2.KurvixGraph;
import com.quorin.zelvaro2.ZelvaroKurvix;

/** One screen: an equaliser curve whose bands a finger drags, and noise played through it. */
public final class CurveActivity extends Activity {
    private KurvixEqualizer equalizer;
    private EqualizerPlayer player;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        // The graph designs its bands at the rate the audio runs at, so the
        // equaliser plays exactly the curve on screen.
        int rate = outputSampleRate((AudioManager) getSystemService(Context.AUDIO_SERVICE));
        KurvixGraph graph = startingCurve(rate);
        equalizer = new KurvixEqualizer(EqualizerPlayer.CHANNELS, rate);
        equalizer.update(graph);
        setContentView(new CurveView(this, graph, equalizer));
    }

    @Override
    protected void onResume() {
        super.onResume();
        player = new EqualizerPlayer(equalizer, new NoiseSource(1));
        player.start();
    }

    @Override
    protected void onPause() {
        player.stop();
        player = null;
        super.onPause();
    }

    /** Every band on, a low shelf, eight bells and a high shelf, two of them moved. */
    static KurvixGraph startingCurve(int sampleRate) {
        // -18 dB at the bottom, +18 dB at the top; 20 Hz at the left, 20 kHz at the right.
        KurvixGraph graph = new KurvixGraph(sampleRate, -18f, 18f, 20, 20000, 200, 1000f);
        graph.setType(0, ZelvaroKurvix.TYPE_LOW_SHELF);
        for (int band = 0; band < KurvixGraph.BANDS; band++) {
            graph.setOn(band, true);
        }
        graph.setGain(2, 6.0);
        graph.setGain(7, -6.0);
        return graph;
    }

    /**
     * The rate the device mixes its output at, which a track at that rate
     * reaches without resampling: AudioManager reports it from API 17 on,
     * AudioTrack's older call before.
     */
    static int outputSampleRate(AudioManager audio) {
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.JELLY_BEAN_MR1) {
            String property = audio.getProperty(AudioManager.PROPERTY_OUTPUT_SAMPLE_RATE);
            try {
                int rate = property == null ? 0 : Integer.parseInt(property);
                if (rate >= KurvixGraph.MIN_SAMPLE_RATE && rate <= KurvixGraph.MAX_SAMPLE_RATE) {
                    return rate;
                }
            } catch (NumberFormatException e) {
                // not a number: ask the older way
            }
        }
        return AudioTrack.getNativeOutputSampleRate(AudioManager.STREAM_MUSIC);
    }
}
