// The compute unit of the raster screening and the worker count of the
// island search. The graphics back ends are optional at run time: their
// libraries are probed with dlopen, and a missing or failing one leaves a
// note and the processor is used.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "engine/opencl_baglam.h"

namespace velmorak::hizlandirici {

// "Otomatik", "GPU (CUDA)", "GPU (OpenCL)", "CPU".
const std::vector<std::string>& SECENEKLER();

// The chosen compute unit.
struct Arka {
    std::string tur;                 // "cuda", "opencl" or "cpu"
    std::string ad;                  // shown to the user
    std::vector<std::string> notlar; // why the back ends tried before failed
    int cekirdek = 1;
    std::shared_ptr<ClBaglam> cl;    // "opencl": the device's context and queue
    bool gpu() const { return tur == "cuda" || tur == "opencl"; }
};

// Logical processors this process may run on (sched_getaffinity), at least 1.
int mantiksal_islemci();

// Sets the preference; anything not in SECENEKLER reads as "Otomatik". A
// change drops the cached choice.
void tercih_ayarla(const std::optional<std::string>& tercih);
// The compute unit, detected on first use and cached.
Arka sec(const std::optional<std::string>& tercih = std::nullopt);
// One line: the unit's name, then its notes.
std::string bilgi();
// Worker processes for the stored setting: a whole number above 0 is
// clamped to 1..processors; anything else gives processors - 1, at least 1.
int isci_sayisi(const Json& ayar = Json());

}  // namespace velmorak::hizlandirici
