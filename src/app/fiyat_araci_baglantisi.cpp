// The executable's wiring of the price tool (a layer above the shell) into
// the shell's price frame: the tool works over the shell's settings
// dictionary, and the shell's save and settings windows reach its entries.
// Built into the program only, so that the shell's library stays below the
// quote layer.
#include "app/fiyat_araci_baglantisi.h"
#include "app/fiyat_ayarlari.h"
#include "app/uygulama.h"
#include "quote/fiyat_araci.h"
#include "core/dil.h"
#include "system/gunluk.h"

#include <memory>

namespace velmorak::app {

namespace {

class FiyatAraciKoprusu final : public FiyatAraciArayuzu {
public:
    FiyatAraciKoprusu(Uygulama& u, const std::string& ust) : u_(u) {
        FiyatAraciBaglantisi b;
        // The tool's own saves (folder choice, pricing, the quote) are logged
        // and told here; a save the shell asked for reaches the shell.
        b.ayarlari_kaydet = [this] {
            if (disaridan_) {
                u_.ayarlari_yaz();
                return;
            }
            try {
                u_.ayarlari_yaz();
            } catch (const std::exception& e) {
                log().error("Ayarlar kaydedilemedi: {}", e.what());
                u_.kutular().mesaj(u_.kok(), "hata", "Hata", t("Ayarlar kaydedilemedi:") + "\n" + e.what());
            }
        };
        // The frame's "Ayarlar" opens the shell's settings window.
        b.ayarlari_ac = [this] { u_.fiyat_ayarlarini_ac(); };
        arac_ = std::make_unique<FiyatAraci>(u.y(), ust, u.ayarlar(), std::move(b));
        u.y().cagir("pack", arac_->cerceve(), "-fill", "both", "-expand", 1);
        for (const char* k : {"yogunluk", "kg_fiyati", "kesim_fiyati", "delme_fiyati"})
            if (auto it = arac_->oran_degerleri.find(k); it != arac_->oran_degerleri.end())
                d_.oranlar.emplace_back(k, &it->second);
        for (const char* g : {"oksijen", "azot", "hava"})
            if (auto it = arac_->gaz_ucret_degerleri.find(g); it != arac_->gaz_ucret_degerleri.end())
                d_.gazlar.emplace_back(g, &it->second);
        for (const char* k : {"ad", "adres", "telefon", "eposta"})
            if (auto it = arac_->firma_degerleri.find(k); it != arac_->firma_degerleri.end())
                d_.firma.emplace_back(k, &it->second);
        d_.malzeme_adi = &arac_->malzeme_adi_degeri;
        d_.kar = &arac_->kar_degeri;
        d_.iscilik_kar = &arac_->iscilik_kar_degeri;
        d_.kdv = &arac_->kdv_degeri;
        d_.fiyat_yontemi = &arac_->fiyat_yontemi_degeri;
        d_.malzeme_yontemi = &arac_->malzeme_yontemi_degeri;
        d_.fire = &arac_->fire_degeri;
        d_.malzeme_dahil = &arac_->malzeme_dahil_degeri;
        d_.tum_kaydet = [this] { ayarlari_kaydet_disaridan(); };
        d_.tam_kaydet = [this] { disaridan_kaydet([this] { arac_->_tum_ayarlari_kaydet(); }); };
    }
    void ayarlari_kaydet_disaridan() override {
        disaridan_kaydet([this] { arac_->_tum_ayarlari_kaydet_sessiz(); });
    }
    // A save the shell asked for: a failed write reaches the caller.
    void disaridan_kaydet(const std::function<void()>& kaydet) {
        disaridan_ = true;
        try {
            kaydet();
        } catch (...) {
            disaridan_ = false;
            throw;
        }
        disaridan_ = false;
    }
    void dosyayi_isle(const std::string& yol) override { arac_->_dosyayi_isle(yol); }
    void dosya_elle_ac() override { arac_->_dosya_elle_ac(); }
    FiyatDegiskenleri& degiskenler() override { return d_; }

private:
    Uygulama& u_;
    std::unique_ptr<FiyatAraci> arac_;
    FiyatDegiskenleri d_;
    bool disaridan_ = false;
};

}  // namespace

void fiyat_aracini_bagla() {
    kancalar().fiyat_araci = [](Uygulama& u, const std::string& ust) -> std::unique_ptr<FiyatAraciArayuzu> {
        return std::make_unique<FiyatAraciKoprusu>(u, ust);
    };
}

}  // namespace velmorak::app
