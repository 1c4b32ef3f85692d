// Batch part lists: a workbook (.xlsx, active sheet, stored values, read from
// its members in memory with caps and never extracted) or delimited text
// (UTF-8 with an optional byte-order mark, ";" or ","), one drawing and its
// quantity per row. The named files must be existing regular files; the
// found ones go through the drawing road with their summed quantities.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <unicode/unistr.h>

#include "core/errors.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/yazilan_sayi.h"
#include "core/zip.h"
#include "core/dil.h"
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

// A quantity cell's count: an empty cell is 1; otherwise the cell, every
// "," read as ".", must be a number (blanks around it, a sign and an
// exponent allowed), which is truncated toward zero and raised to at least
// 1 ("2,5" gives 2, "3.9" gives 3, "-4" gives 1). A cell that is no number
// ("3 adet", "1 000", a formula, an error or a truth value of a workbook,
// "nan", "inf"), one that reads two ways ("1.000", "1,500": a fraction to
// one writer, a thousands group to another) or whose count passes
// EN_BUYUK_ADET gives none, and the row
// is refused and named, never read as some other count. `degisti`: the
// cell does not read as the count in digits ("2,5", "0", "1e2"),
// so that the user hears which count was taken.
struct ListeAdedi {
    int adet = 1;
    bool degisti = false;
};
std::optional<ListeAdedi> liste_adedi(std::string_view hucre) {
    std::string m(ascii_kirp(hucre));
    if (m.empty()) return ListeAdedi{};
    // "1.000" may be 1 or 1000: refused, never guessed.
    if (iki_turlu_okunur(m)) return std::nullopt;
    std::replace(m.begin(), m.end(), ',', '.');
    const std::optional<double> x = sayi_oku_opt(m);
    if (!x || !std::isfinite(*x)) return std::nullopt;
    const double v = std::max(1.0, std::trunc(*x));
    if (v > EN_BUYUK_ADET) return std::nullopt;
    const int adet = static_cast<int>(v);
    return ListeAdedi{adet, std::string(ascii_kirp(hucre)) != std::to_string(adet)};
}

