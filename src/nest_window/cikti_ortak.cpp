// What the output commands share: their dialogs, the job summary of the
// window, base names and sheet numbers, the list of sheets to write and the
// overlap check before an export.
#include <algorithm>
#include <chrono>
#include <thread>
#include <set>
#include <sstream>

#include "app/fiyat_ayarlari.h"
#include "core/dil.h"
#include "core/text.h"
#include "nest_window/cikti.h"
#include "cam/kesim_plani.h"
#include "cam/nest_cikti.h"
#include "core/arka_is.h"
#include "core/errors.h"
#include "core/files.h"
#include "quote/rapor_onizleme.h"
#include "nest_window/cakisma_denetimi.h"
#include "tk/modal.h"

namespace velmorak::nest {

namespace {

// Fits the window's dialogs to the set the price settings expect. The message box is looked up
// when it is called, so one set later is used too; the question ignores the parent it is given and
// opens over this window. The lambdas hold a plain pointer, so the window must outlive the
// returned set.
app::Kutular app_kutulari(NestPenceresi& n) {
    app::Kutular k;
    NestPenceresi* np = &n;
    k.mesaj = [np](const std::string& ust, const std::string& tur, const std::string& baslik,
                   const std::string& metin) {
        if (np->kutular.mesaj) np->kutular.mesaj(ust, tur, baslik, metin);
    };
    k.evet_hayir = [np](const std::string&, const std::string& baslik, const std::string& metin) {
        return cikti_durumu(*np).evet_hayir(baslik, metin);
    };
    return k;
}

}  // namespace

// Builds the default dialogs on first use and keeps them in the window; after that the same state
// is returned, so a member replaced by a caller stays replaced. The lambdas hold the window by
// plain pointer, so the state must not be used once the window is gone.
CiktiDurumu& cikti_durumu(NestPenceresi& n) {
    if (n.cikti) return *n.cikti;
    auto d = std::make_shared<CiktiDurumu>();
    NestPenceresi* np = &n;
    d->evet_hayir = [np](const std::string& baslik, const std::string& metin) {
        return np->y
                   .cagir("tk_messageBox", "-parent", np->pen(), "-icon", "question", "-type", "yesno", "-title",
                          baslik, "-message", metin)
                   .metin() == "yes";
    };
    // With no starting folder the option is left out altogether. A cancelled Tk dialog gives empty
    // text, which hedefleri_sor takes as giving up.
    d->klasor = [np](const std::string& baslik, const std::string& ilk) {
        if (ilk.empty())
            return np->y.cagir("tk_chooseDirectory", "-parent", np->pen(), "-title", baslik).metin();
        return np->y.cagir("tk_chooseDirectory", "-parent", np->pen(), "-title", baslik, "-initialdir", ilk)
            .metin();
    };
    d->form = [np](dialogs::AyarFormu f) { return dialogs::ayar_formu_ac(np->y, np->pen(), std::move(f)); };
    // A window without kabuk passes null for the price variables.
    d->fiyat_ayarlari = [np] {
        return app::fiyat_ayarlari_ac(np->y, np->pen(), np->kabuk ? np->kabuk->fiyat_degiskenleri() : nullptr,
                                      app_kutulari(*np));
    };
    d->onizleme = [np](std::string bayt, const std::string& dosya_adi, const std::string& baslik) {
        RaporOnizleme::ac(np->y, np->pen(), std::move(bayt), dosya_adi, baslik);
    };
    // The clock is a member like the dialogs, so the time used in a file name can be supplied from
    // outside.
    d->saat = [] { return std::time(nullptr); };
    n.cikti = d;
    return *d;
}

// ------------------------------------------------------------ price tool

FiyatAraciDegerleri fiyat_araci_degerleri(const app::FiyatDegiskenleri& d) {
    // Copies the texts as they were typed, without reading them as numbers. A variable that is not
    // set gives empty text.
    FiyatAraciDegerleri f;
    auto al = [](const app::MetinDegiskeni* v) { return v ? v->al() : std::string(); };
    f.kar_degeri = al(d.kar);
    f.iscilik_kar_degeri = al(d.iscilik_kar);
    f.kdv_degeri = al(d.kdv);
    // Without the variable, material counts as included.
    f.malzeme_dahil = d.malzeme_dahil ? d.malzeme_dahil->al() : true;
    // Without a variable the method keeps the initial value of the struct and is not overwritten
    // with empty text.
    if (d.fiyat_yontemi) f.fiyat_yontemi = d.fiyat_yontemi->al();
    if (d.malzeme_yontemi) f.malzeme_yontemi = d.malzeme_yontemi->al();
    f.fire_degeri = al(d.fire);
    // Only these four names are taken over and other rates are passed by. The gases below are
    // open-ended: each one is carried over under its own name.
    for (const auto& [ad, v] : d.oranlar) {
        if (ad == "yogunluk") f.oranlar.yogunluk = al(v);
        else if (ad == "kg_fiyati") f.oranlar.kg_fiyati = al(v);
        else if (ad == "kesim_fiyati") f.oranlar.kesim_fiyati = al(v);
        else if (ad == "delme_fiyati") f.oranlar.delme_fiyati = al(v);
    }
    for (const auto& [gaz, v] : d.gazlar) f.oranlar.gaz_ucretleri[gaz] = al(v);
    return f;
}

FirmaBilgisi firma_bilgisi(const app::FiyatDegiskenleri& d) {
    FirmaBilgisi f;
    for (const auto& [ad, v] : d.firma) {
        // The trimmed text is copied into a string of its own, because the temporary it was cut
        // from ends with this line.
        const std::string deger(ascii_kirp(v ? v->al() : std::string()));
        if (ad == "ad") f.ad = deger;
        else if (ad == "adres") f.adres = deger;
        else if (ad == "telefon") f.telefon = deger;
        else if (ad == "eposta") f.eposta = deger;
    }
    return f;
}

// Gathers what the calculation needs from the window into plain values, so that hesapla can then
// run in another thread without touching the window. Without price variables g.fiyat stays empty,
// and hesapla passes that on as null.
HesapGirdisi hesap_girdisi(NestPenceresi& n) {
    HesapGirdisi g;
    g.tek = n.teknoloji();
    if (app::FiyatDegiskenleri* d = n.kabuk ? n.kabuk->fiyat_degiskenleri() : nullptr)
        g.fiyat = fiyat_araci_degerleri(*d);
    return g;
}

IsOzeti hesapla(const Is& is_, const HesapGirdisi& g) {
    return velmorak::_hesap(is_, g.tek, g.fiyat ? &*g.fiyat : nullptr);
}

// Calculates in the calling thread on the live job, so the window stands still meanwhile;
// arkada_hesap is the way for jobs where that would be felt.
IsOzeti pencere_hesabi(NestPenceresi& n) { return hesapla(*n.is_, hesap_girdisi(n)); }

// Gives none when the work was given up or the window is about to close. An exception from the
// calculation comes out of arkada_yap and reaches the caller.
std::optional<IsOzeti> arkada_hesap(NestPenceresi& n) {
    auto kopya = std::make_shared<const Is>(n.is_->hafif_kopya());
    auto g = std::make_shared<const HesapGirdisi>(hesap_girdisi(n));
    // The result's place is shared with the worker, since a worker that was given up may still
    // write to it after this function has returned.
    auto o = std::make_shared<std::optional<IsOzeti>>();
    if (!arkada_yap(n, "Kesim planı ve fiyat hesaplanıyor…", 1,
                    [kopya, g, o](std::atomic<std::size_t>&, const std::atomic<bool>&) { *o = hesapla(*kopya, *g); }))
        return std::nullopt;
    return std::move(*o);
}

// ------------------------------------------------------------ names

std::string levha_no_metni(long long no) {
    // Pads to two digits and cuts nothing off: 7 gives "07", 12 stays "12" and 123 stays "123".
    std::string s = std::to_string(no);
    if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
    return s;
}

std::string cikti_taban_adi(const Is& is_, std::time_t simdi) {
    // The file the job is stored in comes first, then the job's name, and the time is used only
    // when both are empty.
    if (is_.dosya_yolu && !is_.dosya_yolu->empty()) {
        // The last component (either separator), less its last extension; a
        // leading dot is part of the name.
        const std::string ad = taban_ad(*is_.dosya_yolu);
        const std::size_t nokta = ad.rfind('.');
        // "plaka.v2.json" gives "plaka.v2", since only the last extension goes. ".plaka" stays
        // whole, because its dot is at position 0.
        return nokta == std::string::npos || nokta == 0 ? ad : ad.substr(0, nokta);
    }
    // A name of nothing but blanks counts as empty; any other is returned as it is, with its outer
    // blanks.
    if (!ascii_kirp(is_.ad).empty()) return is_.ad;
    return "yerlesim_" + yerel_zaman("%Y%m%d_%H%M", simdi);
}

// Replaces separators, colons and control characters with "_", so the extension cannot lead into
// another folder or break the name: ".n/c" gives ".n_c". The limit of 32 counts bytes, not
// characters.
std::string uzanti_temizle(std::string_view uzanti) {
    std::string r;
    for (char c : uzanti) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F) r += '_';
        else r += c;
    }
    if (r.size() > 32) r.resize(32);
    return r;
}

