#pragma once

namespace hiyomi {

// TT - UT in seconds at the given decimal year, from the polynomials of
// Espenak and Meeus (NASA, 2006). Within a few seconds of the observed
// values up to today; for later years an extrapolation whose uncertainty
// grows to a few minutes by 2100.
double DeltaTSeconds(double decimalYear);

}  // namespace hiyomi
