/*
 * Lists recovery records in a modal prompt and turns the chosen one into an open job. kurtarma_sor
 * builds the prompt only when there are records; the constructor then creates the widgets, fills
 * the list and takes the grab, and buttons and keys call ac, sil or kapat. Row i of the listbox
 * stands for kayitlar_[i], so a change to one has to be followed by the other. The prompt's window
 * can close long before the object dies, which is why methods that may run late ask acik first.
 */
#include "app/kurtarma_istemi.h"

#include "app/uygulama.h"
#include "core/dil.h"
#include "system/gunluk.h"
#include "system/pencere_konum.h"

#include <algorithm>
#include <ctime>
#include <tuple>

namespace fs = std::filesystem;

namespace velmorak::app {

std::string kurtarma_satiri(const KurtarmaKaydi& k) {
    std::string ad, not_;
    // A record with an original path is named after that file: "/isler/kapak/levha.x" gives
    // "levha.x" with "kapak" as the folder. A bare "levha.x" or "/levha.x" yields no folder name,
    // so the note stays empty.
    if (!k.asil.empty()) {
        fs::path p(k.asil);
        ad = p.filename().string();
        const std::string klasor = p.parent_path().filename().string();
        if (!klasor.empty()) not_ = t_doldur("   ({0} klasörü)", {klasor});
    } else {
        ad = !k.ad.empty() ? k.ad : t("Adsız iş");
        not_ = t("   (hiç kaydedilmemiş yeni iş)");
    }
    const std::time_t z = std::chrono::system_clock::to_time_t(k.zaman);
    std::tm tm{};
    // The time is shown in the machine's local zone.
    localtime_r(&z, &tm);
    char zaman[32];
    std::strftime(zaman, sizeof zaman, "%d.%m.%Y %H:%M", &tm);
    return ad + "   —   " + zaman + not_;
}

KurtarmaIstemi::KurtarmaIstemi(Uygulama& kabuk, std::vector<KurtarmaKaydi> kayitlar)
    : kabuk_(kabuk), y_(kabuk.y()), kayitlar_(std::move(kayitlar)) {
    // A path of its own: a later prompt never shares it with this one.
    static unsigned sayac = 0;
    pen_ = ".kurtarma" + std::to_string(++sayac);
    y_.cagir("toplevel", pen_, "-background", BEYAZ);
    // It comes once the start-up has looked for records, by itself.
    tk::kendiliginden_acilir(y_, pen_);
    y_.cagir("wm", "title", pen_, "Kurtarma");
    pencere_konum::konum_tamam(pen_);
    y_.cagir("label", pen_ + ".baslik", "-text", "Program son kez düzgün kapanmamış", "-font",
             tk::liste("Segoe UI", 12, "bold"), "-fg", YAZI, "-bg", BEYAZ);
    y_.cagir("pack", pen_ + ".baslik", "-anchor", "w", "-padx", 18, "-pady", "14 2");
    y_.cagir("label", pen_ + ".aciklama", "-text",
             t("Aşağıdaki işlerin kaydedilmemiş son hâli bulundu. Açmak istediğinizi seçin.") + "\n" +
                 t("Açılan iş kendi dosya adıyla açılır; Kaydet deyince asıl dosyaya yazılır."),
             "-font", tk::liste("Segoe UI", 9), "-fg", SOLUK, "-bg", BEYAZ, "-justify", "left");
    y_.cagir("pack", pen_ + ".aciklama", "-anchor", "w", "-padx", 18);
    liste_ = pen_ + ".liste";
    // The list is 3 to 8 rows high whatever the count: 1 record gives 3, 5 give 5 and 20 give 8.
    // The size is read from the member because the parameter has been moved from.
    const long long yukseklik = std::min<long long>(8, std::max<long long>(3, kayitlar_.size()));
    // With -exportselection 0 the chosen row stays chosen when another widget takes the selection;
    // otherwise secili could suddenly find nothing.
    y_.cagir("listbox", liste_, "-height", yukseklik, "-width", 78, "-font", tk::liste("Segoe UI", 10),
             "-activestyle", "none", "-selectbackground", VURGU, "-exportselection", 0);
    y_.cagir("pack", liste_, "-fill", "both", "-expand", 1, "-padx", 18, "-pady", 10);
    const std::string alt = pen_ + ".alt";
    y_.cagir("frame", alt, "-bg", BEYAZ);
    y_.cagir("pack", alt, "-fill", "x", "-padx", 18, "-pady", "0 14");
    y_.cagir("ttk::button", alt + ".ac", "-text", "Seçileni aç", "-command", y_.geri_cagri(pen_, [this] { ac(); }));
    y_.cagir("ttk::button", alt + ".sonra", "-text", "Sonra sor", "-command",
             y_.geri_cagri(pen_, [this] { kapat(); }));
    y_.cagir("ttk::button", alt + ".sil", "-text", "Seçileni sil…", "-command",
             y_.geri_cagri(pen_, [this] { sil(); }));
    y_.cagir("pack", alt + ".ac", "-side", "right");
    y_.cagir("pack", alt + ".sonra", "-side", "right", "-padx", 8);
    y_.cagir("pack", alt + ".sil", "-side", "left");
    y_.bagla(liste_, "<Double-Button-1>", [this](tk::Olay&) { ac(); });
    y_.bagla(pen_, "<Return>", [this](tk::Olay&) { ac(); });
    y_.bagla(pen_, "<Escape>", [this](tk::Olay&) { kapat(); });
    doldur();
    // Transient for the home screen before it is first mapped; the grab
    // comes once it is viewable.
    modal_ = std::make_unique<tk::Modal>(y_, pen_, std::vector<std::string>{kabuk_.kok()}, liste_);
    // Placing, raising and the bell are extras: if one fails, the prompt still works, so the error
    // is dropped.
    try {
        y_.guncelle_bosta();
        ortala();
        // Centred now and again after 300 and 900 ms. Each pass measures afresh, so a home screen
        // that appears or gets its size in the meantime is taken into account.
        zamanlayicilar_.push_back(y_.sonra(300, [this] { ortala(); }));
        zamanlayicilar_.push_back(y_.sonra(900, [this] { ortala(); }));
        y_.cagir("raise", pen_);
        y_.cagir("wm", "attributes", pen_, "-topmost", 1);
        // Staying topmost is temporary, so that the prompt does not cover other programs for good.
        // It may have been closed within the 1.5 seconds, hence the acik test.
        zamanlayicilar_.push_back(y_.sonra(1500, [this] {
            if (!acik()) return;
            y_.cagir("wm", "attributes", pen_, "-topmost", 0);
            // A box opened over it meanwhile takes the top of the stacking.
            tk::modal_yenile(y_);
        }));
        y_.cagir("bell", "-displayof", pen_);
    } catch (const std::exception&) {
    }
    try {
        tk::klavyeyi_al(y_, pen_);
        y_.cagir("focus", liste_);
    } catch (const std::exception&) {
    }
}

KurtarmaIstemi::~KurtarmaIstemi() {
    // Timer handles go first, because the callbacks use `this` and the window that is destroyed
    // next.
    zamanlayicilar_.clear();
    kapat();
    modal_.reset();
}

bool KurtarmaIstemi::acik() const {
    return y_.var_mi(pen_);
}

// Can be called repeatedly: ac, sil, the keys and the destructor all end here. It touches no
// record file, so "Sonra sor" leaves the records on disk.
void KurtarmaIstemi::kapat() {
    try {
        if (y_.var_mi(pen_)) y_.cagir("destroy", pen_);
    } catch (const std::exception&) {
    }
}

void KurtarmaIstemi::doldur() {
    y_.cagir(liste_, "delete", 0, "end");
    for (const auto& k : kayitlar_) y_.cagir(liste_, "insert", "end", tk::Ham{kurtarma_satiri(k)});
    // Clearing the rows also clears the selection. Choosing the first row again lets Return and
    // the buttons act at once.
    if (!kayitlar_.empty()) {
        y_.cagir(liste_, "selection", "clear", 0, "end");
        y_.cagir(liste_, "selection", "set", 0);
        y_.cagir(liste_, "activate", 0);
    }
}

std::optional<std::size_t> KurtarmaIstemi::secili() const {
    auto s = y_.cagir(liste_, "curselection").liste();
    if (s.empty()) return std::nullopt;
    const long long i = s.front().tam();
    // ac and sil index kayitlar_ with this result unchecked, so a row outside the vector counts as
    // no selection.
    if (i < 0 || static_cast<std::size_t>(i) >= kayitlar_.size()) return std::nullopt;
    return static_cast<std::size_t>(i);
}

void KurtarmaIstemi::ac() {
    auto i = secili();
    if (!i) return;
    // A copy, because the path is still needed after acilan_isi_ac, whatever happens to the list
    // meanwhile.
    const KurtarmaKaydi kayit = kayitlar_[*i];
    Is is_;
    std::vector<std::string> eksikler;
    // A record that cannot be read changes nothing: the prompt stays open with its grab, and the
    // file is kept.
    try {
        std::tie(is_, eksikler) = Is::ac(kayit.yol.string());
    } catch (const std::exception& e) {
        kabuk_.kutular().mesaj(pen_, "hata", "Kurtarma", t("Kurtarma kaydı açılamadı: ") + e.what());
        return;
    }
    // The job was loaded from the recovery file but must be saved to the original one. Without an
    // original it gets no path at all, so saving cannot write into the record.
    if (kayit.asil.empty())
        is_.dosya_yolu.reset();
    else
        is_.dosya_yolu = kayit.asil;
    // The content has not been saved to the job's own file, so it must count as changed.
    is_.degisti = true;
    // From here bekliyor() is false and onde_tut does nothing, so the prompt is not pulled in
    // front of the job being opened.
    bekliyor_ = false;
    modal_->duraklat();
    // The question is answered: the boxes of what the job holds stand over
    // its window, not over the prompt.
    try {
        y_.cagir("wm", "withdraw", pen_);
    } catch (const std::exception&) {
    }
    // The record is the only copy of the unsaved work until the job stands in
    // a window: it goes only then.
    // The road of a project opened from its card: the same boxes of what
    // the job holds.
    auto n = kabuk_.acilan_isi_ac(std::move(is_), eksikler, true);
    // Both tests are needed: the call may return no window, or one that no longer exists by now.
    // Either way the flag, the window and the grab are restored, and the user can try again.
    if (!n || !kabuk_._pencere_var(*n)) {
        log().warn("Kurtarılan iş bir pencerede açılamadı; kayıt korunuyor: {}", kayit.yol.string());
        bekliyor_ = true;
        try {
            y_.cagir("wm", "deiconify", pen_);
        } catch (const std::exception&) {
        }
        modal_->devam();
        return;
    }
    kurtarma_dosyasini_sil(kayit.yol);
    kapat();
}

void KurtarmaIstemi::onde_tut(const std::string& ust) {
    if (!bekliyor_ || !acik()) return;
    // The order is the preference: `ust` comes first, the home screen is the fallback.
    modal_->sahipler({ust, kabuk_.kok()});
}

void KurtarmaIstemi::sil() {
    auto i = secili();
    if (!i) return;
    const std::string soru =
        t("Bu kurtarma kaydı silinsin mi? Geri alınamaz.") + "\n\n" + kurtarma_satiri(kayitlar_[*i]);
    if (!kabuk_.kutular().evet_hayir(pen_, "Kurtarma", soru)) return;
    // The index was read before the question, so the record deleted is the one the question named.
    // File and entry go together, and refilling the list brings the rows back in step.
    kurtarma_dosyasini_sil(kayitlar_[*i].yol);
    kayitlar_.erase(kayitlar_.begin() + static_cast<std::ptrdiff_t>(*i));
    if (kayitlar_.empty())
        kapat();
    else
        doldur();
}

void KurtarmaIstemi::ortala() {
    try {
        if (!acik()) return;
        y_.guncelle_bosta();
        const long long w = y_.cagir("winfo", "reqwidth", pen_).tam();
        const long long h = y_.cagir("winfo", "reqheight", pen_).tam();
        const std::string kok = kabuk_.kok();
        long long x, yy;
        const bool gorunur = y_.cagir("winfo", "viewable", kok).mantik();
        const long long kw = y_.cagir("winfo", "width", kok).tam();
        const long long kh = y_.cagir("winfo", "height", kok).tam();
        // Division rounding down, where C++ rounds towards zero: -5 / 2 is -2, but taban(-5, 2) is
        // -3. It matters when the prompt is larger than the screen: 1005 wide on 1000 gives x =
        // -3, written "+-3", which Tk reads as 3 pixels past the left edge.
        auto taban = [](long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
        // The home screen is used only if it is visible and at least 40 pixels larger each way.
        // For a prompt 600 wide, a width of 640 gives an offset of 20, while 639 centres on the
        // screen instead.
        if (gorunur && kw >= w + 40 && kh >= h + 40) {
            x = y_.cagir("winfo", "rootx", kok).tam() + taban(kw - w, 2);
            yy = y_.cagir("winfo", "rooty", kok).tam() + taban(kh - h, 2);
        } else {
            x = taban(y_.cagir("winfo", "screenwidth", pen_).tam() - w, 2);
            yy = taban(y_.cagir("winfo", "screenheight", pen_).tam() - h, 2);
        }
        y_.cagir("wm", "geometry", pen_,
                 std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) +
                     "+" + std::to_string(yy));
    } catch (const std::exception&) {
    }
}

// A failed read and an empty list both give null, so trouble with the records does not stop the
// start. The destructor closes the window, so the prompt lasts only as long as the caller holds
// the pointer.
std::shared_ptr<KurtarmaIstemi> kurtarma_sor(Uygulama& kabuk) {
    std::vector<KurtarmaKaydi> kayitlar;
    try {
        kayitlar = kurtarma_kayitlari();
    } catch (const std::exception&) {
        return nullptr;
    }
    if (kayitlar.empty()) return nullptr;
    return std::make_shared<KurtarmaIstemi>(kabuk, std::move(kayitlar));
}

}  // namespace velmorak::app
