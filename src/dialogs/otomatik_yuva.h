// The automatic nest window: the options of an automatic nesting run in
// seven kinds ("oto", "bolge", "artiksiz", "yeniden", "doldur", "bu_parca",
// "sadece"). The full kinds ("oto", "sadece") add the plate choice and the
// plate list, whose rows remember the stock entry they came from, so the
// job's results keep their own plates when rows are moved or deleted. On
// start it checks the typed numbers and writes the job's "yuva" options,
// its rotation and (full kinds) its stock list; cancel changes nothing.
// After a child window (sequencing settings, plate forms) closes, the
// window takes back the grab it held.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/json.h"
#include "model/nest_model.h"
#include "tk/tk.h"

namespace velmorak::dialogs {

class Ipucu;
class SayiKutusu;

struct OtoYuvaTuru {
    std::string baslik, aciklama, dugme;
};
// The texts of a kind; an unknown kind takes those of "oto".
OtoYuvaTuru oto_yuva_turu(const std::string& tur);
const std::vector<std::string>& OTO_YUVA_TURLERI();  // the seven kinds in order
bool oto_yuva_tam(const std::string& tur);           // "oto" and "sadece"
const std::vector<std::tuple<std::string, double, double>>& KUTUPHANE_LEVHALARI();
const std::vector<std::string>& SURELER();

// A number typed into the window: "," -> ".", "mm" and "min" dropped,
// trimmed; none for a text that is no finite number.
std::optional<double> oto_sayi(const std::string& metin);
// Two decimals with a decimal comma (1250.0 -> "1250,00").
std::string oto_yaz(double v);

// The stored options merged over the defaults, older values mapped.
Json oto_yuva_kaydi(const Is& is_);
// The rotation label the window opens with.
std::string oto_dondur(const Is& is_, const Json& kayit);

// One row of the plate list: a copy of a stock entry and where it came from.
struct OtoPlaka {
    Stok stok;
    std::optional<int> kaynak;
};
std::vector<OtoPlaka> oto_plakalari(const Is& is_);

// OK: `d` holds the window's values by option key (texts for the number
// boxes, "dondur" the rotation label); `plakalar` the plate list of a full
// kind. Answers (box kind, message) of a refusal, or empty texts when the
// job was written.
std::pair<std::string, std::string> oto_yuva_uygula(Is& is_, const Json& d,
                                                    const std::optional<std::vector<OtoPlaka>>& plakalar);

class OtomatikYuva {
public:
    OtomatikYuva(tk::Yorumlayici& y, const std::string& ust, Is& is_, int secili_sayisi = 0,
                 const std::string& tur = "oto", std::function<void()> siralama_ayari = {});
    ~OtomatikYuva();
    OtomatikYuva(const OtomatikYuva&) = delete;
    OtomatikYuva& operator=(const OtomatikYuva&) = delete;

    bool bekle();
    void _tamam();
    void _iptal();
    void _durum();
    void _listele(std::optional<int> sec = std::nullopt);
    std::optional<int> _secili() const;
    bool _tik(int x, int yy);
    void _cift(int x, int yy);
    void _hepsi(std::optional<bool> deger);
    void _tasi(int yon);
    void _artik_once();
    void _ekle(const std::string& ad, double g, double h);
    void _ekle_ozel();
    void _sil();
    void _siralama();
    // The window's values by option key, as OK reads them.
    Json degerler() const;

    // Message boxes (tests may answer them): (kind, title, text).
    std::function<void(const std::string&, const std::string&, const std::string&)> mesaj;
    // The plate form of a double click (tests may answer it).
    std::function<std::optional<Json>(const Json& baslangic)> plaka_formu;

    std::string tur;
    bool sonuc = false;
    std::vector<OtoPlaka> stoklar;
    std::string pen, tv, sec_dugmesi, baslat, iptal_dugmesi, r_secili, sure_cb, rulo_cb, baglanti;
    std::string c_min, c_grup, c_sure, r_liste, r_tavsiye, r_rulo, r_oto, c_bosluk, r_yeni, r_dene, temizle_onay;
    std::vector<std::string> co_alanlar;
    std::vector<std::unique_ptr<SayiKutusu>> rulo_alanlar;
    long long rulo_tek_satir_ = 0;  // the roll fields' width in one row, once they had to wrap
    std::unique_ptr<SayiKutusu> co_min, k_max;
    struct Degiskenler;
    std::unique_ptr<Degiskenler> v;

private:
    void _kur(const std::string& ust, int secili_sayisi);
    void _mesaj(const std::string& tur_, const std::string& baslik, const std::string& metin);
    void _grab_geri();

    tk::Yorumlayici& y_;
    Is& is_;
    std::function<void()> siralama_ayari_;
    std::string onceki_grab_;
    std::vector<std::unique_ptr<Ipucu>> ipuclari_;
};

// Opens the window over `ust` and waits: true when the run may start.
bool otomatik_yuva(tk::Yorumlayici& y, const std::string& ust, Is& is_, int secili_sayisi = 0,
                   const std::string& tur = "oto", std::function<void()> siralama_ayari = {});

}  // namespace velmorak::dialogs
