// Reading the controller's parameter packages: the Technical XML member of a
// ZIP package, one layer record per Channel that carries CamParams.
#include <cmath>
#include <cstdint>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "cam/parametre.h"
#include "cam/parametre_ic.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/zip.h"

namespace velmorak {

namespace {

// Turns a controller package into a list of JSON layer records. dosyadan_oku picks and unpacks one
// XML member, parses it and hands each Channel to _kanal_oku, together with the root's attributes
// as shared fallbacks. That method starts from the defaults of bos_parametre() and overwrites
// fields where the XML has something to say, with small readers for numbers, ratios, pierce stages
// and curves. Names, thickness, material and gas are settled last, since they choose between
// several sources. A finished record passes a UTF-8 check before it joins the result, so one bad
// text fails the whole read.
const char* oz(const pugi::xml_node& e, const char* ad) {
    pugi::xml_attribute a = e.attribute(ad);
    // pugixml gives "" for a missing attribute. Returning nullptr instead keeps "absent" apart
    // from "present but empty", which oran_oku and the lead line's aktif flag depend on. The
    // pointer belongs to the document and dies with it.
    return a ? a.value() : nullptr;
}

// The field keeps its value unless the attribute reads as a number.
void oku(Json& alan, const pugi::xml_node& e, const char* ad) {
    // Callers pass j[key], which inserts a null member when the key is new, so an unreadable
    // attribute may leave an explicit null behind.
    if (auto x = _sayi(oz(e, ad))) alan = *x;
}

// Duty ratio 0..1 as percent, only when the attribute is there.
void oran_oku(Json& alan, const pugi::xml_node& e, double yedek) {
    // Differs from oku: a ratio that is present but unreadable still writes, using yedek. Rounding
    // to 2 places hides binary noise: 0.07 * 100 is 7.000000000000001 and is stored as 7.
    if (const char* s = oz(e, "PwmRatio")) alan = yuvarla_ondalik(*_sayi(s, yedek) * 100, 2);
}

std::string kucuk(std::string_view s) {
    try {
        // A name kucuk_harf rejects must not stop the package; ASCII lower-casing is enough for
        // the ASCII words searched for later.
        return kucuk_harf(s);
    } catch (const Hata&) {
        return ascii_kucuk(s);
    }
}

// Python's splitext: dots that lead the name do not start an extension.
std::string uzantisiz(std::string ad) {
    std::size_t nokta = ad.rfind('.');
    // "a.b.zip" becomes "a.b". ".zip" stays whole, because its first non-dot character is at 1,
    // after the dot at 0; a name of dots alone gives npos and stays too.
    if (nokta != std::string::npos && ad.find_first_not_of('.') < nokta) ad.resize(nokta);
    return ad;
}

// A present but empty or null value counts as missing, so the caller moves on to its next source.
// find() is used because operator[] on a const object needs the key to exist.
bool dolu(const Json& j, const char* k) {
    auto it = j.find(k);
    return it != j.end() && truthy(*it);
}

std::string teknik_uye_oku(const std::filesystem::path& yol) {
    const std::string ad = yol.string();
    const ZipArsiv arsiv(ad, ZipArsiv::Acilis::libzip);

    // One slot per rank of member name. Each keeps its first hit, so among members of equal rank
    // the one listed earlier wins.
    std::optional<std::uint64_t> birinci, ikinci, ucuncu;
    const std::vector<std::string> adlar = arsiv.adlar();
    for (std::size_t i = 0; i < adlar.size(); ++i) {
        std::string_view s(adlar[i]);
        // The place in the name list doubles as the member number passed to arsiv.oku, which keeps
        // two members of the same name apart.
        const std::uint64_t no = i;
        if (!birinci && s == "Technical/content.xml") birinci = no;
        if (!ikinci && s == "Technical/Details/1/content.xml") ikinci = no;
        // Lower-casing cannot turn other letters into these ASCII ones.
        if (!ucuncu && s.size() >= 9 && s.ends_with("content.xml") && ascii_kucuk(s.substr(0, 9)) == "technical")
            ucuncu = no;
    }
    // Rank beats archive order: with "Technical/x/content.xml" at 0 and "Technical/content.xml" at
    // 1, member 1 is read.
    std::optional<std::uint64_t> secilen = birinci ? birinci : ikinci ? ikinci : ucuncu;
    if (!secilen) throw DegerHatasi("Dosyada teknik parametre bölümü bulunamadı.");

    return arsiv.oku(*secilen, TEKNIK_UYE_AZAMI,
                     {.acilamadi = "Teknik parametre bölümü açılamadı: ",
                      .okunamadi = "Teknik parametre bölümü okunamadı: ",
                      .buyuk = "Teknik parametre bölümü çok büyük: " + taban_ad(ad),
                      .beyan_buyuk = [](std::uint64_t boyut) {
                          return "Teknik parametre bölümü çok büyük: " + std::to_string(boyut) + " bayt";
                      }});
}

// A member that says UTF-8 but is not would reach the library file as text
// no JSON writer can take.
void utf8_denetle(const Json& j) {
    // Walks the record depth first and throws at the first bad text. Numbers, booleans and nulls
    // fall through untouched.
    if (j.is_string()) {
        if (!utf8_gecerli(j.get_ref<const std::string&>()))
            throw XmlHatasi("Teknik parametre bölümünde geçersiz UTF-8 metin var.");
    } else if (j.is_object()) {
        for (const auto& [anahtar, deger] : j.items()) {
            // Keys need the check as well, since the raw section uses element and attribute names
            // from the package as keys.
            if (!utf8_gecerli(anahtar)) throw XmlHatasi("Teknik parametre bölümünde geçersiz UTF-8 metin var.");
            utf8_denetle(deger);
        }
    } else if (j.is_array()) {
        for (const Json& d : j) utf8_denetle(d);
    }
}

}  // namespace

namespace {

// Fills a JSON object in file order in linear time: ordered_json finds a key
// by a linear search, which a crafted package with a million distinct
// attribute or element names would turn into a hang. A repeated name keeps
// its first place and takes the later value.
class SiraliNesne {
public:
    // Works on the vector inside the ordered object, so nesne must already be an object, must
    // outlive this helper and must not gain or lose members by another route meanwhile.
    explicit SiraliNesne(Json& nesne) : dizi_(nesne.get_ref<Json::object_t&>()) {}
    void koy(const char* ad, Json deger) {
        // The size before appending is the index of the new entry. For a, b, a the slots are a=0
        // and b=1, and the third call overwrites slot 0.
        auto [it, yeni] = yer_.try_emplace(ad, dizi_.size());
        if (yeni)
            dizi_.emplace_back(ad, std::move(deger));
        else
            (dizi_.begin() + static_cast<std::ptrdiff_t>(it->second))->second = std::move(deger);
    }

private:
    Json::object_t& dizi_;
    // Indexes rather than iterators, because the vector moves its elements when it grows.
    std::unordered_map<std::string, std::size_t> yer_;
};

}  // namespace

Json oznitelikler(const pugi::xml_node& e) {
    Json o = Json::object();
    SiraliNesne s(o);
    // Values stay as the text in the file; number parsing is left to the typed fields. An empty
    // node handle gives an empty object.
    for (pugi::xml_attribute a : e.attributes()) s.koy(a.name(), a.value());
    return o;
}

Json _kademe_oku(const pugi::xml_node& e, const Json& varsayilan) {
    Json k = varsayilan;
    // A stage the file lacks is an unchanged copy of the default, gas included.
    if (!e) return k;
    // A stage that does exist must not inherit the default gas: without a GasType it ends up with
    // an empty one.
    k["gaz"] = "";
    static const std::pair<const char*, const char*> alanlar[] = {
        {"yukseklik", "Height"}, {"basinc", "GasPressure"}, {"frekans", "PwmFreq"},
        {"odak", "Focus"},       {"sure", "TimeStay"},      {"inis", "TimeFollow"},
        {"ufleme", "TimeBlow"},  {"huzme", "BeamSize"},
    };
    for (const auto& [anahtar, ozellik] : alanlar) oku(k[anahtar], e, ozellik);
    // Runs before oran_oku so that PwmRatio, when present, has the last word on guc.
    _guc_oku(oznitelikler(e), k);
    oran_oku(k["guc"], e, 1.0);
    if (const char* g = oz(e, "GasType")) k["gaz"] = _gaz_kodu(g);
    // Flags is read as a number and cut to an integer: 6 sets both switches below, 5 sets
    // ekstra_aktif alone. The 9e18 bound stays under the long long limit, beyond which the cast is
    // undefined; NaN fails the comparison and gives 0.
    const double bayrak = _sayi(oz(e, "Flags"), 0.0).value_or(0.0);
    // Only bits 2 and 4 matter; a count beyond any integer carries none of them.
    const long long bitler = std::fabs(bayrak) < 9e18 ? static_cast<long long>(bayrak) : 0;
    k["ekstra_aktif"] = (bitler & 4) != 0;
    k["adim_aktif"] = (bitler & 2) != 0;
    return k;
}

Json _egri_oku(const pugi::xml_node& e) {
    Json egri{{"aktif", false}, {"noktalar", Json::array()}, {"oz", Json::object()}};
    // This early return has no tekrar key, so readers of a curve cannot count on it.
    if (!e) return egri;
    std::size_t okunan = 0;
    Json noktalar = Json::array();
    double son_x = 0, son_y = 0;
    for (pugi::xml_node knot : e.children("Knot")) {
        const double x = *_sayi(oz(knot, "X"), 0.0);
        const double y = *_sayi(oz(knot, "Y"), 0.0);
        ++okunan;
        // Drops a knot equal to the one kept just before it; a point that comes back later stays.
        // The empty() test keeps a first knot at (0, 0), which equals the start values of son_x
        // and son_y.
        if (!noktalar.empty() && x == son_x && y == son_y) continue;
        noktalar.push_back(Json::array({x, y}));
        son_x = x;
        son_y = y;
    }
    const std::size_t kalan = noktalar.size();
    // The presence of SmoothType counts, whatever its value, but a curve without points stays
    // inactive.
    egri["aktif"] = static_cast<bool>(e.attribute("SmoothType")) && kalan > 0;
    egri["noktalar"] = std::move(noktalar);
    egri["oz"] = oznitelikler(e);
    // How often each point was written, by integer division: 12 knots read and 3 kept give 4. With
    // no points there is nothing to divide by and 4 is stored.
    egri["tekrar"] = kalan > 0 ? static_cast<long long>(okunan / kalan) : 4LL;
    return egri;
}

Json _kanal_oku(const pugi::xml_node& kanal, const Json& teknik_ozellik, std::string_view kaynak) {
    pugi::xml_node cp = kanal.child("CamParams");
    // The null result is how dosyadan_oku recognises a channel to pass over.
    if (!cp) return nullptr;

    Json p = bos_parametre();
    Json& kesim = p["kesim"];
    kesim["gaz"] = "";

    p["egriler"] = Json{{"guc", _egri_oku(kanal.child("PwmRatioFunc"))},
                        {"frekans", _egri_oku(kanal.child("PwmFreqFunc"))}};

    // Keeps the untouched attribute texts beside the typed fields. Child elements sharing a name
    // share one entry, which holds the attributes of the last.
    Json ham = Json::object();
    {
        // The block ends this helper's life before ham is moved away, as it refers to the inside
        // of ham.
        SiraliNesne s(ham);
        s.koy("Channel", oznitelikler(kanal));
        s.koy("CamParams", oznitelikler(cp));
        for (pugi::xml_node c : cp.children())
            if (c.type() == pugi::node_element) s.koy(c.name(), oznitelikler(c));
    }
    p["ham"] = std::move(ham);

    oku(kesim["hiz"], cp, "WorkSpeed");
    oku(kesim["kaldirma"], cp, "LiftHeight");
    oku(kesim["kapama_gecikme"], cp, "DelayBeforeLaserOff");
    oku(kesim["kerf"], cp, "CutGap");
    oku(kesim["mikro"], cp, "MicroLen");

    if (pugi::xml_node cut = cp.child("Cut")) {
        oku(kesim["yukseklik"], cut, "Height");
        oku(kesim["basinc"], cut, "GasPressure");
        oku(kesim["frekans"], cut, "PwmFreq");
        oku(kesim["odak"], cut, "Focus");
        oku(kesim["acma_gecikme"], cut, "TimeStay");
        oku(kesim["huzme"], cut, "BeamSize");
        _guc_oku(oznitelikler(cut), kesim);
        const double tepe_w = kesim.contains("tepe_w") ? kesim["tepe_w"].get<double>() : 0.0;
        const double tepe_guc = kesim["tepe_guc"].get<double>();
        // Derives the source power from the peak in watts and in percent: 3000 W at 75 % gives
        // 4000. With either at zero the default lazer_w stays, which also avoids dividing by zero.
        if (tepe_w != 0 && tepe_guc != 0) p["lazer_w"] = yuvarla_ondalik(tepe_w * 100.0 / tepe_guc, 1);
        oran_oku(kesim["guc"], cut, 1.0);
        if (const char* g = oz(cut, "GasType")) kesim["gaz"] = _gaz_kodu(g);
    }

    if (pugi::xml_node lcp = cp.child("LayerCutParams")) {
        oku(kesim["ivme"], lcp, "WorkAcc");
        oku(kesim["fir"], lcp, "FirFreq");
        oku(kesim["yay_tol"], lcp, "ArcTolerance");
        oku(kesim["kose_tol"], lcp, "CornerTolerance");
    }

    Json& delme = p["delme"];
    // A missing count means one stage, so piercing is on unless the file gives zero or less.
    const long long kademe_sayisi = tamsayiya<long long>(*_sayi(oz(cp, "PierceStepCount"), 1.0));
    delme["kademe_sayisi"] = kademe_sayisi;
    delme["aktif"] = kademe_sayisi > 0;
    // A copy, not a reference, because the array it comes from is replaced below.
    const Json varsayilan = delme["kademeler"][0];
    Json kademeler = Json::array();
    // Nine stages are stored whatever kademe_sayisi says, so that index i - 1 matches element
    // Pierce i even where some are missing.
    for (int i = 1; i <= 9; ++i) {
        Json k = _kademe_oku(cp.child(("Pierce" + std::to_string(i)).c_str()), varsayilan);
        k.erase("akim");
        kademeler.push_back(std::move(k));
    }
    delme["kademeler"] = std::move(kademeler);

    for (auto [bolum, uzun, hiz] : {std::tuple{"yavas_giris", "SlowLeadLength", "SlowLeadSpeed"},
                                    std::tuple{"yavas_bitis", "SlowEndLength", "SlowEndSpeed"}}) {
        Json& y = p[bolum];
        const double u = *_sayi(oz(cp, uzun), 0.0);
        y["uzunluk"] = u;
        oku(y["hiz"], cp, hiz);
        // The length alone decides; a speed without a length leaves the section off.
        y["aktif"] = u > 0;
    }

    if (pugi::xml_node lead = cp.child("LeadLineParam")) {
        Json& g = p["giris_hatti"];
        oku(g["hiz"], lead, "LeadDecSpd");
        oku(g["yukseklik"], lead, "LeadCutH");
        oku(g["stabil"], lead, "LeadDecLen");
        oku(g["frekans"], lead, "PwmFreq");
        oran_oku(g["guc"], lead, 0.5);
        // Presence is tested, not value, so a lead height of 0 still turns the section on.
        g["aktif"] = oz(lead, "LeadCutH") != nullptr || oz(lead, "LeadDecLen") != nullptr;
    }

    if (pugi::xml_node kose = cp.child("CornerParams")) {
        Json& k = p["kose"];
        oku(k["aci"], kose, "Angle");
        oku(k["uzunluk"], kose, "CornerLen");
        oku(k["hiz"], kose, "Speed");
        oku(k["frekans"], kose, "PwmFreq");
        oran_oku(k["guc"], kose, 0.1);
    }

    for (pugi::xml_node c : cp.children()) {
        if (c.type() != pugi::node_element) continue;
        const std::string ad = kucuk(c.name());
        // Elements are matched by part of their name in any letter case. A name with both "film"
        // and "cool" goes to film.
        const bool film = ad.find("evapor") != std::string::npos || ad.find("film") != std::string::npos;
        if (!film && ad.find("cool") == std::string::npos) continue;
        Json& b = p[film ? "film" : "sogutma"];
        b["aktif"] = true;
        const char* hiz = oz(c, "Speed");
        // An empty Speed is treated like a missing one and gives way to WorkSpeed.
        if (hiz == nullptr || *hiz == '\0') hiz = oz(c, "WorkSpeed");
        if (auto x = _sayi(hiz)) b["hiz"] = *x;
        oku(b["yukseklik"], c, "Height");
        oku(b["basinc"], c, "GasPressure");
        // Cooling takes just speed, height and pressure; the rest applies to film.
        if (!film) continue;
        oku(b["frekans"], c, "PwmFreq");
        oku(b["odak"], c, "Focus");
        oran_oku(b["guc"], c, 0.3);
        if (const char* s = oz(c, "PeakPower")) {
            std::optional<double> t = _yuzde_binde(_sayi(s));
            // Unlike the fields read by oku, a PeakPower that yields no value replaces the default
            // with null.
            b["tepe_guc"] = t ? Json(*t) : Json(nullptr);
        }
        if (const char* g = oz(c, "GasType")) b["gaz"] = _gaz_kodu(g);
    }

    double port = *_sayi(oz(kanal, "ChannelPort"), 1.0);
    // Port 0 and a missing port both become layer 1.
    if (port == 0) port = 1.0;
    const long long katman_no = tamsayiya<long long>(port);
    p["katman_no"] = katman_no;
    const std::string fsm(kirp(kanal.child("MaterialName").text().get()));
    p["fsm"] = fsm;
    p["fsm_yolu"] = std::string(kirp(kanal.child("MaterialPath").text().get()));

    const std::string dosya_adi = taban_ad(kaynak);
    const std::string kok_ad = uzantisiz(dosya_adi);
    Json bilgi = Json::object();
    if (!fsm.empty()) {
        bilgi = ad_coz(fsm);
    } else {
        Json b = ad_coz(kok_ad);
        // From a file name just these three facts are taken, so the name and material of such a
        // layer come from the fallbacks below.
        for (const char* k : {"kalinlik", "gaz", "nozul"})
            if (b.contains(k)) bilgi[k] = b[k];
    }

    p["ad"] = dolu(bilgi, "ad") ? bilgi["ad"]
                                : Json(kok_ad + " \u2014 katman " + std::to_string(katman_no));
    if (dolu(bilgi, "kalinlik")) {
        p["kalinlik"] = bilgi["kalinlik"];
    } else {
        const Json& kalinlik = teknik_ozellik.contains("Thickness") ? teknik_ozellik["Thickness"] : Json();
        const double x = _sayi(kalinlik, 0.0).value_or(0.0);
        // The comparison turns a negative zero into plain 0.
        p["kalinlik"] = x != 0 ? x : 0.0;
    }
    if (dolu(bilgi, "malzeme"))
        p["malzeme"] = bilgi["malzeme"];
    else if (dolu(teknik_ozellik, "MaterialName"))
        p["malzeme"] = teknik_ozellik["MaterialName"];
    else
        p["malzeme"] = "";
    p["nozul"] = dolu(bilgi, "nozul") ? bilgi["nozul"] : Json("");

    const std::string kesim_gazi = kesim["gaz"].get<std::string>();
    const std::string* kok_gazi = nullptr;
    if (teknik_ozellik.contains("GasType") && teknik_ozellik["GasType"].is_string()) {
        std::string u;
        try {
            // A GasType that cannot be upper-cased leaves u empty instead of failing the package.
            u = buyuk_harf(teknik_ozellik["GasType"].get<std::string>());
        } catch (const Hata&) {
        }
        kok_gazi = tablo_bul(GAZ_ESLE, u);
    }
    if (dolu(bilgi, "gaz"))
        p["gaz"] = bilgi["gaz"];
    else if (kok_gazi)
        p["gaz"] = *kok_gazi;
    else if (!kesim_gazi.empty())
        p["gaz"] = kesim_gazi;
    else
        p["gaz"] = "Oksijen";
    // Without a material file name, the gas the layer really cuts with wins.
    if (fsm.empty() && !kesim_gazi.empty()) p["gaz"] = kesim_gazi;

    p["kaynak"] = dosya_adi;
    return p;
}

std::vector<Json> dosyadan_oku(const std::filesystem::path& yol) {
    const std::string xml = teknik_uye_oku(yol);
    pugi::xml_document belge;
    xml_yukle(belge, xml, "Teknik parametre bölümü");
    pugi::xml_node kok = belge.document_element();
    const Json teknik = oznitelikler(kok);
    std::vector<Json> kayitlar;
    pugi::xml_node kanallar = kok.child("Channels");
    // A package without Channels gives an empty list, not an error.
    if (!kanallar) return kayitlar;
    std::size_t parametreli = 0;
    // Counts before converting, so an oversized package fails before any record is built. The &&
    // order matters: channels without CamParams do not raise the count, and exactly KATMAN_AZAMI
    // layers still pass.
    for (pugi::xml_node kanal : kanallar.children("Channel"))
        if (kanal.child("CamParams") && ++parametreli > KATMAN_AZAMI)
            throw DegerHatasi("Pakette çok fazla parametreli katman var (en çok " +
                              std::to_string(KATMAN_AZAMI) + ").");
    const std::string kaynak = yol.string();
    for (pugi::xml_node kanal : kanallar.children("Channel")) {
        Json p = _kanal_oku(kanal, teknik, kaynak);
        if (p.is_null()) continue;
        utf8_denetle(p);
        kayitlar.push_back(std::move(p));
    }
    return kayitlar;
}

}  // namespace velmorak
