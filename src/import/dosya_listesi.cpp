/*
 * Lists a folder as sorted subfolders and filtered files, formats sizes and dates for display, and
 * reads drawings on a background thread for preview. A listing gathers the names first, then tests
 * and measures each entry and hands the files to the sorter. The preview side shares one locked
 * state between its owner and the worker: a request goes into a single slot, the worker queues a
 * result, and the owner drains the queue. Results enter the cache only when the owner stores them.
 */
#include "import/dosya_listesi.h"

#include "core/arka_is.h"
#include "core/iptal.h"
#include "core/text.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <mutex>
#include <thread>

namespace velmorak::dosya_listesi {

namespace fs = std::filesystem;

const std::vector<Filtre>& UZANTILAR() {
    static const std::vector<Filtre> f = {{"DXF (*.dxf)", {".dxf"}}};
    return f;
}

// The second test rejects names with nothing but dots before the last dot: in "..dxf" the last dot
// is at 1 and the first other character at 2, so there is no extension.
std::string uzanti(const std::string& ad) {
    const auto i = ad.rfind('.');
    if (i == std::string::npos) return "";
    if (ad.find_first_not_of('.') >= i) return "";
    return ad.substr(i);
}

// One undecodable name must not abort a whole sort, so the failure is caught here and that name
// gets ASCII folding.
std::string kucuk(const std::string& s) {
    try {
        return kucuk_harf(s);
    } catch (const std::exception&) {  // a name that is not UTF-8
        return ascii_kucuk(s);
    }
}

// The name sort runs first because the later sorts are stable, which leaves ties in name order.
// Any key other than "ad", "tur" or "boyut" sorts by time.
std::vector<Dosya_girdisi> sirala(std::vector<Dosya_girdisi> s, std::string_view anahtar, bool ters) {
    std::stable_sort(s.begin(), s.end(), [](const auto& a, const auto& b) { return kucuk(a.ad) < kucuk(b.ad); });
    if (anahtar == "ad") {
        if (ters) std::reverse(s.begin(), s.end());
        return s;
    }
    if (anahtar == "tur") {
        std::stable_sort(s.begin(), s.end(), [ters](const auto& a, const auto& b) {
            // Swapping the operands keeps ties in A to Z order even when descending: a.dxf, b.dxf,
            // c.txt becomes c.txt, a.dxf, b.dxf. Reversing the list would flip the ties too.
            const std::string x = kucuk(uzanti(a.ad)), y = kucuk(uzanti(b.ad));
            return ters ? y < x : x < y;
        });
        return s;
    }
    const bool boyut = anahtar == "boyut";
    auto var = [&](const Dosya_girdisi& d) { return boyut ? d.bayt.has_value() : d.zaman.has_value(); };
    auto deger = [&](const Dosya_girdisi& d) { return boyut ? static_cast<double>(*d.bayt) : *d.zaman; };
    // Entries without a value go last in both directions, and the sort below stops before them
    // because `deger` dereferences the optional.
    auto orta = std::stable_partition(s.begin(), s.end(), var);
    std::stable_sort(s.begin(), orta, [&](const auto& a, const auto& b) {
        return ters ? deger(b) < deger(a) : deger(a) < deger(b);
    });
    return s;
}

Klasor_icerigi listele(const std::string& klasor, std::string_view filtre, std::string_view anahtar, bool ters) {
    Klasor_icerigi r;
    // Stays null for an unknown label, which turns the extension test off.
    const std::vector<std::string>* uz = nullptr;
    for (const Filtre& f : UZANTILAR())
        if (f.etiket == filtre) uz = &f.uzantilar;
    std::vector<std::string> adlar;
    std::error_code e;
    fs::directory_iterator it(fs::path(klasor), e), son;
    // A failed increment also ends the loop, so the check after it reports an error instead of
    // returning a partial list.
    for (; !e && it != son; it.increment(e)) adlar.push_back(it->path().filename().string());
    if (e) {
        r.hata = "Klasör okunamadı: " + e.message();
        return r;
    }
    std::stable_sort(adlar.begin(), adlar.end(), [](const auto& a, const auto& b) { return kucuk(a) < kucuk(b); });
    for (const std::string& ad : adlar) {
        const std::string yol = (fs::path(klasor) / ad).string();
        std::error_code e2;
        // The leading dot hides folders only; files whose names start with a dot are still listed
        // below.
        if (!ad.starts_with(".") && fs::is_directory(yol, e2)) r.klasorler.push_back(yol);
    }
    std::vector<Dosya_girdisi> dosyalar;
    for (const std::string& ad : adlar) {
        const std::string yol = (fs::path(klasor) / ad).string();
        std::error_code e2;
        if (!fs::is_regular_file(yol, e2)) continue;
        if (uz) {
            const std::string k = kucuk(ad);
            if (std::none_of(uz->begin(), uz->end(), [&](const std::string& u) { return k.ends_with(u); })) continue;
        }
        Dosya_girdisi d{ad, yol, std::nullopt, std::nullopt};
        const auto bayt = fs::file_size(yol, e2);
        std::error_code e3;
        const auto zaman = fs::last_write_time(yol, e3);
        // Size and time are set together or not at all; a file whose status fails is still listed,
        // without them.
        if (!e2 && !e3) {
            d.bayt = bayt;
            d.zaman = std::chrono::duration<double>(std::chrono::file_clock::to_sys(zaman).time_since_epoch()).count();
        }
        dosyalar.push_back(std::move(d));
    }
    r.dosyalar = sirala(std::move(dosyalar), anahtar, ters);
    return r;
}

std::string boyut_metni(const std::optional<std::uintmax_t>& bayt) {
    if (!bayt) return "";
    // Halves round to even in the default rounding mode: 1536 bytes give 1.5 and "2 KB", 2560 give
    // 2.5 and also "2 KB".
    return std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(*bayt) / 1024.0))) + " KB";
}

