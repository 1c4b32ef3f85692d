#include "import/lxds_oku.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/dil.h"
#include "core/numbers.h"
#include "core/text.h"

namespace velmorak {

namespace {

constexpr std::string_view GEOMETRI_UYESI = "Geometry2D/data.bin";
constexpr std::string_view SEKIL_UYESI = "Shapes2D/content.xml";
constexpr std::string_view BLOK_UYESI = "Blocks/content.xml";
constexpr std::string_view PARCA_UYESI = "Nest2D/Parts/content.xml";

// ------------------------------------------------------------ shape list

// One code point of the shape list; a byte that is not valid UTF-8 stands
// for U+FFFD, which is neither a word character nor a digit.
UChar32 kod_noktasi(std::string_view s, std::size_t& i) {
    UChar32 c;
    std::int32_t k = static_cast<std::int32_t>(i);
    const auto n = static_cast<std::int32_t>(std::min<std::size_t>(s.size(), INT32_MAX));
    U8_NEXT(reinterpret_cast<const std::uint8_t*>(s.data()), k, n, c);
    i = static_cast<std::size_t>(k);
    return c < 0 ? 0xFFFD : c;
}

// Word characters and digits as a Unicode regular expression sees them.
bool kelime_mi(UChar32 c) {
    if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    const auto m = U_GET_GC_MASK(c);
    return (m & (U_GC_L_MASK | U_GC_N_MASK)) != 0;
}
bool rakam_mi(UChar32 c) { return u_charType(c) == U_DECIMAL_DIGIT_NUMBER; }

// The end of a run of digits starting at i (i itself when there is none).
std::size_t rakamlar_sonu(std::string_view s, std::size_t i) {
    while (i < s.size() && i < INT32_MAX) {
        std::size_t j = i;
        if (!rakam_mi(kod_noktasi(s, j))) break;
        i = j;
    }
    return i;
}

// A geometry address; one too large for 64 bits lies past any data.
std::uint64_t adres_degeri(std::string_view rakamlar) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < rakamlar.size();) {
        const auto d = static_cast<std::uint64_t>(u_charDigitValue(kod_noktasi(rakamlar, i)));
        if (v > (std::numeric_limits<std::uint64_t>::max() - d) / 10) return std::numeric_limits<std::uint64_t>::max();
        v = v * 10 + d;
    }
    return v;
}

struct SekilEslesmesi {
    std::string_view sinif, tutamac, adres;
};

// Every match of <(\w+) Handle="(\d+)"[^>]*GeoAddr="(\d+)", left to right and
// without overlap, in linear time. The greedy [^>]* takes the last
// well-formed GeoAddr before the tag's first ">"; that one is worked out
// once per stretch up to a ">", so a file without ">" cannot make it slow.
template <class F>
void sekil_listesini_tara(std::string_view s, F&& al) {
    constexpr std::string_view TUTAMAC = " Handle=\"", ADRES = "GeoAddr=\"";
    std::size_t bolge_sonu = 0;            // the ">" (or the end) closing the stretch
    std::size_t bolge_taranan = std::string_view::npos;  // searched back down to here
    std::size_t aday = std::string_view::npos;          // last good GeoAddr of the stretch
    std::size_t aday_sonu = 0;
    for (std::size_t i = s.find('<'); i != std::string_view::npos; i = s.find('<', i)) {
        std::size_t k = i + 1;
        while (k < s.size() && k < INT32_MAX) {
            std::size_t j = k;
            if (!kelime_mi(kod_noktasi(s, j))) break;
            k = j;
        }
        if (k == i + 1 || s.substr(k, TUTAMAC.size()) != TUTAMAC) {
            ++i;
            continue;
        }
        const std::size_t h0 = k + TUTAMAC.size(), h1 = rakamlar_sonu(s, h0);
        if (h1 == h0 || h1 >= s.size() || s[h1] != '"') {
            ++i;
            continue;
        }
        const std::size_t geri = h1 + 1;
        if (bolge_taranan == std::string_view::npos || geri > bolge_sonu) {
            bolge_sonu = s.find('>', geri);
            if (bolge_sonu == std::string_view::npos) bolge_sonu = s.size();
            bolge_taranan = bolge_sonu;
            aday = std::string_view::npos;
        }
        // Search back only over what has not been searched for this stretch.
        while (aday == std::string_view::npos && bolge_taranan > geri) {
            const std::size_t ust = bolge_taranan;
            const std::size_t a = ust >= ADRES.size() ? s.rfind(ADRES, ust - ADRES.size()) : std::string_view::npos;
            if (a == std::string_view::npos || a < geri) {
                bolge_taranan = geri;
                break;
            }
            bolge_taranan = a;
            const std::size_t d0 = a + ADRES.size(), d1 = rakamlar_sonu(s, d0);
            if (d1 > d0 && d1 < s.size() && s[d1] == '"' && d1 < bolge_sonu) {
                aday = a;
                aday_sonu = d1;
            }
        }
        if (aday == std::string_view::npos || aday < geri) {
            ++i;
            continue;
        }
        const std::size_t d0 = aday + ADRES.size();
        al(SekilEslesmesi{s.substr(i + 1, k - i - 1), s.substr(h0, h1 - h0), s.substr(d0, aday_sonu - d0)});
        i = aday_sonu + 1;
    }
}

