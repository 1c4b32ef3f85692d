// The job's life in the nesting window: the unsaved-changes question, new,
// open, save, close; undo and redo; deleting part types.
#include <ctime>
#include <filesystem>
#include <utility>

#include "cam/kesim_plani.h"
#include "core/errors.h"
#include "core/text.h"
#include "model/nest_model.h"
#include "nest_window/nest_penceresi.h"
#include "tk/modal.h"
#include "nest_window/varsayilanlar.h"
#include "nest_window/yuva_komutlari.h"
#include "phone/bulut.h"

namespace velmorak::nest {

namespace {


}  // namespace

bool NestPenceresi::_degisiklik_sor() {
    if (!is_->degisti || (is_->parcalar.empty() && is_->levhalar.empty())) return true;
    const std::optional<bool> c = kutular.evet_hayir_iptal(pen_, "Kaydet", "Değişiklikler kaydedilsin mi?");
    if (!c) return false;
    if (!*c) return true;
    return _proje_kaydet(false);
}

void NestPenceresi::_yeni() {
    if (!_degisiklik_sor()) return;
    Json* ayarlar = kabuk ? kabuk->ayarlar() : nullptr;
    Is yeni = varsayilan_is(ayarlar);
    // Without the nest task window the new job is taken as made.
    if (nest_kancalari().yuva_gorevi && !nest_kancalari().yuva_gorevi(*this, yeni, yerel_zaman("%Y%m%d%H%M")))
        return;
    varsayilanlari_sakla(ayarlar, yeni);
    if (ayarlar) {
        try {
            kabuk->ayarlari_yaz();
        } catch (const std::exception&) {
        }
    }
    _sim_zamanlayici.iptal();
    is_ = std::make_shared<Is>(std::move(yeni));
    motor = std::make_unique<Motor>(is_);
    tv.aktif = -1;
    tv.secili.clear();
    liste_secili.clear();
    liste_isaretli.clear();
    _geri.clear();
    _ileri.clear();
    _onbellekleri_bosalt();
    tv.sim.reset();
    _cam_degiskenleri_esitle();
    _tumunu_yenile(true);
}

void NestPenceresi::_proje_ac(std::optional<std::string> yol) {
    if (!_degisiklik_sor()) return;
    if (!yol) {
        Kutular::DosyaSorusu s;
        s.baslik = "Yerleşim projesi aç";
        s.turler = {{"Yerleşim projesi", {"*.nest"}}, {"Tümü", {"*.*"}}};
        yol = kutular.dosya(pen_, s);
    }
    if (yol->empty()) return;
    std::pair<Is, std::vector<std::string>> acilan;
    try {
        acilan = Is::ac(*yol);
    } catch (const std::exception& e) {
        kutular.mesaj(pen_, "hata", "Hata", "Proje açılamadı:\n" + std::string(e.what()));
        return;
    }
    _sim_zamanlayici.iptal();
    is_ = std::make_shared<Is>(std::move(acilan.first));
    _onbellekleri_bosalt();
    motor = std::make_unique<Motor>(is_);
    tv.aktif = is_->levhalar.empty() ? -1 : 0;
    tv.secili.clear();
    liste_secili.clear();
    liste_isaretli.clear();
    _geri.clear();
    _ileri.clear();
    tv.sim.reset();
    _cam_degiskenleri_esitle();
    log("Proje açıldı: " + *yol);
    if (kabuk) {
        try {
            kabuk->son_dosya_ekle(*yol);
        } catch (const std::exception&) {
        }
    }
    if (!acilan.second.empty()) {
        std::string liste;
        for (const std::string& e : acilan.second) liste += (liste.empty() ? "" : "\n") + e;
        kutular.mesaj(pen_, "uyari", "Eksik DXF",
                      "Şu DXF dosyaları bulunamadı:\n" + liste + "\n" + EKSIK_PARCA_KALIR);
    }
    // States the window's own commands reach, opened as saved and told.
    if (const std::vector<std::string> u = proje_uyarilari(*is_); !u.empty()) {
        std::string liste;
        for (const std::string& e : u) liste += (liste.empty() ? "" : "\n") + e;
        kutular.mesaj(pen_, "uyari", "Projede dikkat edilecekler", liste);
    }
    // A part the engine cannot place is a finding here as in the drawing check.
    if (const std::vector<std::string> buyuk = cok_buyuk_parcalar(is_->parcalar); !buyuk.empty()) {
        std::string liste;
        for (const std::string& e : buyuk) liste += (liste.empty() ? "" : "\n") + e;
        kutular.mesaj(pen_, "uyari", "Parça çok büyük", liste);
    }
    // A group the file holds but that cannot be cut as one: its copies are
    // cut one by one, and the user hears why.
    if (const std::vector<std::string> gruplar = ortak_grup_uyarilari(*is_); !gruplar.empty()) {
        std::string liste;
        for (const std::string& g : gruplar) {
            log(g, true);
            liste += (liste.empty() ? "" : "\n") + g;
        }
        kutular.mesaj(pen_, "uyari", "Ortak kenar grupları", liste);
    }
    _tumunu_yenile(true);
}

bool NestPenceresi::_proje_kaydet(bool farkli) {
    std::string yol = is_->dosya_yolu.value_or("");
    if (farkli || yol.empty()) {
        Kutular::DosyaSorusu s;
        s.baslik = "Projeyi kaydet";
        s.uzanti = ".nest";
        s.turler = {{"Yerleşim projesi", {"*.nest"}}};
        const Json& o = _ortak();
        if (o.contains("proje_klasoru") && o["proje_klasoru"].is_string())
            s.klasor = o["proje_klasoru"].get<std::string>();
        s.dosya = onerilen_dosya_adi(is_->ad, yerel_zaman("%Y%m%d_%H%M"));
        s.kaydet = true;
        yol = kutular.dosya(pen_, s);
        if (yol.empty()) return false;
    }
    // With the phone service configured and on, the job's upload id is
    // saved with it: every later upload, also after the project is opened
    // again, carries the same one.
    try {
        if (telefon::bulut_acik()) telefon::kimlik_ver(*is_);
    } catch (const std::exception&) {
    }
    try {
        is_->kaydet(yol);
    } catch (const std::exception& e) {
        kutular.mesaj(pen_, "hata", "Hata", "Kaydedilemedi:\n" + std::string(e.what()));
        return false;
    }
    log("Proje kaydedildi: " + yol);
    kurtarma_kaydedildi(*this);
    _buluta_gonder();
    _ortak()["proje_klasoru"] = std::filesystem::absolute(std::filesystem::path(yol)).parent_path().string();
    if (kabuk) {
        try {
            kabuk->son_dosya_ekle(yol);
        } catch (const std::exception&) {
        }
    }
    _tumunu_yenile();
    return true;
}

// The close box also while a wait of the window stands (the grab does not
// hold the window manager's close): the question about unsaved changes
// comes first, over the wait; "İptal" leaves the wait (an export, say) to
// go on and finish. Otherwise the wait is given up, and the window closes
// once the code that waited has returned.
void NestPenceresi::_x_kapat() {
    tk::kapanis_iste(y, pen_, [this] { _kapat(); }, canli_, [this] { return kapanisi_sor(); });
}

bool NestPenceresi::kapanisi_sor() {
    _kapanis_soruldu = _degisiklik_sor();
    return _kapanis_soruldu;
}

void NestPenceresi::_kapat() {
    if (!std::exchange(_kapanis_soruldu, false) && !_degisiklik_sor()) return;
    _varsayilanlari_kaydet();
    _sim_zamanlayici.iptal();
    if (y.var_mi(pen_)) y.cagir("destroy", pen_);
}

NestPenceresi::GeriKaydi NestPenceresi::_geri_kaydi() const {
    GeriKaydi k{is_->parcalar, is_->ayarlar, is_->malzeme, is_->katman_parametreleri, {}, {}, {}};
    k.levhalar.reserve(is_->levhalar.size());
    for (const Levha& l : is_->levhalar) k.levhalar.push_back(l.kopya());
    for (const auto& p : is_->parcalar) k.adetler.push_back(p->adet);
    k.stoklar = is_->stoklar;
    return k;
}

void NestPenceresi::_geri_kaydi_uygula(GeriKaydi k) {
    is_->parcalar = std::move(k.parcalar);
    is_->ayarlar = std::move(k.ayarlar);
    is_->malzeme = std::move(k.malzeme);
    is_->katman_parametreleri = std::move(k.katman_parametreleri);
    is_->levhalar = std::move(k.levhalar);
    is_->stoklar = std::move(k.stoklar);
    for (std::size_t i = 0; i < is_->parcalar.size() && i < k.adetler.size(); ++i) is_->parcalar[i]->adet = k.adetler[i];
}

void NestPenceresi::_kaydet_geri() {
    // The job model's snapshot holds copies and quantities only; the
    // window's holds the whole job state (part types, settings, material,
    // layer parameters too), on a stack of the same length as the model's.
    _geri.push_back(_geri_kaydi());
    is_->kaydet_geri();
    while (_geri.size() > is_->_geri.size()) _geri.erase(_geri.begin());
    _ileri.clear();
    is_->degisti = true;
}

bool NestPenceresi::_geri_ileri(bool geri) {
    std::vector<GeriKaydi>& kaynak = geri ? _geri : _ileri;
    std::vector<GeriKaydi>& hedef = geri ? _ileri : _geri;
    std::vector<Durum>& m_kaynak = geri ? is_->_geri : is_->_ileri;
    std::vector<Durum>& m_hedef = geri ? is_->_ileri : is_->_geri;
    bool oldu;
    if (kaynak.empty() || kaynak.size() != m_kaynak.size()) {
        // Snapshots taken past the window (none of its own): the model's road.
        kaynak.clear();
        hedef.clear();
        oldu = geri ? is_->geri_al() : is_->ileri_al();
    } else {
        m_hedef.push_back(is_->_durum());
        hedef.push_back(_geri_kaydi());
        _geri_kaydi_uygula(std::move(kaynak.back()));
        kaynak.pop_back();
        m_kaynak.pop_back();
        is_->degisti = true;
        oldu = true;
    }
    if (!oldu) return false;
    motor->yenile();
    _onbellekleri_bosalt();
    _cam_degiskenleri_esitle();
    _degisiklik();
    return true;
}

bool NestPenceresi::_geri_al() { return _geri_ileri(true); }
bool NestPenceresi::_ileri_al() { return _geri_ileri(false); }

void NestPenceresi::_parcalari_sil(const std::set<int>& turler) {
    std::set<int> gecerli;
    for (int t : turler)
        if (t >= 0 && static_cast<std::size_t>(t) < is_->parcalar.size()) gecerli.insert(t);
    if (gecerli.empty()) return;
    _kaydet_geri();
    is_->parca_sil(gecerli);
    _onbellekleri_bosalt();
    liste_secili.clear();
    liste_isaretli.clear();
    tv.secili.clear();
    motor->yenile();
    _degisiklik();
}

}  // namespace velmorak::nest
