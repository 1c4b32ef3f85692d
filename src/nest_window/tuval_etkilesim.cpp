// The canvas handlers, the drop, the commands on the selection, the keys,
// the bottom bar, panning, the hover line, the context menu and the
// per-copy kerf. The tool slot is in arac_tuval.cpp.
#include "nest_window/tuval_etkilesim.h"
#include "core/dil.h"
#include "model/varsayilan_ayarlar.h"
#include "core/text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "cam/cam.h"
#include "cam/kesim_plani.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "dialogs/diyalog_kit.h"
#include "dialogs/serit_kit.h"
#include "editor/editor_diyalog.h"
#include "engine/nest_motor.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/paneller.h"
#include "ui/simge.h"

namespace velmorak::nest {

// Turns mouse, key and control bar input on the nesting canvas into edits of the active sheet. The
// hook set here lets the window build a TuvalEtkilesimi, whose constructor binds the canvas,
// builds the bar and binds the keys. A press stores the gesture in surukle_, motion updates it,
// and the release takes it and acts on it. Edits share the selection n.tv.secili, which holds
// indices into the sheet's copies, and a typical edit calls _kaydet_geri before it changes the
// sheet and _degisiklik after it. Delayed Tk jobs are kept in members so that they can be merged
// or cancelled. Sheets with costly parts have their snap and drop checks made on a worker, on
// copies, and the result is applied here.
void tuval_araclarini_bagla() {
    nest_kancalari().orta_araclar = [](NestPenceresi& n, const std::string& cerceve) -> std::unique_ptr<Bolum> {
        return std::make_unique<TuvalEtkilesimi>(n, cerceve);
    };
}

OzelTelafiFormu ozel_telafi_formu(int adet) {
    std::vector<std::string> modlar;
    // The choices of the direction field come from _KERF_ISARET, the same table _ozel_telafi_ver
    // uses to accept a stored mode, so the value put in the form at the start is one of its
    // choices. The field names are the keys of the Json that goes in and comes back.
    for (const auto& k : _KERF_ISARET) modlar.emplace_back(k.mod);
    return {"Seçili parçaya telafi",
            {{"kerf_dis", "Dış kontur telafisi (mm)", "sayi"},
             {"kerf_ic", "Delik telafisi (mm)", "sayi"},
             {"kerf_mod", "Telafi yönü", "secim", modlar}},
            "Yalnız seçili " + std::to_string(adet) +
                " parçaya uygulanır; aynı parçanın diğer kopyaları ve genel ayar değişmez."};
}

namespace {

// A command on one part type: the parts list's entry when it has one (part
// editing, properties), else the window's command of that name.
void tur_komutu(NestPenceresi& n, const std::string& ad, int tur) {
    // An entry that is present but holds an empty function is treated as missing, because calling
    // an empty std::function throws. The two routes take the type differently: the parts list gets
    // a KomutBaglami with the number, the window's command gets it as text.
    auto& k = parca_komutlari();
    if (auto it = k.find(ad); it != k.end() && it->second) {
        it->second(n, KomutBaglami{tur, {tur}, {}});
        return;
    }
    komut_calistir(n, ad, {std::to_string(tur)});
}


using IsciLogu = std::function<void(const std::string&)>;

// The edit `is` of the selected copies of the active sheet made on the
// worker of the overlap check, with its engine (the regions of costly parts
// are made there), on copies of the job and of the sheet: the selected
// copies and the sheet's groups as it left them, its log lines handed to
// `log` here; none when it was given up.
std::optional<KopyaDurumu> iscide_duzenle(NestPenceresi& n,
                                          std::function<void(Motor&, const Is&, Levha&, const IsciLogu&)> is,
                                          const IsciLogu& log) {
    // What the worker hands back. It is held by a shared_ptr that both the job and this function
    // own, so it stays alive whichever of them finishes with it last. A failure travels as text in
    // hata and becomes an exception again on the calling side.
    struct Yanit {
        std::optional<KopyaDurumu> yer;
        std::vector<std::string> loglar;
        std::optional<std::string> hata;
    };
    auto yanit = std::make_shared<Yanit>();
    auto kopya = std::make_shared<const Is>(n.is_->hafif_kopya());
    // The active sheet and the selection are taken by value before the job starts, so a change of
    // n.tv during the wait cannot make the worker edit another sheet or other copies than the ones
    // asked for.
    const std::size_t aktif = static_cast<std::size_t>(n.tv.aktif);
    const std::set<int> secili = n.tv.secili;
    const bool verildi =
        n.iscide_calistir("Çakışmalar denetleniyor…", [yanit, kopya, aktif, secili, is = std::move(is)](Motor& m) {
            try {
                // at() checks the index: with no active sheet, -1 becomes a huge unsigned number,
                // which throws here and ends up in hata instead of reading outside the list. The
                // sheet is copied again because the job copy is const and the edit has to write.
                Levha ll = kopya->levhalar.at(aktif);
                is(m, *kopya, ll, [&](const std::string& s) { yanit->loglar.push_back(s); });
                yanit->yer = KopyaDurumu::al(ll, secili);
            } catch (const std::exception& e) {
                yanit->hata = e.what();
            }
        });
    if (!verildi) return std::nullopt;
    // The log lines are passed on before a failure is thrown, so what the engine reported up to
    // that point still reaches the log.
    for (const std::string& m : yanit->loglar) log(m);
    if (yanit->hata) throw Hata(*yanit->hata);
    return std::move(yanit->yer);
}

}  // namespace

// The hooks given to the window capture this object, so they stay valid only until the destructor
// takes them back. The bar is built before the keys are bound, and both work on the same window
// variables, so a key and its button run the same method.
TuvalEtkilesimi::TuvalEtkilesimi(NestPenceresi& n_, const std::string& cerceve) : n(n_) {
    n.tuval_etkilesimi = this;
    n.olcum_ciz = [this](CizimYuzeyi& s) { _olcum_ciz(s); };
    n.olcum_yazisi = [this] { return olcum_metni(n.tv.olcum); };
    // Runs after each redraw. The status text is written again only when the number of selected
    // copies differs from the one last written; exchanging one selected copy for another leaves it
    // to the next pointer motion.
    n.cizim_sonrasi = [this] {
        if (static_cast<int>(n.tv.secili.size()) != son_secili_sayisi_) _durum_sag_yaz();
    };
    // The question is kept as a callable member, so the caller depends only on its answer: an
    // empty optional means that nothing is to be changed.
    telafi_sor = [this](const Json& bas, int adet) -> std::optional<Json> {
        const OzelTelafiFormu f = ozel_telafi_formu(adet);
        return cizim_diyaloglari::sayilar(n.y, n.pen(), f.baslik, f.alanlar, bas, f.aciklama);
    };
    _bagla_tuval();
    _cubuk_kur(cerceve);
    _kisayollar();
}

// The pending jobs are cancelled first because their callbacks capture this object and would run
// on freed memory. An error while destroying the menu is swallowed, since an exception leaving a
// destructor ends the program; the Tk window may already be gone at this point.
TuvalEtkilesimi::~TuvalEtkilesimi() {
    tasi_is_.iptal();
    duzelt_id_.iptal();
    kaydir_is_.iptal();
    ok_is_.iptal();
    coedge_birak_is_.iptal();
    ipuclari_.clear();
    try {
        if (!menu_.empty() && n.y.var_mi(menu_)) n.y.cagir("destroy", menu_);
    } catch (const std::exception&) {
    }
    // The window's pointer is cleared only while it still names this object, so a successor that
    // has already registered itself is not unhooked.
    if (n.tuval_etkilesimi == this) n.tuval_etkilesimi = nullptr;
    n.olcum_ciz = nullptr;
    n.olcum_yazisi = nullptr;
    n.cizim_sonrasi = nullptr;
}

// ------------------------------------------------------------ bindings

void TuvalEtkilesimi::_bagla_tuval() {
    tk::Yorumlayici& y = n.y;
    const std::string t = n.tuval;
    y.cagir(t, "configure", "-cursor", "arrow");
    y.bagla(t, "<ButtonPress-1>", [this](tk::Olay& e) { _tuval_bas(e); });
    y.bagla(t, "<B1-Motion>", [this](tk::Olay& e) { _tuval_hareket(e); });
    y.bagla(t, "<ButtonRelease-1>", [this](tk::Olay& e) { _tuval_birak(e); });
    y.bagla(t, "<Motion>", [this](tk::Olay& e) { _imlec(e); });
    // The middle and the right button both pan. The right button also opens the context menu, so
    // its release handler looks at whether the pointer moved in between to tell a pan from a
    // click.
    for (const char* d : {"2", "3"}) {
        y.bagla(t, std::string("<ButtonPress-") + d + ">", [this](tk::Olay& e) { _kaydir_bas(e); });
        y.bagla(t, std::string("<B") + d + "-Motion>", [this](tk::Olay& e) { _kaydir_hareket(e); });
    }
    y.bagla(t, "<ButtonRelease-3>", [this](tk::Olay& e) { _tuval_sag_tik(e); });
    y.bagla(t, "<Double-Button-2>", [this](tk::Olay&) { n._tam_gorunum(); });
    y.bagla(t, "<Double-Button-1>", [this](tk::Olay& e) { _tuval_cift(e); });
}

// Builds the bar once. The controls are children of the bar itself (.w1, .w2 and so on) and are
// only packed into a row frame with -in; this is what lets _cubuk_sigdir move them between rows
// without making them again.
void TuvalEtkilesimi::_cubuk_kur(const std::string& c) {
    tk::Yorumlayici& y = n.y;
    const std::string bar = c + ".cubuk";
    n.alt_cubuk = bar;
    y.cagir("frame", bar, "-background", PANEL_BG);
    y.cagir("pack", bar, "-side", "top", "-fill", "x", "-pady", 1);
    // Rows inside the bar: the controls stand in the first; where the pane
    // is too narrow for all of them, the snapping group and the commands
    // after it move to the rows below instead of being cut off
    // (_cubuk_sigdir).
    for (const char* r : {".s1", ".s2"}) y.cagir("frame", bar + r, "-background", PANEL_BG);
    y.cagir("pack", bar + ".s1", "-side", "top", "-fill", "x");
    const std::string satir = bar + ".s1";
    int no = 0;
    // Hands out the next widget name and records it. The list therefore stands in the order of
    // creation, which is the order from left to right, and _cubuk_sigdir relies on that when it
    // fills rows. Separators and labels are recorded too, because they take up width like the
    // buttons.
    auto ad = [&] {
        cubuk_ogeleri_.push_back(bar + ".w" + std::to_string(++no));
        return cubuk_ogeleri_.back();
    };
    auto ipucu = [&](const std::string& w, const std::string& m) {
        if (!m.empty()) ipuclari_.push_back(std::make_unique<nest_arayuz::Ipucu>(y, w, m));
    };
    auto dugme = [&](const char* simge_adi, const std::string& metin, std::function<void()> komut,
                     const std::string& ip = "") {
        const std::string w = ad();
        y.cagir("button", w, "-image", ui::simge(y, simge_adi, 14), "-compound", metin.empty() ? "none" : "left",
                "-text", metin, "-relief", "flat", "-borderwidth", 0, "-background", PANEL_BG,
                "-activebackground", VURGU, "-font", tk::liste("Segoe UI", 9), "-padx", 3, "-foreground", "#333",
                "-cursor", "hand2", "-command", y.geri_cagri(w, [komut] { komut(); }));
        y.cagir("pack", w, "-in", satir, "-side", "left", "-padx", 1);
        ipucu(w, ip);
        return w;
    };
    auto ayirici = [&] {
        const std::string w = ad();
        y.cagir("frame", w, "-background", CIZGI, "-width", 1);
        y.cagir("pack", w, "-in", satir, "-side", "left", "-fill", "y", "-pady", 2, "-padx", 3);
    };
    auto kutu = [&](tk::Degisken<std::string>& v, const std::vector<std::string>& liste) {
        const std::string w = ad();
        y.cagir("ttk::combobox", w, "-width", 4, "-textvariable", v, "-values", liste);
        y.cagir("pack", w, "-in", satir, "-side", "left", "-padx", tk::liste(2, 6));
        return w;
    };
    {
        const std::string w = ad();
        y.cagir("checkbutton", w, "-image", ui::simge(y, "ince_ayar", 14), "-compound", "left", "-text",
                "İnce ayar", "-variable", n.ince_ayar_var, "-background", PANEL_BG, "-activebackground", VURGU,
                "-font", tk::liste("Segoe UI", 9), "-borderwidth", 0);
        y.cagir("pack", w, "-in", satir, "-side", "left", "-padx", tk::liste(2, 0));
        ipucu(w, "Açık: ok tuşları seçili parçayı bu mesafe kadar kaydırır. Kapalı: ok tuşları parçayı plaka "
                 "kenarına yaslar.");
    }
    kutu(n.hassas_var, {"0.1", "0.5", "1", "2", "5", "10", "50"});
    struct Ok {
        const char* simge;
        int ax, ay;
        const char* ad;
    };
    // The directions are those of the sheet, where y grows upwards, not those of the screen: the
    // up arrow carries (0, 1) and adds to y. The arrow keys in _kisayollar pass the same pairs.
    for (const Ok& o : {Ok{"yukari", 0, 1, "Yukarı"}, Ok{"sol", -1, 0, "Sola"}, Ok{"sag", 1, 0, "Sağa"},
                        Ok{"asagi", 0, -1, "Aşağı"}}) {
        const int ax = o.ax, ay = o.ay;
        dugme(o.simge, "", [this, ax, ay] { _kaydir_secili(ax, ay); }, std::string(o.ad) + " (ok tuşları)");
    }
    ayirici();
    dugme("dondur_sol", "", [this] { _dondur(1); }, "Saat yönü tersine döndür (A)");
    dugme("dondur_sag", "", [this] { _dondur(-1); }, "Saat yönünde döndür (D)");
    {
        const std::string w = ad();
        y.cagir("label", w, "-text", "Döndürme açısı", "-background", PANEL_BG, "-font", tk::liste("Segoe UI", 9));
        y.cagir("pack", w, "-in", satir, "-side", "left", "-padx", tk::liste(4, 0));
    }
    kutu(n.aci_var, {"0.5°", "1°", "5°", "10°", "15°", "30°", "45°"});
    dugme("d90_sol", "90°", [this] { _dondur(1, 90.0); }, "90° saat yönü tersine (S)");
    dugme("d90_sag", "90°", [this] { _dondur(-1, 90.0); }, "90° saat yönünde (W)");
    dugme("ayna", "Ayna", [this] { _ayna(); }, "Ayna (M)");
    dugme("sifirla", "Sıfırla", [this] { komut_calistir(n, "_aci_sifirla"); }, "Açıyı ve aynayı sıfırla (0)");
    ayirici();
    // Taken before the snapping button gets its name, so the value is the index that button will
    // have. Moving this line below the next ad() call would start the second group one control too
    // late.
    ikinci_bas_ = cubuk_ogeleri_.size();
    yapisma_dugmesi = ad();
    y.cagir("button", yapisma_dugmesi, "-image", ui::simge(y, "yapis", 14), "-compound", "left", "-text", "Yapış",
            "-font", tk::liste("Segoe UI", 9), "-borderwidth", 1, "-padx", 4, "-cursor", "hand2", "-command",
            y.geri_cagri(yapisma_dugmesi, [this] { _yapisma_degistir(); }));
    y.cagir("pack", yapisma_dugmesi, "-in", satir, "-side", "left", "-padx", 4);
    ipucu(yapisma_dugmesi, "Otomatik yapışma: sürüklenen parça bağlantı yarıçapı içindeki komşuya yaslanır");
    _yapisma_gorunum();
    {
        const std::string w = ad();
        y.cagir("label", w, "-image", ui::simge(y, "baglanti", 14), "-compound", "left", "-text",
                " Bağlantı yarıçapı", "-background", PANEL_BG, "-font", tk::liste("Segoe UI", 9));
        y.cagir("pack", w, "-in", satir, "-side", "left");
    }
    const std::string r = kutu(n.yapisma_r_var, {"5", "10", "20", "30", "50", "100"});
    // The radius can be picked from the list or typed, so both the list event and Return run the
    // command; typing alone does not run it until Return is pressed.
    for (const char* o : {"<<ComboboxSelected>>", "<Return>"})
        y.bagla(r, o, [this](tk::Olay&) { komut_calistir(n, "_baglanti_yaricapi"); });
    dugme("hizali_dondur", "Hizalı döndür", [this] { komut_calistir(n, "_hizali_dondur"); },
          "En uzun kenarı eksene paralel yap (Alt+R)");
    dugme("en_iyi", "En iyi yer", [this] { _en_iyi_yere(); }, "(B)");
    dugme("geri_al", "Geri al", [this] { _geri_al(); }, "(Ctrl+Z)");
    // The rows are fitted again whenever the bar changes size. The first fit comes from this event
    // as well, because the widths are not known while the controls are being made.
    y.bagla(bar, "<Configure>", [this](tk::Olay&) { _cubuk_sigdir(); });
}

void TuvalEtkilesimi::_cubuk_sigdir() {
    tk::Yorumlayici& y = n.y;
    const std::string& bar = n.alt_cubuk;
    const int W = y.cagir("winfo", "width", bar).tam();
    // A window Tk has not laid out yet reports a width of 1. Fitting to that would put each
    // control in a row of its own, so such small widths are ignored and a later size event does
    // the work.
    if (W <= 50) return;
    const std::size_t n_oge = cubuk_ogeleri_.size();
    std::vector<int> gen;
    int gerek = 0;
    for (const std::string& w : cubuk_ogeleri_) {
        // reqwidth is the width the control asks for, without the padding pack puts around it; 6
        // pixels are added for each control to allow for that.
        gen.push_back(static_cast<int>(y.cagir("winfo", "reqwidth", w).tam()) + 6);
        gerek += gen.back();
    }
    // Too narrow for one row: the snapping group and what follows start a
    // new row, and a row still too wide (a narrow pane, longer English
    // words) goes on in the next one rather than being cut off.
    std::vector<std::size_t> satir(n_oge, 0);
    // With W = 300, widths 100, 100, 150, 120 and ikinci_bas_ = 3 the sum is 470, so rows are
    // needed. The first two fill 200, the third would reach 350 and opens row 1, and the fourth
    // opens row 2 because it begins the snapping group. The test i > 0 keeps the first control in
    // row 0 even when it alone is wider than the bar.
    if (gerek > W) {
        std::size_t r = 0;
        int dolu = 0;
        for (std::size_t i = 0; i < n_oge; ++i) {
            if (i > 0 && (i == ikinci_bas_ || dolu + gen[i] > W)) {
                ++r;
                dolu = 0;
            }
            satir[i] = r;
            dolu += gen[i];
        }
    }
    // Adding or dropping a row changes the height of the bar, which raises the same size event
    // again. Leaving when the layout is unchanged ends that chain, and it also spares repacking
    // during a plain resize.
    if (satir == satirlar_) return;
    satirlar_ = satir;
    // Row numbers never decrease along the list, so the last control stands in the last row in
    // use.
    const std::size_t satir_sayisi = n_oge ? satir.back() + 1 : 1;
    auto cerceve = [&](std::size_t r) { return bar + ".s" + std::to_string(r + 1); };
    // A row frame made now would stack above the controls made before it,
    // which are its siblings: it goes below them, or a click on a control of
    // that row would land on the frame.
    for (std::size_t r = 0; r < satir_sayisi; ++r)
        if (!y.var_mi(cerceve(r))) {
            y.cagir("frame", cerceve(r), "-background", PANEL_BG);
            y.cagir("lower", cerceve(r));
        }
    // A control moved to another row lands at its end: each goes right after
    // the one before it, or first in its row.
    for (std::size_t i = 0; i < n_oge; ++i) {
        const std::string& w = cubuk_ogeleri_[i];
        // Packing after the previous control also moves this one into that control's row frame, so
        // no -in is needed. This works only because the loop goes from left to right and the
        // previous control has already reached its final row.
        if (i > 0 && satir[i] == satir[i - 1]) {
            y.cagir("pack", "configure", w, "-after", cubuk_ogeleri_[i - 1]);
            continue;
        }
        // The first control of a row has no neighbour to follow. In an empty row it is simply
        // packed, in a filled one it goes before the present first control, and when it already is
        // the first it stays as it is.
        const std::vector<std::string> olan = y.cagir("pack", "slaves", cerceve(satir[i])).metinler();
        if (olan.empty()) y.cagir("pack", "configure", w, "-in", cerceve(satir[i]));
        else if (olan.front() != w) y.cagir("pack", "configure", w, "-before", olan.front());
    }
    // Goes through the row frames that exist, starting at the second. Rows no longer needed are
    // taken out of view but not destroyed, so widening and narrowing the pane reuses them. Going
    // upwards matters: a row is packed after the one before it, which must already be in place.
    for (std::size_t r = 1;; ++r) {
        if (!y.var_mi(cerceve(r))) break;
        if (r < satir_sayisi) y.cagir("pack", cerceve(r), "-side", "top", "-fill", "x", "-after", cerceve(r - 1));
        else y.cagir("pack", "forget", cerceve(r));
    }
    iki_satir = satir_sayisi > 1;
}

// ----------------------------------------------------------- the keys

bool TuvalEtkilesimi::_yazi_alani() {
    try {
        const std::string f = n.y.cagir("focus").metin();
        if (f.empty()) return false;
        const std::string s = n.y.cagir("winfo", "class", f).metin();
        return s == "Entry" || s == "TEntry" || s == "TCombobox" || s == "Text" || s == "Spinbox" ||
               s == "TSpinbox";
    } catch (const std::exception&) {
        return false;
    }
}

void TuvalEtkilesimi::_kisayollar() {
    tk::Yorumlayici& y = n.y;
    const std::string p = n.pen();
    // Tk's own matching decides which binding a press runs: only the most
    // specific pattern that matches, and a pattern without modifiers also
    // matches a press with Shift, Control or Alt held. So Ctrl+S, Ctrl+D,
    // Ctrl+A, Ctrl+W, Shift+A, Shift+W and Alt+R run their own command
    // only, while Ctrl+M, Alt+M, Shift+D or Ctrl+Shift+S act as the letter
    // alone.
    auto bagla = [&](const std::string& tus, std::function<void()> komut, bool korumali = true) {
        // The focus is looked at when the key is pressed, not when it is bound. A guarded key does
        // nothing here while a text field has the focus, so typing a letter there does not turn a
        // part.
        y.bagla(p, tus, [this, komut, korumali](tk::Olay&) {
            if (korumali && _yazi_alani()) return;
            komut();
        });
    };
    auto bagla2 = [&](const std::string& tus, std::function<void()> komut) {
        bagla(tus, komut);
        // Only one-character patterns get a capital twin: "a" is bound as "a" and "A", while
        // "<Delete>" is bound once, since changing its case would make no valid key name.
        if (tus.size() == 1) {
            std::string b = tus;
            b[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(b[0])));
            bagla(b, komut);
        }
    };
    // A combination (Control, or Alt, with a letter), and the same under
    // Caps Lock, where the key gives the capital: the Lock pattern matches
    // only with Caps Lock on, so Shift held still makes another key of it.
    auto birlesik = [&](const char* tus, char harf, std::function<void()> komut, bool korumali = true) {
        const std::string t(tus);
        // For "Control" and 'd' this binds <Control-d> and <Lock-Control-D>, both to the same
        // command and with the same guard.
        bagla("<" + t + "-" + harf + ">", komut, korumali);
        bagla("<Lock-" + t + "-" + static_cast<char>(std::toupper(static_cast<unsigned char>(harf))) + ">", komut,
              korumali);
    };
    auto kontrol = [&](char harf, std::function<void()> komut, bool korumali = true) {
        birlesik("Control", harf, std::move(komut), korumali);
    };
    bagla2("a", [this] { _dondur(1); });
    bagla2("d", [this] { _dondur(-1); });
    bagla2("s", [this] { _dondur(1, 90.0); });
    bagla2("w", [this] { _dondur(-1, 90.0); });
    bagla2("m", [this] { _ayna(); });
    bagla2("b", [this] { _en_iyi_yere(); });
    bagla2("o", [this] { _geri_al(); });
    bagla2("f", [this] { n._tam_gorunum(); });
    bagla2("<Delete>", [this] { _secileni_kaldir(); });
    bagla2("<Left>", [this] { _kaydir_secili(-1, 0); });
    bagla2("<Right>", [this] { _kaydir_secili(1, 0); });
    bagla2("<Up>", [this] { _kaydir_secili(0, 1); });
    bagla2("<Down>", [this] { _kaydir_secili(0, -1); });
    bagla2("<Escape>", [this] { _esc(); });
    bagla2("1", [this] { _dondur(1, 1.0); });
    bagla2("4", [this] { _dondur(1, 45.0); });
    bagla2("0", [this] { komut_calistir(n, "_aci_sifirla"); });
    kontrol('d', [this] { komut_calistir(n, "_dinamik_dizi"); });
    // With Caps Lock on, Shift gives the small letter: still these two, not
    // the letter's turn.
    for (const char* tus : {"<Shift-A>", "<Lock-Shift-a>"})
        bagla(tus, [this] { komut_calistir(n, "_mikro_pencere", {"oto"}); });
    for (const char* tus : {"<Shift-W>", "<Lock-Shift-w>"})
        bagla(tus, [this] { komut_calistir(n, "_cizgiyle_mikro"); });
    birlesik("Alt", 'r', [this] { komut_calistir(n, "_hizali_dondur"); });
    // Return is not guarded, so it finishes a running tool even while a text field has the focus.
    // Without a tool it does nothing here.
    bagla("<Return>", [this] {
        if (arac) _arac_bitir();
    }, false);
    bagla("<KeyPress-Shift_L>", [this] { _shift_basildi(); }, false);
    bagla("<KeyPress-Shift_R>", [this] { _shift_basildi(); }, false);
    // Undo, redo and save are left unguarded, so they work while the cursor stands in a field of
    // the bar. Copy, cut, paste and select all are guarded further down.
    kontrol('z', [this] { _geri_al(); }, false);
    kontrol('y', [this] { _ileri_al(); }, false);
    kontrol('s', [this] { n._proje_kaydet(); }, false);
    bagla("<F2>", [this] { n._katman_parametreleri(); }, false);
    bagla("<F3>", [this] { n._tam_gorunum(); }, false);
    kontrol('w', [this] { n._tam_gorunum(); }, false);
    bagla("<F7>", [this] {
        n.yol_goster_var.ata(!n.yol_goster_var.al());
        n._yol_goster_degisti();
    }, false);
    bagla("<F8>", [this] {
        n.sira_no_var.ata(!n.sira_no_var.al());
        n._ciz();
    }, false);
    kontrol('a', [this] { _tumunu_sec(); });
    // Beyond the help text, the shortcut list of the options names these;
    // in a text field the field keeps its own copy and paste.
    kontrol('c', [this] { _kopyala(); });
    kontrol('x', [this] { _kopyala(true); });
    kontrol('v', [this] { _yapistir(); });
    // This key acts while held, so its press and its release are both bound, in both cases of the
    // letter, because Shift or Caps Lock may change between the two. The release has its own text
    // field check, as it does not pass through the helper above.
    for (const char* h : {"g", "G"}) {
        bagla(std::string("<KeyPress-") + h + ">", [this] { _coedge_basili(true); });
        y.bagla(p, std::string("<KeyRelease-") + h + ">", [this](tk::Olay&) {
            if (!_yazi_alani()) _coedge_basili(false);
        });
    }
}

