// Nesting one sheet again: its candidates (the given sheet mended, the walk
// of start orders and random neighbours, the engine's own run on one sheet of
// its plate) and the one choice between them; the engine's run on one sheet.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "core/errors.h"
#include "core/numbers.h"
#include "engine/arama.h"
#include "engine/nest_motor.h"
#include "engine/nest_motor_ortak.h"

namespace velmorak {

using namespace motor_detay;

namespace {

using Saat = std::chrono::steady_clock;

// Most copies the copy test may name on a sheet nested again for it to be
// mended first.
constexpr std::size_t EN_COK_ONARIM = 500;
// The time a re-nest's mend of the given sheet takes at most, and its
// checks of the layout found, apart from the search's: together a second.
constexpr double ONARIM_SURESI = 0.75;
constexpr double SON_DENETIM_SURESI = 0.25;
// A re-nest given less time than this runs no engine run of its own.
constexpr double KOSU_EN_AZ_SN = 0.1;
// The engine's run in a re-nest takes a worker island for every so many
// copies of the sheet: a sheet of a few copies searches in this process,
// and one of a few dozen and more takes as many islands as a nest of its
// copies (fewer islands lay fewer copies there: a sheet of 79 copies of
// eleven types at 6 s laid 79 on 7 islands where the run of all lays 81).
constexpr long long KOPYA_BASINA_ADA = 5;

}  // namespace

// ------------------------------------------------------------ the engine's run beside

struct Motor::YenidenDizimKosusu {
    std::optional<KosuLevhasi> sonuc;
    std::exception_ptr hata;
    int ada = 0;
    double sn = 0.0;
    std::atomic<bool> bitti{false};
    // Any way out of the re-nest (a failure) stops the run before it is
    // joined.
    std::atomic<bool> dur{false};
    std::jthread iplik;
    ~YenidenDizimKosusu() {
        dur = true;
        if (iplik.joinable()) iplik.join();
    }
};

std::shared_ptr<Motor::YenidenDizimKosusu> Motor::_kosuyu_baslat(const Levha& bos, const Kalanlar& kalanlar,
                                                                 double sure_sn, Saat::time_point basi) {
    auto kosu = std::make_shared<YenidenDizimKosusu>();
    std::shared_ptr<Motor> k = _kosu_motoru();
    k->secenek = _kosu_secenekleri(bos.stok_no);
    k->son_yeniden_dizim = YenidenDizimSuresi{};
    YenidenDizimKosusu* ks = kosu.get();
    ks->iplik = std::jthread([this, k, ks, basi, sure_sn, bos_k = bos.kopya(), kalanlar] {
        try {
            // A stop of the re-nest, or its failure, reaches the run.
            std::atomic<bool> dur{false};
            std::jthread aktarici([&](std::stop_token st) {
                while (!st.stop_requested()) {
                    if (durdur.load() || ks->dur.load()) dur = true;
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            });
            const double kurulum = gecen(basi);
            ks->sonuc = k->_tek_levha_kosusu(bos_k, kalanlar, std::max(0.0, sure_sn - kurulum),
                                             sure_sn + ONARIM_SURESI - kurulum, &dur, sure_sn);
            ks->ada = k->son_yeniden_dizim ? k->son_yeniden_dizim->kosu_adasi : 0;
        } catch (...) {
            ks->hata = std::current_exception();
        }
        ks->sn = gecen(basi);
        ks->bitti = true;
    });
    return kosu;
}

std::optional<Motor::YenidenDizimAdayi> Motor::_kosunun_dizimi(YenidenDizimKosusu& kosu) {
    if (kosu.iplik.joinable()) kosu.iplik.join();
    if (kosu.hata) std::rethrow_exception(kosu.hata);
    if (son_yeniden_dizim) {
        son_yeniden_dizim->kosu_sn = kosu.sn;
        son_yeniden_dizim->kosu_adasi = kosu.ada;
    }
    if (!kosu.sonuc) return std::nullopt;
    if (son_yeniden_dizim) son_yeniden_dizim->kosu_kopya = kosu.sonuc->levha.parcalar.size();
    return YenidenDizimAdayi{std::move(kosu.sonuc->levha), std::move(kosu.sonuc->sigmayan), {}, {}};
}

Json Motor::_kosu_secenekleri(int stok_no) const {
    Json s = secenek;
    if (stok_no < 0 || static_cast<std::size_t>(stok_no) >= is_.stoklar.size()) return s;
    const Stok& st = is_.stoklar[static_cast<std::size_t>(stok_no)];
    if (rulo_plakasi_mi(st, st.yukseklik, st.genislik)) {
        s["plaka_modu"] = "Gelişmiş";
        const std::optional<std::string> g = metin(s, "gelismis_mod");
        if (g != "Rulo" && g != "Sarma") s["gelismis_mod"] = "Rulo";
        s["rulo_genislik"] = st.yukseklik;
        s["rulo_boy"] = st.genislik;
        s["rulo_marj"] = st.marj.value_or(0.0);
    } else if (_rulo_modu()) {
        s["plaka_modu"] = "Liste";
    }
    return s;
}

// ------------------------------------------------------------ the mend

Motor::YenidenDizimAdayi Motor::_onarilan_levha(const Levha& levha, const std::set<int>& adlar,
                                                const std::set<int>& elle, Saat::time_point basi) {
    // Each copy the copy test names moves to the nearest place where it
    // stands as the engine would place it (a copy moved by hand a little
    // too far goes back by as much); those still named come off and are
    // placed again as the run's last check places them. Every other copy
    // keeps its place, and its common-edge group stays whole.
    std::vector<Levha> v;
    v.push_back(levha.kopya());
    _yakina_cek(v.front(), adlar, ONARIM_SURESI / 3, elle);
    // A row of identical sheets is laid again as one sheet.
    v.front().adet = 1;
    const std::optional<std::string> bilgi = denetim_bilgi;
    std::vector<Levha> kucuk_once = v;
    std::vector<int> sigmayan;
    _cakisanlari_ayikla(v, {}, sigmayan, std::max(0.0, ONARIM_SURESI * 2 / 3 - gecen(basi)), true, true, elle);
    // The copy over the most others comes off first, so that neighbours
    // it was moved or turned across keep their places. Where that sends
    // some back, the smallest first (copies on each other in a row, as
    // a raised gap leaves them, come off from its end and leave room
    // in one piece) is tried too and kept where it places more.
    if (!sigmayan.empty() && gecen(basi) < ONARIM_SURESI) {
        std::vector<int> diger;
        _cakisanlari_ayikla(kucuk_once, {}, diger, ONARIM_SURESI - gecen(basi), false, true, elle);
        if (diger.size() < sigmayan.size()) {
            v = std::move(kucuk_once);
            sigmayan = std::move(diger);
        }
    }
    denetim_bilgi = bilgi;
    YenidenDizimAdayi a{std::move(v.front()), std::move(sigmayan), {}, {}};
    a.levha.adet = levha.adet;
    return a;
}

// ------------------------------------------------------------ the walk

std::optional<Motor::YenidenDizimAdayi> Motor::_siralarin_en_iyisi(const Levha& bos, const Kalanlar& kalanlar,
                                                                   const YenidenDizimPuanlama& puanla,
                                                                   double sira_sonu, double kosu_sonu,
                                                                   bool yeni_plaka,
                                                                   const std::function<bool()>& kosu_suruyor) {
    struct EnIyi {
        YenidenDizimPuani puan;
        YenidenDizimAdayi aday;
    };
    std::optional<EnIyi> en;
    const auto baslama = Saat::now();
    Rastgele rastgele(3);
    std::vector<std::vector<int>> siralar = _kopya_sirasi(kalanlar);
    // With time left, the first order with each type held at one angle (its
    // first allowed one, then that turned 90 degrees): a sheet of one type
    // has no other order to try, and its copies laid at their best angle
    // each can take more room than all at one.
    std::vector<Genler> aci_genleri;
    if (!siralar.empty())
        for (const auto& duzen : _aci_duzenleri(kalanlar)) {
            Genler g;
            for (int t : siralar.front()) {
                const auto it = duzen->find(t);
                g.push_back(it != duzen->end() && it->second.size() == 1 ? AciGeni(it->second.front()) : std::nullopt);
            }
            if (std::any_of(g.begin(), g.end(), [](const AciGeni& a) { return a.has_value(); }))
                aci_genleri.push_back(std::move(g));
        }
    const std::vector<int> ilk_sira = siralar.empty() ? std::vector<int>{} : siralar.front();
    bool aci_secenekli = false;
    for (const auto& [t, n] : kalanlar)
        if (acilar(t).size() > 1) aci_secenekli = true;
    // A random neighbour differs from the best order from one copy on: the
    // copies before it are laid as the best laid them. The best's order is
    // laid once more with the sheet as it stood before every so many of its
    // copies kept (a few dozen of those states, however many copies), and a
    // neighbour is laid on from the last state before the copy it changes.
    // The greedy lay is the same from a kept state as from the start, so the
    // search finds what it found, at less cost a layout.
    struct Ara {
        std::size_t bas;
        Levha levha;
        YonPlaka plaka;
        std::vector<int> sigmayan;
    };
    struct Taban {
        std::vector<int> sira;
        Genler gen;
        std::size_t adim = 1;
        std::vector<Ara> aralar;
    };
    std::optional<Taban> taban;
    const auto gen_k = [](const Genler& g, std::size_t k) { return k < g.size() ? g[k] : AciGeni{}; };
    const auto devam = [&](Ara a, const std::vector<int>& sira, const Genler& gen, Taban* kayit) {
        for (std::size_t k = a.bas; k < sira.size(); ++k) {
            if (kayit && k % kayit->adim == 0)
                kayit->aralar.push_back(Ara{k, a.levha.kopya(), a.plaka.kopya(), a.sigmayan});
            if (!_plakaya_dene(a.levha, a.plaka, sira[k], gen_k(gen, k))) a.sigmayan.push_back(sira[k]);
        }
        return TekLevha{std::move(a.levha), std::move(a.plaka), std::move(a.sigmayan)};
    };
    const auto komsu_diz = [&](const std::vector<int>& sira, const Genler& gen) {
        const YenidenDizimAdayi& e = en->aday;
        if (!taban || taban->sira != e.sira || taban->gen != e.gen) {
            taban = Taban{e.sira, e.gen, std::max<std::size_t>(1, e.sira.size() / 32), {}};
            Levha l = bos.kopya();
            YonPlaka p = _plaka_kur(l);
            devam(Ara{0, std::move(l), std::move(p), {}}, taban->sira, taban->gen, &*taban);
        }
        std::size_t k = 0;
        while (k < sira.size() && k < taban->sira.size() && sira[k] == taban->sira[k] &&
               gen_k(gen, k) == gen_k(taban->gen, k))
            ++k;
        const Ara& a = taban->aralar[std::min(k / taban->adim, taban->aralar.size() - 1)];
        return devam(Ara{a.bas, a.levha.kopya(), a.plaka.kopya(), a.sigmayan}, sira, gen, nullptr);
    };
    std::size_t sonraki = 0, sonraki_aci = 0;
    // As long as the last layout took: on a new plate none is begun that
    // would end past the search's end, and past it none that would end past
    // the run's last moment.
    double son_dizim = 0.0;
    const auto bitti = [&] {
        const double t = gecen(baslama);
        if (t + (yeni_plaka ? son_dizim : 0.0) <= sira_sonu) return false;
        return !kosu_suruyor() || t + son_dizim > kosu_sonu;
    };
    while (true) {
        bool komsu = false;
        // A stop request ends the search like any run's: the best layout so
        // far is kept (the first ordering is always laid out in full).
        if (en && durdur) break;
        std::vector<int> sira;
        Genler gen;
        if (sonraki < siralar.size()) {
            sira = std::move(siralar[sonraki++]);
        } else {
            if (bitti() || !en || en->aday.sira.empty()) break;
            if (sonraki_aci < aci_genleri.size()) {
                sira = ilk_sira;
                gen = aci_genleri[sonraki_aci++];
            } else {
                const bool sira_degisir = kalanlar.size() >= 2;
                if (!sira_degisir && !aci_secenekli) break;
                sira = en->aday.sira;
                gen = en->aday.gen;
                komsu = true;
                const std::size_t n = sira.size();
                gen.resize(n);
                // A random neighbour of the best: two copies near each other
                // exchanged, or (also, with no other order) one copy's angle
                // drawn anew from its type's, or left free.
                if (sira_degisir) {
                    const std::size_t i = rastgele.indeks(n);
                    const long long kaydir = rastgele.tam(-4, 4);
                    const long long j = std::min<long long>(static_cast<long long>(n) - 1,
                                                            std::max<long long>(0, static_cast<long long>(i) + kaydir));
                    std::swap(sira[i], sira[static_cast<std::size_t>(j)]);
                    std::swap(gen[i], gen[static_cast<std::size_t>(j)]);
                }
                if (aci_secenekli && (!sira_degisir || rastgele.gercek() < 0.5)) {
                    const std::size_t i = rastgele.indeks(n);
                    const std::vector<double> secenek_ = acilar(sira[i]);
                    const std::size_t k = rastgele.indeks(secenek_.size() + 1);
                    gen[i] = k < secenek_.size() ? AciGeni(secenek_[k]) : std::nullopt;
                }
            }
        }
        if (_sira_kancasi) _sira_kancasi();
        const auto dizim_basi = Saat::now();
        TekLevha d = komsu ? komsu_diz(sira, gen) : _tek_levha(bos, sira, gen);
        son_dizim = gecen(dizim_basi);
        const YenidenDizimPuani puan = puanla(d.sigmayan, d.plaka.uzanti());
        if (!en || puan < en->puan)
            en = EnIyi{puan, YenidenDizimAdayi{std::move(d.levha), std::move(d.sigmayan), std::move(sira), std::move(gen)}};
    }
    if (!en) return std::nullopt;
    YenidenDizimAdayi a = std::move(en->aday);
    // The layout found goes through the run's last check: a copy the copy
    // test finds off the plate or on another comes off and is placed again
    // where it finds it clean, else it did not fit.
    const auto denetim_basi = Saat::now();
    std::vector<Levha> bulunan;
    bulunan.push_back(std::move(a.levha));
    {
        const std::optional<std::string> bilgi = denetim_bilgi;
        _cakisanlari_ayikla(bulunan, {}, a.sigmayan, SON_DENETIM_SURESI);
        denetim_bilgi = bilgi;
    }
    a.levha = std::move(bulunan.front());
    _engel_kenarina_dene(a, bos.stok_no, std::max(0.0, SON_DENETIM_SURESI - gecen(denetim_basi)));
    return a;
}

void Motor::_engel_kenarina_dene(YenidenDizimAdayi& a, int stok_no, double sure_sn) {
    // What the set-in of a shaped plate left out is tried once more
    // against its edge itself, largest first, each type once.
    if (a.sigmayan.empty() || durdur || _engeller(stok_no).empty() || !(sure_sn > 0)) return;
    const auto basi = Saat::now();
    std::vector<int> aday = a.sigmayan;
    std::stable_sort(aday.begin(), aday.end(), [&](int x, int y) { return _tur(x).alan() > _tur(y).alan(); });
    YonPlaka kesin = _kesin_plaka(a.levha);
    std::set<int> olmaz;
    std::map<int, int> konan;
    for (int t : aday) {
        if (durdur || gecen(basi) > sure_sn) break;
        if (olmaz.count(t)) continue;
        if (_kesin_plakaya_dene(a.levha, kesin, t, std::nullopt)) {
            ++konan[t];
            continue;
        }
        olmaz.insert(t);
    }
    std::vector<int> kalan;
    for (int t : a.sigmayan) {
        if (auto k = konan.find(t); k != konan.end() && k->second > 0) --k->second;
        else kalan.push_back(t);
    }
    a.sigmayan = std::move(kalan);
}

// ------------------------------------------------------------ the re-nest

Motor::YenidenDizim Motor::levhayi_yeniden_diz(const Levha& levha, double sure_sn, bool yeni_plaka) {
    sure_sn = sure_denetle(sure_sn);
    const PlakaKapsami kapsam(*this);
    Kalanlar kalanlar;
    for (const Yerlesim& y : levha.parcalar) kalanlar[y.tur] += 1;
    const Levha bos(levha.stok_no, levha.genislik, levha.yukseklik);
    const auto onarim_basi = Saat::now();

    // The engine's own run on one sheet of the plate searches beside the
    // mend and the walk, from the start, for the time given, on an engine
    // of its own (threads: one drives an engine at a time). It finishes its
    // first complete layout whatever its time, as a run alone does, and the
    // re-nest waits for it; past that its own phases may run past its time
    // by the mend's time, as the walk's end is put back by the mend, and a
    // search it begins late keeps the time a run alone gives it. A stop
    // request of the re-nest stops it too. A time given of less than
    // KOSU_EN_AZ_SN has no room for it.
    std::shared_ptr<YenidenDizimKosusu> kosu;
    if (sure_sn >= KOSU_EN_AZ_SN && !durdur) kosu = _kosuyu_baslat(bos, kalanlar, sure_sn, onarim_basi);

    // The copies the mend takes: those the copy test names and those nearer
    // a neighbour than the part gap now set (a gap raised since the sheet
    // was laid), by the test the engine places by. A sheet with more named
    // than EN_COK_ONARIM (a pile of copies on each other, whose every check
    // costs the square of them) is not mended: the layout found takes its
    // place.
    const std::set<int> adlar = levha.parcalar.empty()
                                    ? std::set<int>{}
                                    : _aralik_altindakiler(levha, std::nullopt, {.en_cok = EN_COK_ONARIM});
    // The copies the user moved, turned or added since the sheet was laid.
    const std::set<int> elle = levha.elle_degisenler().value_or(std::set<int>{});
    const bool temiz = adlar.empty();
    const bool onarilir = !temiz && adlar.size() <= EN_COK_ONARIM;

    // The score, one for every layout: the engine's own standard (copies
    // left out, then the length); between layouts it holds equal, the
    // copies that stood clean and were not moved by hand left out, then
    // all those that stood clean left out (per type, as many as stood so
    // less those the layout places). On a new plate none stood.
    std::map<int, long long> temiz_duran, elle_degil;
    if (!yeni_plaka && (temiz || onarilir))
        for (std::size_t i = 0; i < levha.parcalar.size(); ++i) {
            const int k = static_cast<int>(i);
            if (adlar.count(k)) continue;
            ++temiz_duran[levha.parcalar[i].tur];
            if (!elle.count(k)) ++elle_degil[levha.parcalar[i].tur];
        }
    const YenidenDizimPuanlama puanla = [&](const std::vector<int>& sigmayan, Tam uzanti) {
        std::map<int, long long> konan(kalanlar.begin(), kalanlar.end());
        for (int t : sigmayan) --konan[t];
        const auto eksik = [&](const std::map<int, long long>& duran) {
            long long e = 0;
            for (const auto& [t, n] : duran) e += std::max(0LL, n - konan[t]);
            return e;
        };
        return YenidenDizimPuani{sigmayan.size(), uzanti, eksik(elle_degil), eksik(temiz_duran)};
    };

    // The candidates. The given sheet as it stands where it is clean, else
    // mended: made before the search, in a time of its own, so that neither
    // cuts the other.
    std::optional<YenidenDizimAdayi> duran;
    if (!levha.parcalar.empty() && temiz) duran = YenidenDizimAdayi{levha.kopya(), {}, {}, {}};
    if (!levha.parcalar.empty() && onarilir) duran = _onarilan_levha(levha, adlar, elle, onarim_basi);
    // The mend's steps each end by their own time, yet one whole check of
    // the sheet can take longer than what is left of it (a pile of copies
    // on each other): what it ran over is taken from the walk.
    const double onarim_suresi = gecen(onarim_basi);
    const double arama_suresi = std::max(0.0, sure_sn - std::max(0.0, onarim_suresi - ONARIM_SURESI));
    son_yeniden_dizim = YenidenDizimSuresi{onarim_suresi, arama_suresi};
    // The walk of start orders (each laid in full: the floor under a run a
    // busy machine cut short) and random neighbours to the search's end,
    // and while the run still searches past it, none begun that would end
    // past the run's last moment.
    std::optional<YenidenDizimAdayi> siralar =
        _siralarin_en_iyisi(bos, kalanlar, puanla, arama_suresi,
                            std::max(0.0, sure_sn + ONARIM_SURESI - onarim_suresi), yeni_plaka,
                            [&] { return kosu && !kosu->bitti.load(); });
    std::optional<YenidenDizimAdayi> kosunun = kosu ? _kosunun_dizimi(*kosu) : std::nullopt;
    // The run checked its layout itself; a shaped plate's edge is tried for
    // what it left out as for the walk's.
    if (kosunun) _engel_kenarina_dene(*kosunun, bos.stok_no, SON_DENETIM_SURESI);

    // The one choice: the layout of the least score; on a tie the given
    // sheet (as it stands or mended), then the run's, then the walk's.
    std::optional<YenidenDizimAdayi>* secilen = nullptr;
    std::optional<YenidenDizimPuani> en;
    for (std::optional<YenidenDizimAdayi>* a : {&duran, &kosunun, &siralar}) {
        if (!*a) continue;
        const YenidenDizimPuani p = puanla((*a)->sigmayan, _plaka_kur((*a)->levha).uzanti());
        if (!en || p < *en) {
            en = p;
            secilen = a;
        }
    }
    if (!secilen) {
        Levha sonuc = bos.kopya();
        sonuc.adet = std::max(1, levha.adet);
        sonuc.dizildi();
        return {std::move(sonuc), {}, false};
    }
    if (secilen == &duran) {
        if (temiz) {
            Levha kalan = levha.kopya();
            kalan.dizildi();
            return {std::move(kalan), {}, true};
        }
        duran->levha.dizildi();
        return {std::move(duran->levha), std::move(duran->sigmayan), false};
    }
    // One result row can stand for several identical sheets: the new layout
    // stands for them all, so it keeps their count, the list mark and the
    // sheet's own technique (a count of 1 would silently unplace the
    // copies of every other sheet of the row).
    Levha sonuc = std::move((*secilen)->levha);
    sonuc.adet = std::max(1, levha.adet);
    sonuc.isaretli = levha.isaretli;
    sonuc.teknik = levha.teknik;
    sonuc.dizildi();
    return {std::move(sonuc), std::move((*secilen)->sigmayan), false};
}

std::unique_ptr<Motor> Motor::_kosu_motoru() const {
    auto k = std::make_unique<Motor>(is_);
    k->secenek = secenek;
    k->kancalar = kancalar;
    k->_yeni_levha_izni = _yeni_levha_izni;
    k->_zorla_yon = _zorla_yon;
    k->_deneme_siniri = _deneme_siniri;
    k->_ada_siniri = _ada_siniri;
    k->disaridan_paylar = disaridan_paylar;
    k->disaridan_kenar_erimi = disaridan_kenar_erimi;
    k->dil_ingilizce = dil_ingilizce;
    k->gerekirse_yenile();
    return k;
}

std::optional<Motor::KosuLevhasi> Motor::_tek_levha_kosusu(const Levha& bos_levha, const Kalanlar& kalanlar,
                                                            double sure_sn, double en_cok_sn,
                                                            const std::atomic<bool>* dis_durdur,
                                                            std::optional<double> olcu_sn) {
    // A stopped re-nest runs no more.
    if (durdur || (dis_durdur && dis_durdur->load()) || !(sure_sn > 0)) return std::nullopt;
    // A roll's run prepares the coil plate of the roll options: it runs on
    // the sheet where that is the sheet's own plate at the roll margin, so
    // that it adds no plate to the job and changes no margin (it lays no
    // other sheet, so the plates it sets aside for the roll matter not).
    if (_rulo_modu()) {
        double W = sayi(secenek, "rulo_genislik", 0.0), L = sayi(secenek, "rulo_boy", 0.0);
        if (W == 0.0) W = 1500.0;
        if (L == 0.0) L = 3000.0;
        const double m = sayi(secenek, "rulo_marj", 0.0);
        if (bos_levha.stok_no < 0 || static_cast<std::size_t>(bos_levha.stok_no) >= is_.stoklar.size())
            return std::nullopt;
        const Stok& st = is_.stoklar[static_cast<std::size_t>(bos_levha.stok_no)];
        if (!rulo_plakasi_mi(st, W, L) || st.marj.value_or(0.0) != m) return std::nullopt;
        for (std::size_t i = 0; i < is_.stoklar.size(); ++i)
            if (static_cast<int>(i) != bos_levha.stok_no && rulo_plakasi_mi(is_.stoklar[i], W, L)) return std::nullopt;
    }
    // The run leaves its notes for the window's run: as they were after it.
    auto notlar = std::make_tuple(alansiz_bilgi, desen_bilgi, sikistirma_bilgi, bosluk_bilgi, duz_bilgi,
                                  son_levha_bilgi, denetim_bilgi, paralel_bilgi, coedge_disi, islenmeyen,
                                  ulasilmayan, birlesen_sayisi, son_desen, son_deneme);
    const auto geri_koy = [&] {
        std::tie(alansiz_bilgi, desen_bilgi, sikistirma_bilgi, bosluk_bilgi, duz_bilgi, son_levha_bilgi, denetim_bilgi,
                 paralel_bilgi, coedge_disi, islenmeyen, ulasilmayan, birlesen_sayisi, son_desen, son_deneme) = notlar;
    };
    // At en_cok_sn the search under way is stopped as a stop request stops
    // it, and the run keeps the best layout it has, yet not while that
    // search's first complete layout (or, for the pairs search, its first
    // decoding) is still to come (a run alone finishes that whatever its
    // time: a large sheet on a busy machine), nor before the end of the
    // time of its own a run alone gives a search it begins late (the pairs
    // search's second at least, a later priority level's share); the run's
    // last check is not cut (`KosuBekcisi`). A stop request cuts all.
    // The watch asks again until the run ends, since the run clears the
    // request as it starts; its request is taken back after.
    std::atomic<bool> kesti{false};
    // The search is sized as a nest of those copies in that time is: in
    // this process where such a nest's search (its time less what its
    // compaction takes of it) is too short for workers, else an island in a
    // worker process for every KOPYA_BASINA_ADA copies (under two, in this
    // process).
    long long kopya = 0;
    for (const auto& [t, n] : kalanlar) kopya += n;
    const double olcu = olcu_sn.value_or(sure_sn);
    const bool paralel_ =
        _paralel_uygun(kalanlar, olcu - _sikistirma_payi(kopya, olcu, true, _rulo_modu(), acik(secenek, "coedge", false)));
    struct AdaGeri {
        std::optional<int>& hedef;
        std::optional<int> eski;
        ~AdaGeri() { hedef = eski; }
    } ada_geri{_ada_siniri, _ada_siniri};
    const int ada = paralel_ ? static_cast<int>(std::min<long long>(kopya / KOPYA_BASINA_ADA, 1 << 16)) : 0;
    _ada_siniri = std::min(ada, _ada_siniri.value_or(ada));
    if (son_yeniden_dizim) son_yeniden_dizim->kosu_adasi = _paralel_uygun(kalanlar, sure_sn) ? *_ada_siniri : 0;
    DizSonucu d;
    {
        const auto simdi = Saat::now();
        const auto sonra = [&](double sn) {
            return simdi + std::chrono::duration_cast<Saat::duration>(std::chrono::duration<double>(sn));
        };
        const auto son = sonra(std::max(sure_sn, en_cok_sn));
        KosuBekcisi bekcisi;
        struct BekciGeri {
            KosuBekcisi*& hedef;
            KosuBekcisi* eski;
            ~BekciGeri() { hedef = eski; }
        } bekci_geri{_kosu_bekcisi, _kosu_bekcisi};
        _kosu_bekcisi = &bekcisi;
        std::jthread bekci([this, son, &kesti, &bekcisi, dis_durdur](std::stop_token dur) {
            while (!dur.stop_requested()) {
                {
                    const auto t = Saat::now();
                    const std::lock_guard kilit(bekcisi.kilit);
                    if (dis_durdur && dis_durdur->load()) bekcisi.durduruldu = true;
                    if (!bekcisi.durduruldu && !bekcisi.son_denetimde && t >= son &&
                        (!bekcisi.arama_sonu || t >= *bekcisi.arama_sonu) && !_ilk_sonuc_bekleniyor.load() &&
                        !_ilk_deneme_bekleniyor.load())
                        bekcisi.zaman_kesti = true;
                    if ((bekcisi.durduruldu || bekcisi.zaman_kesti) && !durdur.load()) {
                        kesti = true;
                        durdur = true;
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        // The watch ends with the run, on every way out; its stop is taken
        // back and the notes put back.
        const auto bitir = [&] {
            bekci.request_stop();
            bekci.join();
            _ilk_sonuc_bekleniyor = false;
            _ilk_deneme_bekleniyor = false;
            if (kesti) durdur = false;
            geri_koy();
        };
        // Awaited from the start: the run sets it again before its search.
        _ilk_sonuc_bekleniyor = true;
        try {
            d = diz(kalanlar, {bos_levha.kopya()}, sure_sn, nullptr, false);
        } catch (...) {
            bitir();
            throw;
        }
        bitir();
    }
    if (d.levhalar.size() != 1) return std::nullopt;
    // What it left out, counted from what it laid: every copy is on the
    // sheet or in the list, once.
    std::map<int, long long> kalan(kalanlar.begin(), kalanlar.end());
    for (const Yerlesim& y : d.levhalar.front().parcalar)
        if (--kalan[y.tur] < 0) return std::nullopt;
    KosuLevhasi r{std::move(d.levhalar.front()), {}};
    for (const auto& [t, n] : kalan)
        for (long long k = 0; k < n; ++k) r.sigmayan.push_back(t);
    return r;
}

}  // namespace velmorak
