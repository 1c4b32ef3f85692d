// Output commands (exports, quote, reports, price summary): their entries in the window's command table.
//
// Arguments, in order: "_makine_aktar" {bicim, hepsi[, secim]} with secim
// the marked sheets' numbers (1-based positions in the job's list) joined
// by ","; "_gkod_aktar" {hepsi}; "_dxf_aktar" {tur ("geometri"/"yol"),
// hepsi}; "_gonder" {tur}; "_pdf" {yerlesimli}; the others take none.
#include <charconv>

#include "nest_window/cikti.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"

namespace velmorak::nest {

namespace {

// "2,5" -> positions {1, 4}; pieces that are no sheet number are dropped.
std::vector<std::size_t> levha_secimi(const std::string& metin) {
    std::vector<std::size_t> r;
    std::size_t bas = 0;
    while (bas <= metin.size()) {
        std::size_t son = metin.find(',', bas);
        if (son == std::string::npos) son = metin.size();
        long long no = 0;
        const char* b = metin.data() + bas;
        const char* e = metin.data() + son;
        while (b < e && *b == ' ') ++b;
        auto [p, hk] = std::from_chars(b, e, no);
        if (hk == std::errc() && no >= 1) r.push_back(static_cast<std::size_t>(no - 1));
        bas = son + 1;
    }
    return r;
}

}  // namespace

void cikti_komutlarini_kaydet() {
    auto& t = pencere_komutlari();
    t["_makine_aktar"] = [](NestPenceresi& n, const KomutArg& a) {
        std::optional<std::vector<std::size_t>> secim;
        if (a.size() > 2) secim = levha_secimi(a[2]);
        _makine_aktar(n, arg_metin(a, 0, "lxds"), arg_dogru(a, 1, true), secim);
    };
    t["_gkod_aktar"] = [](NestPenceresi& n, const KomutArg& a) { _gkod_aktar(n, arg_dogru(a, 0)); };
    t["_gkod_sablon_duzenle"] = [](NestPenceresi& n, const KomutArg&) { _gkod_sablon_duzenle(n); };
    t["_dxf_aktar"] = [](NestPenceresi& n, const KomutArg& a) {
        _dxf_aktar(n, arg_metin(a, 0, "geometri"), arg_dogru(a, 1));
    };
    t["_gonder"] = [](NestPenceresi& n, const KomutArg& a) { _gonder(n, arg_metin(a, 0, "geometri")); };
    t["_gonder_klasoru"] = [](NestPenceresi& n, const KomutArg&) { _gonder_klasoru(n); };
    t["_parcalari_aktar"] = [](NestPenceresi& n, const KomutArg&) { _parcalari_aktar(n); };
    t["_fiyat_ayarlari"] = [](NestPenceresi& n, const KomutArg&) { _fiyat_ayarlari(n); };
    t["_pdf"] = [](NestPenceresi& n, const KomutArg& a) { _pdf(n, arg_dogru(a, 0)); };
    t["_fiyat_ozeti"] = [](NestPenceresi& n, const KomutArg&) { _fiyat_ozeti(n); };
    t["_csv_rapor"] = [](NestPenceresi& n, const KomutArg&) { _csv_rapor(n); };
}

}  // namespace velmorak::nest
