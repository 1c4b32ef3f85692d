/*
 * Builds the home screen in Tk: a left menu, a search box and a white content area showing one
 * section at a time. The free functions at the top do the work that needs no window; AnaEkran's
 * methods turn their results into widgets. Control passes through bolum_sec, which stops the
 * picture loader, drops the old section and builds the new one; actions that change the lists call
 * it again. Card pictures come later: resimleri_yukle runs on a timer, moving cards from kuyruk_
 * to worker tasks in yapilanlar_. Both hold plain pointers into kartlar_, so they must not be used
 * once the cards are freed.
 */
#include "app/ana_ekran.h"

#include "app/ayar_deposu.h"
#include "core/dil.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/text.h"
#include "dialogs/parametre_kutuphanesi.h"
#include "import/onizleme.h"
#include "parts/cizim_model.h"
#include "platform/dosya_deseni.h"
#include "platform/tarayici.h"
#include "system/uygulama_yollari.h"
#include "ui/dil.h"
#include "ui/marka.h"
#include "ui/simge.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <system_error>

namespace velmorak::app {

namespace fs = std::filesystem;

// ------------------------------------------------------------- logic

std::string bas_harfler(const std::string& kullanici) {
    // Takes the first character of the first two words, so "usta başı" gives "UB" and a single
    // word gives one letter. An empty user name falls back to a fixed word, so the badge still has
    // a letter.
    const std::string ad = kullanici.empty() ? "Kullanıcı" : kullanici;
    std::string harfler;
    // Words are counted apart from harfler's size, because one letter may take several bytes.
    int kelime = 0;
    std::size_t i = 0;
    while (i < ad.size() && kelime < 2) {
        while (i < ad.size() && std::isspace(static_cast<unsigned char>(ad[i]))) ++i;
        // Blanks at the end of the name bring the skip above to the end without a new word.
        if (i >= ad.size()) break;
        // One UTF-8 character.
        std::size_t n = 1;
        const unsigned char c = ad[i];
        // The lead byte tells the sequence's length: "Ş" is C5 9E, and 0xC5 lies between 0xC0 and
        // 0xE0, so n is 2.
        if (c >= 0xF0) n = 4;
        else if (c >= 0xE0) n = 3;
        else if (c >= 0xC0) n = 2;
        std::string h = ad.substr(i, n);
        // Dotted and dotless i both become a plain "I" here, before buyuk_harf sees them.
        if (h == "i" || h == "ı") h = "I";
        try {
            harfler += buyuk_harf(h);
        } catch (const std::exception&) {
            // A character that cannot be raised is kept as it stands, so a strange name still
            // yields a badge.
            harfler += h;
        }
        ++kelime;
        while (i < ad.size() && !std::isspace(static_cast<unsigned char>(ad[i]))) ++i;
    }
    return harfler;
}

namespace {

// Characters of a UTF-8 text (bytes that are not UTF-8 count one each).
std::vector<std::string> harfler(const std::string& s) {
    std::vector<std::string> r;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        // A continuation byte met on its own (0x80 to 0xBF) falls through to 1, so the loop moves
        // forward on malformed text too.
        std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // A sequence cut off at the end of the text counts as one short character.
        n = std::min(n, s.size() - i);
        r.push_back(s.substr(i, n));
        i += n;
    }
    return r;
}

// Text that kucuk_harf refuses is lowered by ASCII rules instead, so one oddly encoded file name
// cannot stop the listing in kutuphane_dosyalari.
std::string kucult(const std::string& s) {
    try {
        return kucuk_harf(s);
    } catch (const std::exception&) {
        return ascii_kucuk(s);
    }
}

}  // namespace

// Card names and the search text both go through this function. They must keep sharing it, or a
// name would stop matching the same letters typed in the search box.
std::string tr_kucuk(const std::string& s) {
    try {
        return turkce_kucuk_harf(s);
    } catch (const std::exception&) {
        return ascii_kucuk(s);
    }
}

// Lengths are counted in characters, not bytes, so a Turkish letter is not split. A name of 29
// characters stays whole; one of 30 becomes its first 27 and an ellipsis. sigdir_ad may cut the
// result further by measured width.
std::string kisa_ad(const std::string& ad) {
    const auto h = harfler(ad);
    if (h.size() < 30) return ad;
    std::string r;
    for (std::size_t i = 0; i < 27; ++i) r += h[i];
    return r + "…";
}

std::string tarih_satiri(const fs::path& yol) {
    std::error_code e;
    const auto z = fs::last_write_time(yol, e);
    // The error-code form of the call does not throw, so a card whose file has gone still gets a
    // date line.
    if (e) return "Dosya bulunamadı";
    // File times have a clock of their own, so the value is moved to the system clock before it
    // can become a calendar date in local time.
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(z));
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_year counts from 1900 and tm_mon from 0. The parts are not padded: 5 March 2024 prints as
    // 2024-3-5.
    return "Değiştirildi " + std::to_string(tm.tm_year + 1900) + "-" + std::to_string(tm.tm_mon + 1) + "-" +
           std::to_string(tm.tm_mday);
}

// Turns a wheel delta into scroll units of the opposite sign, one for each 40: 120 gives -3 and
// -80 gives 2. A small delta such as 20 truncates to 0 and is raised to one unit in its direction,
// -1, so fine wheels still scroll.
int tekerlek_birimi(int delta) {
    const int n = static_cast<int>(-delta / 40.0);
    if (n != 0) return n;
    return delta > 0 ? -1 : 1;
}

// Breaks a path into lines no wider than yer, as measured by olc, preferring to break after a
// separator. The measuring is passed in, so the function needs no window; daralt gives it the
// label's own font.
std::string yolu_sar(const std::string& yol, double yer, const std::function<double(const std::string&)>& olc) {
    if (olc(yol) <= yer) return yol;
    // pieces that end after a separator, the last one at the path's end
    std::vector<std::string> parcalar;
    // Both slash kinds end a piece and stay with it: "/ab/c" splits into "/", "ab/" and "c".
    // Joined again, the pieces give the path unchanged.
    for (std::size_t bas = 0; bas < yol.size();) {
        const std::size_t ayrac = yol.find_first_of("/\\", bas);
        const std::size_t son = ayrac == std::string::npos ? yol.size() : ayrac + 1;
        parcalar.push_back(yol.substr(bas, son - bas));
        bas = son;
    }
    // Starting with one empty line lets ekle and the loop call back() without a test.
    std::vector<std::string> satirlar(1);
    auto ekle = [&](const std::string& p) {
        // An empty line takes its piece without measuring. A single character wider than yer
        // therefore still gets a line, and no blank line is left before it.
        if (!satirlar.back().empty() && olc(satirlar.back() + p) > yer) satirlar.emplace_back();
        satirlar.back() += p;
    };
    for (const std::string& p : parcalar) {
        if (olc(p) <= yer) {
            ekle(p);
            continue;
        }
        // too wide by itself: on lines of its own, broken between characters
        // (UTF-8 sequences kept whole)
        if (!satirlar.back().empty()) satirlar.emplace_back();
        // These characters go through ekle too, so they fill each line as far as it goes. The next
        // piece may then join the last of these lines if it fits.
        for (std::size_t i = 0; i < p.size();) {
            std::size_t n = 1;
            while (i + n < p.size() && (static_cast<unsigned char>(p[i + n]) & 0xC0) == 0x80) ++n;
            ekle(p.substr(i, n));
            i += n;
        }
    }
    std::string r;
    // The line break goes only between lines, since r is still empty when the first one is added.
    for (const std::string& s : satirlar) r += (r.empty() ? "" : "\n") + s;
    return r;
}

// Assigns a grid cell to each name that contains filtre; an empty filter accepts all. The
// comparison is exact, so the caller lowers both sides first.
Yerlesim kart_yerlesimi(int W, int kw, const std::vector<std::string>& adlar, const std::string& filtre) {
    Yerlesim y;
    // A width of 900 with cells of 250 gives 3 columns. The lower bounds keep the divisor above
    // zero and leave at least one column, which the divisions below need.
    y.sutun = std::max(1, std::max(W, 300) / std::max(kw, 1));
    int n = 0;
    for (const std::string& ad : adlar) {
        Kart_yeri k;
        if (filtre.empty() || ad.find(filtre) != std::string::npos) {
            // n counts shown cards only, so hidden ones leave no gap. With 3 columns the fifth
            // shown card has n = 4 and gets column 1, row 1.
            k.hucre = std::make_pair(n % y.sutun, n / y.sutun);
            ++n;
        }
        // Hidden names get an entry as well, with no cell, so that index i here is index i in
        // adlar. kartlari_yerlestir relies on that.
        y.kartlar.push_back(k);
    }
    // Rounds up: 7 shown cards in 3 columns need (7 + 2) / 3 = 3 rows, and none need 0.
    y.satir = (n + y.sutun - 1) / y.sutun;
    return y;
}

std::vector<std::string> son_dosyalar(const Json& ayarlar) {
    std::vector<std::string> r;
    // The shape is tested step by step, so damaged or missing settings give an empty list and the
    // key is read only when it is there.
    if (!ayarlar.is_object() || !ayarlar.contains("son_dosyalar") || !ayarlar["son_dosyalar"].is_array()) return r;
    for (const Json& e : ayarlar["son_dosyalar"]) {
        if (!e.is_string()) continue;
        std::error_code h;
        // Files that cannot be found now are left off the screen, but their entries stay in the
        // settings and show again when the file returns.
        if (fs::exists(e.get<std::string>(), h)) r.push_back(e.get<std::string>());
    }
    return r;
}

// A setting that is missing, empty or not text means the default folder beside the program.
fs::path kutuphane_klasoru(const Json& ayarlar) {
    fs::path k;
    if (ayarlar.is_object() && ayarlar.contains("parca_kutuphanesi") && ayarlar["parca_kutuphanesi"].is_string() &&
        !ayarlar["parca_kutuphanesi"].get<std::string>().empty())
        k = ayarlar["parca_kutuphanesi"].get<std::string>();
    else
        k = program_klasoru() / "parca_kutuphanesi";
    // Does nothing for a folder that exists and throws when one cannot be made, for instance on a
    // drive that is gone. kullanilacak_kutuphane turns that into its fallback.
    fs::create_directories(k);
    return k;
}

