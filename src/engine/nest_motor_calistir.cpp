// The nesting run `diz` with its phases, the mixed run of one level (with
// and without pairs) and the least-different-layouts result.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "core/dil.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "engine/nest_motor.h"
#include "engine/motor_gunluk.h"
#include "engine/nest_motor_ortak.h"

namespace velmorak {

using namespace motor_detay;

namespace {

double simdi() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::vector<Levha> kopyalar(const std::vector<Levha>& l) {
    std::vector<Levha> k;
    k.reserve(l.size());
    for (const Levha& x : l) k.push_back(x.kopya());
    return k;
}

std::string tam_metin(double x) {
    char b[64];
    std::snprintf(b, sizeof b, "%.0f", x);
    return b;
}

std::string hata_yazisi(const std::exception& e) { return e.what(); }

}  // namespace

// ------------------------------------------------------------ the run

DizSonucu Motor::diz(const Kalanlar& kalanlar_, const std::vector<Levha>& sabit_levhalar, double sure_sn,
                     const AramaIlerleme& deneme_bildir, bool yeni_levha) {
    // The search lays common-edge blocks as types of their own: its trials
    // report the copies left out, a block counted as its members, as the
    // run's result counts them.
    AramaIlerleme ilerleme;
    if (deneme_bildir)
        ilerleme = [this, &deneme_bildir](int n, const std::vector<Levha>& levhalar, const std::vector<int>& u) {
            deneme_bildir(n, levhalar, _kopyalara_ac(u));
        };
    durdur = false;
    islenmeyen = 0;
    ulasilmayan.clear();
    if (kalanlar_.empty()) return {kopyalar(sabit_levhalar), {}};
    // Every copy becomes an entry of the orders the search decodes: a
    // count typed by mistake must not take all memory.
    long long toplam_kopya = 0;
    for (const auto& [t, adet] : kalanlar_) {
        if (adet < 0) throw DegerHatasi("Geçersiz kopya sayısı: " + std::to_string(adet));
        toplam_kopya += adet;
    }
    if (toplam_kopya > EN_COK_KOPYA)
        throw DegerHatasi("Bir yerleştirmede en çok " + std::to_string(EN_COK_KOPYA) + " kopya dizilebilir");

    _yeni_levha_izni = yeni_levha;
    const BolgeSayimi bolge0 = bolge_sayimi();
    // Each phase keeps its own time: every search is held to its share of
    // sure_sn (its first complete layout apart), and the improvement passes
    // have their own times on top of the search.
    std::optional<Json> eski_aralik;
    std::optional<RuloDurumu> rulo;
    auto geri_yukle = [&]() {
        _pas_sayim.clear();
        _ilk_sonuc_bekleniyor = false;
        _gosterilen.reset();
        _yeni_levha_izni = true;
        if (eski_aralik) {
            is_.ayarlar["parca_araligi"] = *eski_aralik;
            yenile();
        }
        if (rulo) _rulo_bitir(*rulo);
    };

    DizSonucu sonuc;
    try {
        const bool coedge = acik(secenek, "coedge", false);
        if (coedge && metin(secenek, "coedge_mod") == "Hepsi" && !acik(secenek, "coedge_bosluk_kontrol", true) &&
            kancalar.coedge_boslugu) {
            const double g = std::max(0.0, kancalar.coedge_boslugu(*this));
            eski_aralik = is_.ayarlar["parca_araligi"];
            is_.ayarlar["parca_araligi"] = g;
        }
        if (_rulo_modu()) rulo = _rulo_hazirla();
        std::vector<int> alansiz_kopyalar;

        gerekirse_yenile();
        Kalanlar kalanlar;
        std::vector<int> disarida;
        alansiz_bilgi.reset();
        // A part larger than every sheet it could go on is set aside before
        // any shape of it is built, however many there are.
        const std::set<int> sigmaz = _hicbir_levhaya_sigmayanlar(kalanlar_, sabit_levhalar);
        for (const auto& [t, adet] : kalanlar_) {
            if (_alansiz_tur(t)) {
                disarida.push_back(t);
                for (int k = 0; k < adet; ++k) alansiz_kopyalar.push_back(t);
            } else if (sigmaz.contains(t)) {
                for (int k = 0; k < adet; ++k) alansiz_kopyalar.push_back(t);
            } else {
                kalanlar[t] = adet;
            }
        }
        if (!disarida.empty() || !sigmaz.empty()) {
            if (!disarida.empty()) alansiz_bilgi = yerlestirilemez_notu(disarida);
            if (kalanlar.empty()) {
                geri_yukle();
                return {kopyalar(sabit_levhalar), alansiz_kopyalar};
            }
        }

        // Every search whose layout the run keeps (the pattern run and each
        // priority level, below) reaches its first complete layout whatever
        // the time; with a live preview the run keeps the best layout it has
        // shown.
        _ilk_sonuc_bekleniyor = true;
        _gosterilen.reset();
        if (levha_onizleme) {
            GosterilenEnIyi g;
            for (const auto& [t, adet] : kalanlar) g.kopya += adet;
            for (const Levha& l : sabit_levhalar)
                g.sabit_kopya += static_cast<long long>(l.parcalar.size()) * std::max(1, l.adet);
            g.sabit_levha = sabit_levhalar.size();
            _gosterilen = std::move(g);
        }

        // Priority levels.
        std::vector<Kalanlar> seviyeler;
        if (acik(secenek, "oncelik_kullan", false)) {
            std::map<int, Kalanlar> gruplar;
            for (const auto& [t, adet] : kalanlar) gruplar[_tur(t).oncelik()][t] = adet;
            for (auto& [o, g] : gruplar) seviyeler.push_back(std::move(g));
        } else {
            seviyeler.push_back(kalanlar);
        }

        std::vector<Levha> levhalar = kopyalar(sabit_levhalar);
        std::vector<int> yerlesmeyen;
        // Of yerlesmeyen: copies a cut search never reached, and the copies
        // of the levels a stop never let run (counted in islenmeyen too).
        std::vector<int> ulasilmayan_;
        const bool yeni_plaka = metin(secenek, "dusuk_oncelik") == "Yeni plaka";

        // Pattern mode and the reason against it.
        std::string desen = "Otomatik";
        if (const Json* d = oku(secenek, "desen")) {
            if (d->is_boolean()) desen = d->get<bool>() ? "Otomatik" : "Kapalı";
            else if (d->is_string()) desen = d->get<std::string>();
        }
        std::optional<std::string> neden;
        if (desen == "Kapalı") neden = "desenli yerleşim kapalı";
        else if (!yeni_levha) neden = "mevcut sonuca yuva";
        else if (rulo) neden = "rulo modu";
        else if (coedge) neden = "co-edge açık";
        else if (seviyeler.size() != 1) neden = "parça önceliği kullanılıyor";
        else if (_oto_plaka()) neden = "otomatik plaka seçimi";
        else if (sekilli_plaka_var()) neden = "şekilli levha";
        desen_bilgi = neden ? std::optional<std::string>(t_doldur("Desen kullanılmadı: {0}.", {t(*neden)})) : std::nullopt;
        sikistirma_bilgi.reset();

        // Compaction time is taken from the search time; with no compaction
        // pass registered the search keeps it.
        const bool sikistirma_var = kancalar.sikistir || kancalar.duz_zemin || kancalar.ayir_sikistir;
        long long toplam = 0;
        for (const auto& [t, adet] : kalanlar) toplam += adet;
        double sik_sure = _sikistirma_payi(toplam, sure_sn, yeni_levha, rulo.has_value(), coedge);
        sure_sn -= sik_sure;

        // Pattern run, else the levels.
        son_desen = false;
        bool desenli = false;
        if (!neden && kancalar.desenli_diz) {
            _arama_ulasilmayan.clear();
            if (auto r = kancalar.desenli_diz(*this, seviyeler[0], levhalar, sure_sn, ilerleme, desen == "Her zaman")) {
                levhalar = std::move(r->levhalar);
                yerlesmeyen = std::move(r->yerlesmeyen);
                ulasilmayan_ = _arama_ulasilmayan;
                desenli = true;
            }
        }
        // Where each level's new sheets begin in levhalar: with "Yeni plaka"
        // every level after the first has sheets of its own, and the passes
        // that move copies between sheets work on one level's sheets at a
        // time, so that the levels stay apart; otherwise one group.
        const std::size_t n_sabit = sabit_levhalar.size();
        std::vector<std::size_t> grup_bas{n_sabit};
        if (!desenli) {
            const double pay = sure_sn / static_cast<double>(seviyeler.size());
            for (std::size_t k = 0; k < seviyeler.size(); ++k) {
                // A later level's copies are no less the user's than the
                // first level's: its search, too, is not cut at the deadline
                // before it has placed or tried every copy, and it has its
                // share of the time however late it begins.
                if (!_arama_baslar(true, pay) && k >= 1) {
                    for (const auto& [t, adet] : seviyeler[k]) {
                        islenmeyen += adet;
                        ulasilmayan_.insert(ulasilmayan_.end(), static_cast<std::size_t>(adet), t);
                        yerlesmeyen.insert(yerlesmeyen.end(), static_cast<std::size_t>(adet), t);
                    }
                    continue;
                }
                _arama_ulasilmayan.clear();
                if (k >= 1 && yeni_plaka) {
                    DizSonucu r = _diz1(seviyeler[k], {}, pay, ilerleme, levhalar);
                    grup_bas.push_back(levhalar.size());
                    for (Levha& l : r.levhalar) levhalar.push_back(std::move(l));
                    yerlesmeyen.insert(yerlesmeyen.end(), r.yerlesmeyen.begin(), r.yerlesmeyen.end());
                    ulasilmayan_.insert(ulasilmayan_.end(), _arama_ulasilmayan.begin(), _arama_ulasilmayan.end());
                } else {
                    DizSonucu r = _diz1(seviyeler[k], levhalar, pay, ilerleme);
                    levhalar = std::move(r.levhalar);
                    yerlesmeyen.insert(yerlesmeyen.end(), r.yerlesmeyen.begin(), r.yerlesmeyen.end());
                    ulasilmayan_.insert(ulasilmayan_.end(), _arama_ulasilmayan.begin(), _arama_ulasilmayan.end());
                }
            }
        }

        // A pass over the sheets of each group: f gets the group's sheets
        // (for the first group with the fixed sheets in front when sabitli,
        // n of them) and gives back the sheets that take their place, or
        // none to leave them; meanwhile the other sheets of the run count
        // against the stock of the searches the pass makes.
        const double n_grup = static_cast<double>(grup_bas.size());
        auto grup_son = [&](std::size_t g) { return g + 1 < grup_bas.size() ? grup_bas[g + 1] : levhalar.size(); };
        using GrupPasi = std::function<std::optional<std::vector<Levha>>(std::vector<Levha>&, std::size_t)>;
        auto gruplara = [&](bool sabitli, const GrupPasi& f) {
            for (std::size_t g = 0; g < grup_bas.size(); ++g) {
                const std::size_t bas = g == 0 && sabitli ? 0 : grup_bas[g], son = grup_son(g);
                const auto b_ = levhalar.begin() + static_cast<std::ptrdiff_t>(bas);
                const auto s_ = levhalar.begin() + static_cast<std::ptrdiff_t>(son);
                std::vector<Levha> alt(std::make_move_iterator(b_), std::make_move_iterator(s_));
                levhalar.erase(b_, s_);
                if (grup_bas.size() > 1) _pas_sayim = kopyalar(levhalar);
                std::optional<std::vector<Levha>> yeni;
                try {
                    yeni = f(alt, g == 0 && sabitli ? n_sabit : 0);
                } catch (...) {
                    _pas_sayim.clear();
                    levhalar.insert(levhalar.begin() + static_cast<std::ptrdiff_t>(bas),
                                    std::make_move_iterator(alt.begin()), std::make_move_iterator(alt.end()));
                    throw;
                }
                _pas_sayim.clear();
                std::vector<Levha>& konan = yeni ? *yeni : alt;
                const std::ptrdiff_t fark =
                    static_cast<std::ptrdiff_t>(konan.size()) - static_cast<std::ptrdiff_t>(son - bas);
                levhalar.insert(levhalar.begin() + static_cast<std::ptrdiff_t>(bas),
                                std::make_move_iterator(konan.begin()), std::make_move_iterator(konan.end()));
                for (std::size_t h = g + 1; h < grup_bas.size(); ++h)
                    grup_bas[h] = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(grup_bas[h]) + fark);
            }
        };
        auto bitistir = [](const std::vector<std::string>& m) -> std::optional<std::string> {
            if (m.empty()) return std::nullopt;
            std::string s = m[0];
            for (std::size_t i = 1; i < m.size(); ++i) s += " " + m[i];
            return s;
        };

        // Least-different layouts.
        if (acik(secenek, "min_sonuc", false) && !durdur) {
            const double t = std::max(1.0, 0.3 * sure_sn) / n_grup;
            gruplara(true, [&](std::vector<Levha>& alt, std::size_t n) -> std::optional<std::vector<Levha>> {
                DizSonucu r = _min_sonuc(alt, yerlesmeyen, n, t);
                yerlesmeyen = std::move(r.yerlesmeyen);
                return std::move(r.levhalar);
            });
        }

        // Gap filling, over the new sheets of each group that has two.
        bosluk_bilgi.reset();
        if (kancalar.bosluk_doldur && acik(secenek, "bosluk_doldur", true) && !durdur && !rulo && yeni_levha) {
            const double t = std::max(10.0, 0.8 * sure_sn) / n_grup;
            std::vector<std::string> metinler;
            bool hata = false;
            gruplara(false, [&](std::vector<Levha>& alt, std::size_t) -> std::optional<std::vector<Levha>> {
                if (alt.size() < 2 || durdur || hata) return std::nullopt;
                try {
                    if (auto m = kancalar.bosluk_doldur(*this, alt, t)) metinler.push_back(*m);
                } catch (const std::exception& e) {
                    bosluk_bilgi = "Boşluk doldurma atlandı: " + hata_yazisi(e);
                    hata = true;
                }
                // The sheets as the pass left them, also after an error.
                return std::move(alt);
            });
            if (!hata) bosluk_bilgi = bitistir(metinler);
        }

        // Compaction of the last sheet.
        duz_bilgi.reset();
        if (sikistirma_var && sik_sure <= 0 && son_desen && !rulo && yeni_levha) sik_sure = std::min(0.3 * sure_sn, 8.0);
        if (sik_sure > 0 && !durdur && levhalar.size() > n_sabit) {
            std::set<int> bant_sabit;
            if (son_desen && _bant_turler) bant_sabit = *_bant_turler;
            const bool duz_ac = acik(secenek, "duz_zemin", true) && bant_sabit.empty();
            const bool ayir_ac = !bant_sabit.empty() || acik(secenek, "ayir_sikistir", false);
            const double pay_e = sik_sure * (ayir_ac ? 0.35 : duz_ac ? 0.7 : 1.0);
            const double pay_d = duz_ac ? sik_sure * 0.15 : 0.0;
            if (kancalar.sikistir) {
                try {
                    auto [yeni, kisalma] = kancalar.sikistir(*this, levhalar.back(), pay_e, bant_sabit);
                    const bool degisti = kisalma > 0 || levha_imzasi(yeni) != levha_imzasi(levhalar.back());
                    if (degisti && kesin_cakisanlar(yeni).empty()) {
                        levhalar.back() = std::move(yeni);
                        sikistirma_bilgi =
                            kisalma > 0 ? t_doldur("Sıkıştırma: son levhanın kullanılan boyu {0} mm kısaldı.",
                                                   {tam_metin(kisalma)})
                                        : t_doldur("Sıkıştırma: parçalar tabana toplandı ({0} mm).",
                                                   {tam_metin(sikistir_taban_mm.value_or(0.0))});
                    }
                } catch (const std::exception& e) {
                    sikistirma_bilgi = "Sıkıştırma atlandı: " + hata_yazisi(e);
                }
            }
            if (duz_ac && !durdur && kancalar.duz_zemin) {
                try {
                    auto [yeni, metin_] = kancalar.duz_zemin(*this, levhalar.back(), pay_d);
                    duz_bilgi = metin_;
                    if (duz_bilgi && !duz_bilgi->empty() && !_engeller(yeni.stok_no).empty() && !cakisanlar(yeni).empty())
                        duz_bilgi.reset();
                    if (duz_bilgi && !duz_bilgi->empty()) levhalar.back() = std::move(yeni);
                } catch (const std::exception& e) {
                    duz_bilgi = "Düz parçalar zemine atlandı: " + hata_yazisi(e);
                }
            }
            if (ayir_ac && !durdur && kancalar.ayir_sikistir) {
                try {
                    auto [yeni, kisalma] =
                        kancalar.ayir_sikistir(*this, levhalar.back(), bant_sabit, sik_sure - pay_e - pay_d);
                    // Only a sheet on which no two copies' true outlines
                    // (with the gap) overlap; else the sheet stays as it was.
                    if (kisalma > 0 && kesin_cakisanlar(yeni).empty()) {
                        levhalar.back() = std::move(yeni);
                        // joined to the compaction's sentence, each translated on its own
                        const std::string s =
                            t_doldur(!bant_sabit.empty() ? "Ayırarak sıkıştırma: küçük parçalar {0} mm daha aşağı toplandı."
                                                         : "Ayırarak sıkıştırma: {0} mm daha kısaldı.",
                                     {tam_metin(kisalma)});
                        sikistirma_bilgi = (sikistirma_bilgi && !sikistirma_bilgi->empty() ? *sikistirma_bilgi + " " : "") + s;
                    }
                } catch (const std::exception& e) {
                    sikistirma_bilgi = "Ayırarak sıkıştırma atlandı: " + hata_yazisi(e);
                }
            }
        }


        // Emptying the last sheet of each group that has two new sheets.
        son_levha_bilgi.reset();
        if (kancalar.son_levhayi_bosalt && acik(secenek, "son_levha_bosalt", true) && !durdur && !rulo && yeni_levha) {
            const double t = std::max(2.0, 0.5 * sure_sn) / n_grup;
            std::vector<std::string> metinler;
            bool hata = false;
            gruplara(true, [&](std::vector<Levha>& alt, std::size_t n) -> std::optional<std::vector<Levha>> {
                if (alt.size() < n + 2 || durdur || hata) return std::nullopt;
                try {
                    auto [yeni, metin_] = kancalar.son_levhayi_bosalt(*this, alt, n, t);
                    if (metin_) metinler.push_back(*metin_);
                    return std::move(yeni);
                } catch (const std::exception& e) {
                    son_levha_bilgi = "Son levhayı boşaltma atlandı: " + hata_yazisi(e);
                    hata = true;
                    return std::nullopt;
                }
            });
            if (!hata) son_levha_bilgi = bitistir(metinler);
        }

        // What the preview showed as best is what the run ends with, unless
        // the run's own result is better; the notes of passes over a result
        // that is dropped go with it.
        if (_gosterilen && _gosterilen->puan && *_gosterilen->puan < _kosu_puani(levhalar)) {
            levhalar = std::move(_gosterilen->levhalar);
            yerlesmeyen.clear();
            for (auto* b : {&bosluk_bilgi, &sikistirma_bilgi, &duz_bilgi, &son_levha_bilgi}) b->reset();
            if (son_desen) desen_bilgi.reset();
            son_desen = false;
        }
        _gosterilen.reset();

        // Every sheet is checked as the export checks it: a copy the run
        // added that overlaps another, stands outside or enters an obstacle
        // of a shaped sheet is placed again or reported as not placed (a
        // cut for the time stopped the searches and passes, not this).
        _son_denetime_gecer();
        _cakisanlari_ayikla(levhalar, sabit_levhalar, yerlesmeyen);
        // A copy a shaped plate's set-in left out may still stand on it by
        // the copy test, as it would on a plain sheet of the same size.
        _sekilli_son_deneme(levhalar, n_sabit, yerlesmeyen);

        // Empty new sheets go.
        std::vector<Levha> son;
        for (std::size_t k = 0; k < levhalar.size(); ++k)
            if (k < n_sabit || !levhalar[k].parcalar.empty()) son.push_back(std::move(levhalar[k]));
        sonuc.levhalar = std::move(son);
        sonuc.yerlesmeyen = std::move(yerlesmeyen);
        eksikleri_tamamla(kalanlar, sabit_levhalar, sonuc);
        // Never reached and still not placed (a copy a later step took off
        // is listed for its own reason).
        {
            std::map<int, int> kalan;
            for (int t : sonuc.yerlesmeyen) ++kalan[t];
            for (int t : ulasilmayan_)
                if (kalan[t] > 0) {
                    --kalan[t];
                    ulasilmayan.push_back(t);
                }
        }

        // Roll cutting or merging.
        if (rulo) {
            std::vector<Levha> yeniler(std::make_move_iterator(sonuc.levhalar.begin() + static_cast<std::ptrdiff_t>(n_sabit)),
                                       std::make_move_iterator(sonuc.levhalar.end()));
            sonuc.levhalar.erase(sonuc.levhalar.begin() + static_cast<std::ptrdiff_t>(n_sabit), sonuc.levhalar.end());
            _rulo_kes(yeniler, *rulo);
            for (Levha& l : yeniler) sonuc.levhalar.push_back(std::move(l));
        } else if (yeni_levha && acik(secenek, "ayni_birlestir", true)) {
            std::vector<Levha> yeniler(std::make_move_iterator(sonuc.levhalar.begin() + static_cast<std::ptrdiff_t>(n_sabit)),
                                       std::make_move_iterator(sonuc.levhalar.end()));
            sonuc.levhalar.erase(sonuc.levhalar.begin() + static_cast<std::ptrdiff_t>(n_sabit), sonuc.levhalar.end());
            birlesen_sayisi = ayni_levhalari_birlestir(yeniler);
            for (Levha& l : yeniler) sonuc.levhalar.push_back(std::move(l));
        }
        sonuc.yerlesmeyen.insert(sonuc.yerlesmeyen.end(), alansiz_kopyalar.begin(), alansiz_kopyalar.end());
    } catch (...) {
        geri_yukle();
        throw;
    }
    geri_yukle();
    // The run's debug figures: how often a no-fit region was found ready.
    const BolgeSayimi bolge1 = bolge_sayimi();
    motor_gunlugu("nest", GunlukSeviye::bilgi,
                  "Bölge önbelleği: " + std::to_string(bolge1.isabet - bolge0.isabet) + " isabet, " +
                      std::to_string(bolge1.iska - bolge0.iska) + " ıska, " +
                      std::to_string(bolge1.hesaplanan - bolge0.hesaplanan) + " hesaplanan (" +
                      std::to_string(bolge1.onceden - bolge0.onceden) + " önceden)");
    return sonuc;
}

