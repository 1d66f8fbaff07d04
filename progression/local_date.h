#pragma once
// Dates and times as the device writes them, for the texts players read.
#include <string>

#include "progression/save_format/date_time.h"

namespace jb {

// The locale's own short date and time for `t`; en-US ("6/15/2009 1:45:30 PM")
// when the locale is C or POSIX or cannot be loaded. An empty `locale` means
// the device's, from LC_ALL, LC_TIME or LANG.
std::string FormatLocalDateTime(const nrbf::CivilTime& t, const std::string& locale = {});

}  // namespace jb
