package android.app;

import android.content.Context;
import android.os.Bundle;
import android.view.View;

/** Stand-in of the Android class (see standin/README.md); it keeps its content view. */
public class Activity extends Context { // API 1
    private View contentView;

    protected void onCreate(Bundle savedInstanceState) {} // API 1

    protected void onResume() {} // API 1

    protected void onPause() {} // API 1

    public void setContentView(View view) { contentView = view; } // API 1

    public View checksContentView() { return contentView; } // checks only
}
