// Batch part lists: a workbook (.xlsx, active sheet, stored values, read from
// its members in memory with caps and never extracted) or delimited text
// (UTF-8 with an optional byte-order mark, ";" or ","), one drawing and its
// quantity per row. The named files must be existing regular files; the
// found ones go through the drawing road with their summed quantities.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "core/errors.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/zip.h"
#include "dialogs/sayi_metni.h"
#include "nest_window/kaynak.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/parca_listesi.h"
#include "parts/cizim_model.h"
#include "ui/dil.h"

namespace velmorak::nest {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t LISTE_AZAMI = 64u * 1024u * 1024u;       // a text list or a workbook file
constexpr std::size_t UYE_AZAMI = 64u * 1024u * 1024u;            // one workbook member unpacked
constexpr std::size_t TOPLAM_AZAMI = 160u * 1024u * 1024u;        // all members read from one workbook

// A quantity cell's count: 1 for text that is no number at all (an empty
// cell, a word), the number truncated and at least 1, and none for a number
// no shop means (negative, nan, inf, past a double or past the boxes' cap).
std::optional<int> liste_adedi(const std::string& hucre) {
    const dialogs::SayiOkumasi o = dialogs::ayar_sayi_oku(hucre);
    if (o.reddedildi()) return std::nullopt;
    if (!o.deger) return 1;
    if (*o.deger < 0) return std::nullopt;
    const double t = std::trunc(*o.deger);
    if (t > EN_BUYUK_ADET) return std::nullopt;
    return std::max(1, static_cast<int>(t));
}

bool duz_dosya(const fs::path& p) {
    std::error_code hk;
    return fs::is_regular_file(p, hk);
}

// Invalid UTF-8 sequences become U+FFFD.
std::string utf8_onar(const std::string& s) {
    if (utf8_gecerli(s)) return s;
    std::string r;
    r.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n > 0 && i + n <= s.size() && utf8_gecerli(std::string_view(s).substr(i, n))) {
            r.append(s, i, n);
            i += n;
        } else {
            r += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return r;
}

// Text of a shared string or inline string item: its <t> and the <t> of its runs.
std::string metin_topla(const pugi::xml_node& n) {
    std::string s;
    for (pugi::xml_node c : n.children()) {
        const std::string ad = c.name();
        if (ad == "t") s += c.text().get();
        else if (ad == "r") s += c.child("t").text().get();
    }
    return s;
}

// "A1" -> 0, "AB7" -> 27; -1 when there is no column.
long sutun_no(const char* r) {
    long v = 0;
    bool var = false;
    for (; *r && std::isalpha(static_cast<unsigned char>(*r)); ++r) {
        v = v * 26 + (std::toupper(static_cast<unsigned char>(*r)) - 'A' + 1);
        var = true;
        if (v > 16384) return -1;
    }
    return var ? v - 1 : -1;
}

std::string sayi_hucresi(const std::string& v) {
    const std::optional<double> d = sayi_oku_opt(v);
    if (d && std::isfinite(*d) && std::trunc(*d) == *d && std::abs(*d) < 1e15)
        return std::to_string(static_cast<long long>(*d));
    return v;
}

std::vector<std::vector<std::string>> xlsx_satirlari(const fs::path& yol) {
    ZipArsiv z(yol.string());
    std::size_t toplam = 0;
    auto oku = [&](const std::string& ad) {
        std::string s = z.oku(ad, UYE_AZAMI);
        toplam += s.size();
        if (toplam > TOPLAM_AZAMI) throw ZipHatasi("Çalışma kitabı çok büyük.");
        return s;
    };
    pugi::xml_document kitap, iliski;
    xml_oku(kitap, oku("xl/workbook.xml"), "xl/workbook.xml");
    const pugi::xml_node wb = kitap.child("workbook");
    const unsigned aktif = wb.child("bookViews").child("workbookView").attribute("activeTab").as_uint(0);
    std::vector<pugi::xml_node> sayfalar;
    for (pugi::xml_node s : wb.child("sheets").children("sheet")) sayfalar.push_back(s);
    if (sayfalar.empty()) throw DegerHatasi("Çalışma kitabında sayfa yok.");
    const pugi::xml_node sayfa = sayfalar[std::min<std::size_t>(aktif, sayfalar.size() - 1)];
    std::string rid;
    for (pugi::xml_attribute a : sayfa.attributes()) {
        const std::string ad = a.name();
        if (ad == "r:id" || (ad.size() > 3 && ad.ends_with(":id"))) rid = a.value();
    }
    xml_oku(iliski, oku("xl/_rels/workbook.xml.rels"), "xl/_rels/workbook.xml.rels");
    std::string hedef;
    for (pugi::xml_node r : iliski.child("Relationships").children("Relationship"))
        if (rid == r.attribute("Id").value()) hedef = r.attribute("Target").value();
    if (hedef.empty()) throw DegerHatasi("Etkin sayfa bulunamadı.");
    hedef = hedef.front() == '/' ? hedef.substr(1) : "xl/" + hedef;

    std::vector<std::string> paylasilan;
    if (z.var("xl/sharedStrings.xml")) {
        pugi::xml_document ps;
        xml_oku(ps, oku("xl/sharedStrings.xml"), "xl/sharedStrings.xml");
        for (pugi::xml_node si : ps.child("sst").children("si")) paylasilan.push_back(metin_topla(si));
    }
    pugi::xml_document sd;
    xml_oku(sd, oku(hedef), hedef);
    std::vector<std::vector<std::string>> satirlar;
    for (pugi::xml_node row : sd.child("worksheet").child("sheetData").children("row")) {
        std::vector<std::string> satir;
        long sira = 0;
        for (pugi::xml_node c : row.children("c")) {
            const long s = c.attribute("r") ? sutun_no(c.attribute("r").value()) : sira;
            const long kol = s < 0 ? sira : s;
            if (kol > 16384) continue;
            sira = kol + 1;
            const std::string tur = c.attribute("t").value();
            const std::string v = c.child("v").text().get();
            std::string deger;
            if (tur == "s") {
                const std::optional<double> i = sayi_oku_opt(v);
                if (i && *i >= 0 && *i < static_cast<double>(paylasilan.size()))
                    deger = paylasilan[static_cast<std::size_t>(*i)];
            } else if (tur == "inlineStr") {
                deger = metin_topla(c.child("is"));
            } else if (tur == "str" || tur == "e") {
                deger = v;
            } else if (tur == "b") {
                deger = v == "1" ? "True" : v.empty() ? "" : "False";
            } else {
                deger = v.empty() ? "" : sayi_hucresi(v);
            }
            if (satir.size() <= static_cast<std::size_t>(kol)) satir.resize(static_cast<std::size_t>(kol) + 1);
            satir[static_cast<std::size_t>(kol)] = std::move(deger);
        }
        satirlar.push_back(std::move(satir));
    }
    return satirlar;
}

}  // namespace