double sayi_metni(std::string_view metin, const char* ne) {
    try {
        return sayi_oku(metin);
    } catch (const DegerHatasi& h) {
        throw DegerHatasi(std::string("Paketteki ") + ne + " sayı değil: " + h.what());
    }
}

// An attribute "X"/"Y" of a child: 0 when the child or the attribute is
// absent; a present one must be a number, an empty one included.
double oz_sayi(const pugi::xml_node& el, const char* cocuk, const char* oz) {
    const pugi::xml_node c = el.child(cocuk);
    if (!c) return 0.0;
    const pugi::xml_attribute a = c.attribute(oz);
    if (!a) return 0.0;
    return sayi_metni(a.value(), (std::string(cocuk) + "/" + oz).c_str());
}

// The text of a child; `yoksa` when the child is absent or its text empty.
double metin_sayi(const pugi::xml_node& el, const char* cocuk, double yoksa) {
    const char* t = el.child(cocuk).text().get();
    if (*t == '\0') return yoksa;
    return sayi_metni(t, cocuk);
}

}  // namespace

// ---------------------------------------------------------------- package

LxdsPaket::LxdsPaket(const std::string& yol) : z_(yol) {
    geo_ = z_.oku(GEOMETRI_UYESI, LXDS_GEOMETRI_AZAMI);
    const std::string liste = z_.oku(SEKIL_UYESI, LXDS_XML_AZAMI);
    sekil_listesini_tara(liste, [&](const SekilEslesmesi& e) {
        SekilKaydi kayit{std::string(e.sinif), adres_degeri(e.adres)};
        std::string h(e.tutamac);
        auto [it, yeni] = sekil_yeri_.try_emplace(h, sekiller_.size());
        if (yeni)
            sekiller_.emplace_back(std::move(h), std::move(kayit));
        else
            sekiller_[it->second].second = std::move(kayit);
    });
    if (z_.var(BLOK_UYESI)) {
        xml_oku(blok_belgesi_, z_.oku(BLOK_UYESI, LXDS_XML_AZAMI), std::string(BLOK_UYESI));
        for (pugi::xml_node b : blok_belgesi_.document_element().children("Block")) {
            const pugi::xml_attribute ad = b.attribute("Name");
            if (ad) bloklar_[ad.value()] = b;  // a later block of the same name wins
        }
    }
}

std::optional<Cizgi> LxdsPaket::sekil(const std::string& h) {
    const auto it = sekil_yeri_.find(h);
    if (it == sekil_yeri_.end()) return std::nullopt;
    const SekilKaydi& kayit = sekiller_[it->second].second;
    try {
        // The record is cut out for every class, so a damaged one is noticed.
        const std::string_view veri = _uye_verisi(geo_, kayit.adres);
        std::optional<Cizgi> c;
        if (kayit.sinif == "LwPolyline") c = _poly(veri, AZAMI_CIZIM_NOKTASI - nokta_sayisi_);
        else if (kayit.sinif == "Circle") c = _daire(veri);
        if (c) {
            if (c->noktalar.size() > AZAMI_CIZIM_NOKTASI - nokta_sayisi_) nokta_siniri_asildi();
            nokta_sayisi_ += c->noktalar.size();
            return c;
        }
    } catch (const KayitHatasi&) {
        // counted below like an undecoded class
    }
    say(yok_sayilan_, kayit.sinif);
    return std::nullopt;
}