// The text of a list file as UTF-8, and the encoding it was read from when
// that was not UTF-8: UTF-16 by its byte-order mark or by its zero bytes,
// else Windows-1254 (Turkish; Latin-1 letters other than ğ ı ş Ğ İ Ş read
// the same), which is what a spreadsheet here saves as "CSV".
std::string liste_metni_coz(std::string ham, std::string* kodlama) {
    const char* kaynak = nullptr;
    std::size_t bas = 0;
    if (ham.starts_with("\xFF\xFE")) kaynak = "UTF-16LE", bas = 2;
    else if (ham.starts_with("\xFE\xFF")) kaynak = "UTF-16BE", bas = 2;
    else if (!ham.starts_with("\xEF\xBB\xBF")) {
        // Without a mark: most ASCII characters of UTF-16 have a zero byte.
        std::size_t cift = 0, tek = 0;
        const std::size_t ornek = std::min<std::size_t>(ham.size(), 4096) & ~std::size_t{1};
        for (std::size_t i = 0; i < ornek; i += 2) {
            if (ham[i] == '\0' && ham[i + 1] != '\0') ++cift;
            if (ham[i + 1] == '\0' && ham[i] != '\0') ++tek;
        }
        if (ornek >= 4 && tek * 4 >= ornek) kaynak = "UTF-16LE";
        else if (ornek >= 4 && cift * 4 >= ornek) kaynak = "UTF-16BE";
        else if (!utf8_gecerli(ham)) kaynak = "windows-1254";
    }
    if (!kaynak) return ham;
    const icu::UnicodeString u(ham.data() + bas, static_cast<int32_t>(std::min<std::size_t>(ham.size() - bas, INT32_MAX)),
                               kaynak);
    if (u.isBogus()) return ham;
    std::string sonuc;
    u.toUTF8String(sonuc);
    if (kodlama) *kodlama = std::string(kaynak) == "windows-1254" ? "Windows-1254 (Türkçe)" : kaynak;
    return sonuc;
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

// "A1" -> 0, "AB7" -> 27; -1 for anything but column letters up to XFD
// followed by a row number of 1 … 1048576 (a sheet's bounds).
long sutun_no(const char* r) {
    long v = 0;
    bool var = false;
    for (; *r && std::isalpha(static_cast<unsigned char>(*r)); ++r) {
        v = v * 26 + (std::toupper(static_cast<unsigned char>(*r)) - 'A' + 1);
        var = true;
        if (v > 16384) return -1;
    }
    if (!var || *r < '1' || *r > '9') return -1;
    long satir = 0;
    for (; *r; ++r) {
        if (*r < '0' || *r > '9') return -1;
        satir = satir * 10 + (*r - '0');
        if (satir > 1048576) return -1;
    }
    return v - 1;
}

// 0 -> "A", 27 -> "AB".
std::string sutun_adi(long kol) {
    std::string s;
    for (long k = kol + 1; k > 0; k = (k - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (k - 1) % 26));
    return s;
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
    const bool paylasilan_var = z.var("xl/sharedStrings.xml");
    if (paylasilan_var) {
        pugi::xml_document ps;
        xml_oku(ps, oku("xl/sharedStrings.xml"), "xl/sharedStrings.xml");
        for (pugi::xml_node si : ps.child("sst").children("si")) paylasilan.push_back(metin_topla(si));
    }
    pugi::xml_document sd;
    xml_oku(sd, oku(hedef), hedef);
    std::vector<std::vector<std::string>> satirlar;
    std::size_t satir_no = 0;
    for (pugi::xml_node row : sd.child("worksheet").child("sheetData").children("row")) {
        ++satir_no;
        std::vector<std::string> satir;
        long sira = 0;
        for (pugi::xml_node c : row.children("c")) {
            long kol = sira;
            if (c.attribute("r")) {
                kol = sutun_no(c.attribute("r").value());
                if (kol < 0)
                    throw DegerHatasi(std::string("Çalışma kitabı bozuk: geçersiz hücre başvurusu \"") +
                                      c.attribute("r").value() + "\" (" + std::to_string(satir_no) + ". satır).");
            }
            sira = kol + 1;
            const std::string tur = c.attribute("t").value();
            const std::string v = c.child("v").text().get();
            const std::string adres = c.attribute("r") ? c.attribute("r").value() : sutun_adi(kol) + std::to_string(satir_no);
            std::string deger;
            if (c.child("f") && v.empty() && tur != "str" && tur != "inlineStr") {
                // A formula never calculated and saved: its result is unknown,
                // so the cell shows the formula rather than nothing.
                const std::string f = c.child("f").text().get();
                deger = "=" + (f.empty() ? std::string("…") : f);
            } else if (tur == "s") {
                if (!paylasilan_var)
                    throw DegerHatasi("Çalışma kitabı bozuk: " + adres +
                                      " hücresi paylaşılan metinleri kullanıyor ama kitapta xl/sharedStrings.xml yok.");
                const std::optional<double> i = sayi_oku_opt(v);
                if (!i || *i < 0 || *i >= static_cast<double>(paylasilan.size()) || std::trunc(*i) != *i)
                    throw DegerHatasi("Çalışma kitabı bozuk: " + adres + " hücresi olmayan bir paylaşılan metni gösteriyor (" +
                                      v + "; kitapta " + std::to_string(paylasilan.size()) + " metin var).");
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

std::vector<std::vector<std::string>> parti_satirlari(const fs::path& yol, std::string* kodlama) {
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
    return csv_satirlari(liste_metni_coz(std::move(metin), kodlama));
}

PartiSonucu parti_coz(const std::vector<std::vector<std::string>>& satirlar, const fs::path& klasor) {
    static const std::set<std::string> BASLIKLAR = {"dosya", "parça", "parca", "ad", "file", "name"};
    PartiSonucu r;
    std::size_t satir_no = 0;
    for (const std::vector<std::string>& satir : satirlar) {
        ++satir_no;
        if (satir.empty() || std::string(ascii_kirp(satir[0])).empty()) {
            // A row that holds something but no file name is not silently lost.
            if (std::any_of(satir.begin(), satir.end(), [](const std::string& h) { return !ascii_kirp(h).empty(); }))
                r.adsiz.push_back(satir_no);
            continue;
        }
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
        const std::optional<ListeAdedi> adet = satir.size() > 1 ? liste_adedi(satir[1]) : ListeAdedi{};
        const auto onceki = r.adetler.find(anahtar);
        std::string hucre(ascii_kirp(satir.size() > 1 ? satir[1] : "1"));
        if (hucre.size() > 40) {
            std::size_t son = 40;
            while (son > 0 && (static_cast<unsigned char>(hucre[son]) & 0xC0) == 0x80) --son;
            hucre = hucre.substr(0, son) + "…";
        }
        std::string satir_metni = std::to_string(satir_no) + ": " + ad + " — " + hucre;
        if (!adet || (onceki != r.adetler.end() && onceki->second + adet->adet > EN_BUYUK_ADET)) {
            if (adet)
                satir_metni += dil::yaz(" (dosyanın toplamı 100000'i aşar)", " (the file's total passes 100000)");
            r.gecersiz_adet.push_back(std::move(satir_metni));
            continue;
        }
        if (adet->degisti) r.cevrilen_adet.push_back(satir_metni + " → " + std::to_string(adet->adet));
        if (onceki == r.adetler.end()) {
            r.yollar.push_back(anahtar);
            r.adetler[anahtar] = adet->adet;
        } else {
            onceki->second += adet->adet;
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
    std::string kodlama;
    try {
        r = parti_coz(parti_satirlari(yol, &kodlama), fs::path(yol).parent_path());
    } catch (const std::exception& e) {
        n.kutular.mesaj(n.pen(), "hata", "Dış parti", std::string("Liste okunamadı:\n") + e.what());
        return;
    }
    if (!r.eksik.empty()) {
        std::string metin = "Bulunamayan dosyalar:";
        for (std::size_t i = 0; i < r.eksik.size() && i < 20; ++i) metin += "\n" + oldugu_gibi(r.eksik[i]);
        // A list saved in another encoding: its letters may be why names are not found.
        if (!kodlama.empty())
            metin += "\n\n" + t_doldur("Liste UTF-8 değil; {0} olarak okundu. Harfleri bu kodlamada yazılmamış adlar "
                                       "bulunamaz: listeyi UTF-8 olarak kaydedin.",
                                       {t(kodlama)});
        n.kutular.mesaj(n.pen(), "uyari", "Dış parti", metin);
    }
    if (!r.adsiz.empty()) {
        std::string satirlar;
        for (std::size_t i = 0; i < r.adsiz.size() && i < 20; ++i)
            satirlar += (i ? ", " : "") + std::to_string(r.adsiz[i]);
        if (r.adsiz.size() > 20) satirlar += ", …";
        n.kutular.mesaj(n.pen(), "uyari", "Dış parti",
                        t_doldur("İlk hücresinde dosya adı olmayan satırlar atlandı: {0}", {satirlar}));
    }
    if (!r.gecersiz_adet.empty()) {
        static_assert(EN_BUYUK_ADET == 100000, "the message names the cap");
        std::string satirlar;
        for (std::size_t i = 0; i < r.gecersiz_adet.size() && i < 20; ++i)
            satirlar += (i ? "\n" : "") + dil::yaz("satır ", "row ") + r.gecersiz_adet[i];
        if (r.gecersiz_adet.size() > 20)
            satirlar += "\n" + t_doldur("… ve {0} satır daha", {std::to_string(r.gecersiz_adet.size() - 20)});
        n.kutular.mesaj(n.pen(), "uyari", "Dış parti",
                        t_doldur("Adedi kabul edilmeyen satırlar eklenmedi. Adet bir sayı olmalı (küsuratı atılır; en "
                                 "az 1, en çok 100000); adet hücresi boş olan satır 1 adet sayılır.\n{0}",
                                 {satirlar}));
    }
    if (!r.cevrilen_adet.empty()) {
        std::string satirlar;
        for (const std::string& s : r.cevrilen_adet) satirlar += (satirlar.empty() ? "" : "; ") + dil::yaz("satır ", "row ") + s;
        n.log(t_doldur("Parça listesinde adedi yazıldığı gibi alınmayan satırlar: {0}", {satirlar}));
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