// Does not fail over an unusable stored folder: it returns the default one and puts the reason in
// hata. An empty hata means the stored or default choice worked the first time.
fs::path kullanilacak_kutuphane(const Json& ayarlar, std::string& hata) {
    hata.clear();
    try {
        return kutuphane_klasoru(ayarlar);
    } catch (const std::exception& e) {
        hata = e.what();
    }
    // The stored folder stays stored: the drive may be back at the next start.
    const fs::path varsayilan = program_klasoru() / "parca_kutuphanesi";
    std::error_code ec;
    // Here a failure is swallowed, so the returned folder may not exist; kutuphane_dosyalari then
    // lists nothing.
    fs::create_directories(varsayilan, ec);
    return varsayilan;
}

// Lists the folder's drawings, newest first, without going into subfolders. Each path travels with
// its file time so that sorting does not ask the disk again.
std::vector<std::string> kutuphane_dosyalari(const fs::path& klasor) {
    std::vector<std::pair<std::string, fs::file_time_type>> v;
    try {
        for (const auto& e : fs::directory_iterator(klasor)) {
            // The name is lowered before its ending is compared, so the case used in the file name
            // makes no difference.
            const std::string ad = kucult(e.path().filename().string());
            bool cizim = false;
            for (auto u : CIZIM_UZANTILARI) cizim |= ad.ends_with(u);
            if (cizim) v.emplace_back(e.path().string(), fs::last_write_time(e.path()));
        }
    } catch (const fs::filesystem_error&) {
        // A folder that cannot be read gives an empty list, which kart_bolumu shows as its hint
        // text.
        return {};
    }
    // Files with equal times keep the order in which the folder gave them.
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::string> r;
    for (auto& [y, _] : v) r.push_back(std::move(y));
    return r;
}

namespace {

// Stops a copy whose source and target are one file, before the overwriting copy begins. The test
// asks the file system rather than comparing text, so two spellings of a path or a link to it are
// recognised. A target that does not exist yet passes.
void ayni_dosya_degil(const fs::path& kaynak, const fs::path& hedef) {
    std::error_code e;
    if (fs::exists(hedef, e) && fs::equivalent(kaynak, hedef, e))
        throw DosyaHatasi(t_doldur("Kaynak ve hedef aynı dosya: {0}", {oldugu_gibi(hedef.string())}));
}

}  // namespace

// Keeps the source's file name and replaces a library file of that name. Failures come out as
// DosyaHatasi, which kutuphaneye_ekle reports for each file.
fs::path kutuphaneye_kopyala(const fs::path& kaynak, const fs::path& klasor) {
    const fs::path hedef = klasor / kaynak.filename();
    ayni_dosya_degil(kaynak, hedef);
    std::error_code e;
    fs::copy_file(kaynak, hedef, fs::copy_options::overwrite_existing, e);
    if (e) throw DosyaHatasi(e.message());
    // The copy takes over the source's modification time, by which kutuphane_dosyalari sorts and
    // which tarih_satiri prints.
    fs::last_write_time(hedef, fs::last_write_time(kaynak, e), e);
    return hedef;
}

// Unlike the library copy, this one does not carry the source's file time over.
void proje_kopyala(const fs::path& kaynak, const fs::path& hedef) {
    ayni_dosya_degil(kaynak, hedef);
    std::error_code e;
    fs::copy_file(kaynak, hedef, fs::copy_options::overwrite_existing, e);
    if (e) throw DosyaHatasi(e.message());
}

// ------------------------------------------------------------- window

namespace {

// Gives the font as a Tk list, because a family name with a blank, such as "Segoe UI", would
// otherwise be read as two words.
tk::Nesne font(const char* aile, int boy, const char* stil = nullptr) {
    std::vector<std::string> f = {aile, std::to_string(boy)};
    if (stil) f.emplace_back(stil);
    return tk::Nesne::listeden(f);
}

}  // namespace

AnaEkran::AnaEkran(Uygulama& u) : u_(u), y_(u.y()) {
    const std::string kok = u_.kok();
    // Tk's root is ".", and children's paths begin with one dot: the prefix is dropped there so
    // that the frame is ".ana_ekran" and not "..ana_ekran".
    const std::string onek = kok == "." ? "" : kok;
    auto px = [this](double v) { return u_._px(v); };
    y_.cagir("wm", "resizable", kok, 1, 1);
    // The design's 1360 × 820, inside the work area of a smaller screen
    // (room kept for the title bar); the shell maximises the window after.
    int g = px(1360), h = px(820), x = 20, yy = 20;
    try {
        const platform::Dikdortgen a = tk::calisma_alani(y_, kok);
        if (a.genislik > 200 && a.yukseklik > 200) {
            // At scale 1, a work area of 1366 × 728 gives a window of 1360 × 688. The offsets
            // become the 6 and 0 pixels left over, so the window does not start past the room it
            // has.
            g = std::min(g, a.genislik);
            h = std::min(h, a.yukseklik - 40);
            x = a.x + std::clamp(a.genislik - g, 0, 20);
            yy = a.y + std::clamp(a.yukseklik - 40 - h, 0, 20);
        }
    } catch (const std::exception&) {
    }
    // The minimum is capped by the size just chosen, otherwise a small screen would get a window
    // forced larger than its work area.
    y_.cagir("wm", "minsize", kok, std::min(px(1000), g), std::min(px(640), h));
    y_.cagir("wm", "geometry", kok, std::to_string(g) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" +
                                        std::to_string(yy));
    // The close button goes through cikis_iste, so Tk does not destroy the window by itself.
    y_.cagir("wm", "protocol", kok, "WM_DELETE_WINDOW", y_.geri_cagri("", [this] { u_.cikis_iste(); }));

    const unsigned char saydam[4] = {0, 0, 0, 0};
    bos_resim_ = y_.rgba_resmi(1, 1, saydam);
    ana_ = onek + ".ana_ekran";
    y_.cagir("frame", ana_, "-background", ZEMIN);
    y_.cagir("pack", ana_, "-fill", "both", "-expand", 1);
    const std::string sol = ana_ + ".sol";
    y_.cagir("frame", sol, "-background", ZEMIN, "-width", px(270));
    y_.cagir("pack", sol, "-side", "left", "-fill", "y");
    // Without this the column would take the width of its contents instead of the fixed 270.
    y_.cagir("pack", "propagate", sol, 0);
    const std::string bas = sol + ".bas";
    y_.cagir("frame", bas, "-background", ZEMIN);
    y_.cagir("pack", bas, "-fill", "x", "-padx", px(22), "-pady", std::vector<std::string>{std::to_string(px(26)), std::to_string(px(20))});
    const platform::RgbaResim logo = ui::logo_resmi(px(226));
    logo_ = y_.rgba_resmi(logo.genislik, logo.yukseklik, logo.piksel);
    y_.cagir("label", bas + ".logo", "-image", logo_, "-background", ZEMIN);
    y_.cagir("pack", bas + ".logo", "-side", "left");
    y_.cagir("label", sol + ".alt_baslik", "-text", ALT_BASLIK, "-background", ZEMIN, "-foreground", "#1E3A8A",
             "-font", font("Segoe UI", 10), "-wraplength", px(220), "-justify", "left");
    y_.cagir("pack", sol + ".alt_baslik", "-anchor", "w", "-padx", px(24), "-pady",
             std::vector<std::string>{"0", std::to_string(px(36))});
    // Each row holds the section's key, its icon and its label. The key is what bolum_sec compares
    // and branches on, so the two must agree.
    const std::array<std::array<const char*, 3>, 4> bolumler = {{{"son", "gorev", "Son dosyalar"},
                                                                 {"kutuphane", "kutuphane", "Parça kütüphanesi"},
                                                                 {"parametre", "parametre", "Kesim parametreleri"},
                                                                 {"fiyat", "teklif", "Fiyat teklifi"}}};
    for (const auto& b : bolumler) {
        const std::string anahtar = b[0];
        menu_.emplace_back(anahtar, menu_ogesi(sol, b[1], b[2], [this, anahtar] { bolum_sec(anahtar); }, false));
    }
    const std::string alt = sol + ".alt";
    y_.cagir("frame", alt, "-background", ZEMIN);
    y_.cagir("pack", alt, "-side", "bottom", "-fill", "x", "-pady", px(20));
    alt_menu_.emplace_back("telefon", menu_ogesi(alt, "telefon", "Telefon", [this] { u_.telefon_penceresi(); }, true));
    alt_menu_.emplace_back("guncelleme",
                           menu_ogesi(alt, "kapama", dil::yaz("Güncellemeleri denetle…", "Check for updates…"),
                                      [this] { u_.guncelleme_denetle(); }, true));
    alt_menu_.emplace_back("ayar", menu_ogesi(alt, "ayar", "Fiyat ayarları", [this] { u_.fiyat_ayarlarini_ac(); }, true));
    // The handlers capture this, and the widgets they hang on are destroyed with ana_ in the
    // destructor.
    alt_menu_.emplace_back("cikis", menu_ogesi(alt, "disa", "Çıkış", [this] { u_._cikis(); }, true));
    // On a low screen the menu's spacing shrinks so that its foot stays in reach.
    sol_ = sol;
    // The column's height is known only once Tk has laid it out, so the spacing is chosen on its
    // size events rather than here.
    y_.bagla(sol, "<Configure>", [this](tk::Olay&) { menuyu_sigdir(); });

    const std::string sag = ana_ + ".sag";
    y_.cagir("frame", sag, "-background", ZEMIN);
    y_.cagir("pack", sag, "-side", "left", "-fill", "both", "-expand", 1, "-padx",
             std::vector<std::string>{"0", std::to_string(px(24))});
    const std::string ust = sag + ".ust";
    y_.cagir("frame", ust, "-background", ZEMIN);
    y_.cagir("pack", ust, "-fill", "x", "-pady", std::vector<std::string>{std::to_string(px(22)), std::to_string(px(18))});
    const std::string kutu = ust + ".arama";
    y_.cagir("frame", kutu, "-background", "#E4E7EC");
    y_.cagir("pack", kutu, "-side", "left", "-ipady", 4);
    ara_var_ = std::make_unique<tk::Degisken<std::string>>(y_.degisken<std::string>());
    arama_ = kutu + ".giris";
    y_.cagir("entry", arama_, "-textvariable", *ara_var_, "-relief", "flat", "-background", "#E4E7EC",
             "-foreground", YAZI, "-font", font("Segoe UI", 12), "-width", 40, "-highlightthickness", 0);
    y_.cagir("pack", arama_, "-side", "left", "-padx", std::vector<std::string>{"16", "4"}, "-pady", 4);
    y_.cagir("label", kutu + ".simge", "-image", ui::simge(y_, "ara", 18), "-background", "#E4E7EC");
    y_.cagir("pack", kutu + ".simge", "-side", "left", "-padx", std::vector<std::string>{"0", "12"});
    // The order matters: the placeholder is written before the watcher is set, so filling the box
    // here does not ask for a card layout.
    yer_tutucu();
    ara_var_->izle([this](const std::string&) { kartlari_yerlestir(); });

    const std::string kul = ust + ".kul";
    y_.cagir("canvas", kul, "-width", px(46), "-height", px(46), "-background", ZEMIN, "-highlightthickness", 0);
    y_.cagir(kul, "create", "oval", 2, 2, px(44), px(44), "-fill", VURGU, "-outline", "");
    y_.cagir(kul, "create", "text", px(23), px(23), "-text", tk::Ham{bas_harfler(u_.kullanici())}, "-fill", "white",
             "-font", font("Segoe UI", 12, "bold"));
    y_.cagir("pack", kul, "-side", "right");
    y_.cagir("label", ust + ".ad", "-text",
             u_.kullanici().empty() ? tk::Nesne::metinden(t("Kullanıcı")) : tk::Nesne::metinden(u_.kullanici()),
             "-background", ZEMIN, "-foreground", YAZI, "-font", font("Segoe UI", 10));
    y_.cagir("pack", ust + ".ad", "-side", "right", "-padx", 8);
    y_.cagir("label", ust + ".ayar", "-image", ui::simge(y_, "ayar", 26), "-background", ZEMIN, "-cursor", "hand2");
    y_.cagir("pack", ust + ".ayar", "-side", "right", "-padx", 12);
    y_.bagla(ust + ".ayar", "<Button-1>", [this](tk::Olay&) { u_.fiyat_ayarlarini_ac(); });

    icerik_ = sag + ".icerik";
    y_.cagir("frame", icerik_, "-background", BEYAZ);
    y_.cagir("pack", icerik_, "-fill", "both", "-expand", 1, "-pady", std::vector<std::string>{"0", std::to_string(px(22))});
    // Comes last, because it colours the entries of menu_ and builds its widgets inside icerik_.
    bolum_sec("son");
}

