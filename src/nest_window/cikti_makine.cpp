// Controller packages and G-code programs of the nested sheets, and the
// G-code template editor.
#include <algorithm>
#include <cmath>
#include <optional>

#include "cam/cam.h"
#include "cam/lazer_post.h"
#include "cam/makine_ciktisi.h"
#include "core/dil.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/yazilan_sayi.h"
#include "nest_window/cikti.h"

namespace velmorak::nest {

namespace {

// Each of these keys is both a field of the form in _makine_aktar and a key under
// "makine_kanallar". The form is filled and its answer read by walking this list, so a new channel
// has to be added here, to the form's fields and to the defaults together.
constexpr const char* KANAL_ANAHTARLARI[] = {"kesim", "isaretleme", "tabaka"};
// _gkod_aktar falls back on this name without testing for it, so the set returned by sablonlar()
// has to hold it.
constexpr const char* VARSAYILAN_SABLON = "ISO / Fanuc lazer";

// The job's controller layer numbers laid over the defaults.
Json kanallar(const Is& is_) {
    // Starting from the full defaults means that a key the job does not set still has a number. A
    // setting that is missing or is not an object changes nothing.
    Json k = VARSAYILAN_KANALLAR();
    if (auto it = is_.ayarlar.find("makine_kanallar"); it != is_.ayarlar.end() && it->is_object())
        for (const auto& [a, v] : it->items()) k[a] = v;
    return k;
}

// Null gives yedek at once, and so does a value that gkod_tam_sayi refuses by throwing. Because it
// does not throw for bad input, calls can be nested as a chain of fallbacks.
long long sayi_ya_da(const Json& v, long long yedek) {
    try {
        if (v.is_null()) return yedek;
        return gkod_tam_sayi(v, "katman");
    } catch (const std::exception&) {
        return yedek;
    }
}

// A count of 0 or below reads as 1, so such a sheet gets no "_x" suffix in its file name.
long long levha_adedi(const Levha& l) { return l.adet > 1 ? l.adet : 1; }

// Tells a finished export twice, in the log with the folder and in a box with the file names.
// hedefler must not be empty, since front() is read; the folder of the first target stands for all
// of them.
void ozetle(NestPenceresi& n, const std::vector<std::filesystem::path>& hedefler, const std::string& log_metni,
            const std::string& baslik) {
    n.log(std::to_string(hedefler.size()) + log_metni + hedefler.front().parent_path().string());
    if (n.kutular.mesaj)
        n.kutular.mesaj(n.pen(), "bilgi", baslik, dosya_listesi_metni(hedefler, " dosya kaydedildi:\n"));
}

}  // namespace

// ------------------------------------------------------------ controller package

void _makine_aktar(NestPenceresi& n, std::string bicim, bool hepsi,
                   const std::optional<std::vector<std::size_t>>& secim) {
    // A given selection that is not empty wins over hepsi. The indexes taken here are kept through
    // all the dialogs below, which is why the writer looks each sheet up again with a range check.
    const std::vector<std::size_t> levhalar = yazilacak_levhalar(n, hepsi, secim ? &*secim : nullptr);
    if (yazilacak_yok(n, levhalar)) return;
    // The hook is shared by all windows and may be unset. Unset lets the export through; one that
    // returns false ends it here without a message.
    if (NestPenceresi::disa_aktarma_denetimi && !NestPenceresi::disa_aktarma_denetimi(n)) return;
    if (!_cakisma_uyarisi(n, levhalar)) return;
    if (bicim == "nrp2") {
        // The warning form of the three-way question is preferred and the plain one is its
        // substitute. With neither set nobody can agree to the unsigned file, so nothing is
        // exported.
        const auto& sor = n.kutular.uyari_evet_hayir_iptal ? n.kutular.uyari_evet_hayir_iptal
                                                           : n.kutular.evet_hayir_iptal;
        if (!sor) return;
        const auto c = sor(
            n.pen(), ".nrp2 imzasız",
            "CypNest .nrp2 dosyaları CypNest'in dijital imzasını taşır; bu imza başka programla üretilemez. Bu "
            "yüzden buradan çıkan .nrp2 dosyasını makine REDDEDEBİLİR.\n\nAynı kesim planı CypCut'ın kendi "
            "dosyası .lxds olarak sorunsuz açılır.\n\nEvet: .lxds olarak kaydet (önerilen)\nHayır: yine de imzasız "
            ".nrp2 kaydet");
        // No value is cancel and ends the export. Yes switches to lxds, and no keeps nrp2, so past
        // this block bicim is one of these two whatever the caller asked for.
        if (!c) return;
        if (*c) bicim = "lxds";
    } else {
        bicim = "lxds";
    }
    const Json onceki = kanallar(*n.is_);
    bool telafi = false;
    // One sheet for which telafi_var holds is enough to start the box ticked; the sheets after it
    // are not tested any more.
    for (std::size_t i : levhalar) telafi = telafi || telafi_var(*n.is_, n.is_->levhalar[i]);

    dialogs::AyarFormu f;
    f.baslik = "Makineye aktar";
    std::string not_ =
        "Kesim sırası, başlangıç noktaları ve katmanlar dosyaya yazılır. Giriş/çıkış çizgilerini makine kendi "
        "katman parametresine göre ekler.";
    if (bicim == "nrp2")
        not_ += t("\n\n.nrp2: CypNest dosyasının kök imzası üretilemez; bu dosya imzasızdır, makine kabul etmeyebilir. "
                  "Önerilen: .lxds.");
    f.alanlar = {{"b", not_, "bilgi"},
                 {"kesim", "Kesim katman no (CypCut)", "tamsayi"},
                 {"isaretleme", "Markalama katman no", "tamsayi"},
                 {"tabaka", "Tabaka kaldırma katman no", "tamsayi"},
                 {"telafili",
                  "Plakadaki telafiyi dosyaya yaz (makinede telafi KAPALI olmalı; işaretsizse hiçbir parçaya telafi "
                  "yazılmaz)",
                  "onay"}};
    f.degerler = Json::object();
    for (const char* k : KANAL_ANAHTARLARI) f.degerler[k] = onceki.value(k, Json());
    f.degerler["telafili"] = telafi;
    const std::optional<Json> sonuc = cikti_durumu(n).form(std::move(f));
    // A cancelled form and an empty answer are treated alike. Up to this point no setting of the
    // job has been changed.
    if (!sonuc || !sonuc->is_object() || sonuc->empty()) return;

    Json kan = Json::object();
    for (const char* k : KANAL_ANAHTARLARI) {
        const Json cevap = sonuc->value(k, Json());
        // 0 serves as the mark for "no usable answer": an empty box, an unreadable one and a typed
        // 0 all lead to the fallback on the next line.
        long long v = sayi_ya_da(cevap, 0);
        // The earlier number is tried first, then the default, then 1. The default is looked up
        // with at() whenever this line runs, even if the earlier number is good, so each key must
        // exist in the defaults.
        if (v == 0) v = sayi_ya_da(onceki.value(k, Json()), sayi_ya_da(VARSAYILAN_KANALLAR().at(k), 1));
        // Keeps the number within 1 to 15: a typed 40 becomes 15 and a typed -3 becomes 1. With an
        // empty box and an earlier 4 the result is 4.
        kan[k] = std::clamp<long long>(v, 1, 15);
    }
    // Stored before the targets are asked for, so the layer numbers are remembered even when the
    // file dialog is then cancelled.
    n.is_->ayarlar["makine_kanallar"] = kan;
    n._varsayilanlari_kaydet();
    const bool telafili = sonuc->value("telafili", Json(false)).is_boolean() && sonuc->at("telafili").get<bool>();

    const std::string on_ek = cikti_taban_adi(*n.is_, cikti_durumu(n).saat());
    const std::string uz = "." + bicim;
    HedefSorusu s;
    // One sheet gets the ordinary save dialog even when all sheets were asked for; a folder is
    // chosen only when there are several.
    s.klasor_modu = hepsi && levhalar.size() > 1;
    s.klasor_basligi = "Makine dosyalarının kaydedileceği klasör";
    s.uzanti = uz;
    s.turler = {{bicim == "lxds" ? "CypCut" : "CypNest", {"*" + uz}}};
    // The names are pushed in the order of levhalar, because the writer below uses the same k for
    // the target and for the sheet.
    for (std::size_t i : levhalar) {
        // Sheet numbers count from 1: for the base name "plaka", index 0 with a count of 3 gives
        // "plaka_01_x3", and with a count of 1 "plaka_01".
        std::string ad = on_ek + "_" + levha_no_metni(static_cast<long long>(i) + 1);
        if (levha_adedi(n.is_->levhalar[i]) > 1) ad += "_x" + std::to_string(levha_adedi(n.is_->levhalar[i]));
        s.adlar.push_back(ad);
    }
    const auto hedefler = hedefleri_sor(n, s);
    if (!hedefler) return;
    // A package of one of these targets whose write was cut short (the
    // program was killed) left its temporary ("NAME.lxds.tmp") beside it;
    // a machine's send folder would list it. Only those go, before the new
    // packages are written: a file of the user's that merely looks like
    // one stays.
    const std::vector<std::filesystem::path> temizlenen = kalan_gecicileri_temizle(*hedefler);
    if (!temizlenen.empty()) {
        std::string liste;
        for (const auto& y : temizlenen) liste += (liste.empty() ? "" : ", ") + y.string();
        n.log(t_doldur("Yarım kalmış yazımlardan kalan {0} geçici dosya silindi: {1}",
                       {std::to_string(temizlenen.size()), liste}));
    }
    // Planning and zipping the packages of a big job takes seconds: they
    // are made beside the window from a copy of the job, in sheet order.
    const auto kopya = std::make_shared<const Is>(n.is_->hafif_kopya());
    // The writer captures copies and a shared job, nothing of the window. Work that was given up
    // may still be running after this function has returned, so a reference to a local here would
    // dangle.
    const bool yazildi = arkada_yaz(
        n, "Makine dosyaları hazırlanıyor…", *hedefler,
        [kopya, levhalar, kan, telafili, bicim](std::size_t k, const std::filesystem::path& gecici) {
            const std::size_t i = levhalar[k];
            const PaketSonucu p =
                paket_olustur(*kopya, yazilacak_levha(*kopya, i), kan, telafili, bicim, "Sonuc" + std::to_string(i + 1));
            // gecici is the temporary path handed out by arkada_yaz, which puts the file in its
            // place itself after the writer's run. Writing to the target from here would bypass
            // that.
            atomik_yaz(gecici, p.bayt);
        },
        "Hata", "Makine dosyası yazılamadı:\n");
    // False means given up or failed. A failure has already been shown by arkada_yaz, so nothing
    // more is said here.
    if (!yazildi) return;
    ozetle(n, *hedefler, " makine dosyası (" + uz + ") kaydedildi: ", "Makineye aktar");
}

// ------------------------------------------------------------ G-code

void _gkod_aktar(NestPenceresi& n, bool hepsi) {
    // The gates are those of _makine_aktar, but there is no selection: either all sheets are
    // written or the one shown.
    const std::vector<std::size_t> levhalar = yazilacak_levhalar(n, hepsi);
    if (yazilacak_yok(n, levhalar)) return;
    if (NestPenceresi::disa_aktarma_denetimi && !NestPenceresi::disa_aktarma_denetimi(n)) return;
    if (!_cakisma_uyarisi(n, levhalar)) return;

    const Json sablon_seti = sablonlar();
    // The job's settings are laid over the defaults key by key, so a setting the job does not hold
    // keeps its default and the form has a value to show.
    Json onceki = VARSAYILAN();
    if (auto it = n.is_->ayarlar.find("gkod"); it != n.is_->ayarlar.end() && it->is_object() && !it->empty())
        for (const auto& [a, v] : it->items()) onceki[a] = v;
    // A remembered template that was removed from the templates file: the
    // program is written with the first built-in one, and the log says so.
    const std::string hatirlanan = onceki.value("sablon", Json("")).is_string() ? onceki["sablon"].get<std::string>()
                                                                                : std::string();
    if (!sablon_seti.contains(hatirlanan)) {
        n.log("G-kodu şablonu bulunamadı: \"" + hatirlanan + "\"; \"" + VARSAYILAN_SABLON + "\" kullanılıyor.", true);
        onceki["sablon"] = VARSAYILAN_SABLON;
    }

    dialogs::AyarFormu f;
    f.baslik = "G-kodu";
    std::vector<std::string> adlar;
    for (const auto& [ad, kayit] : sablon_seti.items()) adlar.push_back(ad);
    f.alanlar = {{"b",
                  "Kesim sırası, giriş/çıkış, mikro bağlar ve işaretleme ekrandaki kesim yoluyla aynıdır. Besleme "
                  "katman parametrelerindeki kesim hızından alınır.",
                  "bilgi"},
                 {"sablon", "Makine / şablon", "secim", adlar},
                 {"telafi", "Telafi", "secim", {"Program", "Makine (G41/G42)"}},
                 {"d_no", "Telafi no (D)", "tamsayi"},
                 {"yay", "Yayları G2/G3 olarak yaz", "onay"},
                 {"yay_tol", "Yay toleransı (mm)", "sayi"},
                 {"program_no", "Program no", "tamsayi"}};
    f.degerler = onceki;
    const std::optional<Json> sonuc = cikti_durumu(n).form(std::move(f));
    if (!sonuc || !sonuc->is_object() || sonuc->empty()) return;
    // A field answered with null keeps its earlier value. "b" is the information text of the form
    // and must not end up among the settings.
    Json ayar = onceki;
    for (const auto& [a, v] : sonuc->items())
        if (a != "b" && !v.is_null()) ayar[a] = v;
    // As with the layer numbers, the answer is kept even if the target dialog is cancelled
    // afterwards.
    n.is_->ayarlar["gkod"] = ayar;
    n._varsayilanlari_kaydet();

    std::string sablon = ayar.value("sablon", Json("")).is_string() ? ayar["sablon"].get<std::string>() : "";
    // The name is tested again because it now comes from the form's answer, not from the
    // remembered setting that was checked above.
    const Json secilen = sablon_seti.contains(sablon) ? sablon_seti[sablon] : sablon_seti[VARSAYILAN_SABLON];
    // ".nc" stands when the template has no extension, an empty one or one that is not text. A
    // template's own extension is cleaned first, since it becomes part of a file name.
    std::string uz = ".nc";
    if (auto it = secilen.find("uzanti"); it != secilen.end() && it->is_string() && !it->get<std::string>().empty())
        uz = uzanti_temizle(it->get<std::string>());
    const std::string on_ek = cikti_taban_adi(*n.is_, cikti_durumu(n).saat());

    HedefSorusu s;
    s.klasor_modu = hepsi && levhalar.size() > 1;
    s.klasor_basligi = "G-kodu dosyalarının kaydedileceği klasör";
    s.uzanti = uz;
    s.turler = {{"G-kodu", {"*" + uz}}, {"Tümü", {"*.*"}}};
    // Unlike the package names, these carry no count: index 4 gives "_05" however many copies of
    // the sheet there are.
    for (std::size_t i : levhalar) s.adlar.push_back(on_ek + "_" + levha_no_metni(static_cast<long long>(i) + 1));
    const auto hedefler = hedefleri_sor(n, s);
    if (!hedefler) return;
    // Read here in the window's thread and passed on by value, so the writer does not have to
    // touch the live job.
    const Json kan = kanallar(*n.is_);
    // Planning and posting a big job takes seconds: the programs are made
    // beside the window from a copy of the job.
    const auto kopya = std::make_shared<const Is>(n.is_->hafif_kopya());
    // The programs' notes (contours the controller cannot be given the
    // amount of), written one after another by the one writer.
    const auto notlar = std::make_shared<std::vector<std::string>>();
    const bool yazildi = arkada_yaz(
        n, "G-kodu hazırlanıyor…", *hedefler,
        [kopya, levhalar, ayar, kan, on_ek, notlar](std::size_t k, const std::filesystem::path& gecici) {
            const std::size_t i = levhalar[k];
            // The program number differs from sheet to sheet, so each gets its own copy of the
            // settings; ayar is shared by all the calls.
            Json bu = ayar;
            // The number follows the sheet's place in the job, not in this export: starting from
            // 1000, the third sheet gets 1002 even when it is written alone.
            bu["program_no"] = gkod_tam_sayi(ayar.value("program_no", Json(1000)), "program_no") +
                               static_cast<long long>(i);
            // Collected apart and added to the shared list only after the file is written, so a
            // sheet whose program fails leaves no notes.
            std::vector<std::string> bu_notlar;
            const std::string metin = gkod(*kopya, yazilacak_levha(*kopya, i), bu, kan,
                                           on_ek + " LEVHA " + std::to_string(i + 1), &bu_notlar);
            gkod_dosyaya_yaz(gecici, metin);
            for (const std::string& s : bu_notlar) notlar->push_back(t_doldur("Levha {0}: {1}", {std::to_string(i + 1), s}));
        },
        "Hata", "G-kodu yazılamadı:\n");
    // Given up or failed, nothing was written: its notes are not told either.
    if (!yazildi) return;
    // The worker has finished by now, so the list can be read without a lock, and the log is
    // written from the window's side only.
    for (const std::string& s : *notlar) n.log(s, true);
    ozetle(n, *hedefler, " G-kodu dosyası (" + sablon + ") kaydedildi: ", "G-kodu");
}

// ------------------------------------------------------------ template editor

namespace {

// "Ondalık hane" as typed: read by the one whole-number reading, negatives
// allowed, clamped to 0..5; an empty box (a template without it) is 3. A
// text that holds no whole number gives none.
std::optional<long long> ondalik_oku(const Json& v) {
    // A number out of range is moved to the nearest limit, not refused: 7 becomes 5 and -2 becomes
    // 0.
    if (v.is_number_integer()) return std::clamp<long long>(v.get<long long>(), 0, 5);
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Only a whole value counts: 4.0 gives 4, while 2.5 and NaN give 3. The inner clamp comes
        // before the cast because converting a double beyond the range of long long is undefined.
        if (std::isfinite(d) && d == std::floor(d)) return std::clamp<long long>(static_cast<long long>(std::clamp(d, -1e6, 1e6)), 0, 5);
        return 3;
    }
    // Null and other kinds that are not text count as an empty box, so text is the only input that
    // can be refused.
    if (!v.is_string()) return 3;
    const std::string_view s = ascii_kirp(v.get_ref<const std::string&>());
    if (s.empty()) return 3;
    const std::optional<long long> n = yazilan_tam_sayi_oku(s, {}).deger;
    if (!n) return std::nullopt;
    return std::clamp<long long>(*n, 0, 5);
}

// The line that refuses the decimal places a form holds; "" when they read.
std::string ondalik_hatasi(const Json& sonuc) {
    // A missing field becomes null, which reads as 3, so an answer without the field passes. The
    // form's own check and the save both use this function and therefore cannot disagree.
    const Json v = sonuc.is_object() ? sonuc.value("ondalik", Json()) : Json();
    if (ondalik_oku(v)) return "";
    return t_doldur("{0} alanında geçersiz sayı: {1}",
                    {t("Ondalık hane"), oldugu_gibi(ascii_kirp(v.is_string() ? v.get_ref<const std::string&>() : ""))});
}

}  // namespace

