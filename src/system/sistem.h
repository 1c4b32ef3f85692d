// System services every part of the program leans on: data sub-folders,
// atomic writes, the log, crash capture, recovery records and password
// records (one header each, all included here).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "system/cokme.h"
#include "system/dosyalar.h"
#include "system/gunluk.h"
#include "system/kurtarma.h"
#include "system/sifre.h"

namespace velmorak {

// "C++20 (GCC 12.2.0)": what the program runs on, for the log's start line
// and the crash report.
std::string calisma_ortami();
// "Linux-6.1.0-...-#1 SMP ...-x86_64": system name, release, version, machine.
std::string isletim_sistemi_metni();

}  // namespace velmorak