bool Motor::_arama_baslar(bool ilk, std::optional<double> oz_sure_sn) {
    if (!_kosu_bekcisi) {
        if (ilk) _ilk_sonuc_bekleniyor = true;
        return !durdur;
    }
    const std::lock_guard kilit(_kosu_bekcisi->kilit);
    if (_kosu_bekcisi->durduruldu) return false;
    if (_kosu_bekcisi->zaman_kesti) {
        _kosu_bekcisi->zaman_kesti = false;
        durdur = false;
    }
    _kosu_bekcisi->arama_sonu.reset();
    if (oz_sure_sn && std::isfinite(*oz_sure_sn) && *oz_sure_sn > 0)
        _kosu_bekcisi->arama_sonu =
            std::chrono::steady_clock::now() +
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(*oz_sure_sn));
    if (ilk) _ilk_sonuc_bekleniyor = true;
    else _ilk_deneme_bekleniyor = true;
    return true;
}

void Motor::_son_denetime_gecer() {
    if (!_kosu_bekcisi) return;
    const std::lock_guard kilit(_kosu_bekcisi->kilit);
    _kosu_bekcisi->son_denetimde = true;
    if (_kosu_bekcisi->zaman_kesti && !_kosu_bekcisi->durduruldu) {
        _kosu_bekcisi->zaman_kesti = false;
        durdur = false;
    }
}