// The clipboard is replaced only once the new content is known not to be empty, so a copy that
// yields nothing keeps the previous one. Cutting is copying followed by the ordinary removal,
// which takes the undo snapshot; a plain copy changes nothing on the sheet and takes none.
void TuvalEtkilesimi::_kopyala(bool kes) {
    const Levha* l = n.levha();
    if (!l || n.tv.secili.empty()) return;
    std::vector<PanoKopyasi> pano = panoya_al(*n.is_, *l, n.tv.secili);
    if (pano.empty()) return;
    pano_ = std::move(pano);
    const std::string adet = std::to_string(pano_.size());
    if (kes) {
        _secileni_kaldir();
        n.log(adet + " parça kesildi (Ctrl+V ile yapıştırın).");
    } else {
        n.log(adet + " parça kopyalandı (Ctrl+V ile yapıştırın).");
    }
}

// Works in stages: read the limit setting, have the shapes prepared, try the paste on a copy of
// the sheet, and only then write to the real sheet. Leaving at an early stage therefore has
// nothing to undo.
void TuvalEtkilesimi::_yapistir() {
    if (pano_.empty()) {
        n.log("Pano boş: önce parça kopyalayın (Ctrl+C).");
        return;
    }
    Levha* l = n.levha_yaz();
    if (!l) {
        n.log("Yapıştırmak için bir yerleşim seçin.");
        return;
    }
    bool sinirli = true;  // "Kopyala / yapıştırda parça adedi sınırı", on by default
    // A missing section or a missing key leaves the limit on; only a stored value that counts as
    // false turns it off.
    if (const auto s = n.is_->ayarlar.find("secenekler"); s != n.is_->ayarlar.end() && s->is_object())
        sinirli = truthy(s->value("kopyala_sinir", Json(true)));
    // The bases of costly pasted types are made on the worker first.
    std::set<int> turler;
    // A clipboard entry points to its part type weakly and is matched by identity, not by index,
    // so it still finds the right type after the list of parts has been reordered. A type that no
    // longer exists gives a null pointer and asks for no preparation.
    for (const PanoKopyasi& k : pano_)
        if (const std::shared_ptr<const Parca> p = k.tur.lock())
            for (std::size_t t = 0; t < n.is_->parcalar.size(); ++t)
                if (n.is_->parcalar[t] == p) turler.insert(static_cast<int>(t));
    if (!n.sekilleri_hazirla(l, turler)) return;
    // The sheet is asked for again after the preparation, and the pointer from before the wait is
    // not used any more.
    l = n.levha_yaz();
    if (!l) return;
    // Tried on a copy of the sheet: a paste that adds nothing leaves no undo step.
    Levha deneme = l->kopya();
    const Yapistirma y = panodan_yapistir(*n.motor, *n.is_, deneme, pano_, sinirli);
    if (!y.eklenen.empty()) {
        n._kaydet_geri();
        l = n.levha_yaz();
        n.tv.secili.clear();
        for (int i : y.eklenen) {
            // The index is noted before the copy is appended, when the size equals the index the
            // copy is about to get. With 5 copies on the sheet and 2 pasted, the new selection is
            // {5, 6}.
            n.tv.secili.insert(static_cast<int>(l->parcalar.size()));
            l->parcalar.push_back(deneme.parcalar[static_cast<std::size_t>(i)]);
        }
        // Without the limit a type may go beyond its planned quantity: the
        // plan follows, as for an array.
        const std::vector<int> yer = n.is_->yerlesen_sayisi();
        for (std::size_t t = 0; t < n.is_->parcalar.size() && t < yer.size(); ++t)
            if (yer[t] > n.is_->parcalar[t]->adet) n.is_->parcalar[t]->adet = yer[t];
    }
    n.log(std::to_string(y.eklenen.size()) + " parça yapıştırıldı.");
    if (y.sinirda) n.log(std::to_string(y.sinirda) + " parça planlanan adedi aşacağı için eklenmedi.");
    if (!y.buyuk.empty())
        if (const std::optional<std::string> not_ = n.motor->yerlestirilemez_notu(y.buyuk)) n.log("⚠ " + *not_);
    if (y.yersiz) n.log(std::to_string(y.yersiz) + " parçaya levhada boş yer yok.");
    if (y.kayip) n.log(std::to_string(y.kayip) + " parçanın türü artık işte yok.");
    n._degisiklik();
}

