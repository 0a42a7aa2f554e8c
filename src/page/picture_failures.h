#pragma once

#include <string>
#include <vector>

#include "month_page.h"

namespace hiyomi {

// The pictures the page's last composition could not load, each as
// "PATH: reason", in the order the slots were loaded.
std::vector<std::string> PictureFailures(const MonthPage& page);

}  // namespace hiyomi
