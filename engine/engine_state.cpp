// Definitions of the engine's statics and their values at load time.
#include "engine_state.h"

namespace kurvix {

GraphSettings gSettings = {MAX_POINTS, 1000.0f, 0.001f};
EngineConstants gConstants;
BandTable gBandTable;
QCPoint<short> gPoints[CHANNEL_COUNT][MAX_POINTS];
QuorinComplex gGridZ1[MAX_POINTS];
QuorinComplex gGridZ2[MAX_POINTS];
EngineInstance gInstances[INSTANCE_COUNT];
AxisMap yAxis = kDefaultAxisMap;
AxisMap xAxis = kDefaultAxisMap;
bool gInitialised = false;
bool gGridFinite = false;

} // namespace kurvix