Cizgi_listesi LxdsPaket::ogeler(const pugi::xml_node& sekil_el, int derinlik) {
    if (++genisleme_sayisi_ > LXDS_AZAMI_GENISLEME)
        throw DegerHatasi("Paketteki blok eklemeleri çok fazla şekil üretiyor (en çok " +
                          std::to_string(LXDS_AZAMI_GENISLEME) + "); paket okunamadı.");
    std::string sinif = sekil_el.attribute("Class").value();
    if (sinif.empty()) sinif = sekil_el.name();
    if (sinif != "Insert") {
        const pugi::xml_attribute h = sekil_el.attribute("Handle");
        if (!h) return {};
        std::optional<Cizgi> g = sekil(h.value());
        if (g && g->noktalar.size() >= 2) return {std::move(*g)};
        return {};
    }
    if (derinlik > LXDS_EKLEME_DERINLIGI) return {};
    const double tx = oz_sayi(sekil_el, "InsertPoint", "X"), ty = oz_sayi(sekil_el, "InsertPoint", "Y");
    const double r = metin_sayi(sekil_el, "Rotation", 0.0);
    const double sx = metin_sayi(sekil_el, "XScale", 1.0), sy = metin_sayi(sekil_el, "YScale", 1.0);
    const std::string blok_adi = sekil_el.child("BlockName").text().get();
    const auto bit = bloklar_.find(blok_adi);
    if (bit == bloklar_.end()) return {};
    // Nine levels of a block inserting itself would multiply its shapes
    // beyond use; a cycle is a damaged package.
    if (std::find(acik_bloklar_.begin(), acik_bloklar_.end(), blok_adi) != acik_bloklar_.end())
        throw DegerHatasi("Paketteki '" + blok_adi + "' bloğu kendini ekliyor; paket okunamadı.");
    const pugi::xml_node blok = bit->second;
    const double bx = oz_sayi(blok, "BasePoint", "X"), by = oz_sayi(blok, "BasePoint", "Y");
    const double cr = std::cos(r), sr = std::sin(r);
    acik_bloklar_.push_back(blok_adi);
    struct Cikis {
        std::vector<std::string>& v;
        ~Cikis() { v.pop_back(); }
    } cikis{acik_bloklar_};
    Cizgi_listesi sonuc;
    for (pugi::xml_node sekiller : blok.children("Shapes")) {
        for (pugi::xml_node s : sekiller.children("Shape")) {
            for (Cizgi& c : ogeler(s, derinlik + 1)) {
                for (Nokta& p : c.noktalar) {
                    const double x1 = (p.x - bx) * sx, y1 = (p.y - by) * sy;
                    p = {x1 * cr - y1 * sr + tx, x1 * sr + y1 * cr + ty};
                }
                sonuc.push_back(std::move(c));
            }
        }
    }
    return sonuc;
}

// ------------------------------------------------------------ part types