AnaEkran::~AnaEkran() {
    // The timer goes first, so that no further loader pass can run on the members emptied below.
    yukleyici_.iptal();
    param_kutuphanesi_.reset();
    yapilanlar_.clear();
    kartlar_.clear();
    kuyruk_.clear();
    // After the root window is gone Tk answers every window command with an
    // error: there is nothing left to take down then.
    try {
        // The price frame belongs to the application, so it is only taken out of the layout here,
        // while ana_ is destroyed with its children.
        if (y_.var_mi(u_.fiyat_cerceve())) y_.cagir("pack", "forget", u_.fiyat_cerceve());
        if (y_.var_mi(ana_)) y_.cagir("destroy", ana_);
    } catch (const std::exception&) {
    }
}

// Builds one menu entry and returns the widget paths that bolum_sec recolours and
// menu_sikligi_uygula pads. Small entries form the foot of the menu and use tighter paddings.
AnaEkran::MenuOgesi AnaEkran::menu_ogesi(const std::string& ust, const std::string& simge, const std::string& metin,
                                         std::function<void()> komut, bool kucuk) {
    auto px = [this](double v) { return u_._px(v); };
    // The running number keeps widget paths unique; cards and sections draw on the same counter.
    const std::string c = ust + ".m" + std::to_string(++sayac_);
    MenuOgesi m;
    m.cerceve = c;
    m.kucuk = kucuk;
    y_.cagir("frame", c, "-background", ZEMIN);
    y_.cagir("pack", c, "-fill", "x", "-padx", px(12), "-pady", kucuk ? 1 : px(3));
    // This narrow strip has the background's colour until bolum_sec marks the chosen section with
    // it.
    m.cubuk = c + ".cubuk";
    y_.cagir("frame", m.cubuk, "-background", ZEMIN, "-width", px(4));
    y_.cagir("pack", m.cubuk, "-side", "left", "-fill", "y");
    const std::string ic = c + ".ic";
    y_.cagir("frame", ic, "-background", ZEMIN, "-cursor", "hand2");
    y_.cagir("pack", ic, "-side", "left", "-fill", "x", "-expand", 1);
    const std::string s = ic + ".simge", yazi = ic + ".yazi";
    y_.cagir("label", s, "-image", ui::simge(y_, simge, kucuk ? 18 : 22), "-background", ZEMIN, "-cursor", "hand2");
    y_.cagir("pack", s, "-side", "left", "-padx", std::vector<std::string>{std::to_string(px(12)), std::to_string(px(10))},
             "-pady", kucuk ? px(6) : px(10));
    y_.cagir("label", yazi, "-text", metin, "-background", ZEMIN, "-foreground", "#4B5563", "-font",
             kucuk ? font("Segoe UI", 10) : font("Segoe UI", 12), "-cursor", "hand2", "-anchor", "w");
    y_.cagir("pack", yazi, "-side", "left", "-fill", "x");
    m.simge = s;
    m.parcalar = {ic, s, yazi};
    m.yazi = yazi;
    // Tk does not pass a click on a child up to its parent frame, so each part of the entry gets
    // the binding.
    for (const std::string& w : {c, ic, s, yazi}) y_.bagla(w, "<Button-1>", [komut](tk::Olay&) { komut(); });
    return m;
}

// Gives the widget path of the entry's label, not its words, and looks in the main menu and the
// foot. An unknown key gives an empty string.
std::string AnaEkran::menu_yazisi(const std::string& anahtar) const {
    for (const auto* liste : {&menu_, &alt_menu_})
        for (const auto& [k, m] : *liste)
            if (k == anahtar) return m.yazi;
    return "";
}

// Picks the roomiest spacing that fits, since index 0 asks for the most. With needs of 620, 560
// and 480, a height of 600 gives 1. A height of 400 gives 2, the tightest, although it does not
// fit either.
int menu_sikligi(int yukseklik, const std::array<int, MENU_SIKLIK_SAYISI>& gereken) {
    for (int i = 0; i < MENU_SIKLIK_SAYISI; ++i)
        if (gereken[static_cast<std::size_t>(i)] <= yukseklik) return i;
    return MENU_SIKLIK_SAYISI - 1;
}

namespace {

// The left menu's paddings at each spacing, design first (unscaled pixels).
struct MenuAraliklari {
    // bas_ust and bas_alt pad the logo, alt_baslik_alt the subtitle below it and alt the foot. oge
    // is the space around a large entry; oge_ic and kucuk_ic pad the icons of large and small
    // entries. alt_baslik tells whether the subtitle is shown.
    int bas_ust, bas_alt, alt_baslik_alt, oge, oge_ic, alt, kucuk_ic;
    bool alt_baslik;
};
// Rows must run from roomy to tight, because menu_sikligi takes the first that fits. The first
// repeats the paddings the constructor uses; the last drops the subtitle altogether.
constexpr std::array<MenuAraliklari, MENU_SIKLIK_SAYISI> MENU_ARALIKLARI = {{
    {26, 20, 36, 3, 10, 20, 6, true},
    {14, 10, 16, 1, 7, 10, 4, true},
    {8, 6, 0, 0, 5, 4, 2, false},
}};

}  // namespace

void AnaEkran::menu_sikligi_uygula(int siklik) {
    auto px = [this](double v) { return u_._px(v); };
    auto iki = [](int a, int b) { return std::vector<std::string>{std::to_string(a), std::to_string(b)}; };
    const MenuAraliklari& a = MENU_ARALIKLARI[static_cast<std::size_t>(siklik)];
    y_.cagir("pack", "configure", sol_ + ".bas", "-pady", iki(px(a.bas_ust), px(a.bas_alt)));
    const std::string alt_baslik = sol_ + ".alt_baslik";
    // A subtitle that was taken out would be packed last when it returns, under the entries.
    // Naming the logo frame with -after puts it back in its place.
    if (a.alt_baslik)
        y_.cagir("pack", alt_baslik, "-after", sol_ + ".bas", "-anchor", "w", "-padx", px(24), "-pady",
                 iki(0, px(a.alt_baslik_alt)));
    else
        y_.cagir("pack", "forget", alt_baslik);
    y_.cagir("pack", "configure", sol_ + ".alt", "-pady", px(a.alt));
    for (const auto* liste : {&menu_, &alt_menu_})
        for (const auto& [k, m] : *liste) {
            // Small entries keep the outer padding of 1 they were built with; only their icon's
            // padding changes.
            if (!m.kucuk) y_.cagir("pack", "configure", m.cerceve, "-pady", px(a.oge));
            y_.cagir("pack", "configure", m.simge, "-pady", px(m.kucuk ? a.kucuk_ic : a.oge_ic));
        }
    siklik_ = siklik;
}

// The height the left column asks for at a spacing: its packed widgets with
// their paddings (the foot at the bottom included).
int AnaEkran::menu_yuksekligi() {
    int h = 0;
    // Only packed widgets are listed, so a subtitle that is hidden at this spacing adds nothing.
    for (const std::string& w : y_.cagir("pack", "slaves", sol_).metinler()) {
        h += static_cast<int>(y_.cagir("winfo", "reqheight", w).tam());
        const std::vector<std::string> bilgi = y_.cagir("pack", "info", w).metinler();
        // Tk answers with names and values in turn, so the loop moves by pairs.
        for (std::size_t i = 0; i + 1 < bilgi.size(); i += 2) {
            if (bilgi[i] != "-pady") continue;
            // The value may itself be a list: "26 20" adds 46, while a single "3" adds 6.
            const std::vector<std::string> p = tk::Nesne::metinden(bilgi[i + 1]).metinler();
            if (p.size() == 1) h += 2 * std::stoi(p[0]);  // one value pads both sides
            else if (p.size() == 2) h += std::stoi(p[0]) + std::stoi(p[1]);
        }
    }
    return h;
}

