/*
 * Keeps the process-wide map from command names to functions and runs entries out of it.
 * Registration fills the map once; later calls look a name up and pass texts, which the entries
 * read back by position with a default for a missing one.
 */
#include "nest_window/komut_tablosu.h"

#include <mutex>

#include "nest_window/nest_penceresi.h"

namespace velmorak::nest {

std::map<std::string, PencereKomutu>& pencere_komutlari() {
    // Built on first use, so a registering function can fill it whatever the order of static
    // initialisation.
    static std::map<std::string, PencereKomutu> tablo;
    return tablo;
}

bool komut_var(const std::string& ad) {
    auto& t = pencere_komutlari();
    auto it = t.find(ad);
    // An entry holding an empty function counts as absent, just as it does when run.
    return it != t.end() && it->second;
}

void komut_calistir(NestPenceresi& n, const std::string& ad, const KomutArg& arg) {
    auto& t = pencere_komutlari();
    auto it = t.find(ad);
    if (it == t.end() || !it->second) {
        n.log("Bu komut henüz yok: " + ad, true);
        return;
    }
    // A copy: the command may replace its own entry while it runs.
    PencereKomutu k = it->second;
    k(n, arg);
}

bool arg_dogru(const KomutArg& arg, std::size_t i, bool varsayilan) {
    if (i >= arg.size()) return varsayilan;
    return arg[i] == "1" || arg[i] == "true";
}

std::string arg_metin(const KomutArg& arg, std::size_t i, const std::string& varsayilan) {
    return i < arg.size() ? arg[i] : varsayilan;
}

void komutlari_kaydet() {
    static std::once_flag bir_kez;
    std::call_once(bir_kez, [] {
        cekirdek_komutlarini_kaydet();
        tuval_komutlarini_kaydet();
        calistirma_komutlarini_kaydet();
        cikti_komutlarini_kaydet();
        yuva_komutlarini_kaydet();
        duzenleme_komutlarini_kaydet();
    });
}

}  // namespace velmorak::nest