// Pressing switches the co-edge option over and releasing switches it back, so it acts while the
// key is held. If it was off it is on during the hold, and the other way round.
void TuvalEtkilesimi::_coedge_basili(bool basili) {
    // X repeats a held key as release and press pairs: a release counts only
    // when no press follows it at once.
    if (basili) {
        coedge_birak_is_.iptal();
        if (coedge_basili_) return;
        coedge_basili_ = true;
    } else {
        if (!coedge_basili_ || coedge_birak_is_.bekliyor()) return;
        // A release waits 40 ms. On a repeated key the next press arrives first, cancels the wait
        // and returns because coedge_basili_ is still true, so the option does not flicker. On a
        // real release nothing cancels it and the option is switched back when the time is up.
        coedge_birak_is_ = n.y.sonra(40, [this] {
            coedge_birak_is_ = {};
            coedge_basili_ = false;
            n.coedge_var.ata(!n.coedge_var.al());
            komut_calistir(n, "_coedge_ac_kapa");
        });
        return;
    }
    n.coedge_var.ata(!n.coedge_var.al());
    komut_calistir(n, "_coedge_ac_kapa");
}

// ------------------------------------------------------ press and drag

void TuvalEtkilesimi::_tuval_bas(const tk::Olay& e) {
    // Takes the focus away from a field of the bar, so that the letter keys act as shortcuts again
    // after a click on the canvas.
    n.y.cagir("focus", n.tuval);
    // The running tool sees the press first. Only when it declines does the press go on to the
    // modes and the selection below.
    if (arac && _arac_bas(e)) return;
    TuvalDurumu& tv = n.tv;
    if (tv.mod == "olc") {
        // A measurement has at most two points. The third click clears them and becomes the first
        // point of a new one.
        if (tv.olcum.size() >= 2) tv.olcum.clear();
        tv.olcum.push_back(olcum_yakala(*n.is_, n.levha(), n.yapisma_var.al(), tv.g.olcek, tv.g.dunya(e.x, e.y)));
        n._ciz();
        return;
    }
    if (tv.mod == "baslangic" || tv.mod == "mikro" || tv.mod == "sogutma" || tv.mod == "duraklama" ||
        tv.mod == "teknik_sil") {
        komut_calistir(n, "_teknik_tikla", {std::to_string(e.x), std::to_string(e.y)});
        return;
    }
    const std::optional<int> i = isabet(*n.is_, n.levha(), tv.g, tv.kontur, e.x, e.y);
    if (tv.mod == "sira_bag") {
        if (i) surukle_ = Surukle{"bag", e.x, e.y, 0, 0, *i};
        return;
    }
    // In this mode a press adds the copy under the pointer to the cutting order, and dragging goes
    // on adding like a brush. The search keeps a copy from being entered twice when the pointer
    // crosses it again.
    if (tv.mod == "elle_sira") {
        if (i && std::find(tv.elle_sira.begin(), tv.elle_sira.end(), *i) == tv.elle_sira.end()) {
            tv.elle_sira.push_back(*i);
            n._ciz();
        }
        surukle_ = Surukle{"firca"};
        return;
    }
    const bool degistir = bit_var(e.durum, CTRL_BITI) || bit_var(e.durum, SHIFT_BITI);
    const bool alt = bit_var(e.durum, ALT_BITI);
    // A press on an empty place begins a selection box. With Ctrl or Shift the old selection is
    // kept and the box adds to it.
    if (!i) {
        if (!degistir) tv.secili.clear();
        surukle_ = Surukle{"alan", e.x, e.y};
        n._ciz();
        return;
    }
    // Ctrl or Shift toggles the copy: erase returns 0 when it was not selected, and then it is
    // inserted. A plain press leaves just this copy selected, even when it belonged to a larger
    // selection. Alt on a selected copy keeps the selection as it is, which is the way to drag
    // several copies together.
    if (degistir) {
        if (!tv.secili.erase(*i)) tv.secili.insert(*i);
    } else if (!(alt && tv.secili.count(*i))) {
        tv.secili = {*i};
    }
    surukle_ = Surukle{"tasi", e.x, e.y, 0.0, 0.0};
    n._ciz();
}

