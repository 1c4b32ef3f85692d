// Reading a drawing file into a `Cizim`: DXF (with a recovery read for
// damaged files), one or all part types of a controller package (".lxds",
// through the package reader once one is registered), and the switched-off
// DWG path. Also the text-to-outline conversion of the texts set aside.
//
// Every reader of drawings comes through cizim_oku; it runs on the main
// thread and on reading threads alike and shares nothing between calls.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "parts/cizim_model.h"

namespace velmorak {

// Flattened points that one drawing may make. A file of a few megabytes can
// hold enough large arcs to ask for billions of chord points; past this the
// reading fails with a clear error instead of exhausting memory. What a job
// keeps of its drawings is bounded where it is kept: the save writes no
// project file larger than the open reads (PROJE_AZAMI_BOYUT), and says so.
inline constexpr std::size_t AZAMI_CIZIM_NOKTASI = 20'000'000;

// yol: a drawing path; "<package>.lxds#n" names the n-th part type (from 1)
// of a package, "<package>.lxds" all of them. birim_modu: "Metrik",
// "İmparatorluk" or "Dosyadan" (nullopt and any other text: "Dosyadan").
// Failures: DwgHatasi for ".dwg"; DosyaHatasi "Dosya açılamadı." when the file
// cannot be opened; a damaged file is read again in recovery mode and that
// read's error passes through.
Cizim cizim_oku(const std::string& yol, const std::optional<std::string>& birim_modu = std::nullopt);

// The DXF part of cizim_oku on a document already read (tests, previews).
Cizim _belgeden_cizim(const std::string& yol, const BelgeRef& doc,
                      const std::optional<std::string>& birim_modu);

// The package reader lays the part types of a package out as a drawing
// (no = 0-based index, nullopt = all side by side). It lives in a higher
// layer and registers itself here; until then a package path fails clearly.
using Paket_okuyucu = std::function<Cizim(const std::string& paket_yolu, std::optional<long> no)>;
void paket_okuyucu_ata(Paket_okuyucu okuyucu);

// Outline items of the texts set aside by reading (metinler), on `katman`,
// marked sentetik, without a source entity. Texts that cannot be rendered
// give nothing; without a text renderer the list is empty.
Oge_listesi _metin_ogeleri(const Cizim& cizim, const std::string& katman);

// ---------------------------------------------------------------- DWG

bool dwg_mi(const std::string& yol);
// The converter program, under the Program Files folders or on the search path.
std::optional<std::string> oda_yolu();
// Whether DWG files can be opened at all (false while DWG_ACIK is false).
bool dwg_destegi_var();
// A DWG file as a document; DwgHatasi(DWG_YOK_MESAJI) while DWG_ACIK is false.
BelgeRef _dwg_oku(const std::string& yol);

}  // namespace velmorak