std::string tarih_metni(const std::optional<double>& zaman) {
    if (!zaman) return "";
    // Floor keeps times before 1970 in the right second: -0.5 becomes -1, where a bare cast gives
    // 0.
    const std::time_t t = static_cast<std::time_t>(std::floor(*zaman));
    std::tm tm{};
    localtime_r(&t, &tm);
    char b[32];
    std::strftime(b, sizeof b, "%d.%m.%Y %H:%M", &tm);
    return b;
}

std::vector<std::pair<std::string, std::string>> kisayollar(const fs::path& ev) {
    const std::array<std::pair<const char*, std::array<const char*, 2>>, 3> tablo = {{
        {"Masaüstü", {"Desktop", "Masaüstü"}},
        {"Belgeler", {"Documents", "Belgeler"}},
        {"İndirilenler", {"Downloads", "İndirilenler"}},
    }};
    std::vector<std::pair<std::string, std::string>> r;
    // The first candidate that exists wins, so each label appears at most once.
    for (const auto& [ad, adaylar] : tablo)
        for (const char* a : adaylar) {
            std::error_code e;
            if (fs::is_directory(ev / a, e)) {
                r.emplace_back(ad, (ev / a).string());
                break;
            }
        }
    return r;
}

// "/a/b/" gives "/a". For "/" stripping leaves an empty string with no parent, so the input comes
// back unchanged.
std::string ust_klasor(const std::string& klasor) {
    std::string s = klasor;
    while (!s.empty() && (s.back() == '/' || s.back() == '\\')) s.pop_back();
    const std::string p = fs::path(s).parent_path().string();
    return p.empty() ? klasor : p;
}

// ------------------------------------------------------------- worker

struct Onizleyici::Durum {
    // Guards the request, `kapat`, the queue, the cache and `sira`. The settings are written
    // before the worker starts and only read afterwards.
    mutable std::mutex kilit;
    std::condition_variable olay;
    // One slot, not a queue: a newer request replaces one not yet taken.
    std::optional<std::string> istek;
    bool kapat = false;
    std::deque<Sonuc> kuyruk;
    std::map<std::string, Sonuc> onbellek;
    std::vector<std::string> sira;  // cache keys in the order stored
    std::atomic<int> okunan{0};
    std::atomic<bool> kapandi{false};  // heard inside a reading too
    Json ayarlar;
};

