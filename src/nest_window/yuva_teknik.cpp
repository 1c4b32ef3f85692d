// Technique commands of the nesting window: technique windows applied to
// all results or to the current one, clearing a technique type by scope,
// kerf compensation by scope, micro-joints along a drawn line and at co-edge
// crossings, the zero reference corner, the start point, the lead-in check,
// sealing, and the two sequencing commands. The layer work is plain
// functions over the job; the commands add the dialogs, the undo snapshot
// and the refresh.
#include "nest_window/yuva_komutlari.h"

#include <chrono>
#include <cmath>
#include <map>
#include <tuple>

#include "cam/kesim_plani.h"
#include "core/dil.h"
#include "core/numbers.h"
#include "dialogs/genel_diyaloglar.h"
#include "dialogs/otomatik_yuva.h"
#include "dialogs/parca_listesi_diyaloglari.h"
#include "dialogs/teknik_diyaloglari.h"
#include "dialogs/yuva_diyaloglari.h"
#include "editor/cizim_geo.h"
#include "nest_window/cikti.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/yuva_durum.h"

namespace velmorak::nest {

// ------------------------------------------------------------------ seams

namespace {

// Turns a dialog name into the call of that dialog. Settings are handed over in a, while ek
// carries extras that only some dialogs read. An unknown name is logged and gives no value, which
// callers treat just like a cancelled dialog.
std::optional<Json> gercek_diyalog(NestPenceresi& n, const std::string& ad, Json& a, const Json& ek) {
    namespace D = dialogs;
    tk::Yorumlayici& y = n.y;
    const std::string& p = n.pen_;
    if (ad == "giris_parametreleri") return D::giris_parametreleri(y, p, a);
    if (ad == "mikro_duzenle") return D::mikro_duzenle(y, p, a);
    if (ad == "oto_mikro") return D::oto_mikro(y, p, a);
    if (ad == "mikro_degistir") return D::mikro_degistir(y, p, a);
    if (ad == "uzun_kenar_mikro") return D::uzun_kenar_mikro(y, p, a);
    if (ad == "capraz_mikro") return D::capraz_mikro(y, p, a);
    if (ad == "cizgiyle_mikro") return D::cizgiyle_mikro(y, p, a);
    if (ad == "oto_sogutma") return D::oto_sogutma(y, p, a);
    if (ad == "kapama_ayarlari") return D::kapama_ayarlari(y, p, a, ek.value("tip", std::string("Boşluk")));
    if (ad == "telafi") return D::telafi(y, p, a);
    if (ad == "sifir_referansi") return D::sifir_referansi(y, p, a);
    if (ad == "baslangic_kapsami") {
        std::optional<Json> onceki;
        // Only an object is passed on as the former choice; anything else opens the dialog without
        // one. The contains test comes first because ek is const and indexing must not meet a
        // missing key.
        if (ek.contains("onceki") && ek["onceki"].is_object()) onceki = ek["onceki"];
        return D::baslangic_kapsami(y, p, onceki);
    }
    if (ad == "otomatik_siralama") return D::otomatik_siralama(y, p, a);
    if (ad == "elle_yuva_parametreleri") return D::elle_yuva_parametreleri(y, p, a);
    if (ad == "dizi_ayarlari") return D::dizi_ayarlari(y, p, a);
    if (ad == "dizi_yuva") return D::dizi_yuva(y, p, a);
    if (ad == "coedge_dizi") return D::coedge_dizi(y, p, a);
    if (ad == "parametrik_dizi") {
        std::optional<double> b;
        if (ek.contains("bosluk")) b = as_number(ek["bosluk"]);
        return D::parametrik_dizi(y, p, a, b);
    }
    if (ad == "sonucu_ayarla") return D::sonucu_ayarla(y, p, a);
    if (ad == "oto_artik_yolu") return D::oto_artik_yolu(y, p, a);
    if (ad == "artik_cizim_param") return D::artik_cizim_param(y, p, a);
    if (ad == "iskelet_kir") return D::iskelet_kir(y, p, a);
    if (ad == "iskelet_ciz_param") return D::iskelet_ciz_param(y, p, a);
    if (ad == "rapor_parametreleri") return D::rapor_parametreleri(y, p, a);
    if (ad == "secenekler") return D::secenekler(y, p, a);
    if (ad == "adet_degistir") return D::adet_degistir(y, p, ek.value("gecerli_var", false));
    if (ad == "telafi_degistir") return D::telafi_degistir(y, p, a, ek.value("gecerli_var", false));
    if (ad == "oto_bolme") return D::oto_bolme(y, p, ek.value("halka", false));
    n.log("Bu pencere henüz yok: " + ad, true);
    return std::nullopt;
}

// Zero counts as not given, like text, NaN or a missing value: a length of 0 from a dialog becomes
// varsayilan.
double sayi_ya_da(const Json& v, double varsayilan) {
    const std::optional<double> d = as_number(v);
    return d && std::isfinite(*d) && *d != 0.0 ? *d : varsayilan;
}

}  // namespace

// Returns a reference to one stored function, so assigning to the result replaces the dialogs for
// every later call. Commands must therefore call through here and not call gercek_diyalog
// directly.
YuvaDiyalogu& yuva_diyalogu() {
    static YuvaDiyalogu f = gercek_diyalog;
    return f;
}

// Replaceable in the same way as yuva_diyalogu, but with its own arguments and result type.
OtomatikYuvaSorusu& otomatik_yuva_penceresi() {
    static OtomatikYuvaSorusu f = [](NestPenceresi& n, int sayi, const std::string& tur) {
        return dialogs::otomatik_yuva(n.y, n.pen_, *n.is_, sayi, tur);
    };
    return f;
}

// Wall-clock seconds since the epoch, with fractions. The difference of two readings shifts if the
// system clock is set in between.
double simdi_sn() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The state is made on first use and kept by the window, so each window has its own and commands
// need not test for null.
YuvaDurumu& yuva_durumu(NestPenceresi& n) {
    if (!n.yuva) n.yuva = std::make_shared<YuvaDurumu>();
    return *n.yuva;
}

// ------------------------------------------------- technique without Tk

Json& teknik_nesnesi(Json& t) {
    // Setting a key needs an object, so null, a list or a number is replaced by an empty object
    // first, and what was there is lost.
    if (!t.is_object()) t = Json::object();
    return t;
}

// Lays the sheet's overrides over the job settings, the sheet winning: a job value of 0.5 and a
// sheet value of 0.8 for one key give 0.8. The result is a copy, and a null sheet gives the job
// settings alone.
Json teknik_degerleri(const Is& is_, const Levha* l) {
    Json d = is_.ayarlar.is_object() ? is_.ayarlar : Json::object();
    if (l && l->teknik.is_object())
        for (auto it = l->teknik.begin(); it != l->teknik.end(); ++it) d[it.key()] = it.value();
    return d;
}

// Writes a dialog's answer either to the whole job or to one sheet, and returns the words that say
// which, for the log line. Keys starting with "_", such as "_dugme", tell about the dialog and are
// not stored; a null value leaves the stored setting as it was.
std::string teknik_yaz(Is& is_, Levha* gecerli, const Json& s, bool tumu) {
    Json degerler = Json::object();
    if (s.is_object())
        for (auto it = s.begin(); it != s.end(); ++it)
            if (!it.key().starts_with("_") && !it.value().is_null()) degerler[it.key()] = it.value();
    // Without a current sheet the values go to the job, whatever button was pressed.
    if (tumu || !gecerli) {
        teknik_nesnesi(is_.ayarlar);
        for (auto it = degerler.begin(); it != degerler.end(); ++it) is_.ayarlar[it.key()] = it.value();
        // A sheet's own value wins over the job's in teknik_degerleri, so the written keys are
        // erased from every sheet; otherwise "all" would have no effect on sheets with an
        // override. Keys not in the answer stay.
        for (Levha& l : is_.levhalar)
            if (l.teknik.is_object())
                for (auto it = degerler.begin(); it != degerler.end(); ++it) l.teknik.erase(it.key());
        return "tüm yerleşimlere";
    }
    Json& t = teknik_nesnesi(gecerli->teknik);
    for (auto it = degerler.begin(); it != degerler.end(); ++it) t[it.key()] = it.value();
    return "geçerli yerleşime";
}

// Gives the settings that switch a technique off, with its title for the message. Compensation is
// not in the list, because _teknik_temizle sends it to _telafi_kapsam before asking here. An
// unknown type gives none, and callers then do nothing.
std::optional<std::pair<Json, std::string>> kapatma_degerleri(const std::string& tur) {
    if (tur == "giris") return std::pair{Json{{"giris_aktif", false}}, std::string("Girişler")};
    if (tur == "mikro") return std::pair{Json{{"mikro_aktif", false}}, std::string("Mikro bağlantılar")};
    // Cooling has two switches, and both have to go off.
    if (tur == "sogutma")
        return std::pair{Json{{"sogutma_aktif", false}, {"sogutma_giriste", false}}, std::string("Soğutma noktaları")};
    if (tur == "kapama")
        return std::pair{Json{{"kapama_tipi", "Yok"}, {"kapama_kurallari", Json::array()}},
                         std::string("Boşluk / aşırı kesim")};
    return std::nullopt;
}

// Clearing means storing the "off" values at the level of the scope, not just deleting keys: a
// deleted key would let the value of a wider level show through again. Any scope other than
// "secili", and "gecerli" without a sheet, clears the whole job. Returns the finished message, or
// an empty one for an unknown type.
std::string teknik_sil(Is& is_, Levha* gecerli, const std::string& tur, const std::string& kapsam,
                       const std::set<int>& turler) {
    const auto kd = kapatma_degerleri(tur);
    if (!kd) return {};
    const Json& anahtarlar = kd->first;
    // Points placed by hand are stored on the part beside its settings, so switching the setting
    // off would leave them there. Lead-ins and gap settings have no such list here.
    auto elle_bosalt = [&](Parca& p) {
        if (tur == "mikro") p.elle_mikro = Json::array();
        if (tur == "sogutma") p.elle_sogutma = Json::array();
    };
    if (kapsam == "secili") {
        int sayi = 0;
        for (int t : turler) {
            // Indexes outside the part list are skipped and not counted in the message.
            if (t < 0 || static_cast<std::size_t>(t) >= is_.parcalar.size()) continue;
            Parca& p = *is_.parcalar[static_cast<std::size_t>(t)];
            if (!p.teknik || !p.teknik->is_object()) p.teknik = Json::object();
            for (auto it = anahtarlar.begin(); it != anahtarlar.end(); ++it) (*p.teknik)[it.key()] = it.value();
            elle_bosalt(p);
            ++sayi;
        }
        return t_doldur("{0} {1} parça türünden temizlendi.", {velmorak::t(kd->second), std::to_string(sayi)});
    }
    // Only the sheet's settings change in this scope. The hand-placed points stay, because a part
    // belongs to the job and its copies may lie on other sheets too.
    if (kapsam == "gecerli" && gecerli) {
        Json& t = teknik_nesnesi(gecerli->teknik);
        for (auto it = anahtarlar.begin(); it != anahtarlar.end(); ++it) t[it.key()] = it.value();
        return t_doldur("{0} geçerli yerleşimden temizlendi.", {velmorak::t(kd->second)});
    }
    teknik_nesnesi(is_.ayarlar);
    for (auto it = anahtarlar.begin(); it != anahtarlar.end(); ++it) is_.ayarlar[it.key()] = it.value();
    // The job now holds the "off" values, so the same keys are erased from parts and sheets, where
    // an older "on" would still stand against them.
    for (const auto& p : is_.parcalar) {
        elle_bosalt(*p);
        if (p->teknik && p->teknik->is_object())
            for (auto it = anahtarlar.begin(); it != anahtarlar.end(); ++it) p->teknik->erase(it.key());
    }
    for (Levha& l : is_.levhalar)
        if (l.teknik.is_object())
            for (auto it = anahtarlar.begin(); it != anahtarlar.end(); ++it) l.teknik.erase(it.key());
    return t_doldur("{0} tüm yerleşimlerden temizlendi.", {velmorak::t(kd->second)});
}

// Compensation has a third level below job and sheet: gecerli->telafi holds a switch for single
// copies, keyed by their index on the sheet. Each wider scope clears the narrower switches it
// replaces. Without a sheet, "secili" and "gecerli" fall through to the whole job.
std::string telafi_yaz(Is& is_, Levha* gecerli, bool aktif, const std::string& kapsam, const std::set<int>& kopyalar) {
    if (kapsam == "secili" && gecerli) {
        int sayi = 0;
        for (int i : kopyalar) {
            // A selection can hold an index the sheet does not have; it is skipped, so the count
            // in the message is that of the copies really switched.
            if (i < 0 || static_cast<std::size_t>(i) >= gecerli->parcalar.size()) continue;
            gecerli->telafi[i] = aktif;
            ++sayi;
        }
        return "seçili " + std::to_string(sayi) + (aktif ? " parçaya" : " parçadan");
    }
    if (kapsam == "gecerli" && gecerli) {
        teknik_nesnesi(gecerli->teknik)["kerf_aktif"] = aktif;
        // Switches of single copies would otherwise outlive the new setting of the sheet.
        gecerli->telafi.clear();
        return aktif ? "geçerli yerleşime" : "geçerli yerleşimden";
    }
    teknik_nesnesi(is_.ayarlar)["kerf_aktif"] = aktif;
    for (Levha& l : is_.levhalar) {
        if (l.teknik.is_object()) l.teknik.erase("kerf_aktif");
        l.telafi.clear();
    }
    for (const auto& p : is_.parcalar)
        if (p->teknik && p->teknik->is_object()) p->teknik->erase("kerf_aktif");
    // _telafi_kapsam recognises the whole-job case by the leading "tüm" of this text, so the
    // wording of all three results is part of the logic.
    return aktif ? "tüm yerleşimlere" : "tüm yerleşimlerden";
}

// The first value of the result is the fraction of the way from p0 to p1: 0.3 on a line from (0,0)
// to (10,0) gives (3,0). No crossing gives no point.
std::optional<Nokta> _kesisim(Nokta p0, Nokta p1, Nokta a, Nokta b) {
    const auto k = cizim_geo::seg_kesisim(p0, p1, a, b);
    if (!k) return std::nullopt;
    return Nokta{p0.x + k->first * (p1.x - p0.x), p0.y + k->first * (p1.y - p0.y)};
}

// Moves every contour of each copy to its place on the sheet, cuts its edges with the line and
// carries each crossing back into the part's own coordinates. The job is only read, so the caller
// can look at the result before it takes an undo snapshot.
std::vector<MikroNoktasi> mikro_kesisimleri(const Is& is_, const Levha& l, Nokta p0, Nokta p1) {
    std::vector<MikroNoktasi> sonuc;
    std::set<std::tuple<int, int, long long, long long>> gorulen;
    for (const Yerlesim& yer : l.parcalar) {
        if (yer.tur < 0 || static_cast<std::size_t>(yer.tur) >= is_.parcalar.size()) continue;
        const Parca& p = *is_.parcalar[static_cast<std::size_t>(yer.tur)];
        // The outer contour comes first, so kno 0 means the outer one and kno 1 the first hole;
        // stored micro-joints use the same numbers.
        std::vector<const Nokta_listesi*> konturlar{&p.dis};
        for (const auto& h : p.delikler) konturlar.push_back(&h);
        for (std::size_t kno = 0; kno < konturlar.size(); ++kno) {
            const Nokta_listesi d = donustur(*konturlar[kno], yer.aci, yer.x, yer.y, yer.ayna);
            const std::size_t m = d.size();
            for (std::size_t k = 0; k < m; ++k) {
                // The modulo adds the edge from the last point back to the first, so crossings on
                // the closing edge are found too.
                const auto c = _kesisim(p0, p1, d[k], d[(k + 1) % m]);
                if (!c) continue;
                // Micro-joints are stored on the part and apply to all its copies, so the point
                // has to lose the turn, shift and mirroring of this one copy.
                const Nokta yerel = ters_donustur(*c, yer.aci, yer.x, yer.y, yer.ayna);
                // The key rounds to a hundredth of a unit: x values 12.344 and 12.3401 both become
                // 1234. A line through a corner meets two edges but gives one joint, and two
                // copies cut at the same place of the part also give one. Copies cut at different
                // places give one joint each.
                const auto anahtar = std::tuple{yer.tur, static_cast<int>(kno),
                                                static_cast<long long>(std::nearbyint(yerel.x * 100.0)),
                                                static_cast<long long>(std::nearbyint(yerel.y * 100.0))};
                if (!gorulen.insert(anahtar).second) continue;
                sonuc.push_back({yer.tur, static_cast<int>(kno), yerel.x, yerel.y});
            }
        }
    }
    return sonuc;
}

// ------------------------------------------------------- window commands

void _yenile_hepsi(NestPenceresi& n, const std::string& mesaj) {
    if (!mesaj.empty()) n.log(mesaj);
    // A running simulation belongs to the state before the change, so it is dropped before the
    // engine and the view are brought up to date.
    n.tv.sim.reset();
    n.motor->gerekirse_yenile();
    try {
        // Bringing the window's fields in line can fail on a setting it cannot read; that must not
        // stop the refresh below.
        n._cam_degiskenleri_esitle();
    } catch (const std::exception&) {
    }
    n._degisiklik();
}

// Selected and ticked list rows are joined, and only when both are empty do the copies selected on
// the sheet count. A list selection thus hides the sheet's. The set holds each type once, however
// many of its copies are selected.
std::set<int> _secili_turler(const NestPenceresi& n) {
    std::set<int> t = n.liste_secili;
    t.insert(n.liste_isaretli.begin(), n.liste_isaretli.end());
    if (t.empty())
        if (const Levha* l = n.levha())
            for (int i : n.tv.secili)
                if (i >= 0 && static_cast<std::size_t>(i) < l->parcalar.size()) t.insert(l->parcalar[static_cast<std::size_t>(i)].tur);
    return t;
}

namespace {

// The switch on screen and the plain flag hold the same state, so they are set together.
void yol_goster_ac(NestPenceresi& n) {
    n.yol_goster_var.ata(true);
    n.yol_goster = true;
}

std::optional<Json> diyalog(NestPenceresi& n, const std::string& ad, Json& a, const Json& ek = Json::object()) {
    return yuva_diyalogu()(n, ad, a, ek);
}

void bilgi(NestPenceresi& n, const std::string& baslik, const std::string& metin) {
    n.kutular.mesaj(n.pen_, "bilgi", baslik, metin);
}

}  // namespace

void _teknik_uygula(NestPenceresi& n, const std::optional<Json>& s, const std::string& mesaj) {
    // A cancelled or empty answer ends here, before the snapshot, so it leaves no undo step.
    if (!s || !s->is_object() || s->empty()) return;
    const bool tumu = s->value("_dugme", std::string("tamam")) == "tumu";
    n._kaydet_geri();
    Levha* l = n.levha_yaz();
    const std::string yer = teknik_yaz(*n.is_, l, *s, tumu);
    // The same condition by which teknik_yaz chooses the job settings: defaults are saved only
    // when those were written, not for a change to one sheet.
    if (tumu || !l) n._varsayilanlari_kaydet();
    yol_goster_ac(n);
    _yenile_hepsi(n, mesaj + " " + yer + " uygulandı.");
}

void _teknik_temizle(NestPenceresi& n, const std::string& tur, const std::string& kapsam) {
    // Compensation also has switches for single copies, so it takes its own way, with its own
    // snapshot and messages.
    if (tur == "telafi") {
        _telafi_kapsam(n, false, kapsam);
        return;
    }
    const auto kd = kapatma_degerleri(tur);
    if (!kd) return;
    std::set<int> turler;
    if (kapsam == "secili") {
        // Checked before the snapshot: a refusal leaves no undo step behind.
        turler = _secili_turler(n);
        if (turler.empty()) {
            bilgi(n, "Sil", "Önce parça seçin (levhada veya listede).");
            return;
        }
    }
    n._kaydet_geri();
    Levha* l = n.levha_yaz();
    const std::string mesaj = teknik_sil(*n.is_, l, tur, kapsam, turler);
    // True exactly when teknik_sil wrote to the job settings, which includes "gecerli" without a
    // current sheet. A change of scopes there has to be repeated here.
    if (kapsam != "secili" && !(kapsam == "gecerli" && l)) n._varsayilanlari_kaydet();
    _yenile_hepsi(n, mesaj);
}

void _telafi_kapsam(NestPenceresi& n, bool aktif, const std::string& kapsam) {
    Levha* l = n.levha_yaz();
    std::set<int> kopyalar;
    if (kapsam == "secili") {
        if (!l) return;
        // Copies selected on the sheet come first. Only without any are the types from the list
        // used, and then every copy of those types on this sheet is taken.
        kopyalar = n.tv.secili;
        if (kopyalar.empty()) {
            const std::set<int> turler = _secili_turler(n);
            for (std::size_t i = 0; i < l->parcalar.size(); ++i)
                if (turler.count(l->parcalar[i].tur)) kopyalar.insert(static_cast<int>(i));
        }
        // The refusal comes before the snapshot, so it adds no undo step.
        if (kopyalar.empty()) {
            bilgi(n, "Telafi", "Önce plakada parça seçin.");
            return;
        }
    }
    n._kaydet_geri();
    const std::string yer = telafi_yaz(*n.is_, l, aktif, kapsam, kopyalar);
    if (yer.starts_with("tüm")) n._varsayilanlari_kaydet();
    try {
        n.kerf_aktif_var.ata(truthy(n.is_->ayarlar.value("kerf_aktif", Json(false))));
    } catch (const std::exception&) {
    }
    // Switching on also shows the compensated outline, so the effect is visible at once; switching
    // off leaves the display as the user had it.
    if (aktif) {
        n.telafi_goster_var.ata(true);
        n.tv.telafi_goster = true;
    }
    n.tv.telafi.bosalt();
    _yenile_hepsi(n, "Telafi " + yer + (aktif ? " uygulandı." : " silindi."));
    // A copy switched apart from its common-edge group: the group's copies
    // are cut one by one, and the drawing log says why, under the line above.
    std::optional<std::size_t> levha;
    // Left empty after a whole-job change, so the check is not narrowed to the current sheet.
    if (!yer.starts_with("tüm") && n.tv.aktif >= 0) levha = static_cast<std::size_t>(n.tv.aktif);
    for (const std::string& s : ortak_grup_uyarilari(*n.is_, levha)) n.log(s);
}

void _telafi_penceresi(NestPenceresi& n) {
    std::optional<Json> s = diyalog(n, "telafi", n.is_->ayarlar);
    if (!s || !s->is_object() || s->empty()) return;
    // The window's clear button removes compensation from the whole job, not just from the current
    // sheet.
    if (s->value("_dugme", std::string()) == "temizle") {
        _teknik_temizle(n, "telafi", "tumu");
        return;
    }
    (*s)["_dugme"] = "tumu";
    // With the button set to "tumu", teknik_yaz writes to the job and erases the same keys from
    // the sheets.
    _teknik_uygula(n, s, "Kerf telafisi");
    // Read after the answer has been stored, because the answer itself may carry "telafi_goster";
    // a job without the key shows the outline.
    const bool goster = truthy(n.is_->ayarlar.value("telafi_goster", Json(true)));
    n.telafi_goster_var.ata(goster);
    n.tv.telafi_goster = goster;
}

namespace {

// The lead-in, cooling and micro-joint windows open on the job settings
// with the current result's overrides laid over them.
void teknik_penceresi(NestPenceresi& n, const std::string& pencere, const std::string& baslik) {
    const Levha* l = n.levha();
    std::optional<Json> s;
    if (l) {
        // The dialog works on a merged copy, so what it writes there does not reach the job. Only
        // its answer does, through _teknik_uygula.
        Json d = teknik_degerleri(*n.is_, l);
        s = diyalog(n, pencere, d);
    } else {
        s = diyalog(n, pencere, n.is_->ayarlar);
    }
    _teknik_uygula(n, s, baslik);
}

void _giris_denetle(NestPenceresi& n) {
    const Levha* l = n.levha();
    if (!l) return;
    // The sheet's plan made beside the window, on a copy of the job.
    auto kopya = std::make_shared<const Is>(n.is_->hafif_kopya());
    // Passed on as an index, because the copy of the job has its own sheets.
    const std::size_t i = static_cast<std::size_t>(l - n.is_->levhalar.data());
    auto metin = std::make_shared<std::string>();
    if (!arkada_yap(n, "Kesim planları denetleniyor…", 1,
                    [kopya, i, metin](std::atomic<std::size_t>&, const std::atomic<bool>&) {
                        *metin = dialogs::giris_kontrol_metni(kesim_plani(*kopya, kopya->levhalar[i]));
                    }))
        return;
    n.log("Giriş denetimi: " + *metin);
    bilgi(n, "Giriş çizgilerini denetle", *metin);
}

void _baslangic_noktasi(NestPenceresi& n) {
    YuvaDurumu& d = yuva_durumu(n);
    Json ek = Json::object();
    // The last choice is kept for the window, not in the job, and is offered again when the dialog
    // opens next.
    if (d.baslangic_kapsam) ek["onceki"] = *d.baslangic_kapsam;
    const std::optional<Json> s = diyalog(n, "baslangic_kapsami", n.is_->ayarlar, ek);
    if (!s) return;
    d.baslangic_kapsam = *s;
    if (s->value("kapsam", std::string()) == "Geçerli")
        n.log("Başlangıç noktası: elle seçilen nokta bu parçanın geometrisine kaydedilir (aynı parçalar da aynı "
              "noktadan başlar).");
    // The dialog only settles the scope; the point itself is picked on the sheet in the mode
    // started here.
    komut_calistir(n, "_mod_degistir", {"baslangic"});
}

void _cizgiyle_mikro(NestPenceresi& n) {
    const std::optional<Json> s = diyalog(n, "cizgiyle_mikro", n.is_->ayarlar);
    if (!s) return;
    const double boy = sayi_ya_da(s->value("boy", Json()), 0.5);
    // Command arguments are texts. Seventeen significant digits are enough for a double to come
    // back unchanged, so the tool works with exactly the entered length.
    komut_calistir(n, "_arac_baslat", {"mikro_cizgi", "boy", g_bicimi(boy, 17)});
    n.log("Çizgiyle mikro bağlantı: levhada bir noktaya basıp sürükleyin; çizginin kestiği konturlara mikro bağlantı "
          "eklenir (Esc: iptal).");
}

// tip chooses the form of the dialog and also begins the log line. A cancelled dialog needs no
// test here, since _teknik_uygula ignores an empty answer.
void _kapama_penceresi(NestPenceresi& n, const std::string& tip) {
    _teknik_uygula(n, diyalog(n, "kapama_ayarlari", n.is_->ayarlar, Json{{"tip", tip}}), tip);
}

// Sealing is the clearing of the gap and overcut settings for the whole job, so it asks first; the
// undo step comes from _teknik_temizle.
void _muhurle(NestPenceresi& n) {
    if (!n.kutular.evet_mi(n.pen_, "Mühür",
                           "Eklenmiş tüm boşluk / aşırı kesimler kaldırılıp kesim yolu ilk hâline dönsün mü?"))
        return;
    _teknik_temizle(n, "kapama", "tumu");
}

void _capraz_mikro(NestPenceresi& n) {
    Levha* l = n.levha_yaz();
    if (!l || l->ortak_gruplar.empty()) {
        bilgi(n, "Çapraz mikro bağlantı", "Geçerli yerleşimde co-edge grubu yok.");
        return;
    }
    const std::optional<Json> s = diyalog(n, "capraz_mikro", n.is_->ayarlar);
    if (!s) return;
    n._kaydet_geri();
    l = n.levha_yaz();
    // Without a selection on the sheet all groups are meant, whichever button was pressed.
    const bool hepsi = s->value("_dugme", std::string()) == "tumu" || n.tv.secili.empty();
    const double boy = sayi_ya_da(s->value("boy", Json()), 0.5);
    const std::optional<double> adet_d = as_number(s->value("adet", Json()));
    // The range is tested before the cast, because converting a double outside the range of int is
    // undefined behaviour. A missing, non-finite or huge count becomes 0, and a fraction is cut:
    // 2.7 gives 2.
    const int adet = adet_d && std::isfinite(*adet_d) && std::abs(*adet_d) < 1e6 ? static_cast<int>(*adet_d) : 0;
    int sayi = 0;
    for (Json& g : l->ortak_gruplar) {
        bool hedef = hepsi;
        // One selected copy is enough to take in its whole group, since the crossings belong to
        // the group and not to a single copy.
        if (!hedef)
            for (int i : grup_indeksleri(g))
                if (n.tv.secili.count(i)) hedef = true;
        if (!hedef) continue;
        g["capraz_mikro"] = boy;
        g["mikro_adet"] = adet;
        g["mikro_boyut"] = boy;
        ++sayi;
    }
    _yenile_hepsi(n, std::to_string(sayi) + " co-edge grubunun kesişimlerine mikro bağlantı eklendi.");
}

void _oto_siralama(NestPenceresi& n) {
    const std::optional<Json> s = diyalog(n, "otomatik_siralama", n.is_->ayarlar);
    if (!s) return;
    const bool tumu = s->value("_dugme", std::string()) == "tumu";
    n._kaydet_geri();
    std::vector<Levha*> hedef;
    if (tumu) {
        for (Levha& l : n.is_->levhalar) hedef.push_back(&l);
    } else if (Levha* l = n.levha_yaz()) {
        hedef.push_back(l);
    }
    for (Levha* l : hedef) {
        // An order set by hand and a sheet's own method would both stand against the job's method,
        // so both are removed from the target sheets.
        l->elle_sira.reset();
        if (l->teknik.is_object()) l->teknik.erase("sira_yontemi");
    }
    // The method is taken from the job settings, not from the dialog's answer s. A value that is
    // no string is shown as its JSON text.
    const Json yontem = n.is_->ayarlar.value("sira_yontemi", Json(""));
    const std::string ys = yontem.is_string() ? yontem.get<std::string>() : yontem.dump();
    n.sira_var.ata(ys);
    n._varsayilanlari_kaydet();
    yol_goster_ac(n);
    n.sim_var.ata(1.0);
    _yenile_hepsi(n, "Otomatik sıralama (" + ys + ") " + (tumu ? "tüm yerleşimlere" : "geçerli yerleşime") +
                         " uygulandı.");
}

void _gelismis_sira_durumu(NestPenceresi& n, bool ac) {
    // The switch is kept for the whole job, with no version for a single sheet.
    teknik_nesnesi(n.is_->ayarlar)["gelismis_sira"] = ac;
    // A job setting changed without an undo step: the job is still changed.
    n.is_->degisti = true;
    n.is_->surum_artir();
    n.gelismis_sira_var.ata(ac);
    _yenile_hepsi(n, std::string("Gelişmiş sıralama durumu ") +
                         (ac ? "açık: co-edge grupları parça parça sıralanır." : "kapatıldı."));
}

}  // namespace

// Stores the crossings on the parts, so one line drawn over a single copy changes every copy of
// that part, on other sheets too.
void _mikro_cizgi_uygula(NestPenceresi& n, Nokta p0, Nokta p1, double boy) {
    const Levha* l = n.levha();
    if (!l) return;
    // The crossings are found first, so a line that crosses nothing leaves
    // no undo step.
    const std::vector<MikroNoktasi> yeni = mikro_kesisimleri(*n.is_, *l, p0, p1);
    if (yeni.empty()) {
        n.log("Çizgi hiçbir konturu kesmedi.");
        return;
    }
    n._kaydet_geri();
    for (const MikroNoktasi& m : yeni) {
        // The index needs no test here, because mikro_kesisimleri returns only types that exist in
        // the part list.
        Parca& p = *n.is_->parcalar[static_cast<std::size_t>(m.tur)];
        if (!p.elle_mikro || !p.elle_mikro->is_array()) p.elle_mikro = Json::array();
        // Each entry is [contour number, x, y] in part coordinates: [0, 12.5, 0] lies on the outer
        // contour, [1, 12.5, 0] on the first hole. Entries are appended, so earlier joints stay.
        p.elle_mikro->push_back(Json::array({m.kno, m.lx, m.ly}));
    }
    // The width is one setting of the job and is not stored with the points, so it also applies to
    // joints placed before.
    n.is_->ayarlar["mikro_genislik"] = boy;
    yol_goster_ac(n);
    _yenile_hepsi(n, "Çizgiyle " + std::to_string(yeni.size()) + " mikro bağlantı eklendi (aynı parçaların hepsine).");
}

void _sifir_referansi(NestPenceresi& n) {
    const std::optional<Json> s = diyalog(n, "sifir_referansi", n.is_->ayarlar);
    if (!s) return;
    n._kaydet_geri();
    const std::string kose = s->value("kose", std::string("Sol alt"));
    // This option goes to the job settings in either scope; only the corner itself can be set for
    // one sheet.
    n.is_->ayarlar["kesilmeyen_haric"] = truthy(s->value("kesilmeyen_haric", Json(false)));
    Levha* l = n.levha_yaz();
    // An answer without "tumune" means all results, and so does a window without a current sheet.
    const bool tumu = truthy(s->value("tumune", Json(true))) || !l;
    if (tumu) {
        n.is_->ayarlar["sira_kose"] = kose;
        // A corner kept by a sheet would win over the job's new one, so it is erased.
        for (Levha& lv : n.is_->levhalar)
            if (lv.teknik.is_object()) lv.teknik.erase("sira_kose");
    } else {
        teknik_nesnesi(l->teknik)["sira_kose"] = kose;
    }
    try {
        // The corner is already stored in the job, so a failure to show it must not stop the
        // refresh.
        n._kose_var.ata(kose);
    } catch (const std::exception&) {
    }
    _yenile_hepsi(n, "Sıfır referansı: " + kose + (tumu ? " (tüm sonuçlar)" : " (geçerli)"));
}

// ------------------------------------------------------- registration

void yuva_teknik_komutlari_ekle() {
    auto& t = pencere_komutlari();
    // Makes a command out of a dialog name and a title. The returned lambda keeps bare pointers,
    // so only string literals, which live for the whole run, may be passed.
    auto pencere = [](const char* p, const char* b) {
        return [p, b](NestPenceresi& n, const KomutArg&) { teknik_penceresi(n, p, b); };
    };
    t["_giris_penceresi"] = pencere("giris_parametreleri", "Giriş parametreleri");
    t["_oto_sogutma"] = pencere("oto_sogutma", "Soğutma noktaları");
    t["_mikro_pencere"] = [](NestPenceresi& n, const KomutArg& a) {
        static const std::map<std::string, std::string> ad{{"duzenle", "mikro_duzenle"},
                                                           {"oto", "oto_mikro"},
                                                           {"degistir", "mikro_degistir"},
                                                           {"uzun", "uzun_kenar_mikro"}};
        // Without an argument the edit window opens; a word that is not in the table opens
        // nothing.
        auto it = ad.find(arg_metin(a, 0, "duzenle"));
        if (it != ad.end()) teknik_penceresi(n, it->second, "Mikro bağlantı");
    };
    t["_giris_denetle"] = [](NestPenceresi& n, const KomutArg&) { _giris_denetle(n); };
    t["_baslangic_noktasi"] = [](NestPenceresi& n, const KomutArg&) { _baslangic_noktasi(n); };
    t["_cizgiyle_mikro"] = [](NestPenceresi& n, const KomutArg&) { _cizgiyle_mikro(n); };
    t["_mikro_cizgi_uygula"] = [](NestPenceresi& n, const KomutArg& a) {
        // An argument that is missing or cannot be read as a number becomes 0. The order is x0,
        // y0, x1, y1 and then the joint length, which is 0.5 when only the four coordinates are
        // given.
        auto s = [&](std::size_t i) { return sayi_oku_opt(arg_metin(a, i)).value_or(0.0); };
        _mikro_cizgi_uygula(n, {s(0), s(1)}, {s(2), s(3)}, a.size() > 4 ? s(4) : 0.5);
    };
    t["_kapama_penceresi"] = [](NestPenceresi& n, const KomutArg& a) {
        _kapama_penceresi(n, arg_metin(a, 0, "Boşluk"));
    };
    t["_muhurle"] = [](NestPenceresi& n, const KomutArg&) { _muhurle(n); };
    t["_teknik_temizle"] = [](NestPenceresi& n, const KomutArg& a) {
        // Without a second argument the whole job is cleared, so a caller that means one sheet or
        // the selection has to say so.
        _teknik_temizle(n, arg_metin(a, 0), arg_metin(a, 1, "tumu"));
    };
    t["_telafi_kapsam"] = [](NestPenceresi& n, const KomutArg& a) {
        // Called without arguments, this switches compensation on for the whole job.
        _telafi_kapsam(n, arg_dogru(a, 0, true), arg_metin(a, 1, "tumu"));
    };
    t["_telafi_penceresi"] = [](NestPenceresi& n, const KomutArg&) { _telafi_penceresi(n); };
    t["_capraz_mikro"] = [](NestPenceresi& n, const KomutArg&) { _capraz_mikro(n); };
    t["_sifir_referansi"] = [](NestPenceresi& n, const KomutArg&) { _sifir_referansi(n); };
    t["_oto_siralama"] = [](NestPenceresi& n, const KomutArg&) { _oto_siralama(n); };
    t["_gelismis_sira_durumu"] = [](NestPenceresi& n, const KomutArg& a) {
        _gelismis_sira_durumu(n, arg_dogru(a, 0, true));
    };
}

}  // namespace velmorak::nest