std::string dosya_listesi_metni(const std::vector<std::filesystem::path>& yollar, const std::string& on) {
    std::string s = std::to_string(yollar.size()) + on;
    // The heading counts all files but at most 15 are named: with 20 files it says 20 and 15 names
    // follow.
    for (std::size_t i = 0; i < yollar.size() && i < 15; ++i) {
        if (i) s += "\n";
        s += yollar[i].filename().string();
    }
    return s;
}

// No value means the user gave up, while an empty list means there was nothing to ask for. In
// folder mode one path comes back for each name, in the same order, which the callers rely on;
// otherwise only the first name is offered and a single path is returned.
std::optional<std::vector<std::filesystem::path>> hedefleri_sor(NestPenceresi& n, const HedefSorusu& s) {
    std::vector<std::filesystem::path> r;
    if (s.adlar.empty()) return r;
    if (s.klasor_modu) {
        const std::string klasor = cikti_durumu(n).klasor(s.klasor_basligi, s.ilk_klasor);
        if (klasor.empty()) return std::nullopt;
        // One set serves the whole loop, so that klasorde_dosya knows the names already given out
        // in this export.
        std::set<std::string> kullanilan;
        for (const std::string& ad : s.adlar) r.push_back(klasorde_dosya(klasor, ad, s.uzanti, kullanilan));
        return r;
    }
    Kutular::DosyaSorusu d;
    d.turler = s.turler;
    d.dosya = dosya_adi_temizle(s.adlar.front(), "yerlesim") + s.uzanti;
    d.uzanti = s.uzanti;
    d.kaydet = true;
    // A window without a file dialog is treated as if the user had cancelled.
    const std::string yol = n.kutular.dosya ? n.kutular.dosya(n.pen(), d) : std::string();
    if (yol.empty()) return std::nullopt;
    r.push_back(yol);
    return r;
}

