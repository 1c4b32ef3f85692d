#include "editor/editor_diyalog.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "core/errors.h"
#include "core/numbers.h"
#include "ui/simge.h"

namespace velmorak::cizim_diyaloglari {

namespace {

constexpr const char* ZEMIN = "#F3F3F3";
constexpr const char* KIRMIZI = "#DC2626";
int sayac = 0;

std::string yeni_yol(tk::Yorumlayici& y, const std::string& ust, const char* ad) {
    std::string p;
    do {
        p = (ust == "." ? std::string() : ust) + ".diyalog_" + ad + std::to_string(++sayac);
    } while (y.var_mi(p));
    return p;
}

// Window, title, transient for the parent's toplevel, not resizable.
void pencere(tk::Yorumlayici& y, const std::string& p, const std::string& ust, const std::string& baslik) {
    y.cagir("toplevel", p);
    y.cagir("wm", "title", p, baslik);
    y.cagir("wm", "transient", p, y.cagir("winfo", "toplevel", ust).metin());
    y.cagir("wm", "resizable", p, 0, 0);
}

// The modal grab and the focus in the first field.
void tut(tk::Yorumlayici& y, const std::string& p, const std::string& odak) {
    try {
        y.cagir("grab", "set", p);
    } catch (const TkHatasi&) {
        // Another grab (a test's display, a window manager) is not fatal.
    }
    if (!odak.empty()) {
        y.cagir("focus", odak);
        try {
            y.cagir(odak, "selection", "range", 0, "end");
            y.cagir(odak, "icursor", "end");
        } catch (const TkHatasi&) {
        }
    }
}

std::string baslangic_metni(const Json& v) {
    if (v.is_number_float()) return _yaz(v.get<double>());
    if (v.is_number()) return std::to_string(v.get<long long>());
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    return v.dump();
}

}  // namespace

std::optional<double> _sayi(const std::string& metin) {
    std::string s = metin;
    std::replace(s.begin(), s.end(), ',', '.');
    for (const std::string kaldir : {"mm", "°"})
        for (std::size_t i; (i = s.find(kaldir)) != std::string::npos;) s.erase(i, kaldir.size());
    return yazilan_sayi(s, false);
}

std::string _yaz(double v, int basamak) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", std::max(1, basamak), v);
    std::string s = b;
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

// ------------------------------------------------------------ number form

struct Form_durumu {
    struct Alan {
        Form_alani a;
        tk::Degisken<std::string> metin;
        tk::Degisken<bool> onay;
    };
    std::vector<Alan> alanlar;
    std::optional<Json> sonuc;
};

Acik_form sayilar_ac(tk::Yorumlayici& y, const std::string& ust, const std::string& baslik,
                     const Form_alanlari& alanlar, const Json& degerler, const std::string& aciklama) {
    const std::string p = yeni_yol(y, ust, "sayi");
    pencere(y, p, ust, baslik);
    const std::string f = p + ".f";
    y.cagir("ttk::frame", f, "-padding", 14);
    y.cagir("pack", f, "-fill", "both", "-expand", 1);
    if (!aciklama.empty()) {
        y.cagir("ttk::label", f + ".aciklama", "-text", aciklama, "-wraplength", 320, "-foreground", "#4B5563");
        y.cagir("grid", f + ".aciklama", "-row", 0, "-column", 0, "-columnspan", 2, "-sticky", "w", "-pady",
                tk::Ham{"0 8"});
    }
    // The form's state lives as long as its callbacks: the window's.
    auto d = std::make_shared<Form_durumu>();
    std::string ilk;
    int r = 1;
    for (const Form_alani& a : alanlar) {
        const Json bas = degerler.is_object() && degerler.contains(a.anahtar) ? degerler.at(a.anahtar) : Json();
        d->alanlar.push_back({a, y.degisken<std::string>(baslangic_metni(a.tur == "onay" ? Json() : bas)),
                              y.degisken<bool>(bas.is_boolean() && bas.get<bool>())});
        const Form_durumu::Alan& al = d->alanlar.back();
        const std::string w = f + ".a" + std::to_string(r);
        if (a.tur == "onay") {
            y.cagir("ttk::checkbutton", w, "-text", a.etiket, "-variable", al.onay.ad());
            y.cagir("grid", w, "-row", r, "-column", 0, "-columnspan", 2, "-sticky", "w", "-pady", 2);
        } else {
            y.cagir("ttk::label", w + "e", "-text", a.etiket);
            y.cagir("grid", w + "e", "-row", r, "-column", 0, "-sticky", "w", "-pady", 2, "-padx", tk::Ham{"0 8"});
            if (a.tur == "secim")
                y.cagir("ttk::combobox", w, "-textvariable", al.metin.ad(), "-values", a.secenekler, "-state", "readonly",
                        "-width", 16);
            else
                y.cagir("ttk::entry", w, "-textvariable", al.metin.ad(), "-width", 18);
            y.cagir("grid", w, "-row", r, "-column", 1, "-sticky", "w", "-pady", 2);
            if (ilk.empty()) ilk = w;
        }
        ++r;
    }
    const std::string hata = f + ".hata";
    y.cagir("ttk::label", hata, "-text", "", "-foreground", KIRMIZI);
    y.cagir("grid", hata, "-row", r, "-column", 0, "-columnspan", 2, "-sticky", "w");
    const std::string dg = f + ".dugmeler";
    y.cagir("ttk::frame", dg);
    y.cagir("grid", dg, "-row", r + 1, "-column", 0, "-columnspan", 2, "-sticky", "e", "-pady", tk::Ham{"10 0"});
    auto tamam = [&y, d, p, hata] {
        Json j = Json::object();
        for (const auto& al : d->alanlar) {
            const Form_alani& a = al.a;
            if (a.tur == "onay") {
                j[a.anahtar] = al.onay.al();
            } else if (a.tur == "sayi" || a.tur == "tamsayi") {
                auto v = _sayi(al.metin.al());
                if (v && a.en_az && *v < *a.en_az) v.reset();
                if (v && a.tur == "tamsayi" && std::abs(*v) > 9e15) v.reset();
                if (!v) {
                    y.cagir(hata, "configure", "-text", "Sayıları kontrol edin.");
                    return;
                }
                if (a.tur == "tamsayi")
                    j[a.anahtar] = static_cast<long long>(yuvarla_cift(*v));
                else
                    j[a.anahtar] = *v;
            } else {
                j[a.anahtar] = al.metin.al();
            }
        }
        d->sonuc = std::move(j);
        y.cagir("destroy", p);
    };
    y.cagir("ttk::button", dg + ".tamam", "-text", "Tamam", "-command", y.geri_cagri(p, tamam));
    y.cagir("ttk::button", dg + ".iptal", "-text", "İptal", "-command", y.geri_cagri(p, [&y, p] { y.cagir("destroy", p); }));
    y.cagir("pack", dg + ".tamam", "-side", "left", "-padx", 4);
    y.cagir("pack", dg + ".iptal", "-side", "left");
    y.bagla(p, "<Return>", [tamam](tk::Olay&) { tamam(); });
    y.bagla(p, "<Escape>", [&y, p](tk::Olay&) { y.cagir("destroy", p); });
    tut(y, p, ilk);
    return {p, d};
}

std::optional<Json> sayilar(tk::Yorumlayici& y, const std::string& ust, const std::string& baslik,
                            const Form_alanlari& alanlar, const Json& degerler, const std::string& aciklama) {
    const Acik_form f = sayilar_ac(y, ust, baslik, alanlar, degerler, aciklama);
    if (y.var_mi(f.yol)) y.cagir("tkwait", "window", f.yol);
    return f.durum->sonuc;
}

// ------------------------------------------------------------- resize

std::optional<Json> boyut_degistir(tk::Yorumlayici& y, const std::string& ust, double genislik, double yukseklik,
                                   const Json& onceki_) {
    const Json onceki = onceki_.is_object() ? onceki_ : Json::object();
    const double g0 = genislik, y0 = yukseklik;
    auto boyut_metni = [](double v) { return _yaz(v) + "mm"; };
    const std::string p = yeni_yol(y, ust, "boyut");
    const std::string baslik = "boyutu değiştirin";
    pencere(y, p, ust, baslik);
    y.cagir(p, "configure", "-background", ZEMIN);
    const std::string ust_bant = p + ".ust";
    y.cagir("frame", ust_bant, "-background", "white");
    y.cagir("pack", ust_bant, "-fill", "x");
    y.cagir("label", ust_bant + ".b", "-text", baslik, "-background", "white", "-font", tk::Ham{"{Segoe UI Semibold} 15"});
    y.cagir("pack", ust_bant + ".b", "-anchor", "w", "-padx", 20, "-pady", tk::Ham{"14 2"});
    y.cagir("label", ust_bant + ".a", "-text", "bu fonksiyon grafiklerin boyutunu değiştirmek için kullanılır.",
            "-background", "white", "-font", tk::Ham{"{Segoe UI} 9"});
    y.cagir("pack", ust_bant + ".a", "-anchor", "w", "-padx", 20, "-pady", tk::Ham{"0 12"});

    const std::string iz = p + ".izgara";
    y.cagir("frame", iz, "-background", ZEMIN);
    y.cagir("pack", iz, "-fill", "x", "-padx", 36, "-pady", tk::Ham{"14 4"});
    auto etiket = [&](const std::string& w, const std::string& metin, int satir) {
        y.cagir("label", w, "-text", metin, "-background", ZEMIN, "-font", tk::Ham{"{Segoe UI} 10"});
        y.cagir("grid", w, "-row", satir, "-column", 0, "-sticky", "w", "-pady", 4);
    };
    etiket(iz + ".mevcut", "Mevcut boyut:", 0);
    for (auto [c, v] : {std::pair{1, g0}, std::pair{3, y0}}) {
        const std::string w = iz + ".m" + std::to_string(c);
        y.cagir("ttk::combobox", w, "-width", 11, "-values", std::vector<std::string>{boyut_metni(v)});
        y.cagir(w, "set", boyut_metni(v));
        y.cagir(w, "configure", "-state", "disabled");
        y.cagir("grid", w, "-row", 0, "-column", c, "-sticky", "w", "-pady", 4);
    }
    etiket(iz + ".yeni", "yeni boyutu girin", 1);
    std::vector<std::string> gecmis;
    if (onceki.contains("gecmis") && onceki["gecmis"].is_array())
        for (const auto& v : onceki["gecmis"])
            if (v.is_number()) gecmis.push_back(boyut_metni(v.get<double>()));
    auto g_var = y.degisken<std::string>(boyut_metni(g0));
    auto y_var = y.degisken<std::string>(boyut_metni(y0));
    const std::string e_g = iz + ".g", e_y = iz + ".y";
    y.cagir("ttk::combobox", e_g, "-width", 11, "-textvariable", g_var.ad(), "-values", gecmis);
    y.cagir("ttk::combobox", e_y, "-width", 11, "-textvariable", y_var.ad(), "-values", gecmis);
    y.cagir("grid", e_g, "-row", 1, "-column", 1, "-sticky", "w");
    y.cagir("grid", e_y, "-row", 1, "-column", 3, "-sticky", "w");
    bool kilit = !onceki.contains("kilit") || (onceki["kilit"].is_boolean() ? onceki["kilit"].get<bool>() : true);
    bool oto = true;
    const std::string kg = iz + ".kilit";
    y.cagir("frame", kg, "-background", ZEMIN);
    y.cagir("grid", kg, "-row", 1, "-column", 2, "-padx", 4);
    y.cagir("label", kg + ".s", "-text", "─", "-foreground", "#6B7280", "-background", ZEMIN);
    const std::string b_kilit = kg + ".b";
    y.cagir("label", kg + ".d", "-text", "─", "-foreground", "#6B7280", "-background", ZEMIN);
    const std::string uyari = p + ".uyari";
    y.cagir("label", uyari, "-text", "", "-foreground", KIRMIZI, "-background", ZEMIN, "-font", tk::Ham{"{Segoe UI} 10"});
    auto gorunum = [&] {
        y.cagir(b_kilit, "configure", "-image", ui::simge(y, kilit ? "kilit" : "kilit_acik", 18).ad(), "-background",
                kilit ? "#DBEAFE" : "#FEE2E2", "-width", 26);
        y.cagir(uyari, "configure", "-text", kilit ? "" : "Kilit açıldı. Grafiğin yeni boyutuna dikkat edin!");
    };
    auto degisti = [&](const std::string& hangi) {
        if (oto || !kilit) return;
        const auto v = _sayi(hangi == "g" ? g_var.al() : y_var.al());
        if (!v || *v <= 0) return;
        oto = true;
        try {
            if (hangi == "g" && g0 > 0) y_var.ata(boyut_metni(*v * y0 / g0));
            if (hangi == "y" && y0 > 0) g_var.ata(boyut_metni(*v * g0 / y0));
        } catch (...) {
            oto = false;
            throw;
        }
        oto = false;
    };
    y.cagir("button", b_kilit, "-relief", "groove", "-font", tk::Ham{"{Segoe UI} 10"}, "-width", 2, "-command",
            y.geri_cagri(p, [&] {
                kilit = !kilit;
                gorunum();
                if (kilit) degisti("g");
            }));
    for (const std::string& w : {kg + ".s", b_kilit, kg + ".d"}) y.cagir("pack", w, "-side", "left");
    y.cagir("pack", uyari, "-anchor", "w", "-padx", 36, "-pady", 4);

    auto merkez_var = y.degisken<std::string>(onceki.value("merkez", std::string("merkez")));
    const std::string grup = p + ".merkez";
    y.cagir("labelframe", grup, "-text", "Ölçek merkezi", "-background", ZEMIN, "-font", tk::Ham{"{Segoe UI} 9"},
            "-padx", 10, "-pady", 4);
    y.cagir("pack", grup, "-fill", "x", "-padx", 36, "-pady", tk::Ham{"2 10"});
    for (int i = 0; i < 9; ++i) {
        const std::string w = grup + ".r" + std::to_string(i);
        y.cagir("ttk::radiobutton", w, "-text", MERKEZLER[i].first, "-value", MERKEZLER[i].second, "-variable",
                merkez_var.ad());
        y.cagir("grid", w, "-row", i / 3, "-column", i % 3, "-sticky", "w", "-padx", tk::Ham{"0 30"}, "-pady", 2);
    }
    std::optional<Json> sonuc;
    auto tamam = [&] {
        auto g = _sayi(g_var.al()), yy = _sayi(y_var.al());
        if (g0 <= 1e-9) g = g0;
        if (y0 <= 1e-9) yy = y0;
        if (!g || !yy || (g0 > 1e-9 && *g <= 0) || (y0 > 1e-9 && *yy <= 0)) {
            y.cagir(uyari, "configure", "-text", "Geçerli bir boyut girin.");
            return;
        }
        sonuc = Json{{"g", *g}, {"y", *yy}, {"merkez", merkez_var.al()}, {"kilit", kilit}};
        y.cagir("destroy", p);
    };
    const std::string d = p + ".dugmeler";
    y.cagir("frame", d, "-background", ZEMIN);
    y.cagir("pack", d, "-fill", "x", "-padx", 16, "-pady", tk::Ham{"4 14"});
    y.cagir("ttk::button", d + ".iptal", "-text", "Cancel", "-width", 12, "-command",
            y.geri_cagri(p, [&y, p] { y.cagir("destroy", p); }));
    y.cagir("ttk::button", d + ".tamam", "-text", "OK", "-width", 12, "-command", y.geri_cagri(p, tamam));
    y.cagir("pack", d + ".iptal", "-side", "right");
    y.cagir("pack", d + ".tamam", "-side", "right", "-padx", 8);
    gorunum();
    oto = false;
    g_var.izle([&](const std::string&) { degisti("g"); });
    y_var.izle([&](const std::string&) { degisti("y"); });
    for (const auto& [w, h] : {std::pair{e_g, std::string("g")}, std::pair{e_y, std::string("y")}}) {
        const std::string hh = h;
        y.bagla(w, "<<ComboboxSelected>>", [&, hh](tk::Olay&) { degisti(hh); });
    }
    y.bagla(p, "<Return>", [&](tk::Olay&) { tamam(); });
    y.bagla(p, "<Escape>", [&y, p](tk::Olay&) { y.cagir("destroy", p); });
    tut(y, p, e_g);
    if (y.var_mi(p)) y.cagir("tkwait", "window", p);
    return sonuc;
}

}  // namespace velmorak::cizim_diyaloglari