std::vector<std::vector<std::string>> csv_satirlari(std::string metin) {
    if (metin.starts_with("\xEF\xBB\xBF")) metin.erase(0, 3);
    metin = utf8_onar(metin);
    // The separator from the first 2048 characters.
    std::size_t nokta_virgul = 0, virgul = 0, karakter = 0;
    for (std::size_t i = 0; i < metin.size() && karakter < 2048; ++i) {
        const unsigned char c = static_cast<unsigned char>(metin[i]);
        if ((c & 0xC0) == 0x80) continue;
        ++karakter;
        if (c == ';') ++nokta_virgul;
        if (c == ',') ++virgul;
    }
    const char ayrac = nokta_virgul >= virgul ? ';' : ',';
    std::vector<std::vector<std::string>> satirlar;
    std::vector<std::string> satir;
    std::string alan;
    bool tirnakta = false, alan_basi = true, satirda = false;
    auto alan_bitir = [&] {
        satir.push_back(std::move(alan));
        alan.clear();
        alan_basi = true;
    };
    auto satir_bitir = [&] {
        alan_bitir();
        satirlar.push_back(std::move(satir));
        satir.clear();
        satirda = false;
    };
    for (std::size_t i = 0; i < metin.size(); ++i) {
        const char c = metin[i];
        if (tirnakta) {
            if (c == '"') {
                if (i + 1 < metin.size() && metin[i + 1] == '"') {
                    alan += '"';
                    ++i;
                } else {
                    tirnakta = false;
                }
            } else {
                alan += c;
            }
            continue;
        }
        if (c == '"' && alan_basi) {
            tirnakta = true;
            alan_basi = false;
            satirda = true;
        } else if (c == ayrac) {
            alan_bitir();
            satirda = true;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < metin.size() && metin[i + 1] == '\n') ++i;
            if (satirda || !alan.empty() || !satir.empty()) satir_bitir();
            else satirlar.emplace_back();
        } else {
            alan += c;
            alan_basi = false;
            satirda = true;
        }
    }
    if (satirda || !alan.empty() || !satir.empty()) satir_bitir();
    return satirlar;
}

std::vector<std::vector<std::string>> parti_satirlari(const fs::path& yol) {
    std::error_code hk;
    const fs::file_status st = fs::status(yol, hk);
    if (hk || !fs::exists(st)) throw DosyaHatasi("Dosya bulunamadı: " + yol.string(), ENOENT);
    if (!fs::is_regular_file(st)) throw DosyaHatasi("Düz bir dosya değil: " + yol.string());
    const std::uintmax_t boyut = fs::file_size(yol, hk);
    if (hk) throw DosyaHatasi("Dosya okunamadı: " + yol.string() + " (" + hk.message() + ")");
    if (boyut > LISTE_AZAMI) throw DosyaHatasi("Liste dosyası çok büyük: " + yol.string());
    if (uzanti_kucuk(yol.string()) == ".xlsx") return xlsx_satirlari(yol);
    std::ifstream f(yol, std::ios::binary);
    if (!f) throw DosyaHatasi("Dosya açılamadı: " + yol.string());
    std::string metin(static_cast<std::size_t>(boyut), '\0');
    f.read(metin.data(), static_cast<std::streamsize>(boyut));
    metin.resize(static_cast<std::size_t>(f.gcount()));
    return csv_satirlari(std::move(metin));
}

