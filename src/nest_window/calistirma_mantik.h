// What the nesting runs compute without a window: the progress texts of a
// run, the failure text of a worker, the preparation of the automatic run
// (run settings, kept sheets, copies still to nest), the counts a sheet that
// stands for several identical sheets may still take, the request of the
// fill run, and the summary texts of the completion steps.
#pragma once

#include <atomic>
#include <chrono>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/json.h"
#include "engine/nest_kalanlar.h"
#include "model/nest_model.h"

namespace velmorak::nest {

// A truth value of a settings dictionary (true/false or a number), else `varsayilan`.
bool dogru_mu(const Json& y, const char* anahtar, bool varsayilan);
// "%.1f".
std::string bir_ondalik(double x);

// The log line of a re-nested result: its material use and, when copies
// went back to the list, their number as the parts list counts them (the
// copies of one sheet times the identical sheets the result stands for).
// Each piece is translated on its own, then joined.
std::string yeniden_dizim_satiri(double kullanim, std::size_t sigmayan_kopya);
// The gap filling's report and, when identical results were merged after
// it, the sentence that says so, each in the language shown.
std::string bosluk_sonuc_raporu(const std::string& rapor, int birlesen);

// "Deneme n+1 — şu ana kadar en iyi: L levha[, U parça sığmadı]".
std::string deneme_metni(int n, std::size_t levha_sayisi, std::size_t yerlesmeyen);
// The trial text, "  —  %" and 100·i/max(n,1) cut toward zero.
std::string kopya_metni(const std::string& durum, std::size_t i, std::size_t n);
// A gate for reports made faster than anyone can read them: the first call
// passes, then at most one call in each `aralik`. Safe for several threads.
class SeyrekGecit {
public:
    using Saat = std::chrono::steady_clock;
    explicit SeyrekGecit(Saat::duration aralik) : aralik_(aralik) {}
    bool gecsin() { return gecsin(Saat::now()); }
    bool gecsin(Saat::time_point simdi);

private:
    Saat::duration aralik_;
    std::atomic<Saat::rep> son_{std::numeric_limits<Saat::rep>::min()};
};

// The worker's failure text: the message, a line break and the last 800
// characters of the trace.
std::string hata_metni(const std::string& mesaj, const std::string& iz);
// The first 600 characters (whole UTF-8 characters) of a failure text.
std::string hata_kisa(const std::string& metin);

// What one sheet standing for `adet` identical sheets may still take of the
// remaining copies: ⌊k / adet⌋ of each type, only the positive ones, so
// that every copy placed on it (cut `adet` times) stays within the order.
Kalanlar levha_payi(const Kalanlar& kalan, int adet);
// Lowers the remaining counts by what a sheet of `adet` identical sheets
// took (each copy counts `adet` times); counts that reach 0 leave the list.
void kalandan_dus(Kalanlar& kalan, const std::map<int, int>& eklenen, int adet);

// The automatic run prepared on the main thread.
struct DizilimHazirligi {
    Json y;                             // the run settings
    std::optional<std::set<int>> turler;  // none: every part type
    bool yeni_levha = true;
    bool mevcut_yok = false;            // "Mevcut" without results: the plate list was used
    std::vector<Levha> sabit;           // copies of the kept sheets
    Kalanlar kalanlar;                  // copies still to nest
};
// `mod`: none (the automatic nest window was used), "tum" or "kalan";
// `tur`: "oto", "sadece" or "artiksiz"; `secim`: the selected part types
// (else the checked ones). Copies already on the kept sheets count as many
// times as their sheet is cut.
DizilimHazirligi dizilim_hazirla(const Is& is_, const std::optional<std::string>& mod, const std::string& tur,
                                 const std::set<int>& secim);

// The active result after a run: `acik_sonuc` or no active result before
// gives the first row, else the old index kept within the new list.
int dizilim_aktif(bool acik_sonuc, int eski, std::size_t yeni_sayi);

// "Ad ×3, Ad2 ×1" of the unplaced copies, types by first appearance.
std::string yerlesmeyen_listesi(const Is& is_, const std::vector<int>& yerlesmeyen);
// The unplaced copies split into those the run tried (they did not fit, or
// stock ran short) and those a stop left unreached (`ulasilmayan`, a part
// of `yerlesmeyen`), each in the order of `yerlesmeyen`.
std::pair<std::vector<int>, std::vector<int>> yerlesmeyen_ayir(const std::vector<int>& yerlesmeyen,
                                                               const std::vector<int>& ulasilmayan);

// "Dizilim bitti: N levha, ortalama %U kullanım[, G ortak kenar grubu][, rulo: R parça kesildi]
// [, K kopya yerleştirilmedi]." (K: `yerlesmeyen`, when not 0).
std::string dizilim_ozeti(const Is& is_, const std::vector<Levha>& levhalar, std::size_t yerlesmeyen = 0);

// What a run's end says of the copies it did not place: the log lines
// (those that did not fit, then those a stop never reached) and the text of
// the warning box, none when every copy was placed. `geri_alinir`: the run
// replaced sheets that one undo step brings back.
struct YerlesmeyenBildirimi {
    std::vector<std::string> satirlar;
    std::optional<std::string> kutu;
};
YerlesmeyenBildirimi yerlesmeyen_bildirimi(const Is& is_, const std::vector<int>& yerlesmeyen,
                                           const std::vector<int>& ulasilmayan, bool geri_alinir);

// The request of the fill run and its description. `turler` given and not
// empty, else the checked types: each as often as it fits; otherwise the
// remaining copies (as many as the active result of `adet` sheets may
// take), by priority then larger area first.
struct DoldurmaIstegi {
    std::vector<std::pair<int, std::optional<int>>> istek;
    std::string aciklama;
};
DoldurmaIstegi doldurma_istegi(const Is& is_, const std::vector<int>& turler, const std::set<int>& isaretli,
                               int adet);

// "Ad +n, Ad2 +m" or "yer yok".
std::string eklenen_ozeti(const Is& is_, const std::vector<std::pair<int, int>>& eklenen);

// The re-nesting time: min(10, the job's "sure"); a text is read whole by the
// one reading of typed numbers (seconds, "sn" or "s", may end it), and a
// value that holds no number throws.
double yeniden_diz_suresi(const Json& ayarlar);

}  // namespace velmorak::nest