// Only builds the window and returns its path; waiting and destroying are left to bekleterek. An
// empty iptal gives a window that has no button and ignores its close box.
std::string bekleme_penceresi(NestPenceresi& n, const std::string& metin, std::size_t adet,
                              const std::function<void()>& iptal) {
    tk::Yorumlayici& y = n.y;
    // The main window's path is already ".", so it is dropped to get ".arka_is"; for a window ".a"
    // the result is ".a.arka_is".
    const std::string w = (n.pen() == "." ? std::string() : n.pen()) + ".arka_is";
    // Tk refuses to create a window whose path is already in use, so one left from earlier goes
    // first.
    if (y.var_mi(w)) y.cagir("destroy", w);
    y.cagir("toplevel", w);
    y.cagir("wm", "title", w, "Lütfen bekleyin");
    y.cagir("wm", "transient", w, n.pen());
    y.cagir("wm", "resizable", w, 0, 0);
    // Closing it by the window manager would not stop the work.
    y.cagir("wm", "protocol", w, "WM_DELETE_WINDOW", y.geri_cagri(w, [] {}));
    y.cagir("ttk::label", w + ".m", "-text", metin, "-padding", tk::liste(16, 12, 16, 6));
    const std::string cubuk = w + ".p";
    // Work of a single step has no progress to measure, so its bar only moves to and fro. The
    // maximum is kept at 1 or more, even for a count of 0.
    y.cagir("ttk::progressbar", cubuk, "-length", 280, "-maximum", static_cast<long long>(std::max<std::size_t>(adet, 1)),
            "-mode", adet > 1 ? "determinate" : "indeterminate");
    y.cagir("pack", w + ".m", "-fill", "x");
    y.cagir("pack", cubuk, "-padx", 16, "-pady", tk::liste(0, 14));
    if (adet <= 1) y.cagir(cubuk, "start", 15);
    if (iptal) {
        // The work that can be given up: "İptal" and the close box.
        y.cagir("ttk::button", w + ".iptal", "-text", "İptal", "-command", y.geri_cagri(w + ".iptal", iptal));
        y.cagir("pack", w + ".iptal", "-pady", tk::liste(0, 12));
        // Replaces the empty handler set above, so that the close box does the same as the button.
        y.cagir("wm", "protocol", w, "WM_DELETE_WINDOW", y.geri_cagri(w, iptal));
    }
    // Lets Tk lay out the label, bar and button first; before that the requested size read below
    // would not yet reflect them.
    y.cagir("update", "idletasks");
    // Centres the window over its parent: with the parent at 100 and 800 wide, and 300 requested,
    // px is 100 + (800 - 300) / 2 = 350. A result below 0 becomes 0 when the position is set.
    const long long px = y.cagir("winfo", "rootx", n.pen()).tam() +
                         (y.cagir("winfo", "width", n.pen()).tam() - y.cagir("winfo", "reqwidth", w).tam()) / 2;
    const long long py = y.cagir("winfo", "rooty", n.pen()).tam() +
                         (y.cagir("winfo", "height", n.pen()).tam() - y.cagir("winfo", "reqheight", w).tam()) / 2;
    y.cagir("wm", "geometry", w, "+" + std::to_string(std::max(0LL, px)) + "+" + std::to_string(std::max(0LL, py)));
    return w;
}