// Builds the form without opening it and returns the template name with it, because the save has
// to use the same name as the title.
std::pair<std::string, dialogs::AyarFormu> gkod_sablon_formu(const Is& is_) {
    const Json sablon_seti = sablonlar();
    std::string ad;
    if (auto it = is_.ayarlar.find("gkod"); it != is_.ayarlar.end() && it->is_object())
        if (auto s = it->find("sablon"); s != it->end() && s->is_string()) ad = s->get<std::string>();
    if (ad.empty()) ad = "Özel";
    // A remembered name that is no longer in the set keeps its title and is also the name saved
    // to; only the boxes then start from the built-in "Özel".
    const Json degerler = sablon_seti.contains(ad) ? sablon_seti[ad] : SABLONLAR().at("Özel");

    dialogs::AyarFormu f;
    f.baslik = "G-kodu şablonu — " + ad;
    f.alanlar = {{"b",
                  "{katman} = katman no, {d} = telafi no. Başlık / bitiş blokları için lazer_postlari.json dosyası "
                  "düzenlenebilir.",
                  "bilgi"},
                 {"kesim_basla", "Kesim başla (delme dahil)", "metin"},
                 {"kesim_bitir", "Kesim bitir", "metin"},
                 {"isaret_basla", "Markalama başla", "metin"},
                 {"isaret_bitir", "Markalama bitir", "metin"},
                 {"bosluk_basla", "Mikro bağ başı (lazer kapat)", "metin"},
                 {"bosluk_bitir", "Mikro bağ sonu (lazer aç)", "metin"},
                 {"duraklama", "Duraklama", "metin"},
                 {"telafi_sol", "Telafi sol", "metin"},
                 {"telafi_sag", "Telafi sağ", "metin"},
                 {"telafi_iptal", "Telafi iptal", "metin"},
                 {"uzanti", "Dosya uzantısı", "metin"},
                 {"ondalik", "Ondalık hane", "metin"},
                 {"satir_no", "Satır numarası (N10, N20…)", "onay"},
                 {"f_modal", "F yalnız değişince yazılsın", "onay"}};
    f.degerler = Json::object();
    for (const auto& a : f.alanlar)
        if (a.tur != "bilgi") {
            // The decimal places are saved as a number but edited in a text box, so a number is
            // turned into text before it reaches such a box. The tick boxes get their value
            // unchanged.
            const Json v = degerler.value(a.anahtar, Json());
            if (a.tur == "metin" && v.is_number_integer()) f.degerler[a.anahtar] = std::to_string(v.get<long long>());
            else if (a.tur == "metin" && v.is_number()) f.degerler[a.anahtar] = tek_okunur(kisa_sayi(v.get<double>()));
            else f.degerler[a.anahtar] = v;
        }
    f.denetle = ondalik_hatasi;
    return {ad, std::move(f)};
}