void TuvalEtkilesimi::_tuval_hareket(const tk::Olay& e) {
    if (arac) {
        _arac_hareket(e);
        return;
    }
    if (!surukle_) return;
    Surukle& s = *surukle_;
    tk::Yorumlayici& y = n.y;
    if (s.tip == "bag") {
        y.cagir(n.tuval, "delete", "sira_bag");
        _cizgi({double(s.x), double(s.y), double(e.x), double(e.y)}, "#EF4444", 2, "sira_bag", {}, "last");
        return;
    }
    if (s.tip == "firca") {
        const auto i = isabet(*n.is_, n.levha(), n.tv.g, n.tv.kontur, e.x, e.y);
        auto& es = n.tv.elle_sira;
        if (i && std::find(es.begin(), es.end(), *i) == es.end()) {
            es.push_back(*i);
            n._ciz();
        }
        return;
    }
    if (s.tip == "alan") {
        y.cagir(n.tuval, "delete", "secim_kutusu");
        // The side the box is drawn towards matters: to the left it is green and dashed, to the
        // right blue and solid. The release hands the corners to kutu_secimi in the order they
        // were drawn, unsorted, so the direction can still be told there.
        const bool kesisen = e.x < s.x;
        _dikdortgen({double(s.x), double(s.y), double(e.x), double(e.y)}, kesisen ? "#4ADE80" : "#38BDF8", 1,
                    "secim_kutusu", kesisen ? std::vector<int>{3, 2} : std::vector<int>{});
        return;
    }
    if (n.tv.secili.empty()) return;
    // Tk moves items by a difference, so the part already moved is taken off. Pressed at x = 100
    // with 30 moved so far and the pointer now at 142, the step is 12 and s.dx becomes 42. The
    // total stays equal to the pointer's distance from the press, without drift.
    const double ddx = e.x - s.x - s.dx, ddy = e.y - s.y - s.dy;
    for (int i : n.tv.secili) y.cagir(n.tuval, "move", "p" + std::to_string(i), ddx, ddy);
    s.dx += ddx;
    s.dy += ddy;
    y.cagir(n.tuval, "move", "tasi_renk", ddx, ddy);
    // The check runs at most once per 60 ms, however many motion events arrive. It reads the
    // offset when it runs, so it judges the latest position and not the one that scheduled it.
    if (!tasi_is_.bekliyor()) tasi_is_ = y.sonra(60, [this] { _tasi_denetle(); });
}

void TuvalEtkilesimi::_tasi_denetle() {
    // The handle is emptied first, so that the next motion can schedule another check even when
    // this one returns early. The drag may have ended or the selection may have been emptied since
    // it was scheduled, hence the tests below.
    tasi_is_ = {};
    Levha* l = n.levha_yaz();
    if (!surukle_ || surukle_->tip != "tasi" || !l || n.tv.secili.empty()) return;
    ++tasi_denetim_sayisi;
    // Pixels become sheet units, and y changes its sign because the screen counts downwards. At 2
    // pixels per unit, a drag of 40 right and 30 down is dx = 20 and dy = -15. The drop converts
    // in the same way, so the preview and the result agree.
    const double dx = surukle_->dx / n.tv.g.olcek, dy = -surukle_->dy / n.tv.g.olcek;
    // The regions of costly parts are the worker's: the outlines follow the
    // hand without the verdict, which the drop asks for.
    const bool agir = arka_denetim_gerekir(*n.is_, *l);
    const TasiDenetimi d = tasi_denetle(agir ? nullptr : n.motor.get(), *n.is_, *l, n.tv.kontur, n.tv.secili, dx, dy);
    n.y.cagir(n.tuval, "delete", "tasi_renk");
    // Grey stands for no verdict, red for a collision and green for a free place.
    const std::string renk = agir ? "#6B7280" : d.carpisma ? "#EF4444" : "#22C55E";
    for (const Nokta_listesi& k : d.konturlar) {
        if (k.empty()) continue;
        // The outline is stored without its closing point. The first point is repeated so that the
        // line closes: a triangle of 3 points is drawn with 4.
        Nokta_listesi kapali = k;
        kapali.push_back(k.front());
        _cizgi(duz(n.tv.g, kapali), renk, 2, "tasi_renk");
    }
}

