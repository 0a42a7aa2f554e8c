/*
 * Turns the day number SunLongitudeDay returns for 0 or 180 degrees into a day of the month.
 */
#include "calendar/astronomical_equinox.h"

#include "calendar/civil_date.h"
#include "calendar/sun_longitude_day.h"

namespace hiyomi {

int AstronomicalVernalEquinoxDay(int year) { return CivilFromDays(SunLongitudeDay(year, 0)).day; }

int AstronomicalAutumnalEquinoxDay(int year) { return CivilFromDays(SunLongitudeDay(year, 180)).day; }

}  // namespace hiyomi
