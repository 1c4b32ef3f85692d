#include "app/basla.h"

#include "app/uygulama.h"
#include "core/errors.h"
#include "system/gunluk.h"
#include "system/tek_kopya.h"
#include "tk/tk.h"
#include "ui/dil.h"
#include "ui/guncelleme.h"
#include "ui/marka.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace velmorak::app {

std::vector<std::string> acilis_dosyalari(int argc, char** argv) {
    std::vector<std::string> dosyalar;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        const fs::path p(argv[i]);
        if (!fs::is_regular_file(p, ec)) continue;
        const fs::path mutlak = fs::absolute(p, ec);
        if (ec) continue;
        dosyalar.push_back(mutlak.lexically_normal().string());
    }
    return dosyalar;
}

bool acilis_turu_mu(const std::string& yol) {
    std::string uz = fs::path(yol).extension().string();
    for (char& c : uz) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (const char* t : {".nest", ".dxf", ".dwg", ".nrp2", ".nrp", ".lxds", ".lxd", ".nsds"})
        if (uz == t) return true;
    return false;
}

std::vector<std::string> bilinmeyen_secenekler(int argc, char** argv) {
    std::vector<std::string> r;
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-' && argv[i][1] != '\0') r.emplace_back(argv[i]);
    return r;
}

std::vector<std::string> bulunamayan_acilis_dosyalari(int argc, char** argv) {
    std::vector<std::string> yollar;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.empty() || a[0] == '-') continue;
        const fs::path p(a);
        if (!acilis_turu_mu(a)) continue;
        std::error_code ec;
        if (fs::symlink_status(p, ec).type() != fs::file_type::not_found) continue;
        const fs::path mutlak = fs::absolute(p, ec);
        yollar.push_back(ec ? a : mutlak.lexically_normal().string());
    }
    return yollar;
}

int kabuk_basla(const char* argv0, const std::vector<std::string>& dosyalar,
                const std::vector<std::string>& bulunamayanlar, const std::vector<std::string>& secenekler) {
    try {
        gunluk_kur();
    } catch (...) {
    }
    try {
        ui::guncelleme::kimlik_ayarla("nest", ui::SURUM);
    } catch (...) {
    }
    tk::Yorumlayici y(argv0);
    Uygulama u(y);
    u._acilis_dosyalari = dosyalar;
    u._bulunamayan_acilis_dosyalari = bulunamayanlar;
    u._bilinmeyen_secenekler = secenekler;
    return u.calistir();
}

int basla(int argc, char** argv) {
    const std::vector<std::string> dosyalar = acilis_dosyalari(argc, argv);
    const std::vector<std::string> bulunamayanlar = bulunamayan_acilis_dosyalari(argc, argv);
    // Whoever started the program from a terminal reads it there; the
    // screen names them too (Uygulama::komut_satiri_bildir).
    const std::vector<std::string> secenekler = bilinmeyen_secenekler(argc, argv);
    for (const std::string& s : secenekler) std::fprintf(stderr, "VELMORAK: bilinmeyen seçenek: %s\n", s.c_str());
    if (!ilk_kopya_mi()) {
        // The missing ones go along: the running copy names them where its
        // user looks (it finds them missing itself).
        std::vector<std::string> iletilen = dosyalar;
        iletilen.insert(iletilen.end(), bulunamayanlar.begin(), bulunamayanlar.end());
        if (ilet(iletilen)) return 0;
        // The running copy did not answer: say so (in Turkish: the language
        // layer belongs to the first copy).
        try {
            tk::Yorumlayici y(argc > 0 ? argv[0] : nullptr);
            y.cagir("wm", "withdraw", ".");
            y.cagir("tk_messageBox", "-parent", ".", "-icon", "info", "-type", "ok", "-title", tk::Ham{"VELMORAK"},
                    "-message", tk::Ham{"VELMORAK zaten açık.\n\nAçık programın penceresini kullanın."});
            y.cagir("destroy", ".");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "VELMORAK zaten açık. (%s)\n", e.what());
        }
        return 0;
    }
    dil::kur();
    return kabuk_basla(argc > 0 ? argv[0] : nullptr, dosyalar, bulunamayanlar, secenekler);
}

}  // namespace velmorak::app
