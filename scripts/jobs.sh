# Sourced by the scripts that build or test: `jobs` is how many they run at
# once, CMAKE_BUILD_PARALLEL_LEVEL when it is set (the limit on a shared
# machine, which cmake --build honours too), else one per core.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