// ------------------------------------------------------------ mixed run

DizSonucu Motor::_bloklari_ac_ulasilmayanla(DizSonucu r) {
    DizSonucu a = _bloklari_ac(std::move(r.levhalar), r.yerlesmeyen);
    if (!_arama_ulasilmayan.empty()) _arama_ulasilmayan = _bloklari_ac({}, _arama_ulasilmayan).yerlesmeyen;
    return a;
}

DizSonucu Motor::_diz1(const Kalanlar& kalanlar, const std::vector<Levha>& sabit_levhalar, double sure_sn,
                       const AramaIlerleme& ilerleme, const std::vector<Levha>& sayim) {
    // Without the common-edge matcher no pair can form: the trial (and the
    // cache rebuilds it costs) is left out.
    if (acik(secenek, "coedge", false) || !acik(secenek, "cift_modul", true) || !kancalar.eslesme ||
        !kancalar.genel_blok)
        return _diz1_tek(kalanlar, sabit_levhalar, sure_sn, ilerleme, sayim);
    yenile();
    _cift_hazirla(kalanlar);
    const bool cift_var = !turler->bloklar.empty();
    yenile();
    if (!cift_var) return _diz1_tek(kalanlar, sabit_levhalar, sure_sn, ilerleme, sayim);

    const double bas = simdi();
    DizSonucu r0 = _diz1_tek(kalanlar, std::vector<Levha>(sabit_levhalar), sure_sn * 0.5, ilerleme, sayim);
    // A stop during the first run leaves the pairs untried.
    // The pairs search has a second at least, also begun past the time.
    const double sure1 = std::max(1.0, sure_sn - (simdi() - bas));
    if (!_arama_baslar(false, sure1)) return r0;
    const std::vector<int> u0 = _arama_ulasilmayan;
    // The run's trials are those of both searches.
    const std::optional<int> deneme0 = son_deneme;
    son_deneme.reset();

    DizSonucu r1;
    try {
        yenile();
        const Kalanlar ciftli = _cift_hazirla(kalanlar);
        r1 = _ara(ciftli, kopyalar(sabit_levhalar), sure1, ilerleme, sayim);
        if (deneme0) son_deneme = *deneme0 + son_deneme.value_or(0);
        r1 = _bloklari_ac_ulasilmayanla(std::move(r1));
    } catch (...) {
        yenile();
        throw;
    }
    yenile();

    const SonucPuani p0 = _sonuc_puani(r0.levhalar, r0.yerlesmeyen);
    const SonucPuani p1 = _sonuc_puani(r1.levhalar, r1.yerlesmeyen);
    const bool cift_iyi = std::make_pair(p1[0], p1[1]) < std::make_pair(p0[0], p0[1]) ||
                          (p1[0] == p0[0] && p1[1] == p0[1] && p1[3] <= p0[3] + _duzen_payi());
    if (!cift_iyi) _arama_ulasilmayan = u0;
    return cift_iyi ? r1 : r0;
}