void AnaEkran::menuyu_sigdir() {
    if (sol_.empty() || !y_.var_mi(sol_)) return;
    const int H = static_cast<int>(y_.cagir("winfo", "height", sol_).tam());
    // Tk reports a height of 1 before the first layout, and choosing by that would give the
    // tightest menu.
    if (H <= 1) return;
    // The height each spacing asks for, measured once: the widgets keep
    // their sizes, only the paddings change.
    if (!gereken_) {
        std::array<int, MENU_SIKLIK_SAYISI> g{};
        for (int i = 0; i < MENU_SIKLIK_SAYISI; ++i) {
            // Each spacing is really applied in order to be measured, so the menu is left at the
            // tightest one when the loop ends.
            menu_sikligi_uygula(i);
            // Tk works out requested sizes when idle. Without this step the heights read next
            // would still belong to the previous paddings.
            y_.guncelle_bosta();
            g[static_cast<std::size_t>(i)] = menu_yuksekligi();
        }
        gereken_ = g;
        // No valid spacing equals -1, so the chosen one is applied below even if it is the one
        // measured last.
        siklik_ = -1;
    }
    const int s = menu_sikligi(H, *gereken_);
    // Skipping an unchanged spacing avoids repacking on every size event.
    if (s != siklik_) menu_sikligi_uygula(s);
}

// The placeholder is real text in the entry's variable, told apart from typed text only by
// yer_tutucu_acik_. arama_metni depends on that flag.
void AnaEkran::yer_tutucu() {
    yer_tutucu_metni_ = t("ara");
    auto koy = [this] {
        if (ara_var_->al().empty()) {
            // The flag is set before the text, because writing the variable runs the watcher, and
            // the cards would otherwise be filtered by the placeholder's own word.
            yer_tutucu_acik_ = true;
            y_.cagir(arama_, "configure", "-foreground", SOLUK);
            ara_var_->ata(yer_tutucu_metni_);
        }
    };
    koy();
    y_.bagla(arama_, "<FocusIn>", [this](tk::Olay&) {
        if (yer_tutucu_acik_) {
            // Clearing the flag first is harmless: the write below leaves the text empty, and the
            // watcher then lays out with no filter.
            yer_tutucu_acik_ = false;
            y_.cagir(arama_, "configure", "-foreground", YAZI);
            ara_var_->ata("");
        }
    });
    // koy is captured by copy because the local goes away when this function returns. It puts the
    // placeholder back only if the box was left empty.
    y_.bagla(arama_, "<FocusOut>", [this, koy](tk::Olay&) { koy(); });
}

// An empty result means no filter, whether the box shows the placeholder or holds only blanks.
std::string AnaEkran::arama_metni() const {
    if (yer_tutucu_acik_) return "";
    std::string s = ara_var_->al();
    s = std::string(ascii_kirp(s));
    return tr_kucuk(s);
}

// Gives a white version of an icon for coloured buttons, drawn once for each name and kept for
// later calls.
const tk::Resim& AnaEkran::beyaz_simge(const std::string& ad) {
    for (const auto& [a, r] : beyaz_simgeler_)
        if (a == ad) return r;
    ui::Resim r = ui::simge_resmi(ad, ui::simge_kenari(16));
    // Pixels are four bytes each. The first three become 255 and the fourth, the opacity, stays,
    // so the icon's shape and soft edges survive.
    for (std::size_t i = 0; i + 3 < r.piksel.size(); i += 4) r.piksel[i] = r.piksel[i + 1] = r.piksel[i + 2] = 255;
    beyaz_simgeler_.emplace_back(ad, y_.rgba_resmi(r.genislik, r.yukseklik, r.piksel));
    return beyaz_simgeler_.back().second;
}

// Builds a button from a label. daralt recognises such buttons by class Label with the hand2
// cursor, so changing either here would make it treat them as plain text.
void AnaEkran::dugme(const std::string& ust, const std::string& ad, const std::string& metin,
                     const std::string& simge, std::function<void()> komut, bool birincil) {
    const std::string b = ust + "." + ad;
    const char* zemin = birincil ? MAVI : GRI_DUGME;
    const char* koyu = birincil ? MAVI_KOYU : "#D1D5DB";
    // The blank before the translated text is the gap between it and the icon.
    y_.cagir("label", b, "-text", tk::Ham{" " + t(metin)}, "-image", birincil ? beyaz_simge(simge) : ui::simge(y_, simge, 16),
             "-compound", "left", "-background", zemin,
             "-foreground", birincil ? "white" : YAZI, "-font",
             birincil ? font("Segoe UI", 11, "bold") : font("Segoe UI", 11), "-padx", u_._px(16), "-pady", u_._px(8),
             "-cursor", "hand2");
    y_.cagir("pack", b, "-side", "left", "-padx", std::vector<std::string>{"0", std::to_string(u_._px(14))});
    y_.bagla(b, "<Button-1>", [komut](tk::Olay&) { komut(); });
    y_.bagla(b, "<Enter>", [this, b, koyu](tk::Olay&) { y_.cagir(b, "configure", "-background", koyu); });
    // The leaving colour is the one chosen at the start, so primary and grey buttons each return
    // to their own.
    y_.bagla(b, "<Leave>", [this, b, zemin](tk::Olay&) { y_.cagir(b, "configure", "-background", zemin); });
}

// A row of buttons wider than its column (a laptop screen) gives up the
// buttons' side padding; still too wide, the buttons stand one under the
// other, and a button wider than the column wraps its text. A plain text of
// the row (a folder) wraps in the width left.
namespace {
// kart_bolumu packs the label with this padding and daralt subtracts it from the room, so both
// must use the same value.
constexpr int YOL_PAYI = 8;  // the library folder label's padding either side
}  // namespace

void AnaEkran::daralt(const std::string& satir, const std::string& sutun) {
    // The row adapts to the width of its column, not its own. Its own width follows the buttons
    // and would change as they are rearranged.
    y_.bagla(sutun, "<Configure>", [this, satir](tk::Olay& o) {
        // Skips a row that has been destroyed and the tiny widths reported before a real layout.
        if (!y_.var_mi(satir) || o.genislik < 100) return;
        const std::vector<std::string> cocuklar = y_.cagir("winfo", "children", satir).metinler();
        // A plain text shares the Label class with the buttons, so the cursor is what tells them
        // apart.
        auto dugme_mu = [this](const std::string& w) {
            return y_.cagir("winfo", "class", w).metin() == "Label" && y_.cagir(w, "cget", "-cursor").metin() == "hand2";
        };
        // Works out the row's width as if every button had the padding pad, whatever it has now. A
        // button asking for 150 with padding 16 counts 150 - 32 + 12 = 130 for padding 6, plus the
        // gap. A plain text adds only its gap, since it can wrap.
        auto gerek = [&](long long pad) {
            long long g = 0;
            for (const std::string& w : cocuklar) {
                if (dugme_mu(w))
                    g += y_.cagir("winfo", "reqwidth", w).tam() - 2 * y_.cagir(w, "cget", "-padx").tam() + 2 * pad;
                else if (y_.cagir("winfo", "class", w).metin() != "Label")
                    g += y_.cagir("winfo", "reqwidth", w).tam();
                g += u_._px(14);
            }
            return g;
        };
        const long long genis = u_._px(16), dar = u_._px(6);
        // At scale 1, three buttons of 200 with padding 16 need 642 with gaps. In a column of 600
        // they get the narrow padding, need 582 and stay side by side with 18 left. Only if the
        // narrow width is too much as well does alt_alta stack them.
        const long long pad = gerek(genis) > o.genislik ? dar : genis;
        const bool alt_alta = gerek(dar) > o.genislik;
        const long long kalan = o.genislik - gerek(pad);
        for (const std::string& w : cocuklar) {
            const bool yazi = !dugme_mu(w) && y_.cagir("winfo", "class", w).metin() == "Label";
            if (yazi) {
                // Too little room beside the buttons: the text takes a line of its own under them.
                const bool altta = kalan < u_._px(200);
                const long long yer = altta ? o.genislik : kalan;
                // This wraps a text at its blanks; the library path is then broken again below.
                y_.cagir(w, "configure", "-wraplength", yer);
                // The library's folder has no blank to wrap at: its lines break after a separator.
                if (w == satir + ".yol") {
                    // the room less the label's own edges and the padding it is packed with
                    long long pay = 2 * YOL_PAYI;
                    // Each of these edges lies on both sides of the text, hence twice. Without
                    // taking them off, lines broken to the full room would be wrapped once more by
                    // Tk.
                    for (const char* k : {"-padx", "-borderwidth", "-highlightthickness"})
                        pay += 2 * y_.cagir(w, "cget", k).tam();
                    const tk::Nesne yazi_tipi = y_.cagir(w, "cget", "-font");
                    const auto olc = [&](const std::string& m) {
                        return static_cast<double>(y_.cagir("font", "measure", yazi_tipi, tk::Ham{m}).tam());
                    };
                    // Wrapping starts from the stored path, not from the label's text, which may
                    // already hold line breaks from a narrower width.
                    y_.cagir(w, "configure", "-text", oldugu_gibi(yolu_sar(kutuphane_yolu_, static_cast<double>(yer - pay), olc)));
                }
                // Packing hands out space in order, so the text goes before the first child to
                // claim the bottom strip ahead of the buttons.
                if (altta)
                    y_.cagir("pack", "configure", w, "-side", "bottom", "-anchor", "w", "-before", cocuklar.front(),
                             "-pady", tk::liste(u_._px(6), 0));
                else
                    y_.cagir("pack", "configure", w, "-side", "left", "-anchor", "center", "-pady", 0);
                continue;
            }
            if (dugme_mu(w)) {
                // Any earlier wrapping is taken off first, so that the width read next is the
                // button's full width on one line.
                y_.cagir(w, "configure", "-padx", pad, "-wraplength", 0);
                // Alone on its line and still wider than the column, a
                // button's text wraps in the column's width.
                const long long fazla = y_.cagir("winfo", "reqwidth", w).tam() - o.genislik;
                // The excess is taken from the text alone, since icon and padding cannot shrink. A
                // text of 300 in a button of 332 with a column of 280 is 52 over and wraps at 248;
                // the wrap length does not go below a scaled 40.
                if (alt_alta && fazla > 0) {
                    const long long yazi = y_.cagir("font", "measure", y_.cagir(w, "cget", "-font"),
                                                    y_.cagir(w, "cget", "-text")).tam();
                    y_.cagir(w, "configure", "-wraplength", std::max<long long>(u_._px(40), yazi - fazla), "-justify",
                             "left");
                }
            }
            // One under the other a button has no neighbour to keep apart from.
            if (alt_alta)
                y_.cagir("pack", "configure", w, "-side", "top", "-anchor", "w", "-padx", 0, "-pady",
                         tk::liste(0, u_._px(8)));
            else
                y_.cagir("pack", "configure", w, "-side", "left", "-anchor", "center", "-padx",
                         tk::liste(0, u_._px(14)), "-pady", 0);
        }
    }, true);
}

