// The settings file: loading with its fall-backs, the whole-file save and
// the value readers.
#include "app/ayar_deposu.h"

#include "core/errors.h"
#include "core/files.h"
#include "core/numbers.h"
#include "core/yazilan_sayi.h"
#include "system/gunluk.h"
#include "system/uygulama_yollari.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace velmorak::app {

namespace {

// A settings file larger than this is not a settings file.
constexpr std::size_t AZAMI_BOYUT = 64u << 20;

fs::path ek(const fs::path& yol, const char* son) {
    fs::path p = yol;
    p += son;
    return p;
}

// The object of a settings file, or nothing when it is not a usable one.
std::optional<Json> oku(const fs::path& yol, std::string* neden) {
    try {
        Json j = json_oku(dosya_oku(yol, AZAMI_BOYUT));
        if (!j.is_object()) {
            if (neden) *neden = "JSON nesnesi değil";
            return std::nullopt;
        }
        return j;
    } catch (const std::exception& e) {
        if (neden) *neden = e.what();
        return std::nullopt;
    }
}

// Whether two regular files hold the same bytes, read piece by piece: a
// damaged settings file may be far larger than any settings file.
bool ayni_icerik(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(a, ec)) || !fs::is_regular_file(fs::symlink_status(b, ec)))
        return false;
    const auto boy_a = fs::file_size(a, ec);
    if (ec) return false;
    const auto boy_b = fs::file_size(b, ec);
    if (ec || boy_a != boy_b) return false;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    if (!fa || !fb) return false;
    std::vector<char> pa(1 << 20), pb(1 << 20);
    for (;;) {
        fa.read(pa.data(), static_cast<std::streamsize>(pa.size()));
        fb.read(pb.data(), static_cast<std::streamsize>(pb.size()));
        const std::streamsize na = fa.gcount(), nb = fb.gcount();
        if (na != nb || !std::equal(pa.begin(), pa.begin() + na, pb.begin())) return false;
        if (na == 0) return fa.eof() && fb.eof();
    }
}

// A damaged file is copied aside under the first free name of ".bozuk",
// ".bozuk1", ".bozuk2", ...: an earlier copy is never overwritten. The same
// damaged file met again at the next start already has its copy, at any
// size.
void kenara_koy(const fs::path& yol) {
    constexpr int AZAMI_KOPYA = 1000;
    std::error_code ec;
    for (int i = 0; i < AZAMI_KOPYA; ++i) {
        const fs::path hedef = ek(yol, (i == 0 ? std::string(".bozuk") : ".bozuk" + std::to_string(i)).c_str());
        if (fs::exists(fs::symlink_status(hedef, ec))) {
            if (ayni_icerik(yol, hedef)) return;
            continue;
        }
        ec.clear();
        if (fs::copy_file(yol, hedef, fs::copy_options::none, ec)) return;
        if (ec == std::errc::file_exists) continue;
        log().warn("Bozuk ayar dosyası kenara kopyalanamadı: {}", ec.message());
        return;
    }
    log().warn("Bozuk ayar dosyası kenara kopyalanamadı: {} kopya zaten var", AZAMI_KOPYA);
}

}  // namespace

const fs::path& ayarlar_dosyasi() {
    static const fs::path yol = program_klasoru() / "ayarlar.json";
    return yol;
}

Json ayarlari_yukle(const fs::path& yol, YuklemeDurumu* durum) {
    auto bildir = [&](YuklemeDurumu d) {
        if (durum) *durum = d;
    };
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(yol, ec)) && !fs::is_symlink(yol, ec)) {
        bildir(YuklemeDurumu::yok);
        return Json::object();
    }
    std::string neden;
    if (auto j = oku(yol, &neden)) {
        bildir(YuklemeDurumu::dosya);
        return std::move(*j);
    }
    // The damaged file stays in place and is also kept aside, so that even a
    // later save cannot take the user's last settings away.
    log().warn("Ayar dosyası okunamadı ({}): {}; yedeği deneniyor", yol.string(), neden);
    kenara_koy(yol);
    if (auto j = oku(ek(yol, ".yedek"), &neden)) {
        bildir(YuklemeDurumu::yedek);
        return std::move(*j);
    }
    log().warn("Ayar yedeği de okunamadı: {}; boş ayarlarla başlanıyor", neden);
    bildir(YuklemeDurumu::bos);
    return Json::object();
}

