// The parameter library file: layer records and the machine profile of the
// shop, loaded once, changed in memory and written back atomically. A file
// that cannot be read is kept aside, never overwritten by an empty library.
#include <algorithm>
#include <cerrno>
#include <cmath>

#include "cam/parametre.h"
#include "cam/parametre_ic.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/text.h"
#include "platform/klasorler.h"

namespace velmorak {

namespace fs = std::filesystem;

namespace {

// A library of thousands of records stays far below this.
constexpr std::size_t KUTUPHANE_AZAMI = 128u * 1024u * 1024u;

// The one slot shared by program_klasoru_bagla and veri_dosyasi_yolu. As a local static it exists
// from the first call on, whatever the order in which other statics are built.
std::function<fs::path()>& klasor_saglayici() {
    static std::function<fs::path()> saglayici;
    return saglayici;
}

// A string is returned bare, since dump() would put it in quotes; other values come as their JSON
// text.
std::string metin_bicimi(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    return v.dump();
}

// (p.get(k) or "") as text; a value of another kind throws.
std::string metin_uye(const Json& p, const char* k) {
    auto it = p.find(k);
    if (it == p.end() || !truthy(*it)) return "";
    // A falsy value has already counted as missing, so only a truthy value that is no string gets
    // here.
    if (!it->is_string()) throw DegerHatasi(std::string("Metin olmalı: ") + k);
    return it->get<std::string>();
}

// The name as ekle compares it: " DKP 2 " and "dkp 2" are the same record.
std::string eslesme_adi(const Json& p) { return kucuk_harf(kirp(metin_uye(p, "ad"))); }

// A missing member and a stored null look the same to the caller.
Json uye_ya_da_bos(const Json& p, const char* k) {
    auto it = p.find(k);
    return it == p.end() ? Json() : *it;
}

}  // namespace

// A library settles its path in its constructor, so a provider bound later does not move a library
// that already exists.
void Kutuphane::program_klasoru_bagla(std::function<fs::path()> saglayici) {
    klasor_saglayici() = std::move(saglayici);
}

namespace {

fs::path program_yanindaki_klasor() {
    try {
        return platform::yurutulebilir_yolu().parent_path();
    } catch (const std::exception&) {
        std::error_code ec;
        // If this fails as well the path is empty, and the file name is then relative.
        return fs::current_path(ec);
    }
}

}  // namespace

fs::path veri_dosyasi_yolu(std::string_view ad) {
    fs::path klasor;
    try {
        if (klasor_saglayici()) klasor = klasor_saglayici()();
    } catch (...) {
        klasor.clear();  // any failure of the service: fall back to the program's folder
    }
    const fs::path yanindaki = program_yanindaki_klasor() / ad;
    if (klasor.empty()) return yanindaki;
    const fs::path yol = klasor / ad;
    // An earlier version kept the file beside the program: the shop's
    // records come along once, the old file stays where it is.
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link at the new place counts as
    // present and stops the copy.
    if (!fs::exists(fs::symlink_status(yol, ec)) && yol != yanindaki && fs::is_regular_file(yanindaki, ec)) {
        fs::create_directories(klasor, ec);
        // A failed copy is not reported: the new path is returned either way, and yukle treats a
        // file that is not there as nothing to load.
        fs::copy_file(yanindaki, yol, fs::copy_options::none, ec);
    }
    return yol;
}

fs::path _kutuphane_yolu() { return veri_dosyasi_yolu("parametre_kutuphanesi.json"); }

// The machine profile starts from the defaults, because yukle only lays stored values over it. A
// file that cannot be read or parsed does not throw a Hata from here; the reason is left in uyari.
Kutuphane::Kutuphane(fs::path yol_) : yol(std::move(yol_)), makine(VARSAYILAN_MAKINE) {
    if (yol.empty()) yol = _kutuphane_yolu();
    yukle();
}

// Built on the first call, which also reads the file; the language makes sure that simultaneous
// first calls build it once.
Kutuphane& Kutuphane::ortak() {
    static Kutuphane ornek;
    return ornek;
}

// The caller must already hold kilit, as yukle and kaydet do; locking it again here would
// deadlock. The outcome is told through uyari, and kenara_alinamayan_ stays set as long as the
// damaged file is still in its place.
void Kutuphane::bozugu_kenara_al(const std::string& neden) {
    fs::path hedef = yol;
    hedef += ".bozuk";
    std::error_code ec;
    // A rename may replace an existing target, so a free name is sought first: ".bozuk", then
    // ".bozuk1", ".bozuk2" and so on. Earlier damaged files are kept.
    for (int i = 1; fs::exists(fs::symlink_status(hedef, ec)); ++i) {
        hedef = yol;
        hedef += ".bozuk" + std::to_string(i);
    }
    fs::rename(yol, hedef, ec);
    if (!ec) {
        kenara_alinamayan_.reset();
        uyari = "Parametre kütüphanesi okunamadı (" + neden + "). Dosya \"" +
                hedef.filename().string() +
                "\" adıyla bir kenara alındı; kütüphane bu dosya olmadan açıldı.";
    } else {
        // Remembered so that kaydet tries again before it writes.
        kenara_alinamayan_ = yol;
        uyari = "Parametre kütüphanesi okunamadı (" + neden + ") ve bir kenara alınamadı (" +
                ec.message() + "). Dosyanın üzerine yazılmayacak.";
    }
}

// Everything is read and checked in local values first; parametreler and makine change only after
// the last check. A damaged file therefore leaves the memory as it was, and a missing file is no
// error.
void Kutuphane::yukle() {
    std::lock_guard<std::mutex> tut(kilit);
    uyari.reset();
    std::error_code ec;
    if (!fs::exists(yol, ec)) return;

    std::string metin;
    try {
        metin = dosya_oku(yol, KUTUPHANE_AZAMI);
    } catch (const Hata& e) {
        bozugu_kenara_al(e.what());
        return;
    }
    if (!utf8_gecerli(metin)) {
        bozugu_kenara_al("geçerli UTF-8 metin değil");
        return;
    }
    Json veri;
    try {
        veri = json_oku(metin);
    } catch (const Hata& e) {
        bozugu_kenara_al(e.what());
        return;
    }

    // A file of another shape would lose records at the next save: it is
    // damaged as a whole.
    if (!veri.is_object()) {
        bozugu_kenara_al("beklenen yapıda değil");
        return;
    }
    std::vector<Json> kayitlar;
    if (const Json ps = uye_ya_da_bos(veri, "parametreler"); truthy(ps)) {
        if (!ps.is_array()) {
            bozugu_kenara_al("\"parametreler\" bir liste değil");
            return;
        }
        // Taken by copy, because tamamla changes the record in place.
        for (Json p : ps) {
            try {
                kayitlar.push_back(std::move(tamamla(p)));
            } catch (const Hata& e) {
                // One record that cannot be completed condemns the whole file; skipping it would
                // drop it from the next save.
                bozugu_kenara_al(e.what());
                return;
            }
        }
    }
    Json kayitli_makine = uye_ya_da_bos(veri, "makine");
    if (truthy(kayitli_makine) && !kayitli_makine.is_object()) {
        bozugu_kenara_al("\"makine\" bir sözlük değil");
        return;
    }

    kenara_alinamayan_.reset();
    parametreler = std::move(kayitlar);
    // A profile without "egri_hass" is from an older form: the defaults stay.
    // Through Anahtarli: key by key into an ordered object is quadratic in
    // the stored profile's key count.
    if (kayitli_makine.is_object() && kayitli_makine.contains("egri_hass")) {
        // Stored values replace those of the same key, and keys the file does not have keep their
        // current value.
        Anahtarli ekle(makine);
        for (const auto& [anahtar, deger] : kayitli_makine.items()) ekle.koy(anahtar, deger);
    }
}

// Writes the whole library from memory. While a damaged file is still in the way, nothing is
// written until it has been moved aside.
void Kutuphane::kaydet() {
    std::lock_guard<std::mutex> tut(kilit);
    if (kenara_alinamayan_) {
        std::error_code ec;
        // If the file has disappeared in the meantime there is nothing left to protect, and the
        // save goes on.
        if (fs::exists(fs::symlink_status(*kenara_alinamayan_, ec))) {
            const fs::path eski = yol;
            // bozugu_kenara_al works on yol, so yol points to the remembered file for the length
            // of the call.
            yol = *kenara_alinamayan_;
            bozugu_kenara_al("kaydetmeden önce");
            yol = eski;
            // Still set after the call means that the rename failed again.
            if (kenara_alinamayan_)
                throw DosyaHatasi("Bozuk parametre kütüphanesi bir kenara alınamadığı için üzerine "
                                  "yazılmadı: " + kenara_alinamayan_->string());
        }
        kenara_alinamayan_.reset();
    }

    Json veri = Json::object();
    veri["surum"] = 1;
    veri["parametreler"] = Json::array();
    for (const Json& p : parametreler) veri["parametreler"].push_back(p);
    veri["makine"] = makine;
    JsonYazim yazim;
    yazim.girinti = 1;
    yazim.oge_ayraci = ",";
    yazim.ascii = false;
    const std::string metin = json_yaz(veri, yazim);

    // A bare file name has no parent folder, and asking for an empty one to be created would fail.
    if (fs::path klasor = yol.parent_path(); !klasor.empty()) {
        std::error_code ec;
        fs::create_directories(klasor, ec);
        if (ec) throw sistem_hatasi("Klasör oluşturulamadı", klasor.string(), ec.value());
    }
    atomik_yaz(yol, metin);
}

// The pointer leads into parametreler, so it is good only until ekle or sil changes the list. A
// record whose id is missing or is not a string is never found.
Json* Kutuphane::bul(std::string_view pid) {
    for (Json& p : parametreler) {
        auto it = p.find("id");
        if (it != p.end() && it->is_string() && it->get_ref<const std::string&>() == pid) return &p;
    }
    return nullptr;
}

// p is changed as well: it comes back completed and, after an update, with the id of the record it
// replaced, so that id goes on finding it. If "dkp 2" of layer 1 is stored, " DKP 2 " of layer 1
// replaces it, while the same name on layer 2 is appended. Only the memory changes; kaydet writes
// the file.
std::string Kutuphane::ekle(Json& p, bool uzerine_yaz) {
    tamamla(p);
    if (uzerine_yaz) {
        const std::string ad = eslesme_adi(p);
        const Json katman = uye_ya_da_bos(p, "katman_no");
        for (Json& r : parametreler) {
            // Two records without a layer number match here, as both sides are null.
            if (eslesme_adi(r) == ad && uye_ya_da_bos(r, "katman_no") == katman) {
                p["id"] = uye_ya_da_bos(r, "id");
                r = p;
                return "guncel";
            }
        }
    }
    parametreler.push_back(p);
    return "yeni";
}

void Kutuphane::sil(std::string_view pid) {
    std::erase_if(parametreler, [&](const Json& p) {
        auto it = p.find("id");
        return it != p.end() && it->is_string() && it->get_ref<const std::string&>() == pid;
    });
}

// A file that fails is listed with its reason and the next one goes on. The records go into memory
// only.
IceAktarimSonucu Kutuphane::toplu_ice_aktar(const std::vector<fs::path>& yollar) {
    IceAktarimSonucu sonuc;
    for (const fs::path& yol_ : yollar) {
        const std::string ad = taban_ad(yol_.string());
        try {
            // The file is read completely before its first record is added, so one that fails in
            // reading adds nothing. If ekle fails later, the records added before it stay and
            // remain counted.
            std::vector<Json> kayitlar = dosyadan_oku(yol_);
            if (kayitlar.empty()) {
                sonuc.hatalar.emplace_back(ad, "parametreli katman yok");
                continue;
            }
            for (Json& p : kayitlar) {
                if (ekle(p) == "yeni")
                    ++sonuc.yeni;
                else
                    ++sonuc.guncel;
            }
        } catch (const Hata& e) {
            const bool bilinen = dynamic_cast<const ZipHatasi*>(&e) || dynamic_cast<const XmlHatasi*>(&e) ||
                                 dynamic_cast<const DegerHatasi*>(&e) ||
                                 dynamic_cast<const DosyaHatasi*>(&e) ||
                                 dynamic_cast<const AnahtarHatasi*>(&e);
            // Other kinds of Hata end the whole import; what earlier files added stays in
            // parametreler.
            if (!bilinen) throw;
            // An error without a message is listed by its kind, so the reason is not blank.
            sonuc.hatalar.emplace_back(ad, *e.what() ? std::string(e.what()) : std::string(e.tur()));
        }
    }
    return sonuc;
}

// Ranks the records and filters none out: each gets penalty points, and the lowest comes first. A
// thickness costs 10 per unit of difference, another gas 5, a material not found 1. Asked for
// thickness 3 and a gas, a record of 3 with another gas scores 5 and goes before one of 4 with the
// right gas, which scores 10. Falsy arguments are not scored.
std::vector<Json> Kutuphane::uygunlar(const Json& malzeme, const Json& kalinlik, const Json& gaz) const {
    std::optional<double> k;
    if (truthy(kalinlik)) {
        // A true counts as 1 here and does not go through as_number.
        k = kalinlik.is_boolean() ? std::optional<double>(1.0) : as_number(kalinlik);
        if (!k) throw DegerHatasi("Kalınlık bir sayı değil: " + metin_bicimi(kalinlik));
    }
    const std::string g = truthy(gaz) ? kucuk_harf(metin_bicimi(gaz)) : "";
    const std::string m = truthy(malzeme) ? kucuk_harf(metin_bicimi(malzeme)) : "";

    std::vector<std::pair<double, const Json*>> puanlar;
    for (const Json& p : parametreler) {
        double puan = 0.0;
        if (k) puan += 10 * std::fabs(sayi_veya_sifir(uye_ya_da_bos(p, "kalinlik"), "kalinlik") - *k);
        if (truthy(gaz) && kucuk_harf(metin_uye(p, "gaz")) != g) puan += 5;
        if (truthy(malzeme)) {
            const Json pm = uye_ya_da_bos(p, "malzeme");
            const Json pa = uye_ya_da_bos(p, "ad");
            const std::string metin = kucuk_harf((truthy(pm) ? metin_bicimi(pm) : "") + " " +
                                                 (truthy(pa) ? metin_bicimi(pa) : ""));
            // A part of the text is enough, and the record's own name counts as well as its
            // material.
            if (metin.find(m) == std::string::npos) puan += 1;
        }
        // Pointers spare copying while sorting; they hold because parametreler does not change in
        // this method.
        puanlar.emplace_back(puan, &p);
    }
    // Stable, so records of equal score keep their order in the library.
    std::stable_sort(puanlar.begin(), puanlar.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Json> sonuc;
    sonuc.reserve(puanlar.size());
    for (const auto& [puan, p] : puanlar) sonuc.push_back(*p);
    return sonuc;
}

// A copy made under the lock, so the caller can read it without holding kilit while yukle may
// replace values.
Json Kutuphane::makine_kopyasi() const {
    std::lock_guard<std::mutex> tut(kilit);
    return makine;
}

bool desteklenen_mi(std::string_view yol) {
    const std::string u = uzanti_kucuk(yol);
    return u == ".nsds" || u == ".lxds";
}

// A folder that cannot be opened gives an empty list, and an error on the way ends the walk with
// the files found so far. Subfolders without permission are skipped.
std::vector<fs::path> klasor_tara(const fs::path& klasor) {
    std::vector<fs::path> yollar;
    std::error_code ec;
    fs::recursive_directory_iterator it(klasor, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // An error code of its own: a failed type check on one entry must not end the loop, which
        // watches ec.
        std::error_code tur_ec;
        if (it->is_directory(tur_ec)) continue;
        if (desteklenen_mi(it->path().filename().string())) yollar.push_back(it->path());
    }
    // The walk has no fixed order. Sorting makes an import repeatable, which matters when two
    // files hold the same record and the later one replaces the earlier.
    std::sort(yollar.begin(), yollar.end(),
              [](const fs::path& a, const fs::path& b) { return a.string() < b.string(); });
    return yollar;
}

}  // namespace velmorak
