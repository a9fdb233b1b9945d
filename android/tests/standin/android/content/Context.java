package android.content;

import android.content.res.Resources;
import android.media.AudioManager;

/** Stand-in of the Android class (see standin/README.md). */
public class Context { // API 1
    public static final String AUDIO_SERVICE = "audio"; // API 1

    public Object getSystemService(String name) { // API 1
        return AUDIO_SERVICE.equals(name) ? new AudioManager() : null;
    }

    public Resources getResources() { return new Resources(); } // API 1
}