void _gkod_sablon_duzenle(NestPenceresi& n) {
    auto [ad, f] = gkod_sablon_formu(*n.is_);
    const std::optional<Json> sonuc = cikti_durumu(n).form(std::move(f));
    if (!sonuc || !sonuc->is_object() || sonuc->empty()) return;
    // The answer is not laid over the earlier template here: only the fields that came back with a
    // value go to sablon_kaydet.
    Json d = Json::object();
    for (const auto& [a, v] : sonuc->items())
        if (a != "b" && !v.is_null()) d[a] = v;
    // The form refuses such a text on its own; an answer that reaches here
    // unread stops the save with the same line.
    if (const std::string hata = ondalik_hatasi(d); !hata.empty()) {
        n.log(hata, true);
        return;
    }
    // The value can be dereferenced because ondalik_hatasi has just accepted the same one. It
    // turns from text into a number here, so a typed "7" is saved as 5.
    d["ondalik"] = *ondalik_oku(d.value("ondalik", Json(3)));
    try {
        // A text returned by sablon_kaydet is only logged and the save still counts as done; a
        // failure arrives as an exception.
        if (const auto not_ = sablon_kaydet(ad, d)) n.log(*not_, true);
    } catch (const std::exception& e) {
        if (n.kutular.mesaj)
            n.kutular.mesaj(n.pen(), "hata", "Hata", "G-kodu şablonu kaydedilemedi:\n" + hata_metni(_dosya(), e));
        // Leaves before the line below, which would report the template as saved.
        return;
    }
    n.log("G-kodu şablonu kaydedildi: " + ad);
}

}  // namespace velmorak::nest