// Tears down the current section and builds the asked one, even if it is the same. That is how the
// file actions refresh the cards, after the settings or the disk have changed.
void AnaEkran::bolum_sec(const std::string& anahtar) {
    bolum_ = anahtar;
    for (const auto& [k, m] : menu_) {
        const bool secili = k == anahtar;
        for (const std::string& w : m.parcalar) y_.cagir(w, "configure", "-background", secili ? BEYAZ : ZEMIN);
        y_.cagir(m.cubuk, "configure", "-background", secili ? VURGU : ZEMIN);
        y_.cagir(m.yazi, "configure", "-foreground", secili ? VURGU : "#4B5563");
    }
    // The old section's cards go with their pictures; the loader forgets them.
    yukleyici_.iptal();
    // Tasks and queue hold plain pointers to the cards, so both are emptied before kartlar_ is
    // cleared below.
    yapilanlar_.clear();
    kuyruk_.clear();
    // The parameter library lives inside one of the frames destroyed next, so its object goes
    // first.
    param_kutuphanesi_.reset();
    // The card frames are destroyed here while their Kart objects still exist, since their
    // bindings point to them.
    for (const std::string& w : y_.cagir("winfo", "children", icerik_).metinler())
        if (w != u_.fiyat_cerceve()) y_.cagir("destroy", w);
    kartlar_.clear();
    // With no canvas path, kartlari_yerlestir returns at once, so typing in the search box does
    // nothing in sections without cards.
    kart_tuval_.clear();
    if (y_.var_mi(u_.fiyat_cerceve())) y_.cagir("pack", "forget", u_.fiyat_cerceve());
    if (anahtar == "fiyat") fiyat_bolumu();
    else if (anahtar == "parametre") parametre_bolumu();
    else kart_bolumu(anahtar);
}

void AnaEkran::fiyat_bolumu() {
    const std::string& f = u_.fiyat_cerceve();
    if (!y_.var_mi(f)) return;
    // The frame is not a child of icerik_, only laid out inside it with -in, which is why
    // bolum_sec can put it away without destroying it.
    y_.cagir("pack", f, "-in", icerik_, "-fill", "both", "-expand", 1, "-padx", u_._px(30), "-pady", u_._px(20));
    // As a frame outside ana_, it could lie behind it in the stacking order and would then be
    // packed but unseen.
    y_.cagir("raise", f, ana_);
    // The frame outlives the sections: its help column is built once.
    if (fiyat_kuruldu_) return;
    const std::string& ic = u_.fiyat_ic();
    y_.cagir("pack", ic, "-side", "left", "-fill", "y", "-expand", 0);
    // Turning propagation off is what makes the width of 440 below hold against the column's
    // contents.
    y_.cagir("pack", "propagate", ic, 0);
    y_.cagir(ic, "configure", "-width", u_._px(440));
    const std::string bilgi = f + ".bilgi";
    y_.cagir("frame", bilgi, "-background", BEYAZ);
    y_.cagir("pack", bilgi, "-side", "left", "-fill", "both", "-expand", 1, "-padx",
             std::vector<std::string>{std::to_string(u_._px(30)), "0"});
    y_.cagir("label", bilgi + ".baslik", "-text", "Fiyat teklifi", "-background", BEYAZ, "-foreground", YAZI, "-font",
             font("Segoe UI", 18, "bold"));
    y_.cagir("pack", bilgi + ".baslik", "-anchor", "w");
    const std::string yardim =
        t("• CypNest'in kaydettiği klasörü seçin: yeni bir .nrp2 dosyası kaydedilince fiyat otomatik hesaplanır. Ya "
          "da bir dosyayı elle açın.") +
        "\n\n" +
        t("• Kendi yerleşimlerinizin fiyatı yerleşim ekranındaki 'Rapor → Fiyat ve süre özeti' / 'PDF teklif' ile "
          "alınır — aynı ayarlar kullanılır.") +
        "\n\n" + t("• kg fiyatı, gaz saat ücreti, kâr marjları, KDV ve firma bilgileri: 'Fiyat ayarları'.");
    y_.cagir("label", bilgi + ".yardim", "-text", tk::Ham{yardim}, "-background", BEYAZ, "-foreground", "#4B5563",
             "-font", font("Segoe UI", 11), "-justify", "left", "-wraplength", u_._px(560));
    y_.cagir("pack", bilgi + ".yardim", "-anchor", "w", "-pady", "10 16");
    // Narrower than the design's wrap (a laptop screen), the help wraps at
    // the column's width less the label's own border and padding.
    y_.bagla(bilgi, "<Configure>", [this, bilgi](tk::Olay& o) {
        if (o.genislik > 100 && y_.var_mi(bilgi + ".yardim"))
            y_.cagir(bilgi + ".yardim", "configure", "-wraplength", std::min(u_._px(560), o.genislik - 8));
    });
    const std::string satir = bilgi + ".dugmeler";
    y_.cagir("frame", satir, "-background", BEYAZ);
    y_.cagir("pack", satir, "-anchor", "w");
    dugme(satir, "ayar", "Fiyat ayarları", "ayar", [this] { u_.fiyat_ayarlarini_ac(); }, true);
    dugme(satir, "ac", ".nrp2 dosyası aç", "ac", [this] {
        // The button does nothing while app() gives null.
        if (u_.app()) u_.app()->dosya_elle_ac();
    }, false);
    // Bound before the height handler below, which reads the arrangement that daralt has chosen.
    daralt(satir, bilgi);
    // On a short screen (a laptop's 700 px) the help takes a smaller size,
    // down to 9 points, so that the buttons under it stay whole in the
    // column. Run after the row's own layout, whose height it counts.
    y_.bagla(bilgi, "<Configure>", [this, bilgi, satir](tk::Olay& o) {
        const std::string yardim = bilgi + ".yardim", baslik = bilgi + ".baslik";
        if (o.yukseklik < 100 || !y_.var_mi(yardim) || !y_.var_mi(satir)) return;
        auto boy = [this](const std::string& w) { return y_.cagir("winfo", "reqheight", w).tam(); };
        long long dugmeler = 0, en_uzun = 0;
        bool alt_alta = false;
        for (const std::string& w : y_.cagir("winfo", "children", satir).metinler()) {
            const std::vector<std::string> yer = y_.cagir("pack", "info", w).metinler();
            // Whether daralt stacked the buttons is read back from their packing, as no variable
            // records it.
            for (std::size_t i = 0; i + 1 < yer.size(); i += 2)
                if (yer[i] == "-side") alt_alta = alt_alta || yer[i + 1] == "top";
            dugmeler += boy(w) + u_._px(8);
            en_uzun = std::max(en_uzun, boy(w));
        }
        // Stacked buttons count with all heights and gaps, buttons in a row only with the tallest.
        // The 26 is the help text's own padding above and below, packed as "10 16".
        const long long diger = boy(baslik) + 26 + (alt_alta ? dugmeler : en_uzun);
        // Sizes are tried from the largest each time, so the text grows back when the window does.
        // If none fits, it stays at 9.
        for (int punto : {11, 10, 9}) {
            y_.cagir(yardim, "configure", "-font", font("Segoe UI", punto));
            if (diger + boy(yardim) <= o.yukseklik) break;
        }
    }, true);
    // Set only at the end, so an exception on the way does not mark the column as built.
    fiyat_kuruldu_ = true;
}

void AnaEkran::parametre_bolumu() {
    // A new number at each visit keeps the path distinct from that of a section built earlier.
    const std::string c = icerik_ + ".parametre" + std::to_string(++sayac_);
    y_.cagir("frame", c, "-background", BEYAZ);
    y_.cagir("pack", c, "-fill", "both", "-expand", 1, "-padx", u_._px(30), "-pady",
             std::vector<std::string>{std::to_string(u_._px(18)), std::to_string(u_._px(10))});
    y_.cagir("label", c + ".baslik", "-text", "Kesim parametreleri", "-background", BEYAZ, "-foreground", YAZI, "-font",
             font("Segoe UI", 14, "bold"));
    y_.cagir("pack", c + ".baslik", "-anchor", "w");
    // One line where it fits; on a narrow screen it wraps rather than being cut.
    const std::string alt = c + ".alt";
    y_.cagir("label", alt, "-text",
             "CypNest (.nsds) / CypCut (.lxds) dosyalarından makine parametrelerini toplu içe aktarın. Yuvada F2 ile "
             "katmanlara atanır; süre ve fiyat bu değerlerden hesaplanır.",
             "-background", BEYAZ, "-foreground", SOLUK, "-font", font("Segoe UI", 10), "-justify", "left");
    y_.cagir("pack", alt, "-anchor", "w", "-pady", "2 10");
    y_.bagla(c, "<Configure>", [this, alt](tk::Olay& o) {
        // Wraps at the column's width less 8 for the label's own edges.
        if (o.genislik > 100 && y_.var_mi(alt)) y_.cagir(alt, "configure", "-wraplength", o.genislik - 8);
    });
    const std::string ic = c + ".ic";
    y_.cagir("ttk::frame", ic);
    y_.cagir("pack", ic, "-fill", "both", "-expand", 1);
    // Built inside the frame ic instead of a window of its own. bolum_sec frees the object before
    // it destroys that frame.
    param_kutuphanesi_ = std::make_unique<dialogs::KutuphanePenceresi>(y_, u_.kok(), nullptr, false, nullptr, ic);
}