void TuvalEtkilesimi::_tuval_cift(const tk::Olay& e) {
    if (arac || n.tv.mod != "sec") return;
    const auto i = isabet(*n.is_, n.levha(), n.tv.g, n.tv.kontur, e.x, e.y);
    const Levha* l = n.levha();
    if (!i || !l) return;
    // Any drag the clicks began is dropped, so the release that follows the double click finds
    // nothing to move while the command for the part runs.
    surukle_.reset();
    n.y.cagir(n.tuval, "delete", "tasi_renk");
    tur_komutu(n, "_parca_duzenle", l->parcalar[static_cast<std::size_t>(*i)].tur);
}

// Changing the mode also completes the old one. A cutting order picked by hand is stored when that
// mode is left, which includes leaving it with Escape. The storing must come before the lists are
// cleared, and an empty order leaves the sheet's existing one alone.
void TuvalEtkilesimi::_mod_degistir(const std::string& mod) {
    TuvalDurumu& tv = n.tv;
    if (tv.mod == "elle_sira" && mod != "elle_sira" && !tv.elle_sira.empty()) {
        if (Levha* l = n.levha_yaz()) {
            n._kaydet_geri();
            l->elle_sira = tv.elle_sira;
            n.is_->ayarlar["sira_yontemi"] = "Elle";
            n.log("Manuel kesim sırası kaydedildi (" + std::to_string(tv.elle_sira.size()) +
                  " parça; kalanlar en yakın sırayla).");
        }
    }
    tv.mod = mod;
    tv.olcum.clear();
    tv.elle_sira.clear();
    n.y.cagir(n.tuval, "configure", "-cursor", mod_imleci(mod));
    // These modes work on the cutting paths, so the paths are made visible. The setting exists as
    // a Tk variable, in the window and in the canvas state, and the three are set together so that
    // the control and the drawing agree.
    if ((mod == "baslangic" || mod == "mikro" || mod == "sogutma") && !n.yol_goster) {
        n.yol_goster_var.ata(true);
        n.yol_goster = true;
        tv.yol_goster = true;
    }
    tv.sim.reset();
    n._ciz();
}

// -------------------------------------------------------------- the drop

void TuvalEtkilesimi::_tuval_birak(const tk::Olay& e) {
    if (arac) {
        _arac_birak(e);
        return;
    }
    tk::Yorumlayici& y = n.y;
    y.cagir(n.tuval, "delete", "tasi_renk");
    // A check still waiting would draw its coloured outline after the drop has finished, so it is
    // cancelled before anything else is decided.
    tasi_is_.iptal();
    tasi_is_ = {};
    if (!surukle_) return;
    // The gesture is copied out and cleared at once, so that each return below leaves no drag
    // behind and a command run from here does not find one still going.
    const Surukle s = *surukle_;
    surukle_.reset();
    Levha* l = n.levha_yaz();
    if (s.tip == "firca") return;
    if (s.tip == "bag") {
        y.cagir(n.tuval, "delete", "sira_bag");
        const auto hedef = isabet(*n.is_, l, n.tv.g, n.tv.kontur, e.x, e.y);
        if (l && hedef && *hedef != s.kaynak)
            komut_calistir(n, "_sira_bagla", {std::to_string(s.kaynak), std::to_string(*hedef)});
        return;
    }
    if (s.tip == "alan") {
        y.cagir(n.tuval, "delete", "secim_kutusu");
        // A box counts only when its width and height in pixels add up to more than 4, so a click
        // with a slightly unsteady hand selects nothing: 2 + 2 is ignored, 3 + 2 is taken.
        if (l && std::abs(e.x - s.x) + std::abs(e.y - s.y) > 4)
            for (int i : kutu_secimi(*n.is_, *l, n.tv.g, n.tv.kontur, s.x, s.y, e.x, e.y)) n.tv.secili.insert(i);
        n._ciz();
        return;
    }
    // A press and release without movement was only a selection. It leaves before the check and
    // takes no undo snapshot.
    if (!l || n.tv.secili.empty() || (s.dx == 0.0 && s.dy == 0.0)) return;
    const double dx = s.dx / n.tv.g.olcek, dy = -s.dy / n.tv.g.olcek;
    const bool yapisma = n.yapisma_var.al();
    // The drop is tried and checked first; only a drop that stands takes the
    // undo snapshot, so a refused drop leaves no undo and no redo step.
    const KopyaDurumu once = KopyaDurumu::al(*l, n.tv.secili);
    BirakmaSonucu r;
    if (arka_denetim_gerekir(*n.is_, *l)) {
        // The verdict is shared with the worker, which fills it in. The worker uses an outline
        // cache of its own instead of the window's, so the two threads do not touch the same
        // cache.
        auto cevap = std::make_shared<BirakmaSonucu>();
        const std::set<int> secili = n.tv.secili;
        const std::optional<KopyaDurumu> yer = iscide_duzenle(
            n, [cevap, secili, dx, dy, yapisma](Motor& m, const Is& is_, Levha& ll, const IsciLogu& log) {
                KonturOnbellegi k;
                *cevap = birakmayi_dene(m, is_, ll, k, secili, dx, dy, yapisma, log);
            },
            [this](const std::string& m) { _sistem_log(m); });
        l = n.levha_yaz();
        if (!yer || !l) {
            // Given up: the copies stay where they were.
            n._degisiklik();
            return;
        }
        r = *cevap;
        // The worker moved copies on its own sheet, so an accepted result has to be carried over
        // to the real one here. A refused one is not applied and the sheet stays as it was.
        if (r.tur == BirakmaSonucu::KABUL) yer->uygula(*l);
    } else {
        r = birakmayi_dene(*n.motor, *n.is_, *l, n.tv.kontur, n.tv.secili, dx, dy, yapisma,
                           [this](const std::string& m) { _sistem_log(m); });
    }
    if (r.tur == BirakmaSonucu::KABUL) {
        // The snapshot must hold the state before the drop, but the sheet already shows the one
        // after it. So the new state is saved, the old one put back, the snapshot taken and the
        // new one applied again. For a copy moved from x = 100 to 130 the undo step holds 100
        // while the sheet ends at 130.
        const KopyaDurumu sonra = KopyaDurumu::al(*l, n.tv.secili);
        once.uygula(*l);
        n._kaydet_geri();
        sonra.uygula(*l);
        _kismen_tasinan_logla(r.kismen_tasinan);
        if (r.yapisma_cozdu) n.log("Ortak kenar grubu çözüldü.");
        n._degisiklik(n.tv.secili);
        return;
    }
    // The refresh is needed for a refused drop too, because the drag has shifted the canvas items
    // away from the positions the sheet holds.
    n._degisiklik();
    if (r.tur == BirakmaSonucu::UZAK) {
        char b[32];
        std::snprintf(b, sizeof b, "%.0f", r.uzak);
        n.log("⚠ Bırakılan yer dolu; en yakın boş yer " + std::string(b) +
              " mm uzakta olduğu için parça eski yerine döndü. Boş bir yere bırakın ya da yapışmayı (Yapış) "
              "kapatın.");
    } else {
        n.log("⚠ Parça başka parçanın üstüne veya plaka dışına bırakılamaz; eski yerine döndü.");
    }
}

// Finishes an edit of the selection: snaps it to its neighbours when that is switched on,
// refreshes, and warns of a collision. It takes no undo snapshot of its own, so a turn and the
// snap that follows it belong to the one step taken in _dondur or _ayna.
void TuvalEtkilesimi::_sonra_duzelt(bool sessiz) {
    Levha* l = n.levha_yaz();
    if (n.yapisma_var.al() && l) {
        auto logla = [this](const std::string& m) { _sistem_log(m); };
        bool cozdu = false;
        if (arka_denetim_gerekir(*n.is_, *l)) {
            // The regions of costly parts are the worker's: the snap is made
            // there; given up, the copies stay where they are, unsnapped.
            auto cevap = std::make_shared<bool>(false);
            const std::set<int> secili = n.tv.secili;
            const std::optional<KopyaDurumu> yer = iscide_duzenle(
                n, [cevap, secili](Motor& m, const Is&, Levha& ll, const IsciLogu& log) {
                    *cevap = secimi_yapistir(m, ll, secili, log);
                },
                logla);
            l = n.levha_yaz();
            if (yer && l) {
                yer->uygula(*l);
                cozdu = *cevap;
            }
        } else {
            cozdu = secimi_yapistir(*n.motor, *l, n.tv.secili, logla);
        }
        if (cozdu) n.log("Ortak kenar grubu çözüldü.");
    }
    n._degisiklik(n.tv.secili);
    // The colliding copies are read after the refresh. One warning is enough for the whole
    // selection, so the loop stops at the first copy found.
    if (!sessiz)
        for (int i : n.tv.secili)
            if (n.tv.cakisanlar.count(i)) {
                n.log("⚠ Seçili parça başka parçayla çakışıyor veya plakadan taşıyor (kırmızı).");
                break;
            }
}

// Puts the snap off until the turning pauses. Each call refreshes at once, so the turn is seen,
// and starts the 350 ms again; five quick key presses give five turns but a single snap. With
// snapping off there is nothing to wait for.
void TuvalEtkilesimi::_sonra_duzelt_beklet() {
    if (!n.yapisma_var.al()) {
        _sonra_duzelt();
        return;
    }
    n._degisiklik(n.tv.secili);
    duzelt_id_.iptal();
    duzelt_id_ = n.y.sonra(350, [this] {
        duzelt_id_ = {};
        try {
            // The snap blocks the window while it runs, so the busy cursor is set and Tk's idle
            // work is run first; otherwise the cursor would change only when the work is already
            // over.
            n.y.cagir(n.pen(), "configure", "-cursor", "watch");
            n.y.guncelle_bosta();
        } catch (const std::exception&) {
        }
        // Puts the cursor back when the callback is left, also when the snap throws. Its
        // destructor catches Tk errors, since a second exception during unwinding would end the
        // program.
        struct Imlec {
            TuvalEtkilesimi& t;
            ~Imlec() {
                try {
                    t.n.y.cagir(t.n.pen(), "configure", "-cursor", "");
                } catch (const std::exception&) {
                }
            }
        } imlec{*this};
        _sonra_duzelt();
    });
}

