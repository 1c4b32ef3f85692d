// Sheet editing tools and part sources: their entries in the window's command table.
//
// Entries and their arguments (texts; truth values "1"/"0"):
//   _kenara_yasla yon, _hizala yon          yon "sol", "sag", "alt", "ust"
//   _ayni_parcalari_sec, _levhayi_bosalt
//   _otomatik_sirala, _sira_degisti, _elle_sirayi_sil, _sira_grubu_coz
//   _sira_yonu yontem, _sira_kose kose, _sira_kaydir nereye ("ilk", "son", "once", "sonra")
//   _sira_bagla a b                          copy b is cut right after copy a
//   _sira_grubu yon                          a direction of the sequence groups
//   _ortak_grup_coz, _dizi ortak, _artik_malzeme tip, _artik_kaldir, _iskelet, _iskelet_sil
//   _etiket_ekle mod ("secili", "tum", "kaldir"), _etiket_ayari
//   _teknik_tikla sx sy                      a click of the technique modes (canvas pixels)
//   _teknik_toplu_sil tur                    "baslangic", "mikro_elle", "sogutma_elle", "elle"
//   _bos_liste_goster liste goster           the start panel over an empty parts list canvas
// The part sources go into the parts panel's table (paneller.h) under the
// names its menus use; see kaynak.h.
#include "nest_window/duzenle.h"
#include "nest_window/kaynak.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/paneller.h"

#include <cmath>

#include "core/numbers.h"

namespace velmorak::nest {

namespace {

double sayi(const KomutArg& a, std::size_t i) {
    if (i >= a.size()) return 0.0;
    return sayi_oku_opt(a[i]).value_or(0.0);
}

int tam(const KomutArg& a, std::size_t i) {
    const double d = sayi(a, i);
    return std::isfinite(d) && std::abs(d) < 1e9 ? static_cast<int>(d) : -1;
}

}  // namespace

void duzenleme_levha_komutlari_ekle() {
    auto& t = pencere_komutlari();
    auto tek = [&t](const std::string& ad, void (*f)(NestPenceresi&)) {
        t[ad] = [f](NestPenceresi& n, const KomutArg&) { f(n); };
    };
    auto metinli = [&t](const std::string& ad, void (*f)(NestPenceresi&, const std::string&), std::string v) {
        t[ad] = [f, v](NestPenceresi& n, const KomutArg& a) { f(n, arg_metin(a, 0, v)); };
    };
    metinli("_kenara_yasla", _kenara_yasla, "ust");
    metinli("_hizala", _hizala, "ust");
    tek("_ayni_parcalari_sec", _ayni_parcalari_sec);
    tek("_levhayi_bosalt", _levhayi_bosalt);
    tek("_otomatik_sirala", _otomatik_sirala);
    tek("_sira_degisti", _sira_degisti);
    tek("_elle_sirayi_sil", _elle_sirayi_sil);
    tek("_sira_grubu_coz", _sira_grubu_coz);
    metinli("_sira_yonu", _sira_yonu, "En yakın");
    metinli("_sira_kose", _sira_kose, "Sol alt");
    metinli("_sira_kaydir", _sira_kaydir, "sonra");
    metinli("_sira_grubu", _sira_grubu, "Seçim sırası");
    t["_sira_bagla"] = [](NestPenceresi& n, const KomutArg& a) { _sira_bagla(n, tam(a, 0), tam(a, 1)); };
    tek("_ortak_grup_coz", _ortak_grup_coz);
    t["_dizi"] = [](NestPenceresi& n, const KomutArg& a) { _dizi(n, arg_dogru(a, 0)); };
    metinli("_artik_malzeme", _artik_malzeme, "Dikey");
    tek("_artik_kaldir", _artik_kaldir);
    tek("_iskelet", _iskelet);
    tek("_iskelet_sil", _iskelet_sil);
    metinli("_etiket_ekle", _etiket_ekle, "secili");
    tek("_etiket_ayari", _etiket_ayari);
    t["_teknik_tikla"] = [](NestPenceresi& n, const KomutArg& a) { _teknik_tikla(n, sayi(a, 0), sayi(a, 1)); };
    metinli("_teknik_toplu_sil", _teknik_toplu_sil, "elle");
    nest_kancalari().teknikler = [](NestPenceresi& n, CizimYuzeyi& s, const Levha& l) { _teknikleri_ciz(n, s, l); };
}

void kaynak_komutlari_ekle() {
    auto& pk = parca_komutlari();
    pk["_dxf_ekle"] = [](NestPenceresi& n, const KomutBaglami&) { _dxf_ekle(n); };
    pk["_klasor_ekle"] = [](NestPenceresi& n, const KomutBaglami&) { _klasor_ekle(n); };
    pk["_standart_parca"] = [](NestPenceresi& n, const KomutBaglami&) { _standart_parca(n); };
    pk["_kutuphaneden"] = [](NestPenceresi& n, const KomutBaglami&) { _kutuphaneden(n); };
    pk["_parti_ice_aktar"] = [](NestPenceresi& n, const KomutBaglami&) { _parti_ice_aktar(n); };
    pk["_yeni_cizim"] = [](NestPenceresi& n, const KomutBaglami&) { _yeni_cizim(n); };
    pk["_adet_tablosu"] = [](NestPenceresi& n, const KomutBaglami&) { _adet_tablosu(n); };
    pk["_parca_ozellik"] = [](NestPenceresi& n, const KomutBaglami& b) { _parca_ozellik(n, b.t); };
    pk["_kutuphaneye_ekle"] = [](NestPenceresi& n, const KomutBaglami& b) { _kutuphaneye_ekle(n, b.t); };
    // "_parca_duzenle", the part page, is registered by parca_sayfasi.cpp.
    pencere_komutlari()["_bos_liste_goster"] = [](NestPenceresi& n, const KomutArg& a) {
        _bos_liste_goster(n, arg_metin(a, 0), arg_dogru(a, 1));
    };
    // The same sources by name for the ribbon, the search and the shell.
    auto& t = pencere_komutlari();
    for (const char* ad : {"_dxf_ekle", "_klasor_ekle", "_standart_parca", "_kutuphaneden", "_parti_ice_aktar",
                           "_yeni_cizim", "_adet_tablosu"})
        if (!t.contains(ad))
            t[ad] = [ad = std::string(ad)](NestPenceresi& n, const KomutArg&) { parca_komutlari().at(ad)(n, {}); };
}

void duzenleme_komutlarini_kaydet() {
    duzenleme_levha_komutlari_ekle();
    kaynak_komutlari_ekle();
}

}  // namespace velmorak::nest
