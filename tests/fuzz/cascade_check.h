// The cascade renderers' part of the DSP routines fuzz target.
#ifndef KURVIX_FUZZ_CASCADE_CHECK_H
#define KURVIX_FUZZ_CASCADE_CHECK_H

#include "fuzz_reader.h"

namespace kurvix_fuzz {

// One call of QUCompute_Eq_Curve (signedForm) or Compute_Eq_Curve, with its
// arrays decoded from the input, and the checks of its result.
void CheckCascadeRender(FuzzReader &in, bool signedForm);

} // namespace kurvix_fuzz

#endif // KURVIX_FUZZ_CASCADE_CHECK_H