// ------------------------------------------------- commands on the selection

void TuvalEtkilesimi::_gecersiz_cubuk_degeri(const tk::Degisken<std::string>& alan, std::string_view etiket) {
    n.log(t_doldur("{0} alanında geçersiz sayı: {1}", {t(etiket), oldugu_gibi(ascii_kirp(alan.al()))}));
}

// An empty result means that the text was no number and that this has already been logged, so
// callers just return.
std::optional<double> TuvalEtkilesimi::_cubuk_degeri(const tk::Degisken<std::string>& alan, std::string_view etiket) {
    const std::optional<double> v = cubuk_sayisi(alan.al());
    if (!v) _gecersiz_cubuk_degeri(alan, etiket);
    return v;
}

// The arrow keys have two meanings. With fine adjustment off the selection is sent to the edge of
// the sheet on that side; with it on, the copies move by the step typed in the bar.
void TuvalEtkilesimi::_kaydir_secili(int ax, int ay) {
    Levha* l = n.levha_yaz();
    if (!l || n.tv.secili.empty()) return;
    if (!n.ince_ayar_var.al()) {
        // The horizontal direction is tested first, then the vertical one. (0, 1) falls through to
        // "ust", which fits a y axis that points upwards.
        const char* yan = ax < 0 ? "sol" : ax > 0 ? "sag" : ay < 0 ? "alt" : "ust";
        komut_calistir(n, "_kenara_yasla", {yan});
        return;
    }
    // The step is bounded so that a typed 1e300 cannot throw copies out of
    // every number range.
    const std::optional<double> yazilan = _cubuk_degeri(n.hassas_var, ayar_etiketi("hassas_ayar").etiket);
    if (!yazilan) return;
    const double adim = std::clamp(*yazilan, -1e6, 1e6);
    n.is_->ayarlar["hassas_ayar"] = adim;
    // The snapshot comes after the number has been read, so a step that cannot be read leaves no
    // empty undo step behind.
    n._kaydet_geri();
    for (int i : n.tv.secili)
        if (i >= 0 && static_cast<std::size_t>(i) < l->parcalar.size()) {
            l->parcalar[static_cast<std::size_t>(i)].x += ax * adim;
            l->parcalar[static_cast<std::size_t>(i)].y += ay * adim;
        }
    // The shared-edge groups are told the same shift as the copies. A group of which only some
    // copies were moved does not hold together any longer, and this is reported in the log.
    _grup_tasindi(ax * adim, ay * adim);
    n._degisiklik(n.tv.secili);
}

void TuvalEtkilesimi::_grup_tasindi(double dx, double dy) {
    if (Levha* l = n.levha_yaz()) _kismen_tasinan_logla(grup_tasindi(*l, n.tv.secili, dx, dy));
}

void TuvalEtkilesimi::_kismen_tasinan_logla(int adet) {
    // Writes one line for each group that came apart, so two groups give two lines and 0 gives
    // none.
    for (int k = 0; k < adet; ++k) n.log("Ortak kenar grubu çözüldü (grubun bir kısmı taşındı).");
}

// Turns the selection, anticlockwise for yon = 1 and clockwise for -1. _yapisik_dondur is asked
// first, and when it takes the turn nothing else happens here. A given angle is used as it is;
// without one the bar's field is read and stored as the setting. With 15 in the field, A turns by
// +15, while W turns by -90 whatever the field says.
void TuvalEtkilesimi::_dondur(int yon, std::optional<double> aci) {
    if (_yapisik_dondur(yon, aci)) return;
    Levha* l = n.levha_yaz();
    if (!l || n.tv.secili.empty()) return;
    double derece;
    if (aci) {
        derece = *aci;
    } else {
        const std::optional<double> yazilan = _cubuk_degeri(n.aci_var, ayar_etiketi("donme_acisi").etiket);
        if (!yazilan) return;
        derece = std::clamp(*yazilan, -1e6, 1e6);
        n.is_->ayarlar["donme_acisi"] = derece;
    }
    n._kaydet_geri();
    for (int i : n.tv.secili) yerinde_dondur(*n.is_, *l, n.tv.kontur, i, yon * derece, false);
    // Each copy is turned by itself, so edges it shared with others need not meet any more, and
    // the groups it belongs to are dissolved.
    if (gruplari_dagit(*l, n.tv.secili)) n.log("Ortak kenar grubu çözüldü.");
    _sonra_duzelt_beklet();
}

void TuvalEtkilesimi::_ayna() {
    if (_yapisik_dondur(0, std::nullopt, true)) return;
    Levha* l = n.levha_yaz();
    if (!l || n.tv.secili.empty()) return;
    n._kaydet_geri();
    // Mirroring uses the same function as turning, with an angle of 0 and the mirror flag set, so
    // each copy is mirrored by itself and its groups are dissolved as after a turn.
    for (int i : n.tv.secili) yerinde_dondur(*n.is_, *l, n.tv.kontur, i, 0.0, true);
    if (gruplari_dagit(*l, n.tv.secili)) n.log("Ortak kenar grubu çözüldü.");
    _sonra_duzelt_beklet();
}

// The shapes of the types involved are prepared before the snapshot, so giving up during the
// preparation leaves neither a change nor an undo step.
void TuvalEtkilesimi::_en_iyi_yere() {
    Levha* l = n.levha_yaz();
    if (!l || n.tv.secili.empty()) return;
    std::set<int> turler;
    for (int i : n.tv.secili)
        if (i >= 0 && static_cast<std::size_t>(i) < l->parcalar.size())
            turler.insert(l->parcalar[static_cast<std::size_t>(i)].tur);
    if (!n.sekilleri_hazirla(l, turler)) return;
    l = n.levha_yaz();
    if (!l) return;
    n._kaydet_geri();
    if (gruplari_dagit(*l, n.tv.secili)) n.log("Ortak kenar grubu çözüldü.");
    // The copies are placed one after another in rising index order, and a later one is fitted
    // around the places the earlier ones have just taken.
    for (int i : n.tv.secili) {
        if (i < 0 || static_cast<std::size_t>(i) >= l->parcalar.size()) continue;
        bool oldu = false;
        // A failure on one copy is logged and treated like finding no place, so the remaining
        // copies still get their turn.
        try {
            oldu = n.motor->en_iyi_yere_gec(*l, static_cast<std::size_t>(i));
        } catch (const std::exception& e) {
            _sistem_log(e.what());
        }
        if (!oldu) {
            const int t = l->parcalar[static_cast<std::size_t>(i)].tur;
            // A type nesting cannot place is named with its size.
            if (!n.motor->yerlestirilebilir(t)) {
                if (const std::optional<std::string> not_ = n.motor->yerlestirilemez_notu({t})) {
                    n.log("⚠ " + *not_);
                    continue;
                }
            }
            n.log(oldugu_gibi(n.is_->parcalar[static_cast<std::size_t>(t)]->ad) + ": levhada boş yer yok.");
        }
    }
    n._degisiklik(n.tv.secili);
}

void TuvalEtkilesimi::_secileni_kaldir() {
    Levha* l = n.levha_yaz();
    if (!l || n.tv.secili.empty()) return;
    n._kaydet_geri();
    std::vector<Yerlesim> kalan;
    // Maps old indices to new ones for the copies that stay. With 5 copies and {1, 3} removed it
    // holds 0 to 0, 2 to 1 and 4 to 2. The sheet needs it because other data, such as the per-copy
    // compensation, names copies by index and would otherwise point at the wrong ones.
    std::map<int, int> eski_yeni;
    for (std::size_t i = 0; i < l->parcalar.size(); ++i)
        if (!n.tv.secili.count(static_cast<int>(i))) {
            eski_yeni[static_cast<int>(i)] = static_cast<int>(kalan.size());
            kalan.push_back(l->parcalar[i]);
        }
    l->parcalar = std::move(kalan);
    l->indeksleri_esle(eski_yeni);
    // The old indices now name other copies or lie beyond the end of the list, so the selection is
    // emptied before the refresh uses it.
    n.tv.secili.clear();
    n._degisiklik();
}

// The window's undo and redo refresh everything themselves; the selection
// is emptied first (its indices no longer name the same copies) and kept
// when there was nothing to undo or redo.
void TuvalEtkilesimi::_geri_al() {
    std::set<int> secili = std::exchange(n.tv.secili, {});
    if (!n._geri_al()) {
        n.tv.secili = std::move(secili);
        n.log("Geri alınacak işlem yok.");
    }
}

void TuvalEtkilesimi::_ileri_al() {
    std::set<int> secili = std::exchange(n.tv.secili, {});
    if (!n._ileri_al()) n.tv.secili = std::move(secili);
}

void TuvalEtkilesimi::_tumunu_sec() {
    const Levha* l = n.levha();
    if (!l) return;
    n.tv.secili.clear();
    for (std::size_t i = 0; i < l->parcalar.size(); ++i) n.tv.secili.insert(static_cast<int>(i));
    n._ciz();
}

// Works in two steps: with a tool running Escape ends only the tool and the selection stays.
// Pressed again, it clears the selection and goes back to the selecting mode.
void TuvalEtkilesimi::_esc() {
    if (arac) {
        _arac_bitir(true);
        return;
    }
    n.tv.secili.clear();
    _mod_degistir("sec");
}

// ------------------------------------------------------------- the bar

void TuvalEtkilesimi::_yapisma_degistir() {
    n.yapisma_var.ata(!n.yapisma_var.al());
    // The switch is also written to the job's settings, so the choice is kept there and not only
    // in the Tk variable.
    n.is_->ayarlar["yapisma"] = n.yapisma_var.al();
    _yapisma_gorunum();
}