// Builds the toolbar and the scrolling card canvas for the recent files or the library. Cards are
// laid out first and their pictures fetched afterwards, so a long list shows up without waiting
// for its files.
void AnaEkran::kart_bolumu(const std::string& anahtar) {
    auto px = [this](double v) { return u_._px(v); };
    const std::string b = icerik_ + ".kartlar" + std::to_string(++sayac_);
    y_.cagir("frame", b, "-background", BEYAZ);
    y_.cagir("pack", b, "-fill", "both", "-expand", 1, "-padx", px(30), "-pady",
             std::vector<std::string>{std::to_string(px(18)), "0"});
    const std::string arac = b + ".arac";
    y_.cagir("frame", arac, "-background", BEYAZ);
    y_.cagir("pack", arac, "-fill", "x", "-pady", std::vector<std::string>{"0", std::to_string(px(14))});
    if (anahtar == "son") {
        const std::string grup = arac + ".grup";
        y_.cagir("frame", grup, "-background", MAVI);
        y_.cagir("pack", grup, "-side", "left", "-padx", std::vector<std::string>{"0", std::to_string(px(14))});
        const std::string ana_b = grup + ".ana", ayr = grup + ".ayrac", ok = grup + ".ok";
        y_.cagir("label", ana_b, "-text", tk::Ham{" " + t("Yeni yuva oluştur")}, "-image", beyaz_simge("arti"), "-compound", "left",
                 "-background", MAVI, "-foreground", "white", "-font", font("Segoe UI", 12, "bold"), "-padx", px(22),
                 "-pady", px(9), "-cursor", "hand2");
        y_.cagir("frame", ayr, "-background", "#3B6FE6", "-width", 1);
        y_.cagir("label", ok, "-text", tk::Ham{"▾"}, "-background", MAVI, "-foreground", "white", "-font",
                 font("Segoe UI", 12), "-padx", px(12), "-pady", px(9), "-cursor", "hand2");
        y_.cagir("pack", ana_b, "-side", "left");
        y_.cagir("pack", ayr, "-side", "left", "-fill", "y", "-pady", 4);
        y_.cagir("pack", ok, "-side", "left");
        y_.bagla(ana_b, "<Button-1>", [this](tk::Olay&) { u_.yeni_yuva(); });
        // The menu is made anew at each press under a fixed path, so the previous one has to be
        // destroyed before that name can be used again.
        y_.bagla(ok, "<Button-1>", [this](tk::Olay& o) {
            const std::string m = u_.kok() == "." ? ".ana_ekran_yuva_menusu" : u_.kok() + ".ana_ekran_yuva_menusu";
            if (y_.var_mi(m)) y_.cagir("destroy", m);
            y_.cagir("menu", m, "-tearoff", 0, "-font", font("Segoe UI", 10));
            y_.cagir(m, "add", "command", "-label", "Yeni yuva oluştur…", "-command",
                     y_.geri_cagri(m, [this] { u_.yeni_yuva(); }));
            y_.cagir(m, "add", "command", "-label", "Son ayarlarla hızlı başlat", "-command",
                     y_.geri_cagri(m, [this] { u_.yeni_yuva(true); }));
            y_.cagir(m, "add", "separator");
            y_.cagir(m, "add", "command", "-label", "Çizimlerden (" + std::string(CIZIM_ADI) + ") yeni yuva…",
                     "-command", y_.geri_cagri(m, [this] { cizimlerden_yeni(); }));
            y_.cagir("tk_popup", m, o.kok_x, o.kok_y);
        });
        // Each half of the split button lights up by itself under the pointer.
        for (const std::string& w : {ana_b, ok}) {
            y_.bagla(w, "<Enter>", [this, w](tk::Olay&) { y_.cagir(w, "configure", "-background", MAVI_KOYU); });
            y_.bagla(w, "<Leave>", [this, w](tk::Olay&) { y_.cagir(w, "configure", "-background", MAVI); });
        }
        dugme(arac, "cizim", "Yeni çizim oluştur", "arti", [this] { u_.yeni_cizim(); }, false);
        dugme(arac, "ac", "Dosya aç", "ac", [this] { u_.dosya_ac(); }, false);
    } else {
        dugme(arac, "ekle", "Kütüphaneye çizim ekle", "arti", [this] { kutuphaneye_ekle(); }, true);
        dugme(arac, "klasor", "Klasörü aç", "ac", [this] { klasoru_ac(kutuphane().string()); }, false);
        dugme(arac, "degistir", "Klasörü değiştir", "donustur", [this] { kutuphane_degistir(); }, false);
        // Kept whole in the member because the label's text gets line breaks; daralt wraps from
        // this copy. It finds the label by the ending ".yol", so the name used below must stay.
        kutuphane_yolu_ = kutuphane().string();
        y_.cagir("label", arac + ".yol", "-text", oldugu_gibi(kutuphane_yolu_), "-background",
                 BEYAZ, "-foreground", SOLUK, "-font", font("Segoe UI", 9), "-justify", "left");
        y_.cagir("pack", arac + ".yol", "-side", "left", "-padx", YOL_PAYI);
    }
    daralt(arac, b);
    y_.cagir("frame", b + ".cizgi", "-background", "#E5E7EB", "-height", 1);
    y_.cagir("pack", b + ".cizgi", "-fill", "x");
    const std::string govde = b + ".govde";
    y_.cagir("frame", govde, "-background", BEYAZ);
    y_.cagir("pack", govde, "-fill", "both", "-expand", 1);
    kart_tuval_ = govde + ".tuval";
    const std::string sb = govde + ".sb";
    // Scrollbar and canvas refer to each other: the bar moves the view, and the canvas reports its
    // position back through -yscrollcommand.
    y_.cagir("ttk::scrollbar", sb, "-orient", "vertical", "-command", std::vector<std::string>{kart_tuval_, "yview"});
    y_.cagir("canvas", kart_tuval_, "-background", BEYAZ, "-highlightthickness", 0, "-yscrollcommand",
             std::vector<std::string>{sb, "set"});
    y_.cagir("pack", sb, "-side", "right", "-fill", "y");
    y_.cagir("pack", kart_tuval_, "-side", "left", "-fill", "both", "-expand", 1, "-pady",
             std::vector<std::string>{std::to_string(px(16)), "0"});
    y_.bagla(kart_tuval_, "<Configure>", [this](tk::Olay&) { kartlari_yerlestir(); });
    // The wheel scrolls the cards only while the pointer is over the canvas
    // (the Tk layer's router), never the whole application.
    y_.tekerlek_kaydet(kart_tuval_, [this, tuval = kart_tuval_](const tk::TekerlekOlayi& o) {
        // The canvas path is captured by value, since kart_tuval_ changes with the section, and
        // tested because the canvas may be gone. One wheel step scrolls three units; sideways
        // steps are ignored.
        if (!o.yatay && y_.var_mi(tuval)) y_.cagir(tuval, "yview", "scroll", o.adim * 3, "units");
    });
    const std::vector<std::string> dosyalar =
        anahtar == "son" ? son_dosyalar(u_.ayarlar()) : kutuphane_dosyalari(kutuphane());
    if (dosyalar.empty()) {
        const std::string ipucu =
            anahtar == "son"
                ? "Henüz kaydedilmiş bir iş yok.\n\n'Yeni yuva oluştur' ile başlayın; yerleşimi kaydettiğinizde burada görünür."
                : "Kütüphane boş.\n\nSık kullandığınız parça çizimlerini (" + std::string(CIZIM_ADI) +
                      ") 'Kütüphaneye çizim ekle' ile buraya koyun; yerleşim ekranında 'Parça kütüphanesinden içe aktar' ile seçersiniz.";
        y_.cagir("label", kart_tuval_ + ".ipucu", "-text", ipucu, "-background", BEYAZ, "-foreground", SOLUK, "-font",
                 font("Segoe UI", 12), "-justify", "center", "-wraplength", px(560));
        y_.cagir("place", kart_tuval_ + ".ipucu", "-relx", 0.5, "-rely", 0.35, "-anchor", "center");
    }
    for (const std::string& yol : dosyalar) kart(yol, anahtar);
    kartlari_yerlestir();
    // Queued in display order, so the top cards get their pictures first. The plain pointers stay
    // valid because each card is held by its own unique_ptr.
    for (auto& k : kartlar_) kuyruk_.push_back(k.get());
    // The short wait lets Tk show the grey cards before the first files are started.
    yukleyici_ = y_.sonra(30, [this] { resimleri_yukle(); });
}