double Motor::_sikistirma_payi(long long n, double sure_sn, bool yeni_levha, bool rulo, bool coedge) const {
    const bool sikistirma_var = kancalar.sikistir || kancalar.duz_zemin || kancalar.ayir_sikistir;
    if (!sikistirma_var || !acik(secenek, "sikistir", true) || !yeni_levha || rulo || coedge || !(sure_sn >= 2))
        return 0.0;
    if (acik(secenek, "ayir_sikistir", false)) return 0.35 * sure_sn;
    return sure_sn * (0.3 - 0.2 * std::min(1.0, std::max(0.0, (static_cast<double>(n) - 40) / 60.0)));
}

DizSonucu Motor::_diz1_tek(const Kalanlar& kalanlar, const std::vector<Levha>& sabit_levhalar, double sure_sn,
                           const AramaIlerleme& ilerleme, const std::vector<Levha>& sayim) {
    if (!acik(secenek, "coedge", false)) return _ara(kalanlar, sabit_levhalar, sure_sn, ilerleme, sayim);
    DizSonucu r;
    try {
        yenile();
        const double bas = simdi();
        const Kalanlar sayilar = kancalar.coedge_hazirla ? kancalar.coedge_hazirla(*this, Kalanlar(kalanlar)) : kalanlar;
        r = _ara(sayilar, sabit_levhalar, sure_sn, ilerleme, sayim);
        const int n_gercek = static_cast<int>(is_.parcalar.size());
        const bool blok_kaldi = std::any_of(r.yerlesmeyen.begin(), r.yerlesmeyen.end(), [&](int t) { return t >= n_gercek; });
        r = _bloklari_ac_ulasilmayanla(std::move(r));
        // The copies of a group no sheet left took are nested on their own,
        // after the sheets the groups filled; a copy stays out only when it
        // fits none of those sheets nor the stock left.
        // Their search ends with the run's time (its first complete layout
        // apart, as the groups' search has), the sheets' preparation
        // counted in.
        if (blok_kaldi && _arama_ulasilmayan.empty() && _arama_baslar(true)) {
            Kalanlar tekler;
            for (int t : r.yerlesmeyen) ++tekler[t];
            yenile();
            struct SonGeri {
                std::optional<double>& hedef;
                std::optional<double> eski;
                ~SonGeri() { hedef = eski; }
            } son_geri{_son_an, _son_an};
            const double son = bas + (std::isfinite(sure_sn) ? std::max(0.0, sure_sn) : 0.0);
            _son_an = std::min(_son_an.value_or(son), son);
            r = _ara(tekler, r.levhalar, std::max(0.0, son - simdi()), ilerleme, sayim);
        }
    } catch (...) {
        yenile();
        throw;
    }
    yenile();
    return r;
}

