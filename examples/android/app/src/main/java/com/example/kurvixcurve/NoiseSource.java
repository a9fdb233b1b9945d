package com.example.kurvixcurve;

import java.util.Random;

/** White noise at a quarter of full scale, every sample of a block drawn afresh. */
final class NoiseSource {
    // -12 dB, which leaves room for the bands' boosts before the output clips.
    private static final float LEVEL = 0.25f;

    private final Random random;

    NoiseSource(long seed) { random = new Random(seed); }

    /** Fills the block with the next samples, -LEVEL to LEVEL. */
    void fill(float[] block) {
        for (int i = 0; i < block.length; i++) {
            block[i] = LEVEL * (2f * random.nextFloat() - 1f);
        }
    }
}