void AnaEkran::kart(const std::string& yol, const std::string& tur) {
    auto px = [this](double v) { return u_._px(v); };
    auto k = std::make_unique<Kart>();
    k->yol = yol;
    k->tur = tur;
    const std::string ad = fs::path(yol).filename().string();
    // The lowered name is for the search only; the label below uses the name as written.
    k->ad = tr_kucuk(ad);
    k->cerceve = kart_tuval_ + ".k" + std::to_string(++sayac_);
    const std::string kutu = k->cerceve + ".kutu", satir = k->cerceve + ".satir";
    k->resim_etiketi = kutu + ".resim";
    y_.cagir("frame", k->cerceve, "-background", BEYAZ);
    y_.cagir("frame", kutu, "-background", "#D9DDE3", "-padx", 1, "-pady", 1);
    y_.cagir("pack", kutu);
    // An empty photo keeps the label's size in pixels until the picture comes.
    y_.cagir("label", k->resim_etiketi, "-background", "#F2F4F7", "-cursor", "hand2", "-width", px(KART_G),
             "-height", px(KART_Y), "-image", bos_resim_, "-borderwidth", 0);
    y_.cagir("pack", k->resim_etiketi);
    y_.cagir("frame", satir, "-background", BEYAZ);
    y_.cagir("pack", satir, "-fill", "x", "-pady", std::vector<std::string>{std::to_string(px(8)), "0"});
    const std::string a = satir + ".ad", uc = satir + ".uc";
    // The name is shortened twice: kisa_ad limits the characters, then sigdir_ad the measured
    // width.
    y_.cagir("label", a, "-text", tk::Ham{sigdir_ad(kisa_ad(ad))}, "-background", BEYAZ, "-foreground", YAZI, "-font",
             font("Segoe UI", 12), "-anchor", "w", "-cursor", "hand2");
    y_.cagir("pack", a, "-side", "left");
    // The dots have the background's colour, so they stay unseen until gir darkens them when the
    // pointer enters the card.
    y_.cagir("label", uc, "-text", tk::Ham{"⋯"}, "-background", BEYAZ, "-foreground", BEYAZ, "-font",
             font("Segoe UI", 13, "bold"), "-cursor", "hand2");
    y_.cagir("pack", uc, "-side", "right");
    y_.cagir("label", k->cerceve + ".tarih", "-text", tarih_satiri(yol), "-background", BEYAZ, "-foreground", SOLUK,
             "-font", font("Segoe UI", 10), "-anchor", "w");
    y_.cagir("pack", k->cerceve + ".tarih", "-fill", "x", "-pady", std::vector<std::string>{std::to_string(px(4)), "0"});
    // The bindings keep a plain pointer to the card. It lasts as long as they do, because
    // bolum_sec destroys the widgets before it frees the cards.
    Kart* kp = k.get();
    auto gir = [this, kutu, uc](tk::Olay&) {
        y_.cagir(kutu, "configure", "-background", VURGU);
        y_.cagir(uc, "configure", "-foreground", "#6B7280");
    };
    auto cik = [this, kutu, uc](tk::Olay&) {
        y_.cagir(kutu, "configure", "-background", "#D9DDE3");
        y_.cagir(uc, "configure", "-foreground", BEYAZ);
    };
    auto menu = [this, kp](tk::Olay& o) { kart_menusu(*kp, o.kok_x, o.kok_y); };
    auto ac = [this, kp](tk::Olay& o) {
        // A recent project opens at once, while a library drawing has more than one use and offers
        // a menu at the pointer.
        if (kp->tur == "son") u_.proje_ac(kp->yol);
        else kutuphane_menusu(kp->yol, std::pair{o.kok_x, o.kok_y});
    };
    // Moving from one part to another leaves the first and enters the next, so each of them has
    // both handlers and the highlight comes back at once.
    for (const std::string& w : {k->cerceve, kutu, k->resim_etiketi, satir, a}) {
        y_.bagla(w, "<Enter>", gir);
        y_.bagla(w, "<Leave>", cik);
        y_.bagla(w, "<Button-3>", menu);
    }
    y_.bagla(k->resim_etiketi, "<Button-1>", ac);
    y_.bagla(a, "<Button-1>", ac);
    y_.bagla(uc, "<Button-1>", menu);
    y_.bagla(uc, "<Enter>", gir);
    kartlar_.push_back(std::move(k));
}

// Fonts wider than the design's would let a long name widen the card past
// its cell: the name is cut further until it fits beside the menu mark.
std::string AnaEkran::sigdir_ad(const std::string& ad) {
    // The 24 taken off the card's width, before scaling, leaves room for the menu mark.
    const long long yer = u_._px(KART_G - 24);
    auto genislik = [&](const std::string& m) {
        return y_.cagir("font", "measure", font("Segoe UI", 12), tk::Ham{m}).tam();
    };
    if (genislik(ad) <= yer) return ad;
    std::vector<std::string> h = harfler(ad);
    // kisa_ad may already have added an ellipsis. It is dropped first, so that the name does not
    // end up with two.
    if (!h.empty() && h.back() == "…") h.pop_back();
    while (!h.empty()) {
        // A character goes before each measurement, since the uncut name was already too wide:
        // "abcdef…" is next tried as "abcde…".
        h.pop_back();
        std::string m;
        for (const auto& c : h) m += c;
        m += "…";
        if (genislik(m) <= yer) return m;
    }
    // Reached when not even one character fits beside the ellipsis, or when only an ellipsis was
    // passed.
    return "…";
}

// Shows the right-click menu, whose entries depend on whether the card is a recent project or a
// library drawing.
void AnaEkran::kart_menusu(const Kart& k, int x, int y) {
    const std::string m = u_.kok() == "." ? ".ana_ekran_kart_menusu" : u_.kok() + ".ana_ekran_kart_menusu";
    if (y_.var_mi(m)) y_.cagir("destroy", m);
    y_.cagir("menu", m, "-tearoff", 0, "-font", font("Segoe UI", 10));
    // The commands capture copies of the paths, not the card. Several of them end in bolum_sec,
    // which frees the card that k refers to.
    const std::string yol = k.yol;
    const std::string klasor = fs::path(yol).parent_path().string();
    if (k.tur == "son") {
        y_.cagir(m, "add", "command", "-label", "Aç", "-command", y_.geri_cagri(m, [this, yol] { u_.proje_ac(yol); }));
        y_.cagir(m, "add", "command", "-label", "Klasörde göster", "-command",
                 y_.geri_cagri(m, [this, klasor] { klasoru_ac(klasor); }));
        y_.cagir(m, "add", "command", "-label", "Kopyasını oluştur…", "-command",
                 y_.geri_cagri(m, [this, yol] { kopyala(yol); }));
        y_.cagir(m, "add", "separator");
        y_.cagir(m, "add", "command", "-label", "Listeden kaldır", "-command",
                 y_.geri_cagri(m, [this, yol] { son_listeden_kaldir(yol); }));
        // The flag tells dosya_sil which list the file came from: false also takes the path off
        // the recent files.
        y_.cagir(m, "add", "command", "-label", "Dosyayı sil…", "-command",
                 y_.geri_cagri(m, [this, yol] { dosya_sil(yol, false); }));
    } else {
        y_.cagir(m, "add", "command", "-label", "Yeni yuvada kullan…", "-command",
                 y_.geri_cagri(m, [this, yol] { u_.yeni_yuva(false, {yol}); }));
        y_.cagir(m, "add", "command", "-label", "Klasörde göster", "-command",
                 y_.geri_cagri(m, [this, klasor] { klasoru_ac(klasor); }));
        y_.cagir(m, "add", "separator");
        y_.cagir(m, "add", "command", "-label", "Kütüphaneden sil…", "-command",
                 y_.geri_cagri(m, [this, yol] { dosya_sil(yol, true); }));
    }
    y_.cagir("tk_popup", m, x, y);
}

// Returns the menu's widget path. Without konum the menu is built but not shown, so a caller can
// look at its entries or post it itself.
std::string AnaEkran::kutuphane_menusu(const std::string& yol, std::optional<std::pair<int, int>> konum) {
    const std::string m = u_.kok() == "." ? ".ana_ekran_kutuphane_menusu" : u_.kok() + ".ana_ekran_kutuphane_menusu";
    if (y_.var_mi(m)) y_.cagir("destroy", m);
    y_.cagir("menu", m, "-tearoff", 0, "-font", font("Segoe UI", 10));
    const std::string klasor = fs::path(yol).parent_path().string();
    y_.cagir(m, "add", "command", "-label", "Yeni yuvada kullan…", "-command",
             y_.geri_cagri(m, [this, yol] { u_.yeni_yuva(false, {yol}); }));
    y_.cagir(m, "add", "command", "-label", "Klasörde göster", "-command",
             y_.geri_cagri(m, [this, klasor] { klasoru_ac(klasor); }));
    if (konum) y_.cagir("tk_popup", m, konum->first, konum->second);
    return m;
}

// Runs on canvas size changes, on each change of the search text and after the cards are built. It
// moves existing cards only and reads no files.
void AnaEkran::kartlari_yerlestir() {
    if (kart_tuval_.empty() || !y_.var_mi(kart_tuval_)) return;
    // Before its first layout the canvas reports a width of 1, which is raised to the 300 that
    // kart_yerlesimi assumes as well.
    const int W = std::max<int>(y_.cagir("winfo", "width", kart_tuval_).tam(), 300);
    // The cell is larger than the picture: 26 for the gap between columns, and 84 for the name,
    // the date and the gap between rows.
    const int kw = u_._px(KART_G + 26), kh = u_._px(KART_Y + 84);
    std::vector<std::string> adlar;
    for (const auto& k : kartlar_) adlar.push_back(k->ad);
    const Yerlesim yer = kart_yerlesimi(W, kw, adlar, arama_metni());
    for (std::size_t i = 0; i < kartlar_.size(); ++i) {
        Kart& k = *kartlar_[i];
        // The canvas item is made once for each card at the origin, and later passes only move it.
        if (!k.pencere)
            k.pencere = y_.cagir(kart_tuval_, "create", "window", 0, 0, "-window", k.cerceve, "-anchor", "nw").tam();
        if (const auto& h = yer.kartlar[i].hucre) {
            // Cell (2, 1) puts the card's top left corner at x = 2 * kw, y = kh.
            y_.cagir(kart_tuval_, "coords", *k.pencere, h->first * kw, h->second * kh);
            y_.cagir(kart_tuval_, "itemconfigure", *k.pencere, "-state", "normal");
        } else {
            // Filtered cards are hidden, not destroyed, so they return with their pictures when
            // the search changes.
            y_.cagir(kart_tuval_, "itemconfigure", *k.pencere, "-state", "hidden");
        }
    }
    // The height counts only rows of shown cards, so scrolling ends with the search results.
    y_.cagir(kart_tuval_, "configure", "-scrollregion",
             std::vector<std::string>{"0", "0", std::to_string(W), std::to_string(yer.satir * kh + 10)});
}