// Keeps the window's events running until hazir() holds or the user gives up; true means the work
// finished. It does not stop the work itself, so the caller has to pass the wish on.
bool bekleterek(NestPenceresi& n, const std::string& metin, std::size_t adet, const std::function<bool()>& hazir,
                const std::function<std::size_t()>& yapilan) {
    tk::Yorumlayici& y = n.y;
    bool iptal = false;
    std::string w;
    try {
        // The callback writes to a local flag by reference, so this window must not live longer
        // than the call.
        w = bekleme_penceresi(n, metin, adet, [&iptal] { iptal = true; });
        tk::modal_tut(y, w);  // the grab once it is shown; the work goes on meanwhile
        // Shown at once, however short the work: events that are due run.
        y.pompala();
    } catch (const std::exception&) {
        // a window that cannot be shown: the work is waited for all the same
    }
    // The waiting window gone (its owner closing) gives the work up as its
    // "İptal" does.
    auto gitti = [&] { return !w.empty() && !y.var_mi(w); };
    while (!iptal && !hazir()) {
        if (gitti()) {
            iptal = true;
            break;
        }
        // The three conditions are tested while waiting, and the time limit brings control back
        // regularly so that the bar can be moved on.
        y.bekle([&] { return iptal || gitti() || hazir(); }, std::chrono::milliseconds(100));
        // The bar is only for show and may vanish between the test and the call, so an error here
        // must not end the wait.
        try {
            if (yapilan && adet > 1 && y.var_mi(w + ".p"))
                y.cagir(w + ".p", "configure", "-value", static_cast<long long>(yapilan()));
        } catch (const std::exception&) {
        }
    }
    try {
        if (!w.empty() && y.var_mi(w)) y.cagir("destroy", w);
    } catch (const std::exception&) {
    }
    // Giving up wins: if the button was pressed just as the work ended, the result is still false.
    return !iptal;
}