Json ayarlari_yukle() {
    try {
        return ayarlari_yukle(ayarlar_dosyasi());
    } catch (const std::exception& e) {
        log().warn("Ayar dosyasının yeri bulunamadı: {}", e.what());
        return Json::object();
    }
}

std::string ayar_metni_yaz(const Json& ayarlar) {
    return json_yaz(ayarlar, {.girinti = 2, .oge_ayraci = ", ", .anahtar_ayraci = ": ", .ascii = false});
}

void ayarlari_kaydet(const Json& ayarlar, const fs::path& yol) {
    const std::string metin = ayar_metni_yaz(ayarlar);  // a value with no JSON form throws before any write
    std::error_code ec;
    if (!yol.parent_path().empty()) {
        fs::create_directories(yol.parent_path(), ec);
        if (ec) throw DosyaHatasi("Ayar klasörü oluşturulamadı: " + yol.parent_path().string() + ": " + ec.message(),
                                  ec.value());
    }
    // The backup is renewed only from a file that is a good settings file: a
    // damaged file must not push out the last good copy.
    if (fs::is_regular_file(yol, ec) && oku(yol, nullptr)) {
        fs::copy_file(yol, ek(yol, ".yedek"), fs::copy_options::overwrite_existing, ec);
        if (ec) log().warn("Ayar yedeği alınamadı: {}", ec.message());
    }
    atomik_yaz(yol, metin, {.gecici_uzanti = ".tmp", .yedek = false});
}

void ayarlari_kaydet(const Json& ayarlar) {
    ayarlari_kaydet(ayarlar, ayarlar_dosyasi());
}

// --- readers -------------------------------------------------------------------------

namespace {

void gecersiz(const std::string& anahtar, const Json& deger) {
    std::string m;
    try {
        m = deger.dump();
    } catch (...) {
        m = "?";
    }
    if (m.size() > 80) m = m.substr(0, 80) + "…";
    log().warn("Ayar \"{}\" geçersiz ({}); varsayılan kullanılıyor", anahtar, m);
}

std::optional<double> sayi_mi(const Json& d) {
    if (d.is_number()) {
        const double v = d.get<double>();
        if (std::isfinite(v)) return v;
        return std::nullopt;
    }
    if (d.is_string()) return yazilan_sayi_oku(d.get_ref<const std::string&>(), {}).deger;
    return std::nullopt;
}

}  // namespace

double ayar_sayisi(const Json& ayarlar, const std::string& anahtar, double varsayilan) {
    if (!ayarlar.is_object()) return varsayilan;
    auto it = ayarlar.find(anahtar);
    if (it == ayarlar.end() || it->is_null()) return varsayilan;
    if (auto v = sayi_mi(*it)) return *v;
    gecersiz(anahtar, *it);
    return varsayilan;
}

long long ayar_tamsayisi(const Json& ayarlar, const std::string& anahtar, long long varsayilan) {
    if (!ayarlar.is_object()) return varsayilan;
    auto it = ayarlar.find(anahtar);
    if (it == ayarlar.end() || it->is_null()) return varsayilan;
    if (it->is_number_integer()) return it->get<long long>();
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    if (it->is_string() && it->get_ref<const std::string&>().find_first_not_of(" \t") == std::string::npos)
        return 0;  // an empty text counts as "not set", like 0
    if (auto v = sayi_mi(*it)) {
        constexpr double sinir = 9.0e18;
        if (*v > -sinir && *v < sinir) return static_cast<long long>(std::trunc(*v));
    }
    gecersiz(anahtar, *it);
    return varsayilan;
}

bool ayar_mantigi(const Json& ayarlar, const std::string& anahtar, bool varsayilan) {
    if (!ayarlar.is_object()) return varsayilan;
    auto it = ayarlar.find(anahtar);
    if (it == ayarlar.end()) return varsayilan;
    if (it->is_number_float() && !std::isfinite(it->get<double>())) {
        gecersiz(anahtar, *it);
        return varsayilan;
    }
    return truthy(*it);
}

std::string ayar_yazisi(const Json& ayarlar, const std::string& anahtar, const std::string& varsayilan) {
    if (!ayarlar.is_object()) return varsayilan;
    auto it = ayarlar.find(anahtar);
    if (it == ayarlar.end() || it->is_null()) return varsayilan;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    gecersiz(anahtar, *it);
    return varsayilan;
}

}  // namespace velmorak::app