void TuvalEtkilesimi::_yapisma_gorunum() {
    if (yapisma_dugmesi.empty() || !n.y.var_mi(yapisma_dugmesi)) return;
    const bool acik = n.yapisma_var.al();
    n.y.cagir(yapisma_dugmesi, "configure", "-relief", acik ? "solid" : "flat", "-background",
              acik ? "#CCE4F7" : PANEL_BG, "-activebackground", VURGU);
}

void TuvalEtkilesimi::_aralik_degisti() {
    Json& a = n.is_->ayarlar;
    // The old values are read before the fields are checked, as they are needed to put the fields
    // back. The two fields are accepted or refused together: with "abc" as the gap and 15 as the
    // margin, both go back to their old values and the new margin is not taken.
    const double eski_a = as_number(a.value("parca_araligi", Json(5.0))).value_or(5.0);
    const double eski_k = as_number(a.value("kenar_payi", Json(10.0))).value_or(10.0);
    // A text that is no number, or below 0, keeps the old value and says so.
    for (const auto& [var, etiket] : {std::pair{&n.aralik_var, "Parça aralığı"}, std::pair{&n.kenar_var, "Kenar payı"}})
        if (const std::optional<double> v = cubuk_sayisi(var->al()); !v || *v < 0) {
            _gecersiz_cubuk_degeri(*var, etiket);
            n.aralik_var.ata(sayi_metni(eski_a) + "mm");
            n.kenar_var.ata(sayi_metni(eski_k) + "mm");
            return;
        }
    // Bounded: a gap or a margin is turned into engine units (0.01 mm).
    const double ara = std::clamp(cubuk_sayisi(n.aralik_var.al(), eski_a), 0.0, 1e6);
    const double ken = std::clamp(cubuk_sayisi(n.kenar_var.al(), eski_k), 0.0, 1e6);
    // The settings are written before the engine is asked to renew itself, and the refresh comes
    // last, so that it works with the new distances. The fields are rewritten too, which shows a
    // value that was cut down to the limit.
    a["parca_araligi"] = ara;
    a["kenar_payi"] = ken;
    n.aralik_var.ata(sayi_metni(ara) + "mm");
    n.kenar_var.ata(sayi_metni(ken) + "mm");
    n.motor->gerekirse_yenile();
    n._varsayilanlari_kaydet();
    n.log("Parça aralığı " + sayi_metni(ara) + " mm, kenar payı " + sayi_metni(ken) + " mm.");
    n._degisiklik();
}

// ------------------------------------------------------ hover and status

void TuvalEtkilesimi::_imlec(const tk::Olay& e) {
    // The tools named here follow the pointer without a pressed button, so they are drawn from
    // plain motion. The status text below is updated whether or not a tool is running.
    if (arac) {
        if (arac->tip == "artik_ciz" || arac->tip == "iskelet_ciz" || arac->tip == "dizi_dinamik")
            _arac_ciz(e.x, e.y, e.durum);
        else if (arac->tip == "yapisik")
            _yapisik_ciz(e.x, e.y, bit_var(e.durum, CTRL_BITI));
    }
    imlec_xy_ = n.tv.g.dunya(e.x, e.y);
    // Cleared on each motion, so that the text of the copy last pointed at does not stay behind on
    // an empty place.
    imlec_telafi_.reset();
    const Levha* l = n.levha();
    bool sozluk = false;
    if (l)
        for (const auto& [k, v] : l->telafi)
            if (v.is_object()) {
                sozluk = true;
                break;
            }
    // Looking for the copy under the pointer on every motion is costly, so it is done only when
    // some copy of the sheet has a compensation of its own that could be shown.
    if (sozluk) {
        if (const auto i = isabet(*n.is_, l, n.tv.g, n.tv.kontur, e.x, e.y))
            if (const Json* o = ozel_telafi(*l, *i); o && o->is_object() && !o->empty())
                imlec_telafi_ = ozel_telafi_metni(*o);
    }
    _durum_sag_yaz();
}

void TuvalEtkilesimi::_durum_sag_yaz() {
    // The count is stored before the label is looked for, so a missing label does not make each
    // redraw try again. A Tk error is ignored, because the status text must not disturb the action
    // that led here.
    son_secili_sayisi_ = static_cast<int>(n.tv.secili.size());
    try {
        if (n.durum_sag.empty() || !n.y.var_mi(n.durum_sag)) return;
        n.y.cagir(n.durum_sag, "configure", "-text",
                  tk::Ham{durum_sag_metni(imlec_xy_, n.tv.secili.size(), imlec_telafi_, n.hassas_var.al())});
        n._durum_sigdir(false);
    } catch (const std::exception&) {
    }
}

void TuvalEtkilesimi::_olcum_ciz(CizimYuzeyi& s) {
    const auto& o = n.tv.olcum;
    for (const Nokta& p : o) {
        const Nokta q = n.tv.g.ekran(p.x, p.y);
        Oge d;
        d.tur = Oge::OVAL;
        // The circle has a radius of 4 pixels at every zoom, since it is built around the screen
        // position: a point at (100, 50) gives the box 96, 46 to 104, 54.
        d.xy = {q.x - 4, q.y - 4, q.x + 4, q.y + 4};
        d.renk = "#38BDF8";
        d.dolgu = "";
        d.kalinlik = 2;
        s.ekle(std::move(d));
    }
    if (o.size() == 2) {
        // The canvas surface has no arrow option: the line is drawn here
        // with its arrowheads, after the items of the redraw.
        const Nokta a = n.tv.g.ekran(o[0].x, o[0].y), b = n.tv.g.ekran(o[1].x, o[1].y);
        Oge c;
        c.tur = Oge::CIZGI;
        c.xy = {a.x, a.y, b.x, b.y};
        c.renk = "#38BDF8";
        c.kalinlik = 2;
        s.ekle(std::move(c));
        // A delay of 0 runs the job once the current redraw has returned to the event loop. The
        // mode and the points are checked again then, because they may have changed, and the end
        // points were copied because the screen positions are local to this call.
        ok_is_ = n.y.sonra(0, [this, a, b] {
            ok_is_ = {};
            if (n.tv.mod == "olc" && n.tv.olcum.size() == 2)
                _cizgi({a.x, a.y, b.x, b.y}, "#38BDF8", 2, "olcum_oku", {}, "both");
        });
    }
}

// --------------------------------------------------------------- panning

void TuvalEtkilesimi::_kaydir_bas(const tk::Olay& e) {
    // Keeps the pointer and the view's origin as they were at the press; the motion works from
    // these two. The last field stays false until the pointer really moves.
    kaydirma_ = Kaydirma{e.x, e.y, n.tv.g.ox, n.tv.g.oy, false};
}

void TuvalEtkilesimi::_kaydir_hareket(const tk::Olay& e) {
    if (!kaydirma_) return;
    n._elle_yakinlasti = true;
    // Computed from the start of the pan and not from the last event, so a dropped motion event
    // causes no drift. With an origin of 50, a press at 200 and the pointer at 230, the new origin
    // is 80.
    n.tv.g.ox = (kaydirma_->ox + e.x) - kaydirma_->x;
    n.tv.g.oy = (kaydirma_->oy + e.y) - kaydirma_->y;
    kaydirma_->hareket = true;
    // The origin follows each event, but the redraw is limited to one per 16 ms, about 60 a
    // second. The job reads the origin when it runs and so draws the newest one.
    if (kaydir_is_.bekliyor()) return;
    kaydir_is_ = n.y.sonra(16, [this] {
        kaydir_is_ = {};
        n._hizli_ciz();
    });
}

// ---------------------------------------------------------- context menu

void TuvalEtkilesimi::_tuval_sag_tik(const tk::Olay& e) {
    // The right button has just finished a pan, so its release must not open the menu as well.
    if (kaydirma_ && kaydirma_->hareket) {
        kaydirma_.reset();
        return;
    }
    if (arac) {
        _arac_bitir(arac->tip != "artik_ciz");
        return;
    }
    const auto i = isabet(*n.is_, n.levha(), n.tv.g, n.tv.kontur, e.x, e.y);
    // A right click on a copy outside the selection selects it alone. On a selected copy the whole
    // selection stays, because the menu's commands act on all of it.
    if (i && !n.tv.secili.count(*i)) {
        n.tv.secili = {*i};
        n._ciz();
    }
    _menu_ac(e, i);
}