// Runs the work in another thread while the window stays alive. It returns true when the work
// ended and false when it was given up or not begun; an exception from the work is thrown again
// here, in the caller's thread. The work must own everything it uses, since it can outlast this
// call.
bool arkada_yap(NestPenceresi& n, const std::string& metin, std::size_t adet, CiktiIsi is) {
    // Once the window's close is asked no work begins over it.
    if (tk::kapanis_bekliyor(n.y, n.pen())) return false;
    struct Durum {
        std::atomic<bool> bitti{false};
        std::atomic<std::size_t> yapilan{0};
        std::atomic<bool> vazgecildi{false};
        std::exception_ptr hata;
    };
    // Held by both sides, so whichever ends last frees it; a worker that was given up still finds
    // its flags.
    auto d = std::make_shared<Durum>();
    // Given up, the work ends alone on what it owns; the program's exit
    // does not wait for it.
    arka::baslat([d, is = std::move(is), sayim = std::make_shared<arka::Birakilan>()] {
        try {
            is(d->yapilan, d->vazgecildi);
        } catch (...) {
            // An exception must not leave the thread, so it is stored here and passed on by the
            // waiting side.
            d->hata = std::current_exception();
        }
        // Set last, after the result and hata are written. The flag is atomic, so whoever sees it
        // true can read both without a lock.
        d->bitti = true;
    });
    if (!bekleterek(n, metin, adet, [&] { return d->bitti.load(); }, [&] { return d->yapilan.load(); })) {
        // This is only a request: the work stops when it next looks at the flag. An exception it
        // throws from now on is not told to anyone.
        d->vazgecildi = true;
        return false;
    }
    if (d->hata) std::rethrow_exception(d->hata);
    return true;
}

// Works in two steps: the worker writes each file to a temporary path, then the calling thread
// puts the finished ones in place. Giving up during the first step therefore leaves the targets
// untouched. True is returned only when all files are in place; failures are shown here, so
// callers need no message of their own.
bool arkada_yaz(NestPenceresi& n, const std::string& metin, const std::vector<std::filesystem::path>& hedefler,
                DosyaYazici yaz, const std::string& baslik, const std::string& hata_on, const std::string& hata_son) {
    struct Durum {
        std::vector<HazirDosya> hazir;
        std::optional<std::string> hata;  // the first failure's text, its path named
    };
    auto d = std::make_shared<Durum>();
    const bool yapildi =
        arkada_yap(n, metin, hedefler.size(),
                   [d, hedefler, yaz = std::move(yaz)](std::atomic<std::size_t>& yapilan, const std::atomic<bool>& dur) {
                       // The flag is looked at between files, so a file already begun is written
                       // to its end.
                       for (std::size_t k = 0; k < hedefler.size() && !dur; ++k) {
                           // Declared outside the try so that the handler can tell whether
                           // preparing the file or writing it failed, and word the message with
                           // the target's path instead of the temporary one.
                           std::optional<HazirDosya> h;
                           try {
                               h.emplace(hedefler[k]);
                               yaz(k, h->gecici());
                           } catch (const std::exception& e) {
                               d->hata = h ? h->hedef_adiyla(hata_metni(h->gecici(), e)) : hata_metni(hedefler[k], e);
                               // Returns normally instead of throwing, so arkada_yap reports the
                               // work as done and the stored text is shown below.
                               return;
                           }
                           // Added only after its writer has returned, so the list holds no
                           // half-written file.
                           d->hazir.push_back(std::move(*h));
                           ++yapilan;
                       }
                   });
    if (!yapildi) return false;
    // In place in order: a failure leaves the files before it there.
    for (HazirDosya& h : d->hazir) {
        // This loop also runs after a failed write: if the third of five files failed, the first
        // two are still put in place before the error is shown and false is returned.
        try {
            h.tamamla();
        } catch (const std::exception& e) {
            d->hata = hata_metni(h.hedef(), e);
            break;
        }
    }
    if (d->hata) {
        if (n.kutular.mesaj) n.kutular.mesaj(n.pen(), "hata", baslik, hata_on + *d->hata + hata_son);
        return false;
    }
    return true;
}

// The path is put in front only when the exception's own text does not hold it already, so it is
// not shown twice.
std::string hata_metni(const std::filesystem::path& yol, const std::exception& e) {
    const std::string neden = e.what();
    if (neden.find(yol.string()) != std::string::npos) return neden;
    return yol.string() + "\n" + neden;
}

// ------------------------------------------------------------ sheets

std::vector<std::size_t> yazilacak_levhalar(const NestPenceresi& n, bool hepsi,
                                            const std::vector<std::size_t>* secim) {
    std::vector<std::size_t> r;
    const std::size_t adet = n.is_->levhalar.size();
    // A selection that is not empty decides alone and keeps its order. Indexes beyond the last
    // sheet are dropped, and if none remain the list is empty; it does not fall back to the sheet
    // shown.
    if (secim && !secim->empty()) {
        for (std::size_t i : *secim)
            if (i < adet) r.push_back(i);
        return r;
    }
    if (hepsi) {
        for (std::size_t i = 0; i < adet; ++i) r.push_back(i);
        return r;
    }
    // The sign is tested before the cast, because a negative index would turn into a huge unsigned
    // number.
    if (n.tv.aktif >= 0 && static_cast<std::size_t>(n.tv.aktif) < adet) r.push_back(static_cast<std::size_t>(n.tv.aktif));
    return r;
}

