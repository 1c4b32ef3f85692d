// Crash hook and notice of the Tk layer, the freeze watchdog and one_getir.
#include "system/sistem_tk.h"

#include <pthread.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

#include "core/dil.h"
#include "platform/yigin.h"
#include "system/gunluk.h"
#include "tk/tk.h"

namespace velmorak {

namespace {

using Saat = std::chrono::steady_clock;

double saniye() { return std::chrono::duration<double>(Saat::now().time_since_epoch()).count(); }

// A flag that turns false when the interpreter is deleted, so that other
// threads and late callers never touch a dead one.
std::shared_ptr<std::atomic<bool>> canlilik(tk::Yorumlayici& y) {
    auto canli = std::make_shared<std::atomic<bool>>(true);
    auto* kopya = new std::shared_ptr<std::atomic<bool>>(canli);
    Tcl_CallWhenDeleted(
        y.ham(),
        [](ClientData veri, Tcl_Interp*) {
            auto* p = static_cast<std::shared_ptr<std::atomic<bool>>*>(veri);
            (*p)->store(false);
            delete p;
        },
        kopya);
    return canli;
}

void kutu_goster(tk::Yorumlayici& y, const std::string& kisa, const std::optional<std::filesystem::path>& yol) {
    try {
        if (!y.var_mi(".")) return;
        std::string metin = kisa + "\n\n" + t("İşlem yarıda kaldı; açık işiniz kurtarma kaydında korunuyor.");
        if (yol && !yol->empty()) metin += "\n\n" + t("Ayrıntılı rapor:") + "\n" + yol->string();
        y.cagir("tk_messageBox", "-icon", "error", "-type", "ok", "-title", "Beklenmeyen hata", "-message",
                tk::Ham{metin}, "-parent", ".");
    } catch (...) {
    }
}

}  // namespace

std::string donma_mesaji(double gecen, const std::string& yigin) {
    char sayi[32];
    std::snprintf(sayi, sizeof sayi, "%.1f", gecen);
    return std::string("ARAYÜZ TAKILDI (") + sayi + " sn ve sürüyor). Ana iş parçacığı şurada:\n" + yigin;
}

std::string cozulme_mesaji(double sure) {
    char sayi[32];
    std::snprintf(sayi, sizeof sayi, "%.1f", sure);
    return std::string("Arayüz yeniden cevap veriyor (takılma ~") + sayi + " sn).";
}

void cokme_yakala(tk::Yorumlayici& kok) {
    (void)kok;  // the Tk layer has one handler for every interpreter
    cokme_yakala();
    tk::hata_isleyici_kur([](std::exception_ptr hata, std::string_view) { tk_hatasi(hata); });
}

Bildirim tk_bildirimi(tk::Yorumlayici& kok) {
    auto canli = canlilik(kok);
    const std::thread::id ana = std::this_thread::get_id();
    tk::Yorumlayici* y = &kok;
    return [canli, ana, y](const std::string& kisa, const std::optional<std::filesystem::path>& yol) {
        try {
            if (!canli->load()) return;
            if (std::this_thread::get_id() == ana) {
                kutu_goster(*y, kisa, yol);
                return;
            }
            tk::post_to_main([canli, y, kisa, yol] {
                if (canli->load()) kutu_goster(*y, kisa, yol);
            });
        } catch (...) {
        }
    };
}

void donma_bekcisi_kur(tk::Yorumlayici& kok, double esik) {
    platform::yigin_yakalamayi_hazirla();
    const pthread_t ana = ::pthread_self();
    auto son = std::make_shared<std::atomic<double>>(saniye());
    auto canli = canlilik(kok);
    // The root's <Destroy> ends the watch before the interpreter itself goes.
    kok.bagla(
        ".", "<Destroy>",
        [canli](tk::Olay& o) {
            if (o.widget == ".") canli->store(false);
        },
        true);

    struct Kalp {
        tk::Yorumlayici* y;
        std::shared_ptr<std::atomic<double>> son;
        std::shared_ptr<std::atomic<bool>> canli;
        void operator()() const {
            son->store(saniye());
            try {
                if (canli->load()) y->sonra(200, *this).birak();
            } catch (...) {
                // the main window is gone: the heartbeat stops for good
            }
        }
    };
    kok.sonra(200, Kalp{&kok, son, canli}).birak();

    std::thread([son, canli, esik, ana] {
        is_parcacigi_adi_ayarla("donma-bekcisi");
        DonmaBekcisi bekci(esik, son->load());
        while (true) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            if (!canli->load()) return;
            bekci.kalp(son->load());
            auto mesaj = bekci.gecis(saniye(), [ana] {
                auto adresler = platform::is_parcacigi_yigini(ana);
                if (!adresler) return std::string("?");
                if (adresler->size() > 14) adresler->resize(14);  // the innermost 14
                return platform::yigin_metni(*adresler);
            });
            if (mesaj) {
                try {
                    log().warn("{}", *mesaj);
                } catch (...) {
                }
            }
        }
    }).detach();  // never keeps the program from ending
}

void one_getir(tk::Yorumlayici& y, std::string_view pencere) {
    try {
        std::string durum = y.cagir("wm", "state", pencere).metin();
        if (durum == "iconic" || durum == "withdrawn") {
            y.cagir("wm", "deiconify", pencere);
            tk::maximize(y, pencere);
        }
        y.cagir("raise", pencere);
        y.cagir("focus", "-force", pencere);
    } catch (...) {
    }
}

}  // namespace velmorak
