/* Included from C, the public header must say that it is C++. */
#include "kurvix_dsp.h"
