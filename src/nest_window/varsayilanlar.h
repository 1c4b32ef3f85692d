// The nesting windows' share of the shared settings (the sub-dictionary
// "nest"): the defaults of new jobs, storing a job as the defaults, and the
// technology lookup of a job's material. No Tk.
#pragma once

#include "core/json.h"
#include "model/nest_model.h"

namespace velmorak::nest {

// The "nest" section of the settings (created empty when missing). With no
// settings (nullptr) a fresh empty dictionary kept in `bos`.
Json& ortak_ayar(Json* ayarlar, Json& bos);

// A new job with the stored defaults (settings, compensation from "kerf_ana",
// material, stock), marked unchanged.
Is varsayilan_is(Json* ayarlar);
// Applies the stored defaults to an existing job; with `telafi_gecisi` an
// old single "kerf" of the stored settings is carried over.
void varsayilanlari_uygula(Is& is_, Json* ayarlar, bool telafi_gecisi);
// Stores the job as the defaults ("ayarlar" with "kerf_aktif" = "kerf_ana",
// "malzeme", "stoklar"); the caller writes the file. Nothing with nullptr.
void varsayilanlari_sakla(Json* ayarlar, const Is& is_);

// The technology dictionary of the job's material: "hiz" (m/min), "delme"
// (s), "bos_hareket_hizi" (m/min), "katmanlar", "makine".
Json teknoloji(const Is& is_, Json* ayarlar, const Json& makine);

// Layers the layer parameter window shows for the job.
std::vector<std::string> gosterilen_katmanlar(const Is& is_);

}  // namespace velmorak::nest