// The cards' pictures: the reading and drawing of each file (or the look-up
// of its cached picture) on a worker, two at a time, so that neither a job
// of a million points nor a slow folder holds the home screen; this thread
// only shows the pictures as they come.
void AnaEkran::resimleri_yukle() {
    const onizleme::Boyut boyut{u_._px(KART_G), u_._px(KART_Y)};
    // Finished tasks are collected first, which frees places for the starts below in the same
    // pass.
    for (auto it = yapilanlar_.begin(); it != yapilanlar_.end();) {
        if (!it->second.hazir()) {
            ++it;
            continue;
        }
        Kart* k = it->first;
        try {
            const std::optional<std::optional<fs::path>> png = it->second.al();
            // Both levels of optional must be filled before there is a path to read, and the
            // card's label must still exist.
            if (png && *png && y_.var_mi(k->resim_etiketi)) {
                const std::string veri = dosya_oku(**png, std::size_t{64} << 20);
                // The card keeps the image object, so the picture lives as long as the card that
                // shows it.
                k->resim = y_.png_resmi(std::span<const unsigned char>(
                    reinterpret_cast<const unsigned char*>(veri.data()), veri.size()));
                y_.cagir(k->resim_etiketi, "configure", "-image", k->resim, "-width", boyut.genislik, "-height",
                         boyut.yukseklik);
            }
        } catch (const std::exception&) {
            // The card keeps its grey place.
        }
        // The task is removed whether its picture came or not, so a failed file is not tried again
        // until the section is rebuilt.
        it = yapilanlar_.erase(it);
    }
    while (yapilanlar_.size() < 2 && !kuyruk_.empty()) {
        Kart* k = kuyruk_.front();
        // The card leaves the queue before anything can fail, so neither the skip nor an exception
        // below can make the loop meet it again.
        kuyruk_.erase(kuyruk_.begin());
        try {
            if (!y_.var_mi(k->resim_etiketi)) continue;
            // The task gets copies of the path, the kind and the size, never the card: the section
            // may change while it runs, and widgets are touched on this thread only.
            yapilanlar_.emplace_back(
                k, arka::Sonuc<std::optional<fs::path>>(
                       [proje = k->tur == "son", yol = fs::path(k->yol), boyut]() -> std::optional<fs::path> {
                           return proje ? onizleme::proje_resmi(yol, boyut) : onizleme::cizim_resmi(yol, boyut);
                       }));
        } catch (const std::exception&) {
            // No thread: the card keeps its grey place.
        }
    }
    // Comes back every 15 ms while something is running or waiting, then stops by itself. Changing
    // the section cancels the pending call.
    if (!yapilanlar_.empty() || !kuyruk_.empty()) yukleyici_ = y_.sonra(15, [this] { resimleri_yukle(); });
}

// Returns the folder in use and tells the user when the stored one had to be replaced. The toolbar
// and the list call it several times in one redraw, hence the memory of what was told.
fs::path AnaEkran::kutuphane() {
    std::string neden;
    const fs::path k = kullanilacak_kutuphane(u_.ayarlar(), neden);
    // Told once for each stored folder that fails, not at every redraw.
    if (!neden.empty()) {
        const Json& a = u_.ayarlar();
        const std::string saklanan =
            a.is_object() && a.contains("parca_kutuphanesi") && a["parca_kutuphanesi"].is_string()
                ? a["parca_kutuphanesi"].get<std::string>()
                : std::string();
        if (saklanan != kutuphane_hatasi_) {
            // Recorded before the box opens, so a call made while it is up finds this folder
            // already told.
            kutuphane_hatasi_ = saklanan;
            hata("Kütüphane", t("Kütüphane klasörü açılamadı") + ":\n" + saklanan + "\n(" + neden + ")\n\n" +
                                  t("Varsayılan klasör kullanılıyor:") + "\n" + k.string());
        }
    } else {
        // A folder that works clears the memory, so a later failure is told again.
        kutuphane_hatasi_.clear();
    }
    return k;
}

void AnaEkran::hata(const std::string& baslik, const std::string& metin) {
    u_.kutular().mesaj(u_.kok(), "hata", baslik, metin);
}

// Takes the path off the list in the settings; the file itself is not touched.
void AnaEkran::son_listeden_kaldir(const std::string& yol) {
    Json& liste = u_.ayarlar()["son_dosyalar"];
    // Indexing creates a missing key, and whatever is not an array is replaced by an empty one.
    if (!liste.is_array()) liste = Json::array();
    // The list is rebuilt rather than edited while it is being read. Repeated entries of the path
    // all go, and entries that are not text are kept.
    Json yeni = Json::array();
    for (const Json& e : liste)
        if (!(e.is_string() && e.get<std::string>() == yol)) yeni.push_back(e);
    liste = std::move(yeni);
    u_._kaydet();
    // The cards are built from the settings, so the redraw must follow the change.
    bolum_sec(bolum_);
}

// Asks first, because the file is removed from the disk and not moved to a bin.
void AnaEkran::dosya_sil(const std::string& yol, bool kutuphane) {
    if (!u_.kutular().evet_hayir(u_.kok(), "Sil", t("Dosya kalıcı olarak silinsin mi?") + "\n\n" + yol)) return;
    std::error_code e;
    // remove gives false without an error when the file was not there, and the message then says
    // so instead of showing an empty reason.
    if (!fs::remove(yol, e) || e) {
        hata("Sil", t("Silinemedi:") + "\n" + (e ? e.message() : std::string("dosya yok")));
        return;
    }
    // The library is read from its folder, so a redraw is enough. A recent file has an entry in
    // the settings too, which son_listeden_kaldir removes before it redraws.
    if (kutuphane) bolum_sec(bolum_);
    else son_listeden_kaldir(yol);
}

void AnaEkran::kopyala(const std::string& yol) {
    const fs::path p(yol);
    const std::string hedef =
        y_.cagir("tk_getSaveFile", "-parent", u_.kok(), "-title", "Kopyasını kaydet", "-defaultextension", ".nest",
                 "-initialdir", p.parent_path().string(), "-initialfile", tk::Ham{kopya_dosya_adi(p.stem().string())},
                 "-filetypes", tk::Nesne::listeden(std::vector<tk::Nesne>{tk::Nesne::listeden(
                                   std::vector<std::string>{t("Yerleşim projesi"), "*.nest"})}))
            .metin();
    // Tk returns an empty name when the dialog is cancelled.
    if (hedef.empty()) return;
    try {
        proje_kopyala(yol, hedef);
    } catch (const std::exception& e) {
        hata("Kopyala", e.what());
        return;
    }
    // Reached only after a successful copy, so a failed one does not enter the recent files.
    u_.son_dosya_ekle(hedef);
    bolum_sec("son");
}

void AnaEkran::klasoru_ac(const std::string& klasor) {
    try {
        platform::varsayilan_programla_ac(klasor);
    } catch (const std::exception& e) {
        // The folder's path is part of the message, so the user can still open it by hand.
        u_.kutular().mesaj(u_.kok(), "bilgi", "Klasör", klasor + "\n\n(" + e.what() + ")");
    }
}

void AnaEkran::kutuphaneye_ekle() {
    const auto secilen = cizim_sec("Kütüphaneye eklenecek çizimler");
    if (secilen.empty()) return;
    for (const std::string& s : secilen) {
        // Each file has its own try, so one that cannot be copied is reported and the rest still
        // go in.
        try {
            kutuphaneye_kopyala(s, kutuphane());
        } catch (const std::exception& e) {
            hata("Kütüphane", t("Kopyalanamadı:") + "\n" + fs::path(s).filename().string() + ": " + e.what());
        }
    }
    // One redraw after the loop serves all files, including those copied before a failure.
    bolum_sec("kutuphane");
}

void AnaEkran::cizimlerden_yeni() {
    if (kancalar().ithalat) {  // the machine-style import window, where the program has it
        u_._dxf_ile_yeni();
        return;
    }
    // Without that import hook, the drawings are picked in a file dialog and go straight to the
    // new-nest window; a cancelled dialog does nothing.
    const auto secilen = cizim_sec("Çizimleri seçin");
    if (!secilen.empty()) u_.yeni_yuva(false, secilen);
}

// With -multiple Tk returns a list of paths. Cancelling gives an empty one, which both callers
// test for.
std::vector<std::string> AnaEkran::cizim_sec(const std::string& baslik) {
    return y_
        .cagir("tk_getOpenFile", "-parent", u_.kok(), "-multiple", 1, "-title", baslik, "-filetypes",
               tk::Nesne::listeden(std::vector<tk::Nesne>{tk::liste(
                   t("Çizim (") + std::string(CIZIM_ADI) + ")",
                   tk::Nesne::listeden(platform::dosya_desenleri({std::string(CIZIM_DESENI)})))}))
        .metinler();
}

void AnaEkran::kutuphane_degistir() {
    const std::string k = y_.cagir("tk_chooseDirectory", "-parent", u_.kok(), "-title", "Parça kütüphanesi klasörü",
                                   "-initialdir", kutuphane().string())
                              .metin();
    // A cancelled dialog returns an empty name, and the stored folder must not be overwritten with
    // it.
    if (k.empty()) return;
    u_.ayarlar()["parca_kutuphanesi"] = k;
    u_._kaydet();
    // The redraw reads the new setting, and kutuphane() reports the folder if it cannot be used.
    bolum_sec("kutuphane");
}

// Connects the home screen to the program through hooks, so the application can create, refresh
// and switch it without naming AnaEkran. It has to run before the application calls these hooks.
void ana_ekran_kur() {
    kancalar().ana_ekran = [](Uygulama& u) {
        onizleme::onizleme_budama_baslat();
        // The hooks below cast this pointer back with static_cast, which checks nothing, so an
        // object of another type must not be stored there.
        u.ana_ekran_nesnesi = std::make_shared<AnaEkran>(u);
    };
    kancalar().ana_ekran_yenile = [](Uygulama& u) {
        // Refreshing means choosing the current section again. Without a home screen the pointer
        // is null and nothing happens.
        if (auto* e = static_cast<AnaEkran*>(u.ana_ekran_nesnesi.get())) e->bolum_sec(e->bolum());
    };
    kancalar().ana_ekran_bolum = [](Uygulama& u, const std::string& bolum) {
        // A section that is already shown is left alone, which keeps its scroll position and
        // loaded pictures.
        if (auto* e = static_cast<AnaEkran*>(u.ana_ekran_nesnesi.get()); e && e->bolum() != bolum) e->bolum_sec(bolum);
    };
}

}  // namespace velmorak::app