PaketParcalari parcalar(const std::string& yol) {
    LxdsPaket paket(yol);
    PaketParcalari sonuc;
    if (paket.arsiv().var(PARCA_UYESI)) {
        pugi::xml_document belge;
        xml_oku(belge, paket.arsiv().oku(PARCA_UYESI, LXDS_XML_AZAMI), std::string(PARCA_UYESI));
        for (pugi::xml_node np : belge.document_element().children("NestPart")) {
            const pugi::xml_node sekil_el = np.child("Shape");
            if (!sekil_el) continue;
            Cizgi_listesi og = paket.ogeler(sekil_el, 0);
            if (og.empty()) continue;
            PaketParcasi p;
            p.ad = np.attribute("Name").value();
            if (p.ad.empty()) p.ad = adsiz_parca_adi(sonuc.parcalar.size() + 1);
            const std::string adet = np.attribute("Amount").value();
            if (!adet.empty()) {
                try {
                    p.adet = tamsayiya<long>(sayi_oku(adet));
                } catch (const DegerHatasi& h) {
                    throw DegerHatasi("Paketteki parça adedi okunamadı: " + std::string(h.what()));
                }
                // A count no shop means is never turned into 1 or clamped.
                if (p.adet < 1 || p.adet > PAKET_AZAMI_ADET)
                    throw DegerHatasi("Paketteki '" + p.ad + "' parça türünün adedi (" + std::string(ascii_kirp(adet)) +
                                      ") kabul edilmedi: adet 1 ile " + std::to_string(PAKET_AZAMI_ADET) +
                                      " arasında bir tam sayı olmalı; paket okunamadı.");
            }
            p.ogeler = std::move(og);
            sonuc.parcalar.push_back(std::move(p));
        }
    }
    if (sonuc.parcalar.empty()) {
        // The whole drawing as stored: no insert expanded, block-only shapes too.
        Cizgi_listesi tum;
        for (const auto& [h, kayit] : paket.sekiller())
            if (std::optional<Cizgi> g = paket.sekil(h)) tum.push_back(std::move(*g));
        if (!tum.empty()) sonuc.parcalar.push_back({cizim_parca_adi(), 1, std::move(tum)});
    }
    sonuc.yok_sayilan = paket.yok_sayilan();
    return sonuc;
}

// ---------------------------------------------------------------- drawing

Cizim cizim(const std::string& yol, std::optional<long> no) {
    PaketParcalari pp = parcalar(yol);
    std::vector<const PaketParcasi*> secili;
    std::string cizim_yolu = yol;
    if (no) {
        const long n = static_cast<long>(pp.parcalar.size());
        const long i = *no < 0 ? *no + n : *no;
        if (i < 0 || i >= n)
            throw AnahtarHatasi("Pakette bu parça türü yok: " + (*no >= 0 ? std::to_string(static_cast<unsigned long>(*no) + 1) + "." : std::to_string(*no)) +
                                " (" + taban_ad(yol) + " içinde " + std::to_string(n) + " parça türü var).");
        secili.push_back(&pp.parcalar[static_cast<std::size_t>(i)]);
        cizim_yolu += "#" + std::to_string(*no + 1);
    } else {
        for (const PaketParcasi& p : pp.parcalar) secili.push_back(&p);
    }
    Oge_listesi ogeler;
    double ofs = 0.0;
    for (const PaketParcasi* p : secili) {
        bool bos = true;
        double x0 = 0, y0 = 0, x1 = 0;
        for (const Cizgi& c : p->ogeler)
            for (const Nokta& q : c.noktalar) {
                if (bos) {
                    x0 = x1 = q.x;
                    y0 = q.y;
                    bos = false;
                }
                x0 = std::min(x0, q.x);
                x1 = std::max(x1, q.x);
                y0 = std::min(y0, q.y);
            }
        if (bos) throw DegerHatasi("Paketin '" + p->ad + "' parça türünde hiç nokta yok: " + taban_ad(yol));
        for (const Cizgi& c : p->ogeler) {
            Nokta_listesi pts;
            pts.reserve(c.noktalar.size());
            for (const Nokta& q : c.noktalar) pts.push_back({q.x - x0 + ofs, q.y - y0});
            ogeler.push_back(oge_yap(std::move(pts), c.kapali, nullptr, "0", true));
        }
        ofs += (x1 - x0) + 20.0;
    }
    return Cizim(cizim_yolu, nullptr, std::move(ogeler), pp.yok_sayilan, 1.0);
}

long varlik_sayisi(const std::string& yol) noexcept {
    try {
        const ZipArsiv z(yol);
        const std::string liste = z.oku(SEKIL_UYESI, LXDS_XML_AZAMI);
        // Replacing bad UTF-8 never makes or breaks this ASCII text.
        constexpr std::string_view ADRES = "GeoAddr=";
        long n = 0;
        for (std::size_t i = liste.find(ADRES); i != std::string::npos; i = liste.find(ADRES, i + ADRES.size())) ++n;
        return n;
    } catch (...) {
        return 0;
    }
}

void lxds_okuyucuyu_kaydet() {
    paket_okuyucu_ata([](const std::string& yol, std::optional<long> no) { return cizim(yol, no); });
}

}  // namespace velmorak