PartiSonucu parti_coz(const std::vector<std::vector<std::string>>& satirlar, const fs::path& klasor) {
    static const std::set<std::string> BASLIKLAR = {"dosya", "parça", "parca", "ad", "file", "name"};
    PartiSonucu r;
    std::size_t satir_no = 0;
    for (const std::vector<std::string>& satir : satirlar) {
        ++satir_no;
        if (satir.empty() || std::string(ascii_kirp(satir[0])).empty()) continue;
        std::string ad(ascii_kirp(satir[0]));
        while (!ad.empty() && ad.front() == '"') ad.erase(0, 1);
        while (!ad.empty() && ad.back() == '"') ad.pop_back();
        if (ad.empty()) continue;
        const bool mutlak = fs::path(ad).is_absolute();
        const std::string kucuk = kucuk_harf(ad);
        const bool uzantili = std::any_of(CIZIM_UZANTILARI.begin(), CIZIM_UZANTILARI.end(),
                                          [&](std::string_view u) { return kucuk.ends_with(u); });
        if (!uzantili)
            for (std::string_view u : CIZIM_UZANTILARI) {
                const std::string aday = ad + std::string(u);
                if (duz_dosya(mutlak ? fs::path(aday) : klasor / aday)) {
                    ad = aday;
                    break;
                }
            }
        const fs::path tam = mutlak ? fs::path(ad) : klasor / ad;
        // Only an existing regular file counts: no folder, fifo or device.
        if (!duz_dosya(tam)) {
            if (!BASLIKLAR.contains(kucuk_harf(std::string(ascii_kirp(satir[0]))))) r.eksik.push_back(ad);
            continue;
        }
        const std::string anahtar = tam.string();
        const std::optional<int> adet = satir.size() > 1 ? liste_adedi(satir[1]) : std::optional<int>(1);
        const auto onceki = r.adetler.find(anahtar);
        if (!adet || (onceki != r.adetler.end() && onceki->second + *adet > EN_BUYUK_ADET)) {
            std::string hucre(ascii_kirp(satir.size() > 1 ? satir[1] : "1"));
            if (hucre.size() > 40) {
                std::size_t son = 40;
                while (son > 0 && (static_cast<unsigned char>(hucre[son]) & 0xC0) == 0x80) --son;
                hucre = hucre.substr(0, son) + "…";
            }
            r.gecersiz_adet.push_back(std::to_string(satir_no) + ": " + ad + " — " + hucre);
            continue;
        }
        if (onceki == r.adetler.end()) {
            r.yollar.push_back(anahtar);
            r.adetler[anahtar] = *adet;
        } else {
            onceki->second += *adet;
        }
    }
    return r;
}

void _parti_ice_aktar(NestPenceresi& n) {
    std::string yol;
    if (kaynak_kancalari().liste_sec) {
        yol = kaynak_kancalari().liste_sec(n);
    } else {
        Kutular::DosyaSorusu s;
        s.baslik = "Parça listesi (Excel / CSV)";
        s.turler = {{"Excel / CSV", {"*.xlsx", "*.csv", "*.txt"}}, {"Excel", {"*.xlsx"}}, {"CSV", {"*.csv", "*.txt"}}};
        yol = n.kutular.dosya(n.pen(), s);
    }
    if (yol.empty()) return;
    PartiSonucu r;
    try {
        r = parti_coz(parti_satirlari(yol), fs::path(yol).parent_path());
    } catch (const std::exception& e) {
        n.kutular.mesaj(n.pen(), "hata", "Dış parti", std::string("Liste okunamadı:\n") + e.what());
        return;
    }
    if (!r.eksik.empty()) {
        std::string metin = "Bulunamayan dosyalar:";
        for (std::size_t i = 0; i < r.eksik.size() && i < 20; ++i) metin += "\n" + r.eksik[i];
        n.kutular.mesaj(n.pen(), "uyari", "Dış parti", metin);
    }
    if (!r.gecersiz_adet.empty()) {
        static_assert(EN_BUYUK_ADET == 100000, "the message names the cap");
        std::string satirlar;
        for (std::size_t i = 0; i < r.gecersiz_adet.size() && i < 20; ++i)
            satirlar += (i ? "\n" : "") + dil::yaz("satır ", "row ") + r.gecersiz_adet[i];
        n.kutular.mesaj(n.pen(), "uyari", "Dış parti",
                        "Adedi kabul edilmeyen satırlar eklenmedi (adet 1 ile 100000 arasında bir tam sayı "
                        "olmalı):\n" + satirlar);
    }
    if (r.yollar.empty()) {
        n.kutular.mesaj(n.pen(), "bilgi", "Dış parti",
                        "Listede bulunan çizim yok.\n\nBiçim: her satırda  dosya ; adet  (dosya adı listenin "
                        "bulunduğu klasöre göre ya da tam yol).");
        return;
    }
    _dxf_ekle(n, r.yollar, true, r.adetler);
}

}  // namespace velmorak::nest
