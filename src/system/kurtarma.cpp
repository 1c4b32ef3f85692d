// Recovery record names, info files, listing and deletion.
#include "system/kurtarma.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <mutex>
#include <system_error>

#include "core/errors.h"
#include "core/files.h"
#include "core/json.h"
#include "platform/surec.h"
#include "system/gunluk.h"

namespace velmorak {

namespace fs = std::filesystem;

namespace {

// Names, lists and deletes recovery records, where a record is a file with an info file and
// sometimes a marker beside it, both found by swapping the record's 8-character ending. The
// process number that closes a session id is the link between writing and listing: the listing
// reads it back out of the file name to skip records whose process still runs. Listing also
// changes the folder, since an overdue record is marked on one pass and deleted on a later one.
// The state held in memory is the last second and counter behind the ids.
constexpr std::size_t BILGI_AZAMI = 1 << 20;  // an info file is a few hundred bytes

std::string yerel_zaman(const char* bicim) {
    std::time_t simdi = std::time(nullptr);
    std::tm yerel{};
    ::localtime_r(&simdi, &yerel);
    char metin[64];
    // The formats passed here give 15 and 19 characters, well within the buffer; a longer one that
    // did not fit would leave its content unspecified.
    std::strftime(metin, sizeof metin, bicim, &yerel);
    return metin;
}

// The file beside a record that says it was already offered once past the age limit.
fs::path sunuldu_yolu(const fs::path& yol) {
    std::string s = yol.string();
    return fs::path(s.substr(0, s.size() >= 8 ? s.size() - 8 : 0) + ".sunuldu");
}

bool basliyor(const std::string& s, std::string_view on) { return s.compare(0, on.size(), on) == 0; }
bool bitiyor(const std::string& s, std::string_view son) {
    // The size test comes first because the unsigned subtraction would wrap on a text shorter than
    // the ending.
    return s.size() >= son.size() && s.compare(s.size() - son.size(), son.size(), son) == 0;
}

std::string metin_uyesi(const Json& bilgi, const char* anahtar) {
    if (!bilgi.is_object()) return {};
    auto it = bilgi.find(anahtar);
    if (it == bilgi.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

}  // namespace

std::string oturum_kimligi() {
    static std::mutex kilit;
    static std::string son_saniye;
    static int sayac = 0;
    std::string zaman = yerel_zaman("%Y%m%d_%H%M%S");
    std::string pid = std::to_string(platform::surec_kimligi());
    std::lock_guard k(kilit);
    // The first id of a second carries no counter, so process 77 gets "20240101_120000_77" and
    // then "20240101_120000_2_77".
    if (zaman != son_saniye) {
        son_saniye = zaman;
        sayac = 1;
        return zaman + "_" + pid;
    }
    ++sayac;
    return zaman + "_" + std::to_string(sayac) + "_" + pid;
}

fs::path kurtarma_yolu(const std::string& oturum) { return klasor("kurtarma") / ("kurtarma_" + oturum + ".daxtero"); }

fs::path _bilgi_yolu(const fs::path& yol) {
    std::string s = yol.string();
    return fs::path(s.substr(0, s.size() >= 8 ? s.size() - 8 : 0) + ".json");
}

std::string kurtarma_bilgisi(const std::string& asil, const std::string& ad) {
    Json bilgi = Json::object();
    bilgi["asil"] = asil;
    bilgi["ad"] = ad;
    bilgi["zaman"] = yerel_zaman("%Y-%m-%dT%H:%M:%S");
    JsonYazim yazim;
    yazim.ascii = false;
    return json_yaz(bilgi, yazim);
}

void _kurtarma_yazilamadi(const std::string& neden) {
    // kurtarma_yaz calls this from its catch handlers, before it puts the job's path and changed
    // flag back; an exception escaping from the log would skip that.
    try {
        log().warn("Kurtarma kaydı yazılamadı: {}", neden);
    } catch (...) {
    }
}

bool _surec_canli(const std::string& pid) {
    long sayi = 0;
    const char* bas = pid.data();
    const char* son = pid.data() + pid.size();
    auto [p, hata] = std::from_chars(bas, son, sayi);
    // The whole text must be a number: "77a" stops before the end and is refused, so a file with
    // such a name counts as having no running process.
    if (hata != std::errc() || p != son || pid.empty()) return false;
    if (sayi == platform::surec_kimligi()) return true;
    try {
        return platform::surec_calisiyor(sayi);
    } catch (...) {
        return false;
    }
}

void kurtarma_dosyasini_sil(const fs::path& yol) {
    const fs::path bilgi = _bilgi_yolu(yol);
    for (const fs::path& p : {yol, bilgi, sunuldu_yolu(yol)}) {
        // Each removal gets its own error code, so one that fails does not keep the others from
        // being tried.
        std::error_code ec;
        fs::remove(p, ec);
    }
    // The temporaries of writes of the two cut short.
    kalan_geciciyi_sil(yol);
    // The info file is written through _atomik_yaz, which uses this ending for its temporary, so
    // it has to be named here.
    kalan_geciciyi_sil(bilgi, {.gecici_uzanti = ".yaziliyor"});
}

void kurtarma_sil(const std::string& oturum) { kurtarma_dosyasini_sil(kurtarma_yolu(oturum)); }

std::vector<KurtarmaKaydi> kurtarma_kayitlari(double en_eski_gun) {
    const fs::path klasor_yolu = klasor("kurtarma");
    const auto simdi = std::chrono::system_clock::now();
    // Days become seconds as a double, so fractions of a day work; 14 days are 1209600 seconds.
    const auto sinir = std::chrono::duration<double>(en_eski_gun * 86400.0);
    std::vector<KurtarmaKaydi> kayitlar;
    std::error_code ec;
    fs::directory_iterator klasor_ogeleri(klasor_yolu, ec);
    if (ec) throw DosyaHatasi("Kurtarma klasörü okunamadı '" + klasor_yolu.string() + "': " + ec.message(), ec.value());
    for (const fs::directory_entry& oge : klasor_ogeleri) {
        const std::string ad = oge.path().filename().string();
        if (!basliyor(ad, "kurtarma_") || !bitiyor(ad, ".daxtero")) continue;
        struct stat st {};
        // A file that can't be queried, for instance one removed since the folder was read, is
        // skipped.
        if (::stat(oge.path().c_str(), &st) != 0) continue;
        const auto zaman = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));

        // A running copy's record (ours included) is neither listed nor deleted,
        // however old: it is still being kept up to date.
        const std::string govde = ad.substr(0, ad.size() - 8);
        // The text after the last underscore is the process number, with or without a counter:
        // "kurtarma_20240101_120000_2_77" gives "77".
        const std::string pid = govde.substr(govde.rfind('_') + 1);
        if (_surec_canli(pid)) continue;

        if (simdi - zaman > sinir) {
            std::error_code ec;
            // An error while looking for the mark reads as no mark, which keeps the record for
            // this listing.
            if (fs::exists(sunuldu_yolu(oge.path()), ec)) {
                kurtarma_dosyasini_sil(oge.path());
                continue;
            }
            // Offer it once before it goes; the mark lets the next listing delete it.
            try {
                // If the mark can't be written the record is still listed, and the next listing
                // offers it again instead of deleting it.
                _atomik_yaz(sunuldu_yolu(oge.path()), "");
            } catch (...) {
            }
        }

        Json bilgi;
        try {
            bilgi = json_oku(dosya_oku(_bilgi_yolu(oge.path()), BILGI_AZAMI));
        } catch (...) {
            // An unreadable info file does not hide the record; it is listed with both texts
            // empty.
            bilgi = Json();
        }
        kayitlar.push_back({oge.path(), metin_uyesi(bilgi, "asil"), metin_uyesi(bilgi, "ad"), zaman});
    }
    std::stable_sort(kayitlar.begin(), kayitlar.end(),
                     [](const KurtarmaKaydi& a, const KurtarmaKaydi& b) { return a.zaman > b.zaman; });
    return kayitlar;
}

// This runs the full listing with its marking and deleting, so calling it after kurtarma_kayitlari
// counts as a second listing for overdue records.
std::vector<fs::path> kurtarma_dosyalari(double en_eski_gun) {
    std::vector<fs::path> yollar;
    for (const KurtarmaKaydi& k : kurtarma_kayitlari(en_eski_gun)) yollar.push_back(k.yol);
    return yollar;
}

}  // namespace velmorak
