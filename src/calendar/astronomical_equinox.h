#pragma once

namespace hiyomi {

// The day of March (of September) in Japan Standard Time on which the Sun's
// apparent longitude reaches 0 degrees (180 degrees): the equinox days of
// the holiday law, which the government announces from this computation.
int AstronomicalVernalEquinoxDay(int year);
int AstronomicalAutumnalEquinoxDay(int year);

}  // namespace hiyomi
