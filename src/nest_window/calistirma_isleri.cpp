#include "nest_window/calistirma_isleri.h"
#include "core/dil.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "model/varsayilan_ayarlar.h"
#include "nest_window/calistirici.h"
#include "nest_window/calistirma_mantik.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/paneller.h"
#include "nest_window/sonuc_listesi.h"
#include "ui/dil.h"

namespace velmorak::nest {

namespace {

// What a note on types the engine cannot place reads of them (their bases)
// is made on the worker first where a type is costly; false when given up.
bool not_sekilleri(NestPenceresi& n, const std::vector<int>& turler) {
    std::set<std::int64_t> g;
    for (int t : turler) g.insert(2 * std::int64_t{t});
    return n.sekilleri_hazirla(nullptr, {}, g);
}

void bilgi(NestPenceresi& n, const std::string& baslik, const std::string& metin, const char* tur = "bilgi") {
    if (n.kutular.mesaj) n.kutular.mesaj(n.pen(), tur, baslik, metin);
}

// The engine of one run: on its own copy of the job, shared by the worker
// and the completion step, so nothing the worker reads belongs to the window.
std::shared_ptr<Motor> ozel_motor(NestPenceresi& /*n*/, const std::shared_ptr<Is>& kopya, const Json& secenek) {
    auto m = std::make_shared<Motor>(kopya);
    m->dil_ingilizce = [] { return dil::ingilizce(); };
    m->secenek_ayarla(secenek);
    return m;
}

// What a run starts from: the window's job, its number of part types, the
// private copy the worker reads and the run's engine on that copy.
struct Baslangic {
    std::shared_ptr<Is> is_;
    std::size_t tur_sayisi = 0;
    std::shared_ptr<Is> kopya;
    std::shared_ptr<Motor> motor;
};
Baslangic baslangic_al(NestPenceresi& n, const std::optional<Json>& secenek = std::nullopt) {
    Baslangic b{n.is_, n.is_->parcalar.size(), std::make_shared<Is>(n.is_->hafif_kopya()), nullptr};
    b.motor = ozel_motor(n, b.kopya, secenek ? *secenek : yuva_secenekleri(b.kopya->ayarlar));
    return b;
}

// The completion steps apply onto the job they were started from; a job
// replaced meanwhile (its part types no longer the same) takes nothing.
bool ayni_is(const NestPenceresi& n, const Baslangic& b) {
    return n.is_ == b.is_ && n.is_->parcalar.size() == b.tur_sayisi;
}

// Counts handed in from outside: only part types of the job and counts above zero.
Kalanlar gecerli_kalanlar(const Is& is_, const Kalanlar& k) {
    Kalanlar g;
    for (const auto& [t, a] : k)
        if (t >= 0 && static_cast<std::size_t>(t) < is_.parcalar.size() && a > 0) g[t] = a;
    return g;
}

// The engine's two hooks of the automatic run, cleared on every way out.
struct KancaTemizle {
    Motor& m;
    ~KancaTemizle() {
        m.parca_ilerleme = nullptr;
        m.levha_onizleme = nullptr;
    }
};

// The plates a run made for itself (the coil plate of the coil mode) were
// added to the engine's copy of the job: they join the job's plate list with
// the results that may name them and stay there, so the job saved holds
// every plate its sheets name and a later run finds its coil again. A coil
// plate the run found again takes the roll margin the run laid its sheets
// at (and the name the program gives it). The copy began as the job's list,
// which the run's modal window kept as it was.
void yeni_plakalari_al(Is& is_, const Is& kopya) {
    const std::size_t n = is_.stoklar.size();
    if (kopya.stoklar.size() < n) return;
    for (std::size_t i = 0; i < n; ++i)
        if (kopya.stoklar[i].genislik != is_.stoklar[i].genislik || kopya.stoklar[i].yukseklik != is_.stoklar[i].yukseklik)
            return;
    for (std::size_t i = 0; i < n; ++i) {
        Stok& s = is_.stoklar[i];
        const Stok& k = kopya.stoklar[i];
        if (s.marj == k.marj && s.ad == k.ad) continue;
        s.marj = k.marj;
        s.ad = k.ad;
        is_.degisti = true;
    }
    if (kopya.stoklar.size() == n) return;
    is_.stoklar.insert(is_.stoklar.end(), kopya.stoklar.begin() + static_cast<std::ptrdiff_t>(n), kopya.stoklar.end());
    is_.degisti = true;
}

void dizilim_bitti(NestPenceresi& n, Motor& motor, DizSonucu sonuc, const Json& y) {
    Is& is_ = *n.is_;
    n._kaydet_geri();
    yeni_plakalari_al(is_, motor.is_);
    const int eski = n.tv.aktif;
    const bool onceki_var = !is_.levhalar.empty();
    is_.levhalar = std::move(sonuc.levhalar);
    // Every sheet of the run stands as the engine laid it: what the user
    // moves from here on gives way first when a sheet is nested again.
    for (Levha& l : is_.levhalar) l.dizildi();
    n.tv.aktif = dizilim_aktif(dogru_mu(y, "acik_sonuc", true), eski, is_.levhalar.size());
    n.tv.secili.clear();
    const std::string ozet = dizilim_ozeti(is_, is_.levhalar, sonuc.yerlesmeyen.size());
    auto yaz = [&](const std::optional<std::string>& m, const std::string& on = "") {
        if (m && !m->empty()) n.log(on + *m);
    };
    yaz(motor.desen_bilgi);
    yaz(motor.alansiz_bilgi, "⚠ ");
    if (motor.coedge_disi && motor.coedge_disi->is_object() && dogru_mu(y, "coedge", false)) {
        for (auto it = motor.coedge_disi->begin(); it != motor.coedge_disi->end(); ++it) {
            int t = -1;
            try {
                t = std::stoi(it.key());
            } catch (const std::exception&) {
                continue;
            }
            if (t < 0 || static_cast<std::size_t>(t) >= is_.parcalar.size()) continue;
            const std::string neden = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
            n.log("Co-edge dışı: " + oldugu_gibi(is_.parcalar[static_cast<std::size_t>(t)]->ad) + " — " + neden);
        }
    }
    motor.coedge_disi = Json::object();
    yaz(motor.paralel_bilgi, "Hesap: ");
    motor.paralel_bilgi.reset();
    yaz(motor.bosluk_bilgi);
    motor.bosluk_bilgi.reset();
    yaz(motor.son_levha_bilgi);
    motor.son_levha_bilgi.reset();
    yaz(motor.sikistirma_bilgi);
    motor.sikistirma_bilgi.reset();
    yaz(motor.denetim_bilgi);
    motor.denetim_bilgi.reset();
    n.log(ozet);
    // Types nesting cannot place have their own line above (with their
    // size): they are not listed a second time as not fitting.
    std::vector<int> yerlesmeyen = sonuc.yerlesmeyen;
    if (motor.alansiz_bilgi && !motor.alansiz_bilgi->empty())
        std::erase_if(yerlesmeyen, [&](int t) { return !motor.yerlestirilebilir(t); });
    const YerlesmeyenBildirimi yb = yerlesmeyen_bildirimi(is_, yerlesmeyen, motor.ulasilmayan, onceki_var);
    for (const std::string& s : yb.satirlar) n.log(s);
    if (yb.kutu) bilgi(n, "Dizilim", *yb.kutu, "uyari");
    if (dogru_mu(y, "oto_sirala", false) && !is_.levhalar.empty()) {
        const Json s = is_.ayarlar.value("sira_yontemi", Json());
        if (!s.is_string() || s.get<std::string>().empty()) is_.ayarlar["sira_yontemi"] = "En yakın";
        for (Levha& l : is_.levhalar) l.elle_sira.reset();
        n.tv.sim.reset();
        n.log("Yuva sonrası otomatik sıralama uygulandı.");
    }
    n._tumunu_yenile(true);
    n._buluta_gonder();
}

}  // namespace

OtomatikYuvaSorusu& otomatik_yuva_sorusu() {
    static OtomatikYuvaSorusu f;
    return f;
}

void dizilim(NestPenceresi& n, const std::optional<std::string>& mod, const std::string& tur) {
    if (is_calisiyor(n)) return;
    if (n.is_->parcalar.empty()) {
        bilgi(n, "Bilgi", "Önce parça ekleyin.");
        return;
    }
    const std::set<int> secim = !n.liste_secili.empty() ? n.liste_secili : n.liste_isaretli;
    if (!mod) {
        auto& soru = otomatik_yuva_sorusu();
        if (soru && !soru(n, static_cast<int>(secim.size()), tur)) return;
        n._varsayilanlari_kaydet();
    }
    DizilimHazirligi h = dizilim_hazirla(*n.is_, mod, tur, secim);
    if (h.mevcut_yok) n.log("Mevcut sonuç yok — plaka listesi kullanıldı.");
    if (tur == "artiksiz" && n.levha()) {
        artiksiz_diz(n, h.kalanlar);
        return;
    }
    if (h.kalanlar.empty()) {
        bilgi(n, "Bilgi", "Dizilecek parça kalmadı.");
        return;
    }
    const Baslangic bas = baslangic_al(n, h.y);
    auto motor = bas.motor;
    const double sure = motor->arama_suresi();
    auto sonuc = std::make_shared<DizSonucu>();

    ArkaIs a;
    a.baslik = "Otomatik yuva";
    a.onizleme = true;
    a.motor = motor;
    a.is_kopyasi = bas.is_;
    a.is = [motor, sonuc, kalanlar = h.kalanlar, sabit = std::move(h.sabit), sure,
            yeni = h.yeni_levha](IsBaglami& b) {
        // The copy reporter may run on the engine's placement threads. It
        // is called every few copies, which a run whose stock runs out
        // makes hundreds of thousands of times a second: a text every 50 ms
        // is more than the label shows. Each trial's own text always goes.
        auto kilit = std::make_shared<std::mutex>();
        auto durum = std::make_shared<std::string>("Deneme 1");
        auto gecit = std::make_shared<SeyrekGecit>(std::chrono::milliseconds(50));
        auto bildir = b.bildir;
        KancaTemizle temizle{*motor};
        motor->parca_ilerleme = [bildir, kilit, durum, gecit](std::size_t i, std::size_t k) {
            if (!gecit->gecsin()) return;
            std::string m;
            {
                std::lock_guard<std::mutex> g(*kilit);
                m = kopya_metni(*durum, i, k);
            }
            bildir(m);
        };
        motor->levha_onizleme = b.levha_bildir;
        *sonuc = motor->diz(
            kalanlar, sabit, sure,
            [bildir, kilit, durum](int k, const std::vector<Levha>& levhalar, const std::vector<int>& yerlesmeyen) {
                std::string m = deneme_metni(k, levhalar.size(), yerlesmeyen.size());
                {
                    std::lock_guard<std::mutex> g(*kilit);
                    *durum = m;
                }
                bildir(m);
            },
            yeni);
    };
    NestPenceresi* np = &n;
    a.bitti = [np, motor, sonuc, bas, y = h.y] {
        if (!ayni_is(*np, bas)) return;
        dizilim_bitti(*np, *motor, std::move(*sonuc), y);
    };
    arka_plan_baslat(n, std::move(a));
}

void bosluklari_doldur(NestPenceresi& n) {
    if (is_calisiyor(n)) return;
    if (n.is_->levhalar.size() < 2) {
        bilgi(n, "Boşluk doldurma", "En az iki yerleşim (levha) olmalı: parçalar sonraki levhalardan öne alınır.");
        return;
    }
    const Baslangic bas = baslangic_al(n);
    auto kopya = bas.kopya;
    auto motor = bas.motor;
    struct Sonuc {
        std::vector<Levha> levhalar;
        std::string rapor;
    };
    auto sonuc = std::make_shared<Sonuc>();
    ArkaIs a;
    a.baslik = "Boşluk doldurma…";
    a.motor = motor;
    a.is = [motor, kopya, sonuc](IsBaglami&) {
        std::vector<Levha> levhalar;
        for (const Levha& l : kopya->levhalar) levhalar.push_back(l.kopya());
        std::string rapor = motor->bosluk_doldur(levhalar, 20.0);
        rapor = bosluk_sonuc_raporu(rapor, ayni_levhalari_birlestir(levhalar));
        sonuc->levhalar = std::move(levhalar);
        sonuc->rapor = std::move(rapor);
    };
    NestPenceresi* np = &n;
    a.bitti = [np, sonuc, bas] {
        NestPenceresi& w = *np;
        if (!ayni_is(w, bas)) return;
        // The snapshot is taken when the result is applied: a failed run leaves no step.
        w._kaydet_geri();
        w.is_->levhalar = std::move(sonuc->levhalar);
        const int k = static_cast<int>(w.is_->levhalar.size());
        w.tv.aktif = k == 0 ? -1 : std::min(std::max(w.tv.aktif, 0), k - 1);
        w.tv.secili.clear();
        w.tv.sim.reset();
        w.log(sonuc->rapor);
        w._degisiklik();
    };
    arka_plan_baslat(n, std::move(a));
}

void levhayi_yeniden_diz(NestPenceresi& n) {
    if (is_calisiyor(n)) return;
    const Levha* l = n.levha();
    if (!l || l->parcalar.empty()) return;
    const std::size_t ii = static_cast<std::size_t>(n.tv.aktif);
    const Baslangic bas = baslangic_al(n);
    auto kopya = bas.kopya;
    auto motor = bas.motor;
    auto sonuc = std::make_shared<Motor::YenidenDizim>(Motor::YenidenDizim{Levha(0, 0, 0), {}, false});
    ArkaIs a;
    a.baslik = "Mevcut levhayı yeniden sırala";
    a.motor = motor;
    a.is = [motor, kopya, sonuc, ii](IsBaglami& b) {
        b.bildir("Levha yeniden diziliyor…");
        const double sure = yeniden_diz_suresi(kopya->ayarlar);
        *sonuc = motor->ruloda_yeniden_diz(kopya->levhalar.at(ii), sure);
    };
    NestPenceresi* np = &n;
    a.bitti = [np, sonuc, bas, ii] {
        NestPenceresi& w = *np;
        if (!ayni_is(w, bas) || ii >= w.is_->levhalar.size()) return;
        // No layout as good as the sheet's own was found: the sheet stays
        // as it is, and so does the undo history.
        if (sonuc->yerinde) {
            // It stands as the engine would keep it: what the user moves from
            // here on gives way first.
            w.is_->levhalar[ii].dizilen = sonuc->levha.dizilen;
            w.log("Levha yeniden dizilmedi: bundan iyi bir yerleşim bulunamadı, levha olduğu gibi kaldı.");
            return;
        }
        w._kaydet_geri();
        w.is_->levhalar[ii] = std::move(sonuc->levha);
        w.tv.secili.clear();
        const Levha& yeni = w.is_->levhalar[ii];
        w.log(yeniden_dizim_satiri(w.is_->levha_kullanimi(yeni),
                                   sonuc->sigmayan.size() * static_cast<std::size_t>(levha_adedi(yeni))));
        if (not_sekilleri(w, sonuc->sigmayan))
            if (const auto not_ = w.motor->yerlestirilemez_notu(sonuc->sigmayan)) w.log("⚠ " + *not_);
        w._degisiklik();
    };
    arka_plan_baslat(n, std::move(a));
}

void paneli_doldur(NestPenceresi& n, const std::vector<int>& turler) {
    if (is_calisiyor(n)) return;
    if (!n.levha()) bos_levha_ac(n);
    const Levha* l = n.levha();
    if (!l) return;
    const std::size_t ii = static_cast<std::size_t>(n.tv.aktif);
    DoldurmaIstegi istek = doldurma_istegi(*n.is_, turler, n.liste_isaretli, levha_adedi(*l));
    if (istek.istek.empty()) {
        bilgi(n, "Bilgi", "Doldurulacak parça yok (kalan yok; listeden parça işaretleyin).");
        return;
    }
    std::vector<int> istenen;
    for (const auto& [t, k] : istek.istek) istenen.push_back(t);
    if (!not_sekilleri(n, istenen) || !(l = n.levha())) return;
    const std::optional<std::string> disarida = n.motor->yerlestirilemez_notu(istenen);
    auto hedef = std::make_shared<Levha>(l->kopya());
    const Baslangic bas = baslangic_al(n);
    auto motor = bas.motor;
    auto eklenen = std::make_shared<std::vector<std::pair<int, int>>>();
    ArkaIs a;
    a.baslik = "Geçerli paneli doldur";
    a.motor = motor;
    a.is = [motor, hedef, eklenen, istek](IsBaglami& b) {
        b.bildir("Panel " + istek.aciklama + " dolduruluyor…");
        *eklenen = motor->paneli_doldur(*hedef, istek.istek);
    };
    NestPenceresi* np = &n;
    a.bitti = [np, hedef, eklenen, bas, ii, disarida] {
        NestPenceresi& w = *np;
        if (!ayni_is(w, bas) || ii >= w.is_->levhalar.size()) return;
        w._kaydet_geri();
        w.is_->levhalar[ii] = std::move(*hedef);
        const std::vector<int> yerlesen = w.is_->yerlesen_sayisi();
        for (const auto& [t, k] : *eklenen) {
            if (k <= 0 || t < 0 || static_cast<std::size_t>(t) >= yerlesen.size()) continue;
            Parca& p = *w.is_->parcalar[static_cast<std::size_t>(t)];
            p.adet = std::max(p.adet, yerlesen[static_cast<std::size_t>(t)]);
        }
        w.log("Geçerli panel dolduruldu: " + eklenen_ozeti(*w.is_, *eklenen));
        if (disarida) w.log("⚠ " + *disarida);
        w._degisiklik();
    };
    arka_plan_baslat(n, std::move(a));
}

void bolgeye_diz(NestPenceresi& n, const std::array<double, 4>& kutu, const std::optional<Kalanlar>& kalanlar) {
    if (is_calisiyor(n)) return;
    const Levha* l = n.levha();
    if (!l) return;
    const std::size_t ii = static_cast<std::size_t>(n.tv.aktif);
    Kalanlar kal;
    if (kalanlar) {
        kal = gecerli_kalanlar(*n.is_, *kalanlar);
    } else {
        const std::set<int> secim = !n.liste_secili.empty() ? n.liste_secili : n.liste_isaretli;
        for (const auto& [t, k] : n.is_->kalanlar())
            if (secim.empty() || secim.count(t)) kal[t] = k;
    }
    if (kal.empty()) {
        bilgi(n, "Bilgi", "Dizilecek parça kalmadı.");
        return;
    }
    // A sheet cut `adet` times takes at most ⌊remaining / adet⌋ of each type.
    const Kalanlar pay = levha_payi(kal, levha_adedi(*l));
    std::vector<int> istenen;
    for (const auto& [t, k] : kal) istenen.push_back(t);
    if (!not_sekilleri(n, istenen) || !(l = n.levha())) return;
    const std::optional<std::string> disarida = n.motor->yerlestirilemez_notu(istenen);
    if (disarida) n.log("⚠ " + *disarida);
    const Baslangic bas = baslangic_al(n);
    auto kopya = bas.kopya;
    auto motor = bas.motor;
    auto hedef = std::make_shared<Levha>(0, 0, 0);
    auto eklenen = std::make_shared<std::map<int, int>>();
    ArkaIs a;
    a.baslik = "Bölge yuvası";
    a.motor = motor;
    a.is = [motor, kopya, hedef, eklenen, pay, kutu, ii](IsBaglami& b) {
        b.bildir("Bölgeye yerleştiriliyor…");
        *hedef = kopya->levhalar.at(ii).kopya();
        if (b.durduruldu() || pay.empty()) return;
        *eklenen = motor->bolge_diz(*hedef, pay, kutu, 4.0);
    };
    NestPenceresi* np = &n;
    a.bitti = [np, hedef, eklenen, bas, ii] {
        NestPenceresi& w = *np;
        if (!ayni_is(w, bas) || ii >= w.is_->levhalar.size()) return;
        long long toplam = 0;
        for (const auto& [t, k] : *eklenen) toplam += k;
        if (toplam == 0) {
            bilgi(w, "Bölge yuvası", "Bölgeye sığan parça yok.");
            return;
        }
        w._kaydet_geri();
        w.is_->levhalar[ii] = std::move(*hedef);
        w.log("Bölgeye " + std::to_string(toplam) + " parça yerleştirildi.");
        w._tumunu_yenile();
    };
    arka_plan_baslat(n, std::move(a));
}

void artiksiz_diz(NestPenceresi& n, const Kalanlar& kalanlar_) {
    if (is_calisiyor(n)) return;
    const Kalanlar kalanlar = gecerli_kalanlar(*n.is_, kalanlar_);
    std::vector<std::size_t> hedef;
    for (std::size_t i = 0; i < n.is_->levhalar.size(); ++i) {
        const Levha& l = n.is_->levhalar[i];
        if (!l.artik_cizgiler.empty() && !l.parcalar.empty()) hedef.push_back(i);
    }
    if (kalanlar.empty()) {
        bilgi(n, "Bilgi", "Dizilecek parça kalmadı.");
        return;
    }
    if (hedef.empty()) {
        bilgi(n, "Artık olmayan alana yuva", "Artık çizgisi eklenmiş yerleşim yok.");
        return;
    }
    {
        std::vector<int> istenen;
        for (const auto& [t, k] : kalanlar) istenen.push_back(t);
        if (!not_sekilleri(n, istenen)) return;
        if (const auto not_ = n.motor->yerlestirilemez_notu(istenen)) n.log("⚠ " + *not_);
    }
    const Baslangic bas = baslangic_al(n);
    auto kopya = bas.kopya;
    auto motor = bas.motor;
    struct Dolan {
        std::size_t i;
        Levha levha;
        std::map<int, int> eklenen;
    };
    auto sonuc = std::make_shared<std::vector<Dolan>>();
    ArkaIs a;
    a.baslik = "Artık olmayan alana yuva";
    a.motor = motor;
    a.is = [motor, kopya, sonuc, hedef, kalanlar](IsBaglami& b) {
        Kalanlar kal = kalanlar;
        for (std::size_t k = 0; k < hedef.size(); ++k) {
            // The run's own stop request is read between the sheets: the
            // engine's flag is cleared by each sheet's placement.
            if (b.durduruldu()) break;
            const std::size_t i = hedef[k];
            b.bildir("Artık olmayan alan: yerleşim " + std::to_string(i + 1) + " (" + std::to_string(k + 1) + "/" +
                     std::to_string(hedef.size()) + ")");
            const Levha& l = kopya->levhalar.at(i);
            const std::optional<std::array<double, 4>> bolge = motor->artik_disi_bolge(l);
            if (!bolge) continue;
            Levha t = l.kopya();
            const int adet = levha_adedi(l);
            const Kalanlar pay = levha_payi(kal, adet);
            std::map<int, int> eklenen;
            if (!pay.empty()) eklenen = motor->bolge_diz(t, pay, *bolge, 3.0);
            kalandan_dus(kal, eklenen, adet);
            sonuc->push_back({i, std::move(t), std::move(eklenen)});
            if (kal.empty()) break;
        }
    };
    NestPenceresi* np = &n;
    a.bitti = [np, sonuc, bas] {
        NestPenceresi& w = *np;
        if (!ayni_is(w, bas)) return;
        long long toplam = 0;
        for (const Dolan& d : *sonuc)
            for (const auto& [t, k] : d.eklenen) toplam += k;
        if (toplam == 0) {
            bilgi(w, "Artık olmayan alana yuva", "Artık olmayan alana sığan parça yok.");
            return;
        }
        w._kaydet_geri();
        for (Dolan& d : *sonuc)
            if (d.i < w.is_->levhalar.size()) w.is_->levhalar[d.i] = std::move(d.levha);
        w.log("Artık olmayan alana " + std::to_string(toplam) + " parça yerleştirildi (" +
              std::to_string(sonuc->size()) + " yerleşim).");
        w._tumunu_yenile();
    };
    arka_plan_baslat(n, std::move(a));
}

}  // namespace velmorak::nest
