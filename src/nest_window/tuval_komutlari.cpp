// The sheet canvas of the nesting window: the change hub and the refresh of
// everything, the overlap check, the full and quick redraws, the fit of the
// view, wheel zoom, the scrollbar, canvas resizes and the rulers.
#include <algorithm>
#include <atomic>
#include <chrono>

#include "nest_window/cikti.h"
#include "engine/nest_motor_sekil.h"
#include "tk/modal.h"

#include "core/dil.h"
#include "nest_window/nest_penceresi.h"

namespace velmorak::nest {

void NestPenceresi::_degisiklik(const std::optional<std::set<int>>& sadece) {
    _son_degisim = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    tv.sim.reset();
    // Every change ends here: the engine that drops, snaps, best places,
    // arrays and checks read takes the gap and kerf as the job now sets them
    // (the layer and material windows, a part's page, a copy's compensation).
    if (motor) motor->gerekirse_yenile();
    durum_sol_yaz("");
    _tumunu_yenile(false, sadece);
}

void NestPenceresi::_tumunu_yenile(bool gorunum, const std::optional<std::set<int>>& sadece) {
    if (!y.var_mi(tuval)) return;
    const int n = static_cast<int>(is_->levhalar.size());
    if (tv.aktif >= n) tv.aktif = n - 1;
    if (tv.aktif < 0 && n > 0) tv.aktif = 0;
    // A plan of the sheet as it was must never be drawn over the sheet as it
    // is: every refresh drops the simulation record.
    if (tv.sim) {
        tv.sim.reset();
        _sim_zamanlayici.iptal();
        _sim_dugme_yazisi("Simülasyon");
    }
    std::set<int> s;
    if (const Levha* l = levha())
        for (int i : tv.secili)
            if (i >= 0 && static_cast<std::size_t>(i) < l->parcalar.size()) s.insert(i);
    tv.secili = std::move(s);
    _cakismalari_guncelle(sadece);
    if (sol_panel_) sol_panel_->yenile();
    if (sag_panel_) sag_panel_->yenile();
    if (gorunum) {
        log("Tüm grafikler yeniden oluşturuluyor...");
        _tam_gorunum();
    } else {
        _ciz();
    }
    _baslik_yaz();
}

void NestPenceresi::_baslik_yaz() {
    const std::string baslik = pencere_basligi(*is_);
    y.cagir("wm", "title", pen_, tk::Ham{baslik});
    if (y.var_mi(baslik_etiketi)) y.cagir(baslik_etiketi, "configure", "-text", tk::Ham{baslik});
}

void NestPenceresi::_cakismalari_guncelle(const std::optional<std::set<int>>& sadece) {
    const Levha* l = levha();
    const int adet = l ? static_cast<int>(l->parcalar.size()) : 0;
    const bool ayni_levha = l && _cakisma_levhasi == l && _cakisma_aktif == tv.aktif && _cakisma_adet == adet;
    ++_cakisma_istek;
    if (!l) {
        tv.cakisanlar.clear();
        _cakisma_guncel = true;
    } else {
        // The partial check builds on the answer to the check before it.
        std::optional<std::set<int>> kontrol;
        if (sadece && ayni_levha && _cakisma_guncel) {
            kontrol.emplace();
            for (int i : *sadece)
                if (i >= 0 && i < adet) kontrol->insert(i);
            for (int i : tv.cakisanlar)
                if (i >= 0 && i < adet) kontrol->insert(i);
        }
        if (arka_denetim_gerekir(*is_, *l)) {
            // The marks of another sheet never stand on this one while its
            // own check runs.
            if (!ayni_levha) tv.cakisanlar.clear();
            _cakisma_guncel = false;
            _cakisma_arkada(*l, std::move(kontrol));
        } else {
            try {
                tv.cakisanlar = motor->cakisanlar(*l, kontrol);
            } catch (const std::exception& e) {
                tv.cakisanlar.clear();
                log("Çakışma denetimi yapılamadı: " + std::string(e.what()), true);
            }
            _cakisma_guncel = true;
        }
    }
    _cakisma_levhasi = l;
    _cakisma_aktif = tv.aktif;
    _cakisma_adet = adet;
}

namespace {
constexpr const char* CAKISMA_DURUMU = "Çakışmalar denetleniyor…";
}

CakismaDenetcisi& NestPenceresi::cakisma_denetcisi() {
    if (!_cakisma_denetcisi) _cakisma_denetcisi = std::make_unique<CakismaDenetcisi>();
    return *_cakisma_denetcisi;
}

bool NestPenceresi::iscide_calistir(const std::string& metin, std::function<void(Motor&)> is) {
    // Once the window's close is asked no work begins over it: the road
    // that asks is given up as an "İptal" would give it up.
    if (tk::kapanis_bekliyor(y, pen_)) return false;
    auto bitti = std::make_shared<std::atomic<bool>>(false);
    std::function<void(Motor&)> calis = [bitti, is = std::move(is)](Motor& m) {
        struct Son {
            std::atomic<bool>& b;
            ~Son() { b = true; }
        } son{*bitti};
        is(m);
    };
    CakismaDenetcisi& denetci = cakisma_denetcisi();
    const std::string anahtar = denetim_anahtari(*is_, motor.get());
    // A check running there is waited for: its engine, and the regions it
    // makes, are the ones this work takes next.
    bool basladi = false;
    auto hazir = [&] {
        if (!basladi && !denetci.calisiyor()) basladi = denetci.calistir(*is_, anahtar, calis);
        return basladi && bitti->load();
    };
    if (hazir()) return true;
    return bekleterek(*this, metin, 1, hazir);
}

bool NestPenceresi::motorla(bool agir, const std::string& metin, std::function<void(Motor&)> is) {
    if (!agir) {
        is(*motor);
        return true;
    }
    auto hata = std::make_shared<std::exception_ptr>();
    if (!iscide_calistir(metin, [hata, is = std::move(is)](Motor& m) {
            try {
                is(m);
            } catch (...) {
                *hata = std::current_exception();
            }
        }))
        return false;
    if (*hata) std::rethrow_exception(*hata);
    return true;
}

bool NestPenceresi::sekilleri_hazirla(const Levha* levha, const std::set<int>& turler,
                                      const std::set<std::int64_t>& gidler, const Json* ayarlar) {
    if (!motor || !is_) return true;
    motor->gerekirse_yenile();
    const std::size_t n = is_->parcalar.size();
    std::set<std::int64_t> istenen = gidler;
    if (levha)
        for (const Yerlesim& y : levha->parcalar) istenen.insert(2 * std::int64_t{y.tur} + (y.ayna ? 1 : 0));
    for (int t : turler)
        for (bool a : motor->_aynalar(t)) istenen.insert(2 * std::int64_t{t} + (a ? 1 : 0));
    std::vector<TurId> eksik;
    // The base angle the engine turns such a part by reads its whole hull
    // (seconds for a million points): kept on the part itself, it is read
    // there too.
    std::vector<std::shared_ptr<Parca>> tabanlar;
    for (std::int64_t g : istenen) {
        if (g < 0 || static_cast<std::size_t>(g / 2) >= n) continue;
        const std::shared_ptr<Parca>& p = is_->parcalar[static_cast<std::size_t>(g / 2)];
        if (!p) continue;
        if (TemelDeposu::nokta_sayisi({p->dis, p->delikler}) <= ARKA_DENETIM_TUR_NOKTASI) continue;
        if (!taban_acisi_hazir(*p) && std::find(tabanlar.begin(), tabanlar.end(), p) == tabanlar.end())
            tabanlar.push_back(p);
        if (ayarlar || !motor->temeller->hazir(static_cast<TurId>(g))) eksik.push_back(static_cast<TurId>(g));
    }
    if (eksik.empty() && tabanlar.empty()) return true;
    // Made there they go to the program's store, where this engine finds
    // them; one that fails is named by the work that asks for it next.
    // Under other settings they are made by an engine of their own, on a
    // copy of the job that holds them.
    std::shared_ptr<const Is> kopya;
    if (ayarlar) {
        auto k = std::make_shared<Is>(is_->hafif_kopya());
        for (const auto& [ad, v] : ayarlar->items()) k->ayarlar[ad] = v;
        kopya = std::move(k);
    }
    // Read on copies of the parts, taken back here: the window's own parts
    // are touched by its thread alone.
    auto taban_kopyalari = std::make_shared<std::vector<Parca>>();
    for (const std::shared_ptr<Parca>& p : tabanlar) taban_kopyalari->push_back(*p);
    const bool verildi = iscide_calistir("Parça şekilleri hazırlanıyor…", [eksik, kopya, taban_kopyalari](Motor& m) {
        for (Parca& p : *taban_kopyalari) {
            try {
                taban_acisi(p);
            } catch (const std::exception&) {
            }
        }
        std::unique_ptr<Motor> kendi;
        if (kopya) kendi = std::make_unique<Motor>(*kopya);
        Motor& e = kendi ? *kendi : m;
        e.gerekirse_yenile();
        for (TurId g : eksik) {
            try {
                e.temeller->paylas(g);
            } catch (const std::exception&) {
            }
        }
    });
    if (!verildi) return false;
    for (std::size_t i = 0; i < tabanlar.size() && i < taban_kopyalari->size(); ++i)
        if (tabanlar[i]->dis == (*taban_kopyalari)[i].dis) tabanlar[i]->_taban_aci = (*taban_kopyalari)[i]._taban_aci;
    return true;
}

void NestPenceresi::_cakisma_arkada(const Levha& l, std::optional<std::set<int>> kontrol) {
    cakisma_denetcisi();
    auto yokla = [this] {
        if (!_cakisma_yoklama.bekliyor()) _cakisma_yoklama = y.sonra(40, [this] { _cakisma_yokla(); });
        durum_sol_yaz(CAKISMA_DURUMU);
    };
    // One check at a time: the answer of the one running is about an
    // older state, and the sheet as it is then is checked after it.
    if (_cakisma_denetcisi->calisiyor()) {
        yokla();
        return;
    }
    try {
        _cakisma_denetcisi->baslat(_cakisma_istek, *is_, denetim_anahtari(*is_, motor.get()), l, std::move(kontrol));
    } catch (const std::exception& e) {
        tv.cakisanlar.clear();
        _cakisma_guncel = true;
        log("Çakışma denetimi yapılamadı: " + std::string(e.what()), true);
        return;
    }
    // A check that ends soon is drawn with the refresh that asked for it.
    if (std::optional<CakismaDenetcisi::Sonuc> s = _cakisma_denetcisi->al(ARKA_DENETIM_BEKLEME)) {
        if (s->hata) {
            tv.cakisanlar.clear();
            log("Çakışma denetimi yapılamadı: " + *s->hata, true);
        } else {
            tv.cakisanlar = std::move(s->cakisanlar);
        }
        _cakisma_guncel = true;
        return;
    }
    yokla();
}

void NestPenceresi::_cakisma_yokla() {
    if (!_cakisma_denetcisi) return;
    std::optional<CakismaDenetcisi::Sonuc> s = _cakisma_denetcisi->al();
    if (!s && _cakisma_denetcisi->calisiyor()) {
        _cakisma_yoklama = y.sonra(40, [this] { _cakisma_yokla(); });
        return;
    }
    // No answer and the worker free: what held it was other work (an
    // output's check, a drop), and the check asked for meanwhile was never
    // started. It is, below, as for a job changed while a check ran.
    if (s && s->no == _cakisma_istek && !_cakisma_guncel) {
        if (s->hata) {
            tv.cakisanlar.clear();
            log("Çakışma denetimi yapılamadı: " + *s->hata, true);
        } else {
            tv.cakisanlar = std::move(s->cakisanlar);
        }
        _cakisma_guncel = true;
    } else if (!_cakisma_guncel) {
        // The job changed while it ran: the sheet shown as it is now, whole.
        if (const Levha* l = levha()) {
            _cakisma_arkada(*l, std::nullopt);
            if (!_cakisma_guncel) return;
        } else {
            tv.cakisanlar.clear();
            _cakisma_guncel = true;
        }
    } else {
        return;  // an answer nobody waits for any more (the sheet shown was checked since)
    }
    if (y.var_mi(durum_sol) && y.cagir(durum_sol, "cget", "-text").metin() == t(CAKISMA_DURUMU))
        durum_sol_yaz("");
    _ciz();
}

CizimEklentileri NestPenceresi::_eklentiler() {
    CizimEklentileri ek;
    if (nest_kancalari().teknikler)
        ek.teknikler = [this](CizimYuzeyi& s, const Levha& l) { nest_kancalari().teknikler(*this, s, l); };
    ek.sim_hazirla = [this] { return _sim_hazirla(); };
    ek.teknoloji = [this] { return teknoloji(); };
    if (olcum_ciz) ek.olcum = olcum_ciz;
    if (olcum_yazisi) ek.olcum_metni = olcum_yazisi;
    return ek;
}

void NestPenceresi::_ciz(bool hizli) {
    if (!tuval_yuzeyi_ || !y.var_mi(tuval)) return;
    (hizli ? hizli_cizim_sayisi : tam_cizim_sayisi)++;
    tv.sim_konum = sim_var.al();
    tv.etiket_goster = etiket_var.al();
    tv.sira_no = sira_no_var.al();
    _cetvel_ciz();
    CizimSonucu s;
    try {
        s = levha_ciz(*is_, motor.get(), tv, *tuval_yuzeyi_, hizli, _eklentiler());
    } catch (const std::exception& e) {
        log("Çizim hatası: " + std::string(e.what()), true);
        return;
    }
    if (s.durum_sol) durum_sol_yaz(*s.durum_sol);
    if (cizim_sonrasi) cizim_sonrasi();
}

void NestPenceresi::_cetvel_ciz() {
    if (!cetvel_x_yuzeyi_) return;
    cetvel_ciz(tv.g, levha(), *cetvel_x_yuzeyi_, true);
    cetvel_ciz(tv.g, levha(), *cetvel_y_yuzeyi_, false);
}

void NestPenceresi::_tam_gorunum() {
    const double W = std::max(100.0, static_cast<double>(y.cagir("winfo", "width", tuval).tam()));
    const double H = std::max(100.0, static_cast<double>(y.cagir("winfo", "height", tuval).tam()));
    const auto [g, yy] = plaka_boyutu(*is_, levha());
    tv.g = sigdir(W, H, g, yy);
    _elle_yakinlasti = false;
    _sigdirma_boyut = std::make_pair(static_cast<int>(W), static_cast<int>(H));
    _ciz();
}

void NestPenceresi::_tekerlek(int sx, int sy, int delta) {
    if (delta == 0) return;
    _tekerlek_birikim *= tekerlek_carpani(delta);
    _tekerlek_konum = {sx, sy};
    if (!_tekerlek_is.bekliyor()) _tekerlek_is = y.sonra(16, [this] { _tekerlek_uygula(); });
}

void NestPenceresi::_tekerlek_uygula() {
    _elle_yakinlasti = true;
    const double k = _tekerlek_birikim;
    _tekerlek_birikim = 1.0;
    if (std::abs(k - 1.0) > 0.000001) _yakinlas(_tekerlek_konum.first, _tekerlek_konum.second, k);
}

std::pair<double, double> NestPenceresi::_olcek_siniri() {
    const double W = static_cast<double>(y.cagir("winfo", "width", tuval).tam());
    const double H = static_cast<double>(y.cagir("winfo", "height", tuval).tam());
    const auto [g, yy] = plaka_boyutu(*is_, levha());
    return olcek_siniri(W, H, g, yy);
}

void NestPenceresi::_yakinlas(double sx, double sy, double k) {
    const auto [alt, ust] = _olcek_siniri();
    tv.g.yakinlas(sx, sy, k, alt, ust);
    _hizli_ciz();
}

void NestPenceresi::_dikey_kaydir(const std::vector<std::string>& komut) {
    try {
        if (!komut.empty() && komut[0] == "scroll" && komut.size() >= 2)
            tv.g.oy -= std::stoi(komut[1]) * 60.0;
        else if (!komut.empty() && komut[0] == "moveto" && komut.size() >= 2)
            tv.g.oy += (std::stod(komut[1]) - 0.3) * 400.0;
    } catch (const std::exception&) {
    }
    _ciz();
}

void NestPenceresi::_tuval_boyut(int w, int h) {
    if (w < 150 || h < 150) return;
    const bool belirgin = !_sigdirma_boyut || std::abs(w - _sigdirma_boyut->first) > 24 ||
                          std::abs(h - _sigdirma_boyut->second) > 24;
    _bekleyen_boyut = std::make_tuple(w, h, belirgin);
    if (_boyut_isi.bekliyor()) return;
    _boyut_isi = y.sonra(60, [this] {
        const auto [ww, hh, b] = *_bekleyen_boyut;
        if (b && !_elle_yakinlasti) {
            _sigdirma_boyut = std::make_pair(ww, hh);
            _tam_gorunum();
        } else {
            _ciz();
        }
    });
}

void NestPenceresi::_hizli_ciz() {
    _ciz(true);
    _tam_cizim_zamanlayici.iptal();
    _tam_cizim_zamanlayici = y.sonra(200, [this] { _tam_cizim(); });
}

void NestPenceresi::_tam_cizim() { _ciz(); }

}  // namespace velmorak::nest