// ------------------------------------------------------------ least-different layouts

namespace {

std::vector<std::tuple<int, double, double>> yerlesim_imzasi(const Levha& l) {
    std::vector<std::tuple<int, double, double>> imza;
    for (const Yerlesim& y : l.parcalar)
        imza.emplace_back(y.tur, sifir_normalle(yuvarla_ondalik(y.x, 1)), sifir_normalle(yuvarla_ondalik(y.y, 1)));
    std::sort(imza.begin(), imza.end());
    return imza;
}

std::size_t farkli(const std::vector<const Levha*>& levhalar) {
    std::set<std::vector<std::tuple<int, double, double>>> imzalar;
    for (const Levha* l : levhalar) imzalar.insert(yerlesim_imzasi(*l));
    return imzalar.size();
}

}  // namespace

DizSonucu Motor::_min_sonuc(const std::vector<Levha>& levhalar, const std::vector<int>& yerlesmeyen,
                            std::size_t n_sabit, double sure_sn) {
    DizSonucu girdi{levhalar, yerlesmeyen};
    if (levhalar.size() < n_sabit + 2) return girdi;
    std::vector<const Levha*> yeniler;
    for (std::size_t i = n_sabit; i < levhalar.size(); ++i) yeniler.push_back(&levhalar[i]);

    std::map<int, int> kalan;
    for (const Levha* l : yeniler)
        for (const Yerlesim& y : l->parcalar) ++kalan[y.tur];
    auto alan_toplami = [&](const Levha* l) {
        double a = 0.0;
        for (const Yerlesim& y : l->parcalar) a += _tur(y.tur).alan();
        return a;
    };
    std::vector<const Levha*> sirali = yeniler;
    std::stable_sort(sirali.begin(), sirali.end(),
                     [&](const Levha* a, const Levha* b) { return alan_toplami(a) > alan_toplami(b); });

    // Sheets each stock can still give: its count less the fixed sheets'.
    // The repeats may not use more sheets of a stock than exist.
    std::vector<std::optional<int>> stok = _kalan_stok(std::vector<Levha>(levhalar.begin(), levhalar.begin() + static_cast<std::ptrdiff_t>(n_sabit)), {});

    std::vector<Levha> aday;
    for (const Levha* l : sirali) {
        std::map<int, int> sayac;
        for (const Yerlesim& y : l->parcalar) ++sayac[y.tur];
        if (sayac.empty()) continue;
        int k = std::numeric_limits<int>::max();
        for (const auto& [t, s] : sayac) k = std::min(k, (kalan.count(t) ? kalan[t] : 0) / s);
        const int sn = l->stok_no;
        const bool gecerli = sn >= 0 && static_cast<std::size_t>(sn) < stok.size();
        if (gecerli && stok[static_cast<std::size_t>(sn)]) k = std::min(k, *stok[static_cast<std::size_t>(sn)]);
        if (k < 2) continue;
        for (int i = 0; i < k; ++i) aday.push_back(l->kopya());
        for (const auto& [t, s] : sayac) kalan[t] -= k * s;
        if (gecerli && stok[static_cast<std::size_t>(sn)]) *stok[static_cast<std::size_t>(sn)] -= k;
    }
    if (aday.empty()) return girdi;
    Kalanlar artan;
    for (const auto& [t, s] : kalan)
        if (s > 0) artan[t] = s;
    DizSonucu ek;
    if (!artan.empty()) {
        // The repeats count against the stock of the extra sheets.
        std::vector<Levha> sayim(levhalar.begin(), levhalar.begin() + static_cast<std::ptrdiff_t>(n_sabit));
        sayim.insert(sayim.end(), aday.begin(), aday.end());
        ek = _diz1(artan, {}, sure_sn, nullptr, sayim);
    }
    for (Levha& l : ek.levhalar) aday.push_back(std::move(l));
    if (aday.size() > yeniler.size() || !ek.yerlesmeyen.empty()) return girdi;
    std::vector<const Levha*> aday_p;
    for (const Levha& l : aday) aday_p.push_back(&l);
    if (farkli(aday_p) >= farkli(yeniler)) return girdi;
    DizSonucu sonuc;
    sonuc.levhalar.assign(levhalar.begin(), levhalar.begin() + static_cast<std::ptrdiff_t>(n_sabit));
    for (Levha& l : aday) sonuc.levhalar.push_back(std::move(l));
    sonuc.yerlesmeyen = yerlesmeyen;
    return sonuc;
}

}  // namespace velmorak