// True tells the caller to stop, and the user has then been told already.
bool yazilacak_yok(NestPenceresi& n, const std::vector<std::size_t>& levhalar) {
    if (!levhalar.empty()) return false;
    if (n.kutular.mesaj) n.kutular.mesaj(n.pen(), "bilgi", "Bilgi", "Dışa aktarılacak yerleşim yok.");
    return true;
}

// The indexes were collected before the dialogs and the job was copied after them, so the sheet
// may be gone by now. The message counts from 1: index 4 is named as 5. The reference lives only
// as long as is_.
const Levha& yazilacak_levha(const Is& is_, std::size_t i) {
    if (i >= is_.levhalar.size()) throw Hata("Yerleşim " + std::to_string(i + 1) + " artık yok.");
    return is_.levhalar[i];
}

namespace {

// What is wrong with a sheet, as bits: a copy overlaps another or reaches
// outside; else a laser-on path as wide as the beam (lead-ins, lead-outs,
// compensated contours, skeleton and remnant lines too) runs into another
// copy's material; a laser-on path runs off the plate.
constexpr unsigned CAKISAN = 1, KOPYADA = 2, LEVHA_DISINDA = 4, KESILMEYEN = 8;

// The bits add up, so a sheet with both KOPYADA and LEVHA_DISINDA gives 2 + 4 = 6; 0 means nothing
// was found.
unsigned plan_hatali(const Is& is_, const Levha& l) {
    try {
        const KesimDenetimi d = kesim_denetimi(is_, l, kesim_plani(is_, l));
        return (d.kopyada ? KOPYADA : 0u) | (d.levha_disinda ? LEVHA_DISINDA : 0u) | (d.kesilmeyen ? KESILMEYEN : 0u);
    } catch (const std::exception&) {
        return 0;  // a plan that cannot be made is told by the output itself
    }
}

// Overlapping copies settle the matter and the plan is not made, so CAKISAN never comes together
// with another bit.
unsigned levha_hatali(Motor& motor, const Is& is_, const Levha& l) {
    if (!motor.cakisanlar(l).empty()) return CAKISAN;
    return plan_hatali(is_, l);
}

// Sheet number (from 1) -> what is wrong with it.
using Bulgular = std::vector<std::pair<std::size_t, unsigned>>;

// The check of sheets of costly parts, on the worker of the sheet shown's
// check and with its engine, so that the regions it made (or makes now)
// are the ones read, on a copy of the job as it stands; none when it was
// given up.
std::optional<Bulgular> arkada_denetle(NestPenceresi& n, const std::vector<std::size_t>& siralar) {
    struct Durum {
        Bulgular hatali;
        std::optional<std::string> hata;
    };
    auto d = std::make_shared<Durum>();
    auto kopya = std::make_shared<const Is>(n.is_->hafif_kopya());
    // Errors are kept as text and thrown again as Hata after the run, in the caller's thread. The
    // indexes must be valid for the copied job, as they are not checked here.
    std::function<void(Motor&)> is = [d, kopya, siralar](Motor& motor) {
        try {
            for (std::size_t i : siralar)
                if (const unsigned h = levha_hatali(motor, *kopya, kopya->levhalar[i])) d->hatali.emplace_back(i + 1, h);
        } catch (const std::exception& e) {
            d->hata = e.what();
        }
    };
    if (!n.iscide_calistir("Çakışmalar denetleniyor…", std::move(is))) {
        n.log("Çakışma denetimi iptal edildi; dışa aktarılmadı.");
        return std::nullopt;
    }
    if (d->hata) throw Hata(*d->hata);
    return std::move(d->hatali);
}

}  // namespace

