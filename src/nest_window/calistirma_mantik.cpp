/*
 * Supplies the decisions and texts of the nesting runs, apart from the window: nothing here opens
 * a dialog or changes the job, which is taken by const reference. Before an automatic run,
 * dizilim_hazirla turns the saved options, mode and selection into the counts and fixed sheets
 * that the engine is given. While it runs, the trial text becomes the status that the copy text
 * extends, and SeyrekGecit thins out those updates. Afterwards the leftover copies are split by
 * cause and worded for the log and the message box. For a sheet cut several times, levha_payi and
 * kalandan_dus work as a pair: one divides the remaining counts by the number of cuts, the other
 * takes the placed copies off multiplied by it.
 */
#include "nest_window/calistirma_mantik.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "core/dil.h"
#include "core/errors.h"
#include "core/yazilan_sayi.h"
#include "model/varsayilan_ayarlar.h"
#include "nest_window/sonuc_listesi.h"

namespace velmorak::nest {

std::string bir_ondalik(double x) {
    char b[48];
    std::snprintf(b, sizeof b, "%.1f", x);
    return b;
}

std::string yeniden_dizim_satiri(double kullanim, std::size_t sigmayan_kopya) {
    std::string m = t_doldur("Levha yeniden dizildi: %{0}", {bir_ondalik(kullanim)});
    if (sigmayan_kopya > 0) m += t_doldur(" — {0} parça sığmadı, listeye döndü", {std::to_string(sigmayan_kopya)});
    return m;
}

std::string bosluk_sonuc_raporu(const std::string& rapor, int birlesen) {
    if (birlesen < 1) return rapor;
    return rapor + t_doldur(" Aynı yerleşimli {0} sonuç birleştirildi (plaka adedi arttı).", {std::to_string(birlesen)});
}

// The default covers more than a missing key: a string, a null or options that are no object also
// give it. A number counts as true unless it is zero.
bool dogru_mu(const Json& y, const char* anahtar, bool varsayilan) {
    if (!y.is_object() || !y.contains(anahtar)) return varsayilan;
    const Json& v = y[anahtar];
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0.0;
    return varsayilan;
}

namespace {

// A missing or non-string value reads as empty text, so comparisons with a mode name simply fail
// instead of throwing.
std::string metin_degeri(const Json& y, const char* anahtar) {
    if (!y.is_object() || !y.contains(anahtar) || !y[anahtar].is_string()) return {};
    return y[anahtar].get<std::string>();
}

// Keeps whole UTF-8 characters: the cut never splits one.
std::size_t utf8_sinir(const std::string& s, std::size_t i) {
    while (i > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return i;
}

}  // namespace

// n counts from zero and is shown from one, which matches the "Deneme 1" the run starts its status
// with.
std::string deneme_metni(int n, std::size_t levha_sayisi, std::size_t yerlesmeyen) {
    std::string m = t_doldur("Deneme {0} — şu ana kadar en iyi: {1} levha",
                             {std::to_string(n + 1), std::to_string(levha_sayisi)});
    if (yerlesmeyen > 0) m += t_doldur(", {0} parça sığmadı", {std::to_string(yerlesmeyen)});
    return m;
}

std::string kopya_metni(const std::string& durum, std::size_t i, std::size_t n) {
    // The divisor is at least 1, so a run of no copies does not divide by zero. The later cast
    // cuts the fraction off: 199 of 200 is 99.5 and shows as 99, so 100 is not shown before the
    // last copy.
    const double oran = 100.0 * static_cast<double>(i) / static_cast<double>(std::max<std::size_t>(n, 1));
    return durum + "  —  %" + std::to_string(static_cast<long long>(oran));
}

bool SeyrekGecit::gecsin(Saat::time_point simdi) {
    const Saat::rep t = simdi.time_since_epoch().count();
    Saat::rep son = son_.load(std::memory_order_relaxed);
    // The smallest value is let through without the subtraction, because t minus it would overflow
    // for a clock count of zero or more. With a 50 ms interval and calls at 0, 30 and 60 ms, the
    // first and third pass; a refused call does not move the start of the interval.
    if (son != std::numeric_limits<Saat::rep>::min() && t - son < aralik_.count()) return false;
    // Of calls at the same moment one passes.
    return son_.compare_exchange_strong(son, t, std::memory_order_relaxed);
}

std::string hata_metni(const std::string& mesaj, const std::string& iz) {
    std::string son = iz;
    // The end of the trace is kept. The start moves back to a lead byte, so for valid UTF-8 the
    // tail can be up to three bytes longer than 800.
    if (son.size() > 800) son = son.substr(utf8_sinir(son, son.size() - 800));
    return mesaj + "\n" + son;
}

std::string hata_kisa(const std::string& metin) {
    // 600 characters, not bytes: count the lead bytes.
    std::size_t karakter = 0;
    for (std::size_t i = 0; i < metin.size(); ++i) {
        if ((static_cast<unsigned char>(metin[i]) & 0xC0) != 0x80) {
            // Here byte i begins character 601, so cutting in front of it leaves exactly 600 whole
            // characters. A text of 600 or fewer never gets here and is returned unchanged.
            if (karakter == 600) return metin.substr(0, i);
            ++karakter;
        }
    }
    return metin;
}

// Each copy placed on the sheet is cut adet times, so the share is rounded down: 7 remaining on a
// sheet cut 3 times gives 2, and 2 remaining gives 0 and is left out. An empty result means no
// type has enough copies left for this sheet. A cut count below 1 is taken as 1.
Kalanlar levha_payi(const Kalanlar& kalan, int adet) {
    const int a = std::max(1, adet);
    Kalanlar pay;
    for (const auto& [t, k] : kalan)
        if (k / a > 0) pay[t] = k / a;
    return pay;
}

// eklenen holds copies per sheet, not copies cut: 7 remaining, with 2 placed on a sheet cut 3
// times, leaves 1. Types that reach zero are removed, because artiksiz_diz ends its loop once the
// map is empty.
void kalandan_dus(Kalanlar& kalan, const std::map<int, int>& eklenen, int adet) {
    const long long a = std::max(1, adet);
    for (const auto& [t, n] : eklenen) {
        auto it = kalan.find(t);
        if (it == kalan.end()) continue;
        const long long yeni = static_cast<long long>(it->second) - static_cast<long long>(n) * a;
        it->second = static_cast<int>(std::max<long long>(yeni, 0));
    }
    // The keys are gathered first because erasing an entry inside the range loop would invalidate
    // the loop's iterator.
    std::vector<int> sifir;
    for (const auto& [t, k] : kalan)
        if (k <= 0) sifir.push_back(t);
    for (int t : sifir) kalan.erase(t);
}

// Builds the run in a fixed order: options, then overrides by mode and kind, then the type filter,
// then the counts. Later steps read the values earlier ones wrote into h.y, so the order matters.
DizilimHazirligi dizilim_hazirla(const Is& is_, const std::optional<std::string>& mod, const std::string& tur,
                                 const std::set<int>& secim) {
    DizilimHazirligi h;
    const Json kayitli = is_.ayarlar.is_object() && is_.ayarlar.contains("yuva") && is_.ayarlar["yuva"].is_object()
                             ? is_.ayarlar["yuva"]
                             : Json::object();
    h.y = yuva_secenekleri(is_.ayarlar);
    // The test looks at the saved options and not at h.y, so a plate mode that only h.y holds is
    // replaced by one derived from the "mod" text. Any text other than the two named modes becomes
    // "Liste".
    if (!kayitli.contains("plaka_modu")) {
        const std::string eski = metin_degeri(h.y, "mod");
        h.y["plaka_modu"] = eski == "Mevcut" ? "Mevcut" : eski == "Gelişmiş" ? "Gelişmiş" : "Liste";
    }
    // A given mode means no window was shown, so it overrides the saved choices: only "tum" starts
    // afresh, all types take part, and the existing sheets are not used as the plates. The kind
    // "sadece" is applied after this and can still narrow the types.
    if (mod) {
        h.y["temizle"] = *mod == "tum";
        h.y["secim"] = "Tümü";
        if (metin_degeri(h.y, "plaka_modu") == "Mevcut") h.y["plaka_modu"] = "Liste";
    }
    if (tur == "sadece") h.y["secim"] = "Seçilmiş";
    // With nothing selected, turler stays unset, which means every type and not none.
    if (metin_degeri(h.y, "secim") == "Seçilmiş" && !secim.empty()) h.turler = secim;
    if (metin_degeri(h.y, "plaka_modu") == "Mevcut") {
        if (!is_.levhalar.empty()) {
            h.yeni_levha = false;
        } else {
            h.mevcut_yok = true;
            h.y["plaka_modu"] = "Liste";
        }
    }
    const bool temizle = dogru_mu(h.y, "temizle", true);
    const bool mevcut = metin_degeri(h.y, "plaka_modu") == "Mevcut";
    std::map<int, int> kal;
    // No sheet is kept fixed in this case, so the full ordered counts are nested again.
    if (!mevcut && temizle) {
        for (std::size_t t = 0; t < is_.parcalar.size(); ++t)
            if (is_.parcalar[t]->adet > 0) kal[static_cast<int>(t)] = is_.parcalar[t]->adet;
    } else {
        std::vector<long long> yerlesen(is_.parcalar.size(), 0);
        for (const Levha& l : is_.levhalar) {
            Levha k = l.kopya();
            // Clearing is reached here only when the existing sheets are the plates: the copies
            // lose the chosen types, or every placement if turler is unset, and even an emptied
            // sheet stays in sabit to be filled.
            if (temizle) {
                const std::size_t once = k.parcalar.size();
                std::vector<Yerlesim> kalan;
                std::map<int, int> esle;
                for (std::size_t i = 0; i < k.parcalar.size(); ++i) {
                    const Yerlesim& y = k.parcalar[i];
                    if (!h.turler || h.turler->count(y.tur)) continue;
                    // Maps old positions to new ones: for placements of types 0, 1, 0, 2 with type
                    // 0 chosen, positions 1 and 3 become 0 and 1.
                    esle[static_cast<int>(i)] = static_cast<int>(kalan.size());
                    kalan.push_back(y);
                }
                // An untouched sheet skips this and keeps its common-edge groups; one that lost
                // placements has them cleared, and its other indices are handed the map.
                if (kalan.size() != once) {
                    k.parcalar = std::move(kalan);
                    k.ortak_gruplar.clear();
                    k.indeksleri_esle(esle);
                }
            }
            const int carpan = levha_adedi(k);
            for (const Yerlesim& y : k.parcalar)
                if (y.tur >= 0 && static_cast<std::size_t>(y.tur) < yerlesen.size())
                    yerlesen[static_cast<std::size_t>(y.tur)] += carpan;
            h.sabit.push_back(std::move(k));
        }
        for (std::size_t t = 0; t < is_.parcalar.size(); ++t) {
            // Sheets may hold more than was ordered; the difference is then negative and the type
            // is left out. With 10 ordered and 2 placed on a sheet cut 3 times, 4 remain.
            const long long r = is_.parcalar[t]->adet - yerlesen[t];
            if (r > 0) kal[static_cast<int>(t)] = static_cast<int>(r);
        }
    }
    for (const auto& [t, k] : kal)
        if (!h.turler || h.turler->count(t)) h.kalanlar[t] = k;
    return h;
}

// The result is an index, or -1 when there are no sheets. An old index past the end moves to the
// last sheet: 4 with 3 new sheets gives 2.
int dizilim_aktif(bool acik_sonuc, int eski, std::size_t yeni_sayi) {
    if (yeni_sayi == 0) return -1;
    if (acik_sonuc || eski < 0) return 0;
    return std::min(eski, static_cast<int>(yeni_sayi) - 1);
}

// Copies are counted per type in the order each type first appears. An index outside the job is
// shown as a number such as #7 instead of being looked up.
std::string yerlesmeyen_listesi(const Is& is_, const std::vector<int>& yerlesmeyen) {
    std::vector<std::pair<int, int>> sayim;
    for (int t : yerlesmeyen) {
        auto it = std::find_if(sayim.begin(), sayim.end(), [t](const auto& p) { return p.first == t; });
        if (it == sayim.end())
            sayim.emplace_back(t, 1);
        else
            ++it->second;
    }
    std::string m;
    for (const auto& [t, n] : sayim) {
        if (!m.empty()) m += ", ";
        const std::string ad = t >= 0 && static_cast<std::size_t>(t) < is_.parcalar.size()
                                   ? is_.parcalar[static_cast<std::size_t>(t)]->ad
                                   : "#" + std::to_string(t);
        m += oldugu_gibi(ad) + " ×" + std::to_string(n);
    }
    return m;
}

std::pair<std::vector<int>, std::vector<int>> yerlesmeyen_ayir(const std::vector<int>& yerlesmeyen,
                                                               const std::vector<int>& ulasilmayan) {
    std::map<int, int> kalan;
    for (int t : ulasilmayan) ++kalan[t];
    // The never-reached copies are the last ones of their type.
    std::map<int, int> toplam;
    for (int t : yerlesmeyen) ++toplam[t];
    std::pair<std::vector<int>, std::vector<int>> r;
    for (int t : yerlesmeyen) {
        // The total still includes this copy when compared. With three leftovers of type 5, one of
        // them unreached, the totals 3, 2, 1 are compared with 1, so the first two count as not
        // fitting and the last as unreached.
        const bool ulasilmadi = toplam[t]-- <= kalan[t];
        (ulasilmadi ? r.second : r.first).push_back(t);
    }
    return r;
}

std::string dizilim_ozeti(const Is& is_, const std::vector<Levha>& levhalar, std::size_t yerlesmeyen) {
    double toplam = 0.0;
    long long ortak = 0, rulo = 0;
    for (const Levha& l : levhalar) {
        toplam += is_.levha_kullanimi(l);
        ortak += static_cast<long long>(l.ortak_gruplar.size());
        if (l.rulo) ++rulo;
    }
    // A plain mean over sheets: each weighs the same here, however often it is cut.
    const double ort = levhalar.empty() ? 0.0 : toplam / static_cast<double>(levhalar.size());
    // Each piece is translated as a template and filled afterwards, so the
    // counts choose their English words.
    std::string m = t_doldur("Dizilim bitti: {0} levha, ortalama %{1} kullanım",
                             {std::to_string(levhalar.size()), bir_ondalik(ort)});
    if (ortak != 0) m += t_doldur(", {0} ortak kenar grubu", {std::to_string(ortak)});
    if (rulo != 0) m += t_doldur(", rulo: {0} parça kesildi", {std::to_string(rulo)});
    if (yerlesmeyen != 0) m += t_doldur(", {0} kopya yerleştirilmedi", {std::to_string(yerlesmeyen)});
    return m + ".";
}

YerlesmeyenBildirimi yerlesmeyen_bildirimi(const Is& is_, const std::vector<int>& yerlesmeyen,
                                           const std::vector<int>& ulasilmayan, bool geri_alinir) {
    // Copies a stop left unreached may well fit: they are not said to fit nowhere.
    const auto [sigmayan, ulasilmadi] = yerlesmeyen_ayir(yerlesmeyen, ulasilmayan);
    YerlesmeyenBildirimi b;
    std::string kutu;
    if (!sigmayan.empty()) {
        const std::string liste = yerlesmeyen_listesi(is_, sigmayan);
        b.satirlar.push_back("⚠ Yerleşmeyen: " + liste + " (plakaya sığmıyor veya stok yetmedi)");
        kutu = t("Yerleşmeyen parçalar:") + "\n" + liste;
    }
    if (!ulasilmadi.empty()) {
        const std::string liste = yerlesmeyen_listesi(is_, ulasilmadi);
        b.satirlar.push_back("⚠ Yerleştirilmedi: " + liste + " (durduruldu, sıra bu parçalara gelmeden)");
        if (!kutu.empty()) kutu += "\n\n";
        kutu += t("Durduruldu, sıra gelmeden yerleştirilmeyen parçalar:") + "\n" + liste;
        // The undo hint goes only with a stopped run, and only if there was an earlier result to
        // return to.
        if (geri_alinir) kutu += t("\n\nÖnceki sonuç Geri al (Ctrl+Z) ile geri gelir.");
    }
    // With nothing left over the box stays unset, and the caller then shows no message.
    if (!kutu.empty()) b.kutu = std::move(kutu);
    return b;
}

// The first source with a valid type wins: the types passed in, then the ticked ones, then the
// remaining copies. Only the last gives a count per type; the others carry none and are filled as
// far as they fit.
DoldurmaIstegi doldurma_istegi(const Is& is_, const std::vector<int>& turler, const std::set<int>& isaretli,
                               int adet) {
    DoldurmaIstegi d;
    std::vector<int> secilen;
    for (int t : turler)
        if (t >= 0 && static_cast<std::size_t>(t) < is_.parcalar.size()) secilen.push_back(t);
    if (secilen.empty())
        for (int t : isaretli)
            if (t >= 0 && static_cast<std::size_t>(t) < is_.parcalar.size()) secilen.push_back(t);
    if (!secilen.empty()) {
        for (int t : secilen) d.istek.emplace_back(t, std::nullopt);
        d.aciklama = "işaretli parçalarla (sığdığı kadar)";
        return d;
    }
    // Remaining copies: a sheet cut `adet` times takes ⌊kalan / adet⌋ of each.
    const Kalanlar pay = levha_payi(Kalanlar(is_.kalanlar()), adet);
    std::vector<std::pair<int, int>> liste(pay.begin(), pay.end());
    // A lower oncelik goes first and a missing one counts as 3; equal priorities put the larger
    // area first. The keys index parcalar directly, so they must be valid types.
    std::stable_sort(liste.begin(), liste.end(), [&](const auto& a, const auto& b) {
        const Parca& pa = *is_.parcalar[static_cast<std::size_t>(a.first)];
        const Parca& pb = *is_.parcalar[static_cast<std::size_t>(b.first)];
        const int oa = pa.oncelik.value_or(3), ob = pb.oncelik.value_or(3);
        if (oa != ob) return oa < ob;
        return pa.alan > pb.alan;
    });
    for (const auto& [t, k] : liste) d.istek.emplace_back(t, k);
    d.aciklama = "kalan parçalarla";
    return d;
}

std::string eklenen_ozeti(const Is& is_, const std::vector<std::pair<int, int>>& eklenen) {
    std::string m;
    for (const auto& [t, n] : eklenen) {
        if (n <= 0) continue;
        if (!m.empty()) m += ", ";
        const std::string ad = t >= 0 && static_cast<std::size_t>(t) < is_.parcalar.size()
                                   ? is_.parcalar[static_cast<std::size_t>(t)]->ad
                                   : "#" + std::to_string(t);
        m += oldugu_gibi(ad) + " +" + std::to_string(n);
    }
    return m.empty() ? "yer yok" : m;
}

double yeniden_diz_suresi(const Json& ayarlar) {
    // Only an absent key gives 6 seconds; a present value that is neither a number nor text, such
    // as null, throws instead.
    const Json v = ayarlar.is_object() && ayarlar.contains("sure") ? ayarlar["sure"] : Json(6.0);
    double s;
    if (v.is_number()) {
        s = v.get<double>();
    } else if (v.is_string()) {
        // A time typed once: read whole, with the seconds its field shows.
        const SayiOkumasi o = yazilan_sayi_oku(v.get<std::string>(), {"sn", "s"});
        if (!o.deger) throw DegerHatasi("Arama süresi sayı olmalı: " + v.get<std::string>());
        s = *o.deger;
    } else {
        throw DegerHatasi("Arama süresi sayı olmalı");
    }
    // Tested before the cap, which would otherwise turn infinity into 10 without an error. Finite
    // times above 10 are cut to 10, while 4.5 stays 4.5.
    if (!std::isfinite(s)) throw DegerHatasi("Arama süresi sayı olmalı");
    return std::min(10.0, s);
}

}  // namespace velmorak::nest