Onizleyici::Onizleyici(Json ayarlar) : d_(std::make_shared<Durum>()) {
    d_->ayarlar = std::move(ayarlar);
    // Captures the shared state rather than `this`, since the worker may outlive the owner.
    arka::baslat([d = d_] {
        // A chooser closed while a large drawing is read ends that reading.
        const iptal::Kapsam kapsam(d->kapandi);
        for (;;) {
            std::string yol;
            {
                std::unique_lock<std::mutex> k(d->kilit);
                d->olay.wait(k, [&] { return d->kapat || d->istek; });
                if (d->kapat) return;
                yol = std::move(*d->istek);
                d->istek.reset();
                // A cached path queues no result; the caller gets it through `bul`.
                if (d->onbellek.count(yol)) continue;
            }
            Sonuc s{yol, nullptr, {}};
            try {
                // Runs without the lock, so requests and draining do not wait for a long read.
                s.analiz = yukleme::_analiz(yol, std::nullopt, d->ayarlar);
            } catch (const iptal::Edildi&) {
                return;
            } catch (const std::exception& e) {
                s.hata = e.what();
            }
            ++d->okunan;
            std::lock_guard<std::mutex> k(d->kilit);
            // The owner may have closed during the read; the result is then dropped.
            if (d->kapat) return;
            d->kuyruk.push_back(std::move(s));
        }
    });
}

// Does not wait for the worker. `kapat` is set under the lock so that the worker cannot miss it
// between testing its condition and going to sleep.
Onizleyici::~Onizleyici() {
    {
        std::lock_guard<std::mutex> k(d_->kilit);
        d_->kapat = true;
        d_->kuyruk.clear();
    }
    d_->kapandi = true;
    d_->olay.notify_all();
}

void Onizleyici::iste(const std::string& yol) {
    {
        std::lock_guard<std::mutex> k(d_->kilit);
        d_->istek = yol;
    }
    d_->olay.notify_all();
}

std::vector<Onizleyici::Sonuc> Onizleyici::al() {
    std::lock_guard<std::mutex> k(d_->kilit);
    std::vector<Sonuc> r(std::make_move_iterator(d_->kuyruk.begin()), std::make_move_iterator(d_->kuyruk.end()));
    d_->kuyruk.clear();
    return r;
}

void Onizleyici::sakla(const Sonuc& s) {
    std::lock_guard<std::mutex> k(d_->kilit);
    // A path enters `sira` once; storing it again replaces the result but keeps its place.
    if (!d_->onbellek.count(s.yol)) d_->sira.push_back(s.yol);
    d_->onbellek[s.yol] = s;
}

bool Onizleyici::onbellekte(const std::string& yol) const {
    std::lock_guard<std::mutex> k(d_->kilit);
    return d_->onbellek.count(yol) > 0;
}

// Returns a copy, so the caller holds nothing that a later `sakla` could change.
std::optional<Onizleyici::Sonuc> Onizleyici::bul(const std::string& yol) const {
    std::lock_guard<std::mutex> k(d_->kilit);
    auto it = d_->onbellek.find(yol);
    if (it == d_->onbellek.end()) return std::nullopt;
    return it->second;
}

yukleme::Analiz_haritasi Onizleyici::analizler() const {
    std::lock_guard<std::mutex> k(d_->kilit);
    yukleme::Analiz_haritasi r;
    for (const std::string& y : d_->sira) {
        const Sonuc& s = d_->onbellek.at(y);
        // Failed reads are cached with a null analysis and are left out here.
        if (s.analiz) r.emplace_back(y, s.analiz);
    }
    return r;
}

int Onizleyici::okunan() const { return d_->okunan; }

}  // namespace velmorak::dosya_listesi
