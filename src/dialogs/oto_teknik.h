// The automatic technique tab of the nest task window: a page tree (lead-in,
// kerf, corner, micro-joint, cooling, closing) beside the chosen page, fields
// bound to job settings keys, enabling rules re-applied after every change,
// and `oku`, the settings the tab stands for. The tab never writes the
// settings it was given.
#pragma once

#include "core/json.h"
#include "tk/tk.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmorak::dialogs {

const std::vector<std::string>& KERF_MODLARI();
const std::vector<std::string>& MIKRO_KURALLARI();
const std::vector<std::string>& KAPAMA_TIPLERI();
const std::vector<std::pair<std::string, std::string>>& SAYFALAR();  // (page id, tree title)

// The position choice ("oto", "oran", "yon") and the sub-choice ("uc",
// "uzun") the lead-in page opens with for a stored start-point rule, and the
// rule they write back.
std::pair<std::string, std::string> oto_konum(const Json& baslangic);
std::string oto_baslangic(const std::string& konum, const std::string& uc);

class OtoTeknik {
public:
    // Builds the tab's frame in the container `ust`; the caller places it.
    OtoTeknik(tk::Yorumlayici& y, const std::string& ust, const Json& ayarlar);
    ~OtoTeknik();
    OtoTeknik(const OtoTeknik&) = delete;
    OtoTeknik& operator=(const OtoTeknik&) = delete;

    Json oku() const;
    // The first number field whose text is no number, as a line naming the
    // field and the text ("" when every one reads); OK refuses on it.
    std::string hata() const;
    void goster(const std::string& k);
    Json _deger(const std::string& anahtar) const;  // AnahtarHatasi for an unknown key
    void _kurallari_uygula();

    const std::string& cerceve() const { return cerceve_; }
    std::string agac, sag;
    std::vector<std::pair<std::string, std::string>> sayfalar;  // page id -> frame
    // The input widget of a key (check box, list, entry) as the rules switch it.
    std::string giris(const std::string& anahtar) const;
    // The radio button of a position choice value ("oto", "uc", "Keskin", ...).
    std::string radyo(const std::string& deger) const;

private:
    struct Alan;
    std::string yeni(const std::string& ust);
    std::string _cer(const std::string& ust, const std::string& baslik);
    std::string _var(const std::string& anahtar, const std::string& tur, const Json& varsayilan);
    std::string _onay(const std::string& ust, const std::string& metin, const std::string& anahtar, bool varsayilan,
                      std::optional<int> satir = std::nullopt, int sutun = 0, int span = 2);
    std::string _secim(const std::string& ust, const std::string& etiket, const std::string& anahtar,
                       const std::vector<std::string>& secenekler, const Json& varsayilan, int satir, int sutun = 0,
                       int genislik = 12);
    std::string _sayi_k(const std::string& ust, const std::string& etiket, const std::string& anahtar,
                        const Json& varsayilan, const std::string& birim, int satir, int sutun = 0, int genislik = 8);
    std::string _radyo(const std::string& ust, const std::string& metin, const std::string& anahtar,
                       const std::string& deger);
    void _not(const std::string& ust, const std::string& metin, bool sar);
    void _kural(std::function<bool()> kosul, std::vector<std::string> bilesenler);
    bool _esit(const char* anahtar, const char* deger) const;

    void _sayfa_kursun(const std::string& s);
    void _sayfa_tazminat(const std::string& s);
    void _sayfa_kose(const std::string& s);
    void _sayfa_mikro(const std::string& s);
    void _sayfa_sogutma(const std::string& s);
    void _sayfa_kapama(const std::string& s);

    tk::Yorumlayici& y_;
    Json a_;
    std::string cerceve_;
    std::vector<std::unique_ptr<Alan>> v_;
    std::vector<std::pair<std::function<bool()>, std::vector<std::string>>> kurallar_;
    std::vector<std::pair<std::string, std::string>> radyolar_;
    bool sayfalar_var_ = false;
    unsigned sayac_ = 0;
};

}  // namespace velmorak::dialogs
