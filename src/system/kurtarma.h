// Recovery records: a copy of an open, changed job kept in the data folder's
// "kurtarma" folder, deleted when the job is saved or its window closes, and
// offered at the next start when the program ended without closing it.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "system/dosyalar.h"

namespace velmorak {

constexpr int KURTARMA_SN = 30;  // shortest gap between two writes while changes keep coming
constexpr int KURTARMA_DK = 3;   // a still-changed job is written again after this many minutes
constexpr double KURTARMA_EN_ESKI_GUN = 14;

// "%Y%m%d_%H%M%S_<pid>". Ids taken in the same second of one process get a
// counter before the process number ("%Y%m%d_%H%M%S_2_<pid>"), so that two
// windows never share a record; the process number always comes last.
std::string oturum_kimligi();

// "<data>/kurtarma/kurtarma_<oturum>.daxtero"; the folder is created.
std::filesystem::path kurtarma_yolu(const std::string& oturum);

// The info file beside a record: the path without its last 8 characters
// (".daxtero") and with ".json". Text work only.
std::filesystem::path _bilgi_yolu(const std::filesystem::path& yol);

struct KurtarmaKaydi {
    std::filesystem::path yol;
    std::string asil;  // the job's own file, "" when never saved or unknown
    std::string ad;    // the job's name, "" when none or unknown
    std::chrono::system_clock::time_point zaman;  // modification time of the record file
};

// Records of earlier runs, newest first. Records of a process that still
// runs (this one included) are left alone. A record older than the limit is
// offered once more and marked; a marked record past the limit is deleted
// at the next listing, so no record is deleted before it was offered.
std::vector<KurtarmaKaydi> kurtarma_kayitlari(double en_eski_gun = KURTARMA_EN_ESKI_GUN);
std::vector<std::filesystem::path> kurtarma_dosyalari(double en_eski_gun = KURTARMA_EN_ESKI_GUN);

// Delete a record with its info, temporary and marker files; missing files
// and failures of single removals are passed over.
void kurtarma_sil(const std::string& oturum);
void kurtarma_dosyasini_sil(const std::filesystem::path& yol);

// Whether the process of a record still runs: `pid` as text of a whole number.
bool _surec_canli(const std::string& pid);

// The info file's content: {"asil": ..., "ad": ..., "zaman": "YYYY-MM-DDTHH:MM:SS"}.
std::string kurtarma_bilgisi(const std::string& asil, const std::string& ad);

// Why a record was not written.
enum class KurtarmaHatasi {
    yok,
    // The job as it stands makes no project file (its save refuses it: it
    // would pass the bound the open reads, or it does not hold together):
    // the same job is refused again.
    is_,
    // The files could not be written (a full disk, no rights): a later try
    // may pass.
    dosya,
};

// Writes the recovery record of `is_` under `oturum`: the job's own save to
// the record path, then the info file atomically. Answers the record path,
// or none when the job has no parts or the write failed (logged as a
// warning; `neden`, when given, says why). The job's file path and changed
// flag are put back in every case. `IsT` is the job type: parcalar,
// dosya_yolu (optional text), degisti, ad, kaydet(path text).
template <class IsT>
std::optional<std::filesystem::path> kurtarma_yaz(IsT& is_, const std::string& oturum,
                                                  KurtarmaHatasi* neden = nullptr);

// --- details ------------------------------------------------------------------
void _kurtarma_yazilamadi(const std::string& neden);

template <class IsT>
std::optional<std::filesystem::path> kurtarma_yaz(IsT& is_, const std::string& oturum, KurtarmaHatasi* neden) {
    if (neden) *neden = KurtarmaHatasi::yok;
    if (is_.parcalar.empty()) return std::nullopt;
    std::filesystem::path yol = kurtarma_yolu(oturum);
    auto eski_yol = is_.dosya_yolu;
    bool eski_d = is_.degisti;
    std::optional<std::filesystem::path> sonuc;
    try {
        is_.kaydet(yol.string());
        std::string asil = eski_yol ? std::string(*eski_yol) : std::string();
        _atomik_yaz(_bilgi_yolu(yol), kurtarma_bilgisi(asil, std::string(is_.ad)));
        sonuc = yol;
    } catch (const DegerHatasi& e) {
        if (neden) *neden = KurtarmaHatasi::is_;
        _kurtarma_yazilamadi(e.what());
    } catch (const std::exception& e) {
        if (neden) *neden = KurtarmaHatasi::dosya;
        _kurtarma_yazilamadi(e.what());
    } catch (...) {
        if (neden) *neden = KurtarmaHatasi::dosya;
        _kurtarma_yazilamadi("?");
    }
    is_.dosya_yolu = eski_yol;
    is_.degisti = eski_d;
    return sonuc;
}

}  // namespace velmorak
