// The drawing road into the job (choice, DWG screening, packages as
// members, background reading, the review window, names and quantities, one
// undo step) and the other part sources: a folder, the library, standard
// shapes, a new drawing; saving a part type to the library, the part page
// properties (the part page itself is parca_sayfasi.cpp).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "app/ana_ekran.h"
#include "cam/cam.h"
#include "cam/nest_cikti.h"
#include "core/dil.h"
#include "core/errors.h"
#include "core/text.h"
#include "dialogs/nest_diyaloglar.h"
#include "editor/editor_giris.h"
#include "import/lxds_oku.h"
#include "import/pencere/inceleme_penceresi.h"
#include "import/pencere/makine_penceresi.h"
#include "import/pencere/okuma_penceresi.h"
#include "model/varsayilan_ayarlar.h"
#include "nest_window/kaynak.h"
#include "nest_window/nest_penceresi.h"
#include "parts/cizim_oku.h"
#include "platform/tarayici.h"
#include "standard_parts/standart_diyalog.h"

namespace velmorak::nest {

namespace fs = std::filesystem;

// The hooks live in one function-local static, built on the first call and shared by the whole
// process. The reference lets a test assign a hook; one left set affects later imports in the same
// run. Users check that a hook is set before calling it, since an empty std::function would throw.
KaynakKancalari& kaynak_kancalari() {
    static KaynakKancalari k;
    return k;
}

namespace {

std::string dosya_adi(const std::string& yol) { return taban_ad(yol); }

// Only the path is lowered, so `uz` must be given in lower case with its dot: "Kapak.DXF" matches
// ".dxf". The size test comes first because k.size() - uz.size() would wrap around for a path
// shorter than the extension.
bool uzantili(const std::string& yol, std::string_view uz) {
    const std::string k = kucuk_harf(yol);
    return k.size() >= uz.size() && k.compare(k.size() - uz.size(), uz.size(), uz) == 0;
}

// A kind that has no entry in the sets gives an empty array, not null, so a part's `ck` has an
// array under each of the five kinds.
Json anahtar_listesi(const inceleme::Duzeltme_kumeleri& d, const char* tur) {
    Json s = Json::array();
    auto it = d.find(tur);
    if (it != d.end())
        for (const KararAnahtari& k : it->second) s.push_back(anahtar_json(k));
    return s;
}

void hata_kutusu(NestPenceresi& n, const std::string& baslik, const std::string& metin) {
    n.kutular.mesaj(n.pen(), "hata", baslik, metin);
}

// Parts past the largest size the engine places are left out with the
// drawing check's finding; the others go on.
std::vector<std::shared_ptr<Parca>> cok_buyukleri_ayir(NestPenceresi& n, const std::vector<std::shared_ptr<Parca>>& parcalar) {
    // The whole list is checked in one go, so the user gets a single box naming all the findings.
    // With no finding the input goes back unchanged.
    const std::vector<std::string> buyuk = cok_buyuk_parcalar(parcalar);
    if (buyuk.empty()) return parcalar;
    std::string liste;
    for (const std::string& e : buyuk) liste += (liste.empty() ? "" : "\n") + e;
    n.kutular.mesaj(n.pen(), "uyari", "Parça çok büyük", liste);
    std::vector<std::shared_ptr<Parca>> kalan;
    // The findings are plain texts that do not point back to a part record, so each part is
    // checked again alone to decide whether it stays.
    for (const auto& p : parcalar)
        if (cok_buyuk_parcalar({p}).empty()) kalan.push_back(p);
    return kalan;
}

}  // namespace

// ------------------------------------------------------------ drawing road

void _dxf_ekle(NestPenceresi& n, std::vector<std::string> yollar, bool kontrol,
               const std::optional<std::map<std::string, int>>& adetler, const std::optional<std::string>& klasor,
               yukleme::Analiz_haritasi onbellek) {
    // The chooser, the reading and the review wait in event loops of their
    // own while other code adds settings keys: looked up at each use.
    const JsonYeri ortak = n._ortak_yeri();
    // A copy, not a reference into the settings. A missing value or one of the wrong type becomes
    // an empty object, so the later lookups need no type check of their own.
    Json secenek = ortak->contains("ithalat") && (*ortak)["ithalat"].is_object() ? (*ortak)["ithalat"] : Json::object();
    auto on_tanim = [&] {
        return ortak->contains("on_tanim") && (*ortak)["on_tanim"].is_object() ? (*ortak)["on_tanim"] : Json::object();
    };

    if (yollar.empty()) {
        Json ayar = on_tanim();
        ayar["son_klasorler"] =
            ortak->contains("son_klasorler") && (*ortak)["son_klasorler"].is_array() ? (*ortak)["son_klasorler"] : Json::array();
        // The caller's folder wins; the last used folder is only the fallback, and with neither
        // the chooser gets no start folder.
        std::optional<std::string> bas = klasor;
        if (!bas && ortak->contains("son_klasor") && (*ortak)["son_klasor"].is_string())
            bas = (*ortak)["son_klasor"].get<std::string>();
        ithalat::Secim s = ithalat::sec(n.y, n.pen(), bas, ayar, secenek);
        (*ortak)["ithalat"] = s.secenek;
        // The chooser's options were stored just above, before the test for an empty choice, so a
        // cancelled chooser still keeps them.
        secenek = s.secenek.is_object() ? s.secenek : Json::object();
        if (s.yollar.empty()) return;
        // The chooser's own analyses replace whatever cache the caller passed, because they belong
        // to the paths chosen now.
        onbellek = std::move(s.analizler);
        yollar = std::move(s.yollar);
        // Only a free choice updates the recent folders. When the caller fixed the folder, as the
        // library import does, the user's last folder stays as it was.
        if (!klasor) {
            const std::string son = fs::path(yollar.front()).parent_path().string();
            // The newest folder goes first, its older entry is dropped and the list stops at 8.
            // With A, C, B stored and a choice from C, the result is C, A, B. The folder is taken
            // from the first chosen path alone.
            Json yeni = Json::array({son});
            if (ortak->contains("son_klasorler") && (*ortak)["son_klasorler"].is_array())
                for (const Json& k : (*ortak)["son_klasorler"])
                    if (yeni.size() < 8 && k.is_string() && k.get<std::string>() != son) yeni.push_back(k);
            (*ortak)["son_klasor"] = son;
            (*ortak)["son_klasorler"] = std::move(yeni);
        }
    }

    // DWG files while DWG reading is switched off.
    const auto dwg_sayisi = std::count_if(yollar.begin(), yollar.end(), [](const std::string& y) { return dwg_mi(y); });
    if (!DWG_ACIK && dwg_sayisi > 0) {
        n.kutular.mesaj(n.pen(), "uyari", "DWG",
                        std::to_string(dwg_sayisi) + " DWG dosyası alınmadı.\n\n" + std::string(DWG_YOK_MESAJI));
        n.log(std::to_string(dwg_sayisi) + " DWG dosyası alınmadı (DWG desteklenmiyor).");
        // The other drawings go on; the import ends here only when the choice held nothing but DWG
        // files.
        std::erase_if(yollar, [](const std::string& y) { return dwg_mi(y); });
        if (yollar.empty()) return;
    }
    // DWG files while reading is on but the converter is missing.
    const auto dwg_kalan = std::count_if(yollar.begin(), yollar.end(), [](const std::string& y) { return dwg_mi(y); });
    // This can only hold while DWG reading is on, since the step above has otherwise removed such
    // paths.
    if (dwg_kalan > 0 && !dwg_destegi_var()) {
        std::vector<std::string> diger;
        for (const std::string& y : yollar)
            if (!uzantili(y, ".dwg")) diger.push_back(y);
        // Each piece in the language shown, joined after.
        std::string metin = t_doldur("{0} DWG dosyası seçildi ama DWG açmak için gereken ücretsiz 'ODA File Converter' "
                                     "programı bu bilgisayarda kurulu değil.\n\nEvet: İndirme sayfasını aç (kurup "
                                     "programı yeniden başlatın).\n",
                                     {std::to_string(dwg_kalan)});
        // The line about "Hayır" is added only when there are other files to go on with.
        if (!diger.empty())
            metin += t_doldur("Hayır: DWG dosyalarını atla, diğer {0} dosyayla devam et.\n", {std::to_string(diger.size())});
        metin += t("\nAlternatif: dosyayı CAD programında DXF olarak kaydedin.");
        // Under the warning icon: the files cannot be read as chosen.
        const auto& sor =
            n.kutular.uyari_evet_hayir_iptal ? n.kutular.uyari_evet_hayir_iptal : n.kutular.evet_hayir_iptal;
        // Three answers are told apart: true opens the download page and ends the import, false
        // goes on without the DWG files, and none (cancelled, or no box function set) ends it.
        // False also ends it when no other file was chosen.
        const std::optional<bool> c = sor ? sor(n.pen(), "DWG açılamıyor", metin) : std::nullopt;
        if (c == std::optional<bool>(true)) {
            try {
                // An argument vector, never a shell.
                platform::varsayilan_programla_ac(std::string(ODA_INDIRME));
            } catch (const std::exception& e) {
                n.log(std::string("Sayfa açılamadı: ") + e.what(), true);
            }
            return;
        }
        if (!c || diger.empty()) return;
        yollar = std::move(diger);
        n.log(std::to_string(dwg_kalan) + " DWG dosyası atlandı (ODA File Converter kurulu değil).");
    }

    Json ayar = on_tanim();
    std::optional<std::string> birim;
    // A chosen unit goes to the reader twice, as its own argument and as "birim_modu" in the
    // settings. An empty text counts as no choice and leaves both untouched.
    if (secenek.contains("birim") && secenek["birim"].is_string() && !secenek["birim"].get<std::string>().empty()) {
        birim = secenek["birim"].get<std::string>();
        ayar["birim_modu"] = *birim;
    }

    // Packages become one member path per part type.
    std::map<std::string, std::pair<std::string, long>> uyeler;
    // `acik` becomes the new path list. Plain drawings and package members enter it in the order
    // of the choice, each package's members standing where the package stood.
    std::vector<std::string> acik, paket_hatalari;
    for (const std::string& yol : yollar) {
        if (!uzantili(yol, ".lxds")) {
            acik.push_back(yol);
            continue;
        }
        // Each package has its own try, so one that cannot be read is noted and the remaining
        // paths still go on.
        try {
            const PaketParcalari pp = velmorak::parcalar(yol);
            for (std::size_t i = 0; i < pp.parcalar.size(); ++i) {
                // Members count from 1: a package "is.lxds" with two part types gives "is.lxds#1"
                // and "is.lxds#2". The same text is the key in `uyeler`, by which the name and
                // quantity are found again after reading.
                const std::string uye = yol + "#" + std::to_string(i + 1);
                uyeler[uye] = {pp.parcalar[i].ad, pp.parcalar[i].adet};
                acik.push_back(uye);
            }
        } catch (const std::exception& e) {
            n.log("HATA " + dosya_adi(yol) + ": " + velmorak::t(e.what()), true);
            paket_hatalari.push_back(dosya_adi(yol) + ": " + velmorak::t(e.what()));
        }
    }
    // A package that cannot be read is told in the box a drawing gets.
    auto acilamadi = [&](const std::vector<std::string>& hatalar) {
        if (hatalar.empty()) return;
        std::string metin;
        for (std::size_t i = 0; i < hatalar.size(); ++i) metin += (i ? "\n\n" : "") + hatalar[i];
        n.kutular.mesaj(n.pen(), "uyari", "Dosya açılamadı", metin);
    };
    yollar = std::move(acik);
    // Reached when every chosen path was a package and none gave a member. The errors are shown
    // here because the reading step that would show them later never runs.
    if (yollar.empty()) {
        acilamadi(paket_hatalari);
        return;
    }

    const std::optional<yukleme::Okuma_sonucu> okuma = yukleme::analiz_et(n.y, n.pen(), yollar, birim, ayar, onbellek);
    // Cancelling the reading still tells the package errors, which were collected before it began.
    if (!okuma) {
        acilamadi(paket_hatalari);
        n.log("İçe aktarma iptal edildi.");
        return;
    }
    for (const std::string& h : okuma->hatalar) n.log("HATA " + h, true);
    // Package errors and reading errors are joined first, so the user sees one box instead of two.
    paket_hatalari.insert(paket_hatalari.end(), okuma->hatalar.begin(), okuma->hatalar.end());
    acilamadi(paket_hatalari);
    // Paths without an analysis are dropped here; the loops below rely on this when they use `an`
    // without a null check.
    yukleme::Analiz_haritasi analizler;
    for (const auto& [yol, an] : okuma->analizler)
        if (an) analizler.emplace_back(yol, an);
    if (analizler.empty()) return;

    // With the review on, these paths only feed the count in the log line, and the drawings still
    // open there. Without it they are left out of the import.
    std::vector<std::string> hatali;
    // Every warning its line: a drawing of 100,000 holes drawn twice brings
    // as many, written between the window's events.
    std::vector<std::pair<std::string, std::string>> uyarilar;
    for (const auto& [yol, an] : analizler) {
        if (an->seviye() == "hata") hatali.push_back(yol);
        const std::string on = dosya_adi(yol) + ": ";
        for (const Sorun& s : an->sorunlar)
            if (s.seviye == "uyari") uyarilar.emplace_back(on, s.mesaj);
    }
    n.log_satirlari(uyarilar);

    std::vector<std::shared_ptr<Parca>> eklenecek;
    inceleme::Duzeltme duzeltme;
    if (kontrol) {
        (*ortak)["on_tanim_atla"] = false;
        n.log(std::to_string(analizler.size()) + " çizim kontrol sayfasında açılıyor" +
              (hatali.empty() ? std::string(".") : " (" + std::to_string(hatali.size()) + " dosyada hata var)."));
        inceleme::OnTanimlama ot(n.y, n.pen(), analizler, ortak);
        // The hook runs between building the window and waiting on it, because bekle() does not
        // return until the review is over.
        if (kaynak_kancalari().inceleme_acildi) kaynak_kancalari().inceleme_acildi(ot);
        ot.bekle();
        // No result means the review was cancelled. The job has not been touched up to here, so
        // there is nothing to undo.
        if (!ot.sonuc) {
            n.log("İçe aktarma iptal edildi.");
            return;
        }
        eklenecek = *ot.sonuc;
        // The review's list replaces the one read earlier, so the settings stored in `ck` and the
        // file count in the log are those the review ended with.
        analizler = ot.analizler;
        duzeltme = ot.duzeltme;
    } else {
        for (const std::string& yol : hatali) n.log(dosya_adi(yol) + " hatalı, alınmadı.");
        // Removing the faulty drawings from `analizler` too, not just skipping their parts, keeps
        // them out of the naming loop and the final file count.
        std::erase_if(analizler, [&](const auto& e) { return std::find(hatali.begin(), hatali.end(), e.first) != hatali.end(); });
        for (const auto& [yol, an] : analizler)
            for (const auto& p : *an->parcalar()) eklenecek.push_back(p);
    }

    for (const auto& [yol, an] : analizler) {
        if (!an) continue;
        const auto parcalar = an->parcalar();
        // The package's name and quantity are put on the parts read from its member. A member read
        // as one part keeps the plain name; one read as two parts named "Flanş" gives "Flanş-1"
        // and "Flanş-2", each with the member's full quantity.
        if (auto it = uyeler.find(yol); it != uyeler.end()) {
            for (std::size_t k = 0; k < parcalar->size(); ++k) {
                Parca& p = *(*parcalar)[k];
                p.ad = parcalar->size() == 1 ? it->second.first : it->second.first + "-" + std::to_string(k + 1);
                // The quantity is clamped as a long before it is narrowed, so a value from the
                // package stays between 0 and 1,000,000,000.
                p.adet = static_cast<int>(std::clamp<long>(it->second.second, 0, 1'000'000'000));
                p.duzenlendi = true;
            }
        }
        // Starting from the empty sets covers drawings with no corrections, among them all
        // drawings of a run without the review.
        inceleme::Duzeltme_kumeleri d = inceleme::bos_duzeltme();
        if (auto it = duzeltme.find(yol); it != duzeltme.end()) d = it->second;
        // Built once per drawing and copied to each of its parts: the reading settings under
        // "ayar", and the corrections of each kind as a key list.
        Json ck = Json::object();
        ck["ayar"] = an->ayarlar;
        for (const char* tur : {"kapat", "sil", "kes", "birak", "isaret"}) ck[tur] = anahtar_listesi(d, tur);
        for (const auto& p : *parcalar) p->ck = ck;
    }
    // This runs after the package names and counts, so a quantity given by the caller wins. It is
    // matched by the part's `dosya`, and a part whose path is not in the map keeps its count.
    if (adetler && !adetler->empty())
        for (const auto& p : eklenecek)
            if (auto it = adetler->find(p->dosya); it != adetler->end()) p->adet = it->second;

    // The size check stands before the undo snapshot, so an import left with no parts adds no
    // empty undo step.
    eklenecek = cok_buyukleri_ayir(n, eklenecek);
    if (eklenecek.empty()) return;
    // One undo step takes the whole import back (the window's snapshot holds the part types).
    n._kaydet_geri();
    n.is_->parca_ekle(eklenecek);
    // The engine is refreshed once the new part types are in the job, and the change is announced
    // last.
    n.motor->yenile();
    n.log(std::to_string(eklenecek.size()) + " parça eklendi (" + std::to_string(analizler.size()) + " dosya).");
    n._degisiklik();
}

// The common end of the sources that deliver finished parts, such as the standard shapes and the
// drawing editor. An empty list does nothing, so callers can pass on a dialog's empty result.
// `mesaj` follows the count in the log, without a full stop.
void parcalari_ekle(NestPenceresi& n, const std::vector<std::shared_ptr<Parca>>& parcalar_, const std::string& mesaj) {
    const std::vector<std::shared_ptr<Parca>> parcalar = cok_buyukleri_ayir(n, parcalar_);
    if (parcalar.empty()) return;
    n._kaydet_geri();
    n.is_->parca_ekle(parcalar);
    n.motor->yenile();
    // This hook is optional and may be unset, hence the test before the call.
    if (n.resimleri_bosalt) n.resimleri_bosalt();
    n.log(std::to_string(parcalar.size()) + " " + mesaj + ".");
    n._degisiklik();
}

// ------------------------------------------------------------ other sources

void _klasor_ekle(NestPenceresi& n) {
    std::string klasor;
    // A set hook replaces the Tk dialog entirely. Either way an empty text means cancelled.
    if (kaynak_kancalari().klasor_sec) klasor = kaynak_kancalari().klasor_sec(n);
    else klasor = n.y.cagir("tk_chooseDirectory", "-parent", n.pen(), "-title", "DXF klasörü", "-mustexist", 1).metin();
    if (klasor.empty()) return;
    std::vector<std::string> adlar;
    try {
        for (const fs::directory_entry& e : fs::directory_iterator(fs::path(klasor))) {
            // With the error code, an entry whose type cannot be read is skipped instead of
            // throwing. Failures of the folder walk itself still throw and end in the box below.
            std::error_code hk;
            if (!e.is_regular_file(hk)) continue;
            adlar.push_back(e.path().filename().string());
        }
    } catch (const std::exception& e) {
        hata_kutusu(n, "Hata", "Klasör okunamadı:\n" + klasor + "\n" + e.what());
        return;
    }
    // A directory is walked in no defined order; sorting makes the import order repeatable. The
    // comparison is by character code, so "B.dxf" comes before "a.dxf".
    std::sort(adlar.begin(), adlar.end());
    std::vector<std::string> yollar;
    for (const std::string& a : adlar)
        for (std::string_view uz : CIZIM_UZANTILARI)
            if (uzantili(a, uz)) {
                yollar.push_back((fs::path(klasor) / a).string());
                // One match is enough; without the break, a name that fits two of the listed
                // extensions would be imported twice.
                break;
            }
    if (yollar.empty()) {
        n.kutular.mesaj(n.pen(), "bilgi", "Bilgi", "Klasörde DXF yok.");
        return;
    }
    _dxf_ekle(n, yollar);
}

namespace {
// The failure is shown here, so callers only have to stop when they get none. A window without a
// shell, or a shell without settings, asks with an empty object.
std::optional<fs::path> kutuphane(NestPenceresi& n) {
    try {
        Json* a = n.kabuk ? n.kabuk->ayarlar() : nullptr;
        return app::kutuphane_klasoru(a ? *a : Json::object());
    } catch (const std::exception& e) {
        hata_kutusu(n, "Hata", std::string("Parça kütüphanesi klasörü oluşturulamadı:\n") + e.what());
        return std::nullopt;
    }
}
}  // namespace

void _kutuphaneden(NestPenceresi& n) {
    // The empty path list makes the drawing road open its chooser, and the folder given makes it
    // start in the library.
    if (const auto k = kutuphane(n)) _dxf_ekle(n, {}, true, std::nullopt, k->string());
}

void _standart_parca(NestPenceresi& n) {
    const auto parcalar = standart_parca_diyalogu(n.y, n.pen(), n.is_->stoklar);
    parcalari_ekle(n, parcalar, "standart parça eklendi");
}

void _yeni_cizim(NestPenceresi& n) {
    Json* a = n.kabuk ? n.kabuk->ayarlar() : nullptr;
    std::optional<std::vector<ParcaRef>> p;
    try {
        // Only Hata becomes a box here; any other exception passes on to the caller. An empty
        // optional ends the command without a message.
        p = yeni_cizim(n.pen(), a ? *a : Json::object());
    } catch (const Hata& e) {
        hata_kutusu(n, "Hata", e.what());
        return;
    }
    if (p) parcalari_ekle(n, *p, "parça çizim düzenleyiciden eklendi");
}

fs::path kutuphane_dosyasi(const fs::path& klasor, const std::string& ad) {
    // The extension is added after cleaning, so a part named "Kapak 10" becomes "Kapak 10.dxf" in
    // the library folder.
    const fs::path yol = klasor / (dosya_adi_temizle(ad, "parca") + ".dxf");
    // The cleaned name holds no separator; the check keeps it that way.
    if (yol.parent_path() != klasor || yol.filename() == "." || yol.filename() == "..")
        throw DosyaHatasi("Geçersiz dosya adı: " + ad);
    return yol;
}

void _kutuphaneye_ekle(NestPenceresi& n, int t) {
    if (t < 0 || static_cast<std::size_t>(t) >= n.is_->parcalar.size()) return;
    const auto k = kutuphane(n);
    if (!k) return;
    const Parca& p = *n.is_->parcalar[static_cast<std::size_t>(t)];
    fs::path yol;
    try {
        // The path is worked out inside the try because a refused name throws; it is then reported
        // in the same box as a failed write.
        yol = kutuphane_dosyasi(*k, p.ad);
        std::error_code hk;
        if (fs::exists(yol, hk)) {
            if (!n.kutular.evet_mi(n.pen(), "Kütüphane",
                                   "Kütüphanede bu adla bir dosya var:\n" + yol.string() + "\n\nÜzerine yazılsın mı?"))
                return;
        }
        // The part is written by way of a temporary sheet that never joins the job: as large as
        // the part, with a single placement of type `t`, unturned at the origin. Each side is at
        // least 1, so a part measuring 0.4 by 250 gets a sheet of 1 by 250.
        Levha l(0, std::max(1.0, p.genislik), std::max(1.0, p.yukseklik), {Yerlesim{t, 0.0, false, 0.0, 0.0}});
        geometri_dxf(*n.is_, l, yol);
    } catch (const std::exception& e) {
        hata_kutusu(n, "Kütüphane", std::string("Kaydedilemedi:\n") + e.what());
        return;
    }
    n.log(p.ad + " parça kütüphanesine eklendi: " + yol.string());
}

// ------------------------------------------------------ editing part types

void _parca_ozellik(NestPenceresi& n, int t) {
    if (t < 0 || static_cast<std::size_t>(t) >= n.is_->parcalar.size()) return;
    Parca& p = *n.is_->parcalar[static_cast<std::size_t>(t)];
    const std::vector<std::string>& secenekler = DONME_SECENEKLERI();
    const std::optional<Json> s = kaynak_kancalari().ozellikler ? kaynak_kancalari().ozellikler(n, p)
                                                                 : dialogs::parca_ozellikleri(n.y, n.pen(), p, secenekler);
    // A cancelled dialog and an empty answer both end here, before the snapshot, so neither leaves
    // an undo step.
    if (!s || s->empty()) return;
    // `p` refers to the job's own record and is edited in place, so the snapshot must come before
    // the first assignment.
    n._kaydet_geri();
    const std::string ad = s->value("ad", std::string());
    if (!ad.empty()) p.ad = ad;
    // The clamp works on the double first, because converting one outside the range of int is
    // undefined. Then 2.7 gives 2, -5 gives 0 and 3e12 gives 1,000,000,000. An entry that is not a
    // number keeps the old count.
    if (auto v = as_number(s->value("adet", Json()))) p.adet = std::max(0, static_cast<int>(std::clamp(*v, -1e9, 1e9)));
    // Priorities stay between 0 and 999, so 1500 is stored as 999.
    if (auto v = as_number(s->value("oncelik", Json()))) p.oncelik = static_cast<int>(std::clamp(*v, 0.0, 999.0));
    if (s->contains("donme") && (*s)["donme"].is_string()) p.donme = (*s)["donme"].get<std::string>();
    // Unlike the fields above, a missing flag is stored as false instead of keeping the old value,
    // so whatever answers for the dialog must return both flags each time.
    p.ayna_izni = truthy(s->value("ayna_izni", Json(false)));
    p.ic_yasak = truthy(s->value("ic_yasak", Json(false)));
    n.motor->yenile();
    n._degisiklik();
}

}  // namespace velmorak::nest

namespace velmorak::nest {

void NestPenceresi::_dxf_ekle(const std::vector<std::string>& dxfler, const yukleme::Analiz_haritasi& onbellek) {
    // The free function takes an empty list as a request to open the chooser, so the test keeps a
    // window started without drawings from showing one. The `nest::` is needed because this member
    // hides the free function of the same name. The review is always on here.
    if (!dxfler.empty()) nest::_dxf_ekle(*this, dxfler, true, std::nullopt, std::nullopt, onbellek);
}

}  // namespace velmorak::nest