// True means the export may go on, either because nothing was found or because the user agreed.
// The sheets are checked by one of two ways, depending on how costly their parts are, and both
// fill the same list of findings.
bool _cakisma_uyarisi(NestPenceresi& n, const std::vector<std::size_t>& siralar) {
    if (siralar.empty()) return true;
    // The set and the loop over the sheets give rising order without repeats: indexes 3, 1, 3
    // become 1, 3. An index beyond the last sheet drops out.
    const std::set<std::size_t> istenen(siralar.begin(), siralar.end());
    std::vector<std::size_t> sirali;
    bool agir = false;
    for (std::size_t i = 0; i < n.is_->levhalar.size(); ++i) {
        if (!istenen.contains(i)) continue;
        sirali.push_back(i);
        // One costly sheet is enough to send the whole list to the worker.
        agir = agir || arka_denetim_gerekir(*n.is_, n.is_->levhalar[i]);
    }
    // The gap and kerf as they stand now: the layer and material windows
    // change the cutting layer's kerf without telling the engine.
    if (n.motor) n.motor->gerekirse_yenile();
    Bulgular hatali;
    if (n.motor && agir) {
        std::optional<Bulgular> h = arkada_denetle(n, sirali);
        if (!h) return false;
        hatali = std::move(*h);
    } else if (n.motor) {
        // The copies checked here by the window's engine (cheap parts); the
        // plans of the sheets whose copies are sound made beside the window.
        auto planlanacak = std::make_shared<std::vector<std::size_t>>();
        // The engine belongs to the window, so its part is done here in the window's thread;
        // plan_hatali needs only the job and can run beside it on a copy.
        for (std::size_t i : sirali) {
            if (!n.motor->cakisanlar(n.is_->levhalar[i]).empty())
                hatali.emplace_back(i + 1, CAKISAN);
            else
                planlanacak->push_back(i);
        }
        if (!planlanacak->empty()) {
            auto kopya = std::make_shared<const Is>(n.is_->hafif_kopya());
            auto bulunan = std::make_shared<Bulgular>();
            if (!arkada_yap(n, "Kesim planları denetleniyor…", 1,
                            [kopya, planlanacak, bulunan](std::atomic<std::size_t>&, const std::atomic<bool>& dur) {
                                for (std::size_t i : *planlanacak) {
                                    // Looked at before each plan, so giving up takes effect after
                                    // the plan in progress.
                                    if (dur) return;
                                    if (const unsigned h = plan_hatali(*kopya, kopya->levhalar[i]))
                                        bulunan->emplace_back(i + 1, h);
                                }
                            })) {
                n.log("Çakışma denetimi iptal edildi; dışa aktarılmadı.");
                return false;
            }
            hatali.insert(hatali.end(), bulunan->begin(), bulunan->end());
            // Findings of the two steps are joined by sheet number: overlaps on 1 and 4 with plan
            // faults on 2 and 3 are told as 1, 2, 3, 4.
            std::stable_sort(hatali.begin(), hatali.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        }
    }
    if (hatali.empty()) return true;
    // One line for each kind found, naming its sheets.
    std::string metin;
    // A sheet with several bits appears in several lines: if sheet 2 has KOPYADA and LEVHA_DISINDA
    // and sheet 5 only KOPYADA, the lists are [2, 5] and [2].
    for (const auto& [bit, kalip] : {std::pair{CAKISAN, "Şu yerleşimlerde çakışan/taşan parça var: {0}"},
                                     std::pair{KOPYADA, "Şu yerleşimlerde bir lazer yolu başka bir parçanın içinden geçiyor: {0}"},
                                     std::pair{LEVHA_DISINDA, "Şu yerleşimlerde bir lazer yolu levhanın dışından geçiyor: {0}"},
                                     std::pair{KESILMEYEN, "Şu yerleşimlerde telafinin yok ettiği bir kontur kesilmeyecek: {0}"}}) {
        std::string liste;
        for (const auto& [no, h] : hatali)
            if (h & bit) liste += (liste.empty() ? "" : ", ") + std::to_string(no);
        if (!liste.empty()) metin += t_doldur(kalip, {"[" + liste + "]"}) + "\n";
    }
    // Findings do not forbid the export, they only ask; an answer of no returns false and the
    // callers then leave without writing.
    return cikti_durumu(n).evet_hayir("Çakışma", metin + t("Yine de dışa aktarılsın mı?"));
}

}  // namespace velmorak::nest