void TuvalEtkilesimi::_menu_ac(const tk::Olay& e, const std::optional<int>& i) {
    tk::Yorumlayici& y = n.y;
    // The menu of the last right click goes before a new one is built.
    if (!menu_.empty() && y.var_mi(menu_)) y.cagir("destroy", menu_);
    // The counter gives each menu a new widget name, so a new menu does not clash with the name of
    // an earlier one.
    static int sayac = 0;
    menu_ = n.pen() + ".tuval_menu" + std::to_string(++sayac);
    y.cagir("menu", menu_, "-tearoff", 0);
    auto ekle = [&](const std::string& etiket, std::function<void()> f) {
        // The function is captured by value because the entry is chosen after this method has
        // returned and its locals are gone.
        y.cagir(menu_, "add", "command", "-label", etiket, "-command", y.geri_cagri(menu_, [f] { f(); }));
    };
    auto adla = [this](const std::string& ad, KomutArg a = {}) { return [this, ad, a] { komut_calistir(n, ad, a); }; };
    if (!i) {
        ekle("Elle yuva parametreleri…", adla("_elle_yuva_param"));
        ekle("Bölge yuvası…", adla("_bolge_yuvasi"));
    } else {
        const Levha* l = n.levha();
        const int t = l->parcalar[static_cast<std::size_t>(*i)].tur;
        ekle("90° sola döndür (S)", [this] { _dondur(1, 90.0); });
        ekle("90° sağa döndür (W)", [this] { _dondur(-1, 90.0); });
        ekle("Ayna (M)", [this] { _ayna(); });
        ekle("En iyi yere geç (B)", [this] { _en_iyi_yere(); });
        ekle("Hizalı döndür (Alt+R)", adla("_hizali_dondur"));
        ekle("Dinamik dizi (Ctrl+D)", adla("_dinamik_dizi"));
        ekle("Co-edge dizisi…", adla("_coedge_dizisi"));
        y.cagir(menu_, "add", "separator");
        ekle("Elle yuva parametreleri…", adla("_elle_yuva_param"));
        ekle("Levhadan kaldır (Delete)", [this] { _secileni_kaldir(); });
        y.cagir(menu_, "add", "separator");
        ekle("Seçili parçalara telafi uygula", adla("_telafi_kapsam", {"1", "secili"}));
        ekle("Seçili parçalardan telafiyi sil", adla("_telafi_kapsam", {"0", "secili"}));
        ekle("Seçili parçaya telafi ver… (yalnız bu kopya)", [this] { _ozel_telafi_ver(); });
        // The entry for removing appears when at least one selected copy has a compensation of its
        // own. The same test picks the copies in _ozel_telafi_kaldir, so the entry is offered only
        // when there is something to remove.
        bool ozel = false;
        for (int k : n.tv.secili)
            if (const Json* o = ozel_telafi(*l, k); o && o->is_object() && !o->empty()) ozel = true;
        if (ozel) ekle("Seçili parçanın özel telafisini kaldır", [this] { _ozel_telafi_kaldir(); });
        ekle("Parça özellikleri…", [this, t] { tur_komutu(n, "_parca_ozellik", t); });
    }
    // The popup is placed by screen coordinates, so the event's root position is passed and not
    // the one inside the canvas.
    y.cagir("tk_popup", menu_, e.kok_x, e.kok_y);
}

// ------------------------------------------------------- per-copy kerf

namespace {

// A copy's own compensation the shared lines of its group cannot give: the
// drawing log, where the command's own line goes, says that the group's
// copies are cut one by one, and why.
void ortak_gruplari_bildir(NestPenceresi& n) {
    // With no active sheet the index is negative and would turn into a huge unsigned number in the
    // cast below.
    if (n.tv.aktif < 0) return;
    for (const std::string& s : ortak_grup_uyarilari(*n.is_, static_cast<std::size_t>(n.tv.aktif))) n.log(s);
}

}  // namespace

void TuvalEtkilesimi::_ozel_telafi_ver() {
    Levha* l = n.levha_yaz();
    std::vector<int> idx;
    if (l)
        for (int i : n.tv.secili)
            if (i >= 0 && static_cast<std::size_t>(i) < l->parcalar.size()) idx.push_back(i);
    if (idx.empty()) {
        n.kutular.mesaj(n.pen(), "bilgi", "Telafi", "Önce plakada parça seçin.");
        return;
    }
    // The first selected copy, the one with the lowest index, supplies the values the form starts
    // with. The answer then goes to all selected copies, even when they had different values
    // before.
    const Yerlesim& f = l->parcalar[static_cast<std::size_t>(idx[0])];
    const Json a = yerlesim_ayarlari(levha_ayarlari(*n.is_, l), *n.is_->parcalar[static_cast<std::size_t>(f.tur)],
                                          l, idx[0]);
    // The first mode of the table is the fallback. A stored mode replaces it only when the table
    // knows it, so the form does not start with a value missing from its list.
    std::string mod = std::string(_KERF_ISARET[0].mod);
    if (a.contains("kerf_mod") && a["kerf_mod"].is_string())
        for (const auto& k : _KERF_ISARET)
            if (k.mod == a["kerf_mod"].get<std::string>()) mod = std::string(k.mod);
    Json bas = Json::object();
    bas["kerf_dis"] = telafi_miktari(a, false);
    bas["kerf_ic"] = telafi_miktari(a, true);
    bas["kerf_mod"] = mod;
    const std::optional<Json> r = telafi_sor ? telafi_sor(bas, static_cast<int>(idx.size())) : std::nullopt;
    // A form that was cancelled or gave nothing back ends here, before the snapshot, so it leaves
    // no undo step.
    if (!r || !r->is_object() || r->empty()) return;
    // Reads one amount from the answer. A missing, null, unreadable or infinite value counts as 0,
    // and the rest is kept between 0 and 1000: -2 becomes 0 and 1500 becomes 1000.
    auto oku = [&](const char* ad) {
        if (!r->contains(ad) || (*r)[ad].is_null()) return 0.0;
        const double v = as_number((*r)[ad]).value_or(0.0);
        // A compensation is offset in integer units: bounded before that.
        return std::isfinite(v) ? std::clamp(v, 0.0, 1000.0) : 0.0;
    };
    const double dis = oku("kerf_dis"), ic = oku("kerf_ic");
    std::string yon = r->contains("kerf_mod") && (*r)["kerf_mod"].is_string() ? (*r)["kerf_mod"].get<std::string>() : mod;
    n._kaydet_geri();
    // Each copy gets an object of its own under its index, which replaces an earlier one
    // completely. Removing the compensation from one copy later therefore does not touch the
    // others.
    for (int i : idx) {
        Json k = Json::object();
        k["aktif"] = true;
        k["kerf_dis"] = dis;
        k["kerf_ic"] = ic;
        k["kerf_mod"] = yon;
        l->telafi[i] = std::move(k);
    }
    n.is_->degisti = true;
    n.log("Seçili " + std::to_string(idx.size()) + " parçaya özel telafi: dış " + sayi_metni(dis) + " mm, delik " +
          sayi_metni(ic) + " mm (" + yon + ").");
    // The value has already been stored at this point; the message only explains how it will be
    // written. It is shown when the setting begins with "Makine", whatever follows that word.
    const Json gk = n.is_->ayarlar.value("gkod", Json::object());
    if (gk.is_object() && gk.contains("telafi") && gk["telafi"].is_string() &&
        gk["telafi"].get<std::string>().rfind("Makine", 0) == 0)
        n.kutular.mesaj(n.pen(), "bilgi", "Telafi",
                        "G-kodu telafisi 'Makine (G41/G42)' seçili. Makineye kopya başına miktar verilemediği için "
                        "bu parça(lar) G-kodunda programla (ofsetli kontur) yazılacak; diğer parçalar G41/G42 ile.");
    // Comes after the new values are in the sheet, because the warnings are worked out from the
    // job as it stands now.
    ortak_gruplari_bildir(n);
    n._degisiklik();
}

void TuvalEtkilesimi::_ozel_telafi_kaldir() {
    Levha* l = n.levha_yaz();
    if (!l) return;
    std::vector<int> idx;
    // The copies are collected first, so that a selection without any compensation of its own
    // leaves no undo step.
    for (int k : n.tv.secili)
        if (const Json* o = ozel_telafi(*l, k); o && o->is_object() && !o->empty()) idx.push_back(k);
    if (idx.empty()) return;
    n._kaydet_geri();
    // The entry is erased, not set to 0: a 0 would still be a compensation of the copy's own and
    // would keep the general setting from applying.
    for (int k : idx) l->telafi.erase(k);
    n.is_->degisti = true;
    n.log(std::to_string(idx.size()) + " parçanın özel telafisi kaldırıldı (genel ayara döndü).");
    ortak_gruplari_bildir(n);
    n._degisiklik();
}

// ---------------------------------------------------------- canvas items

namespace {

// The numbers become Tcl doubles in a single list object, so they are not turned into text and
// read back, which keeps their full precision.
tk::Nesne koordinat(const std::vector<double>& xy) {
    std::vector<tk::Nesne> o;
    o.reserve(xy.size());
    for (double v : xy) o.push_back(tk::Nesne::ondaliktan(v));
    return tk::Nesne::listeden(std::span<const tk::Nesne>(o));
}

tk::Nesne tire_nesnesi(const std::vector<int>& t) {
    std::vector<tk::Nesne> o;
    for (int v : t) o.push_back(tk::Nesne::tamdan(v));
    return tk::Nesne::listeden(std::span<const tk::Nesne>(o));
}

}  // namespace

void TuvalEtkilesimi::_cizgi(const std::vector<double>& xy, const std::string& renk, double kalinlik,
                             const std::string& etiket, const std::vector<int>& tire, const char* ok) {
    // A line needs two points, that is four numbers; Tk refuses fewer with an error, so such a
    // line is simply not drawn.
    if (xy.size() < 4) return;
    _oge("line", xy, "-fill", renk, kalinlik, etiket, tire, ok);
}

void TuvalEtkilesimi::_dikdortgen(const std::array<double, 4>& xy, const std::string& renk, double kalinlik,
                                  const std::string& etiket, const std::vector<int>& tire) {
    // The colour goes to -outline because for a rectangle -fill would paint the inside and hide
    // the parts under the selection box.
    _oge("rectangle", {xy[0], xy[1], xy[2], xy[3]}, "-outline", renk, kalinlik, etiket, tire, nullptr);
}

// Builds one create command word by word. The line of a link, for example, ends in -fill, its
// colour, -width 2, -tags sira_bag and -arrow last. The tag is how the callers find the item again
// to move or delete it, so the name given here must be the one they use there.
void TuvalEtkilesimi::_oge(const char* tur, const std::vector<double>& xy, const char* renk_secenegi,
                           const std::string& renk, double kalinlik, const std::string& etiket,
                           const std::vector<int>& tire, const char* ok) {
    tk::detail::Kelimeler k;
    auto e = [&](const auto& v) { tk::detail::kelime_ekle(k, v); };
    e(n.tuval);
    e("create");
    e(tur);
    e(koordinat(xy));
    e(renk_secenegi);
    e(renk);
    e("-width");
    e(kalinlik);
    e("-tags");
    e(etiket);
    // The dash and arrow words are added only when wanted: an empty dash list gives a solid line,
    // and a null ok leaves the option out, which the rectangle needs because it has no -arrow.
    if (!tire.empty()) {
        e("-dash");
        e(tire_nesnesi(tire));
    }
    if (ok) {
        e("-arrow");
        e(ok);
    }
    n.y.cagir_kelimeler(k);
}

}  // namespace velmorak::nest
